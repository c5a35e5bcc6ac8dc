#pragma once
#include <QList>
#include <QRect>

#include "platform/Canvas.h"
#include "platform/Picture.h"

// Base of the program's custom-drawn controls. It remembers the display's pixel multiple at each
// on-screen paint and raises its own Paint once per rectangle to repaint (once for the whole
// control when no rectangle is given). Owners render a control into any surface with Draw.
//
// The pixel multiple, as every painter of the display uses it:
// - m (`retinaMultiple`) is the number of device pixels per view unit (point) along each side: 1
//   on a standard display, 2 on a double-density one. It is measured at each on-screen paint;
//   Draw into a picture uses the value of the last one.
// - A picture a painter keeps (a cache, a face, a rendered piece of the display) holds
//   (width x m) x (height x m) pixels and is tagged with its multiple (Picture::SetPixelRatio(m),
//   its image's device pixel ratio). "Its own size" then always means view units: its surface
//   measures width x height units and draws scaled by m, and Graphics::DrawPicture(p, x, y)
//   covers width x height units. Source rectangles, pixel access and the picture effects stay in
//   pixels. So a Paint handler draws in view units whether it paints the screen or a face.
// - The one exception is the back buffer of buffered mode (`useRetinaBuffer`): it is untagged
//   and its Paint works in device pixels, the rectangle multiplied by m.
class cDisplayCanvas : public Canvas {
  Q_OBJECT
  // While False the platform's paint requests draw nothing (the multiple is still measured).
  Q_PROPERTY(bool AllowPaint MEMBER AllowPaint)
  // While True (and the pixel multiple is above 1) painting goes through a back buffer at the
  // display's resolution.
  Q_PROPERTY(bool useRetinaBuffer MEMBER useRetinaBuffer)
  // 0 until the control opens, 1 from then, then the pixel multiple of the last on-screen paint.
  Q_PROPERTY(int retinaMultiple MEMBER retinaMultiple)

 public:
  explicit cDisplayCanvas(QWidget* parent = nullptr);

  void OpenControl() override;

  // Handles a paint request of the platform: measures the multiple, then (unless AllowPaint is
  // False) draws each rectangle in order, or the whole surface when there is none. An error in a
  // Paint handler ends the request and reaches the caller.
  void Event_Paint(Graphics& g, const QList<QRect>& areas);
  // Renders the rectangle (x, y, w, h) of the control into g by raising Paint; (-1, -1, -1, -1)
  // is the whole of g. A surface less than 1 unit wide or high draws nothing.
  virtual void Draw(Graphics& g, int x, int y, int w, int h);
  // Repaints the whole control now when it is visible; a hidden control is left alone.
  virtual void ReDraw();

  bool AllowPaint = true;
  int retinaMultiple = 0;
  // The back buffer of buffered mode, (width x m) x (height x m) pixels, kept from paint to paint;
  // none in direct mode.
  PicturePtr retinaBuffer;
  bool useRetinaBuffer = false;

 Q_SIGNALS:
  void Paint(Graphics& g, int x, int y, int width, int height);

 protected:
  void paintEvent(QPaintEvent* e) override;
  // Draws the control's content for one rectangle; the base raises Paint. Subclasses that paint
  // themselves replace it.
  virtual void PaintArea(Graphics& g, const QRect& area);

 private:
  void DrawBuffered(Graphics& g, const QRect& area);
};
