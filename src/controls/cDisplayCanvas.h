#pragma once
#include "platform/Canvas.h"

// Base of the program's custom-drawn controls. It remembers the display's pixel multiple at each
// paint and raises its own Paint once per rectangle to repaint (once for the whole control when
// no rectangle is given).
class cDisplayCanvas : public Canvas {
  Q_OBJECT
  // While False the control paints nothing.
  Q_PROPERTY(bool AllowPaint MEMBER AllowPaint)
  // While True (and the pixel multiple is above 1) painting goes through a back buffer at the
  // display's resolution.
  Q_PROPERTY(bool useRetinaBuffer MEMBER useRetinaBuffer)
  // 1 once the control has opened, then the pixel multiple of the last paint.
  Q_PROPERTY(int retinaMultiple MEMBER retinaMultiple)

 public:
  explicit cDisplayCanvas(QWidget* parent = nullptr);

  void OpenControl() override;

  bool AllowPaint = true;
  bool useRetinaBuffer = false;
  int retinaMultiple = 0;

 Q_SIGNALS:
  void Paint(Graphics& g, int x, int y, int width, int height);

 protected:
  void paintEvent(QPaintEvent* e) override;
  // Draws the control's own content for one rectangle; the base raises Paint.
  virtual void PaintArea(Graphics& g, const QRect& area);
};
