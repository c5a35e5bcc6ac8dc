#pragma once
#include "platform/Timer.h"

// The announcements' restore timer: every 100 ms it asks whether the speech has ended and then
// fades the player back to the volume it had before (VirtualDJ::tmr holds the running one).
class VirtualDJTimer : public Timer {
 public:
  VirtualDJTimer();
  void Event_Action();
};
