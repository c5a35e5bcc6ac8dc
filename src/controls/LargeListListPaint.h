#pragma once
#include <QRect>

#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

class LargeList;

// One list-view paint's quantities: set once by the frame painter, read by the row painters, and the
// per-row values the row's first half hands to its second. They live for one paint only.
struct LargeListListPaint {
  Graphics& g;
  int areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
  bool fullRedraw = false;
  int lastRow = -1;  // the rows counted once when the paint began
  int rowHeight = 0;
  int leftInset = 0;
  int rowsWidth = 0;
  int scrollBarWidth = 0;
  bool scrollBarShown = false;
  int rowTextSize = 0;
  int textBaseline = 0;
  int iconRequestSize = 0;
  Color listBackColor;
  Color stripeColor;
  int visibleIndex = -1;
  // Where the rows lay their own backgrounds (the frame did not fill it); empty when the frame
  // filled the whole area.
  QRect rowsBand;

  // The row being painted.
  int row = 0;
  int rowTop = 0;
  int indentWidth = 0;
  int rightLimit = 0;
  int textRight = 0;
  Color rowBackColor;

  bool RowMeetsArea() const { return areaY < rowTop + rowHeight && rowTop < areaY + areaHeight; }
};

// The whole picture scaled into a rectangle of points: pictures are kept at pixel size and drawn
// into point-sized places.
inline void DrawWholePicture(Graphics& g, const PicturePtr& picture, const QRect& at) {
  g.DrawPicture(picture, at.x(), at.y(), at.width(), at.height(), 0, 0, picture->Width(), picture->Height());
}

// A picture with nothing in it counts as none: it has no proportions to fit.
inline bool UsablePicture(const PicturePtr& picture) {
  return picture && picture->Width() > 0 && picture->Height() > 0;
}

// A row's picture for a paint: its scaled copy, else its own icon, else the owner's generic picture
// asked at `requestSize` pixels, else the placeholder; none when all are missing. An own icon is
// scaled into the row's copy for later paints (not during a live resize, which keeps what it has);
// this paint draws it unscaled. Generic pictures and the placeholder are never kept.
PicturePtr RowPictureForPaint(LargeList& list, int row, int requestSize);

// The add-kind button's picture for a row's kind ("add", "rem", "fav_add", "fav_rem"), in its look
// under the pointer or not; none for another kind.
PicturePtr AddKindPicture(const LargeList& list, const QString& kind, bool overButton);
