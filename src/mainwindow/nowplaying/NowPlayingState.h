#pragma once
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/Picture.h"

// What the now-playing part knows of the player and of the track it prepares for the display.
// Every field starts at zero, False or empty. Integers are 64-bit; ticks are sixtieths of a second.
struct NowPlayingState {
  // ---- The pending track: filled by the status check, moved onto the display by LoadFromQue.
  bool bReadyToLoadFromQue = false;  // a parsed track waits to be shown
  QString queArtist;
  QString queAlbum;
  QString queTitle;
  QString queOther;  // note line, or a state text such as "(itunes paused)"
  QString queRating;  // read as a number
  bool queRatingCalculated = false;  // the rating comes from a station's feed
  // 0 library file, 1 stream, 2 audio CD, 3 shared; stays the kind of the track on display.
  qint64 iTrackKind = 0;
  QString queURL;  // stream address of the pending track
  QString queURLfinal;  // stream address for the website line and the station links
  QString queURLprevious;
  QString queTrackCount;  // "3 of 12", "Stream", "Single" or "--"
  QString queTime;  // song length in seconds, as text
  QString queStoreTrackDuration;  // song length known for the song on a stream
  QString queAmazonURL;
  QString queiTunesURL;
  QString queRPdata;  // now-playing reply of the one station whose feed is read
  quint32 iRadioParadiseTimeStart = 0;
  quint32 iRadioParadiseTimeEnd = 0;
  QVariant queLyrics;  // null until fetched
  QVariant queDescription;  // "[err]" marks a failed fetch
  QString queFile;  // path of the pending track's artwork file, set only when it exists and is not empty
  QFileInfo fArtTemp;  // the artwork file as GetArtFile found it; an empty path stands for none
  bool trackIsVideo = false;

  // ---- Player status and position.
  QString sLastStatus;  // comparison key of the last parsed track: the status without state and posi
  QString sCurrentTrackID;  // a different value marks a track change
  QString sCurrentTrackIndex;
  QString sCurrentPlaylistID;
  QString sCurrentPlaylistHash;
  QString sLastPositionData;  // "position,start,end" in seconds, or "[used]"
  qint64 iPositionDataAtTicks = 0;  // when sLastPositionData came in with its status
  bool isPlaying = false;
  qint64 iCurrentSongStartOffset = 0;  // seconds
  qint64 iTicksFromLastPositionUpdate = 0;
  qint64 iLastDragPosition = 0;
  double newPlayerProgress = 0;  // -1 for none
  qint64 iLastForceUpdatePositionToiTunes = 0;
  qint64 iTrackChangedAtTicks = 0;
  QStringList debugEntry;  // the last ten engine steps, newest first, for looking at while debugging

  // ---- Artwork on display.
  QString queLastFile;
  qint64 iqueLastFileLength = 0;
  QString sLastArtGeneric;
  bool bCanExportArtwork = false;
  PicturePtr pCurrentRadioIcon;  // the station the library browser started last
  QString sCurrentRadioIcon;  // the track id that picture belongs to; empty until first shown
};
