#pragma once
#include <QtGlobal>

// The list control's geometry as its painters leave it at every paint, read by the input handling
// and the single-row repaint until the next paint. Zero until the first paint; tests and input code
// may set it directly.
struct LargeListMetrics {
  int itemHeight = 0;              // row height in the list, tile height in the grid
  int itemWidth = 0;               // tile width in the grid
  int iScrollMax = 0;              // how far the content can scroll: max(0, content height + footer - height)
  int iScrollOffset = 0;           // the content's offset at the top of the control
  int iTotalRowsHeight = 0;        // height of all shown rows
  int iScrollbarX = 0;             // left edge of the scroll bar; the rows end there
  int iScrollPositionY = 0;        // top of the thumb
  int iScrollBarHeight = 0;        // thumb length
  int iScrollMaxY = 0;             // thumb travel
  qint64 iAnimationEndAtTick = 0;  // tick at which the last list-change transition ended
  // The grid painter's play and add buttons on the hovered tile as last drawn; -1 when none.
  int ButtonPlayX = -1, ButtonPlayY = -1, ButtonPlayW = -1, ButtonPlayH = -1;
  int ButtonAddX = -1, ButtonAddY = -1, ButtonAddW = -1, ButtonAddH = -1;
};
