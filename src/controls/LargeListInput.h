#pragma once
#include <QtGlobal>

#include "controls/LargeListTypeAhead.h"

// The list control's pointer and keyboard state between events. A gesture is press, drag steps,
// release: the press fixes where it began and whether it was on the scroll bar, the drag steps
// select rows, and the release decides whether it was a click.
struct LargeListInput {
  // The press.
  int iClickMouseX = 0, iClickMouseY = 0;
  bool bClickedScrollbar = false;
  int iLastMouseX = 0, iLastMouseY = 0;  // last press or drag step; -1 after a scroll-bar press
  int iMouseClickRow = -1;
  int iListIndexWas = -1;  // the selection when the press came
  // Clicks and drags.
  qint64 iLastClickTick = 0;  // the last single click on a row; 0 when the next click starts a pair
  int iLastClickRow = -1;     // the row of that click: a pair is two clicks on the same row
  // The window system's times (ms) of that click's release and of the release being handled; 0
  // when a release came without one.
  qint64 lastClickEventMs = 0;
  qint64 releaseEventMs = 0;
  bool bDidDrag = false;     // rows were selected by dragging since the press
  qint64 iLastDragTick = 0;  // the last drag step that selected a row
  // The scroll bar's thumb: where it is held, and whether its next move animates (a jump).
  int iMouseOffsetY = 0;
  bool bJumpToScroll = false;
  // Hover: the row under the pointer and which of its buttons.
  int iMouseInRow = -1;
  bool bMouseInButtonPlay = false;
  bool bMouseInButtonAdd = false;
  bool bMouseInHasButtonPlay = false;  // the hovered row has a play button
  bool hasFocus = false;
  LargeListTypeAhead typeAhead;
};
