#pragma once
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "platform/Picture.h"

// The main window's record of state. The public fields are the now-playing state that the rest
// of the program reads and writes directly through the window; the protected ones belong to the
// window's own methods. Every field starts at zero, False, empty or null except where noted.
// Integers are 64-bit; ticks are sixtieths of a second (Ticks()).
class winMainState {
 public:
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

  // ---- Player status and position.
  QString sLastStatus;  // the last status reply
  QString sCurrentTrackID;  // a different value marks a track change
  QString sCurrentTrackIndex;
  QString sCurrentPlaylistID;
  QString sCurrentPlaylistHash;
  QString sLastPositionData;  // "position,start,end" in seconds, or "[used]"
  bool isPlaying = false;
  qint64 iLoopMode = 0;  // 0 off, 1 all, 2 one
  bool bShuffleMode = false;
  qint64 iCurrentSongStartOffset = 0;  // seconds
  qint64 iTicksFromLastPositionUpdate = 0;
  qint64 iLastDragPosition = 0;
  double newPlayerProgress = 0;  // -1 for none

  // ---- Artwork on display.
  QString queLastFile;
  qint64 iqueLastFileLength = 0;
  QString sLastArtGeneric;

  // ---- Bezel, player bar and input.
  qint64 iBezelKind = 0;
  qint64 iBezelKindPrevious = 0;
  bool bShowAutoHideItems = false;
  // The control being dragged; the drag timer runs its drag step while the button is down.
  QPointer<QWidget> cMouseDragControl;

  // ---- Layout and frame.
  qint64 myWidth = 0;
  qint64 myHeight = 0;
  qint64 iBorder = 0;
  bool bIsResizing = false;
  qint64 iOnScreen = 0;
  bool bDoingAnimSidebarAll = false;
  double dSidebarAnimAllStage = 0;
  // The area the view's paint handler draws: from (ClipX, ClipY), ClipW narrower and ClipH lower
  // than the canvas.
  qint64 ClipX = 0;
  qint64 ClipY = 0;
  qint64 ClipW = 0;
  qint64 ClipH = 0;

  // ---- Track transition.
  bool IsFlipAnimationInProgress = false;

 protected:
  // ---- The pending track.
  bool trackIsVideo = false;

  // ---- Player status and position.
  qint64 iLastForceUpdatePositionToiTunes = 0;
  qint64 iTrackChangedAtTicks = 0;

  // ---- Artwork on display.
  bool bCanExportArtwork = false;

  // ---- Bezel, player bar and input.
  PicturePtr pBezel;
  PicturePtr pPlaybackControlsBackdrop;
  // Starts at -1 so that the first update of the player bar always sets the volume picture.
  qint64 iVolumeButtonImage = -1;
  qint64 iLastKeydown = 0;
  QString sLastKeydown;

  // ---- Layout and frame.
  bool bLastResizedWasFullscreen = false;
  bool bDoingAnimSidebarStack = false;
  double dSidebarAnimStack = 0;
  bool bDoingScaleAnimation = false;
  qint64 iClickX = 0;
  qint64 iClickY = 0;
  qint64 iWindowMouseIn = 0;  // 2 or 4 once applied
  qint64 lastRetinaMultiple = 0;

  // ---- Browser and menus.
  bool bThreadLoadRowsNeedsRestart = false;  // the one field that signals the row loader
  bool bDidFirstAnimation = false;
  PicturePtr pMenuIconTuneMarks;
  PicturePtr pMenuIconLast10;

  // ---- Track transition: the painter's working state.
  bool bSpeakonFlip = false;
  qint64 iTransitionOverride = 0;
  qint64 FlipTransitionAType = 0;
  PicturePtr FlipRB_O;  // outgoing face
  PicturePtr FlipRB_P;  // incoming face
  bool FlipRB_bRenderOld = false;
  PicturePtr FlipRB_tPic;
  qint64 FlipRB_aSub = 0;
  double FlipRB_D = 0;  // progress, 0 to 1
  qint64 FlipRB_i = 0;
  qint64 FlipRB_TT = 0;
  qint64 FlipRB_iTotalTicks = 0;
  bool FlipRB_bFlipped = false;
  bool FlipRB_bScatLeft = false;
  bool FlipRB_bDidMaskOut = false;
  qint64 FlipRB_iScatHSections = 0;
  qint64 FlipRB_iScatHWidth = 0;
  qint64 FlipRB_iScatHHeight = 0;
  qint64 FlipRB_iScatVSections = 0;
  qint64 FlipRB_iScatVWidth = 0;
  qint64 FlipRB_iScatVHeight = 0;
  QList<qint64> FlipRB_xBlocks;
  QList<qint64> FlipRB_yBlocks;
  QList<qint64> FlipRB_iBlockIndex;
  qint64 FlipRB_iBlockW = 0;
  qint64 FlipRB_iBlockH = 0;
  qint64 FlipRB_iBlockCount = 0;
  qint64 FlipRB_iLastBlock = 0;
  qint64 FlipRB_iTargetBlock = 0;
  qint64 FlipRB_xStart = 0;
  qint64 FlipRB_yStart = 0;
  qint64 FlipRB_wTotal = 0;
  qint64 FlipRB_hTotal = 0;
};
