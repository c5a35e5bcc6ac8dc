#pragma once
#include <functional>

#include "platform/Slider.h"

// A volume slider of the AirPlay drop-down: a slider that tells its owner of a press before the
// press moves it, so the owner can note the value the drag starts from.
class AirPlaySlider : public Slider {
 public:
  using Slider::Slider;

  // Asked at a press; true takes the press, so the slider does not move. Unset: not taken.
  std::function<bool(int x, int y)> MouseDown;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
};
