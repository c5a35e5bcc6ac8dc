#pragma once
#include "platform/Timer.h"

// The one-second pause between two web-shop searches, and before the picture's download: a one-shot
// timer whose action runs the search's next step.
class AmazonDelayTimer : public Timer {
 public:
  static constexpr int kPauseMs = 1000;

  explicit AmazonDelayTimer(QObject* parent = nullptr);
};
