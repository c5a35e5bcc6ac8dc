#pragma once
#include "platform/Timer.h"

// The repeating timer that forgets menu icons nobody asked for lately.
class TunemarkGarbageCleanupTimer : public Timer {
  Q_OBJECT
 public:
  explicit TunemarkGarbageCleanupTimer(QObject* parent = nullptr);
};
