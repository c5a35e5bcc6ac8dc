#pragma once
#include "platform/Hook.h"

// What the control bar's buttons need of the main window above them; the application installs
// these at start-up. Unset (a control built on its own, as in tests), a press restarts nothing and
// no animation runs.
namespace BarControlHooks {

inline HookGroup& Hooks() {
  static HookGroup group("BarControlHooks");
  return group;
}

// Restarts the main window's idle timers (the pointer hiding, the browser's idle return): a press
// on a bar button is the user being there.
inline Hook<void()> ResetIdleTimer{Hooks(), "ResetIdleTimer"};
// The main window is busy animating (a list scroll, a window resize, a drag, the scale
// animation): buttons then paint the quick way, without smoothing or rescaling their pictures.
inline Hook<bool()> IsDoingAnimation{Hooks(), "IsDoingAnimation"};

inline void CallResetIdleTimer() {
  if (ResetIdleTimer) ResetIdleTimer();
}
inline bool DoingAnimation() { return IsDoingAnimation && IsDoingAnimation(); }

}  // namespace BarControlHooks
