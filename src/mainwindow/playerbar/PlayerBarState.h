#pragma once
#include <QString>

#include "platform/Picture.h"

// The player bar's state: repeat and shuffle of the playing playlist, the bezel and the keys.
struct PlayerBarState {
  qint64 iLoopMode = 0;  // 0 off, 1 all, 2 one
  bool bShuffleMode = false;
  qint64 iBezelKind = 0;
  qint64 iBezelKindPrevious = 0;
  PicturePtr pBezel;
  PicturePtr pPlaybackControlsBackdrop;
  // The volume band the volume button's picture shows: 0 muted, 50 half, 100 full. Starts at -1 so
  // that the first update of the player bar always sets the volume picture.
  qint64 iVolumeButtonImage = -1;
  qint64 iLastKeydown = 0;
  QString sLastKeydown;
  bool bRatingPressed = false;    // a press on the stars waits for its release
  qint64 iLastDragPosition = -1;  // seconds last sent by a seek drag; -1 at the start of each drag
};
