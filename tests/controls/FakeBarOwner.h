#pragma once
#include "controls/BarControlDelegate.h"

// The window a bar button asks: it counts the presses and animates when told.
class FakeBarOwner : public BarControlDelegate {
 public:
  int resets = 0;
  bool animating = false;
  void ResetIdleTimer() override { ++resets; }
  bool IsDoingAnimation() const override { return animating; }
};
