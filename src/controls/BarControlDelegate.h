#pragma once

// What a control bar button (cButtonBlack, cImageButton) asks of the window that owns it. The
// owner hands one to each button it builds (SetDelegate); a button without one (built on its own,
// as in tests) restarts nothing on a press and paints the careful way.
class BarControlDelegate {
 public:
  virtual ~BarControlDelegate() = default;
  // A press on a bar button is the user being there: the window's idle timers (the pointer
  // hiding, the browser's idle return) start over.
  virtual void ResetIdleTimer() = 0;
  // The window is busy animating (a list scroll, a window resize, a drag, the scale animation):
  // buttons then paint the quick way, without smoothing or rescaling their pictures.
  virtual bool IsDoingAnimation() const = 0;
};
