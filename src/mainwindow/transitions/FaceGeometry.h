#pragma once
#include <QRect>
#include <QSize>

// The sizes and rectangles of the display's faces, as pure functions.
namespace FaceGeometry {

// The pixel multiple a face is rendered at: the display's, or 1 before the window first painted.
inline int FaceMultiple(qint64 lastRetinaMultiple) { return lastRetinaMultiple < 1 ? 1 : int(lastRetinaMultiple); }

// A face's size in pixels: the view less the frame margins, at multiple m. Empty for a view with
// no width or height (the face is then a single red pixel).
inline QSize FacePixels(int viewWidth, int viewHeight, int clipW, int clipH, int m) {
  if (viewWidth <= 0 || viewHeight < 1) return QSize();
  return QSize((viewWidth - clipW) * m, (viewHeight - clipH) * m);
}

// The rectangle of the track view's back buffer (`buffer` pixels for a track view at `view`)
// that lies under `control`; empty when the track view has no size.
inline QRect BufferSourceRect(const QRect& control, const QRect& view, QSize buffer) {
  if (view.width() <= 0 || view.height() <= 0) return QRect();
  const double vw = view.width(), vh = view.height();
  return QRect(int((control.left() - view.left()) / vw * buffer.width()),
               int((control.top() - view.top()) / vh * buffer.height()), int(control.width() / vw * buffer.width()),
               int(control.height() / vh * buffer.height()));
}

}  // namespace FaceGeometry
