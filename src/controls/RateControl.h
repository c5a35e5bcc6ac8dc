#pragma once
#include <functional>
#include "controls/cDisplayCanvas.h"
#include "platform/Color.h"

// The rating stars of the current track. Its presses arrive as the canvas's MouseDown, which
// the control leaves to its owner.
class RateControl : public cDisplayCanvas {
  Q_OBJECT
  // 0 to 100.
  Q_PROPERTY(int Rating MEMBER Rating)
  // While True the control keeps its back buffer instead of making a new one at a new size.
  Q_PROPERTY(bool FastResize MEMBER FastResize)
  // The title colour with which the stars were last drawn.
  Q_PROPERTY(Color cBufferColor MEMBER cBufferColor)

 public:
  explicit RateControl(QWidget* parent = nullptr);

  int Rating = 0;
  // The rating was worked out from a stream's text or a station's feed, not read from the library.
  bool RatingIsCalculated = false;
  bool FastResize = false;
  Color cBufferColor = Color::Rgb(0, 0, 0);

  // Drops the star pictures drawn in the present colours (none are kept yet).
  void ClearCache() {}

 Q_SIGNALS:
  void Changed();
  void MouseEnter();
  void NeedsRedraw();
  // Raised at the start of every paint, before the stars.
  void PaintBackground(Graphics& g);

 public:
  // Asked when the mouse enters: whether the rating may be changed now. Unset it answers False.
  std::function<bool()> AllowChange;

 protected:
  void enterEvent(QEnterEvent* e) override;
  void PaintArea(Graphics& g, const QRect& area) override;
};
