#pragma once
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/PendingTrack.h"
#include "platform/Picture.h"

// What the now-playing part knows of the player and of the track it prepares for the display.
// Every field starts at zero, False or empty. Integers are 64-bit; ticks are sixtieths of a second.
struct NowPlayingState {
  // ---- The pending track: filled by the status check, moved onto the display by LoadFromQue.
  bool bReadyToLoadFromQue = false;  // the parsed track waits to be shown
  PendingTrack que;
  // 0 library file, 1 stream, 2 audio CD, 3 shared; stays the kind of the track on display.
  qint64 iTrackKind = 0;
  quint32 iRadioParadiseTimeStart = 0;
  quint32 iRadioParadiseTimeEnd = 0;

  // ---- Player status and position.
  QString sLastStatus;      // comparison key of the last parsed track: the status without state and posi
  QString sCurrentTrackID;  // a different value marks a track change
  QString sCurrentTrackIndex;
  QString sCurrentPlaylistID;
  QString sCurrentPlaylistHash;
  QString sLastPositionData;        // "position,start,end" in seconds, or "[used]"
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
  QString sCurrentRadioIcon;     // the track id that picture belongs to; empty until first shown
};
