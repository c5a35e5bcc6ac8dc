#pragma once

// The library browser's shared helpers that the main window's layout uses.
namespace BrowserGlobal {

// The navigation bar's height in pixels for a window of that size: text of size
// (width + height) x 0.015 x the interface scale / 100 is measured, and the bar is that text's
// height plus a margin of a fifth of it (at least 6), and never lower than 30.
int GetNavBarHeight(int width, int height);

// Suspends the drawing of the application's windows until the matching resume, so that a layout
// shows only when it is finished. Pauses nest; drawing resumes with the last resume.
void PauseScreenUpdates();
void ResumeScreenUpdates();
bool ScreenUpdatesPaused();

// Pauses screen drawing for its lifetime: drawing resumes however the scope is left.
class ScreenUpdatesPause {
 public:
  ScreenUpdatesPause() { PauseScreenUpdates(); }
  ~ScreenUpdatesPause() { ResumeScreenUpdates(); }
  ScreenUpdatesPause(const ScreenUpdatesPause&) = delete;
  ScreenUpdatesPause& operator=(const ScreenUpdatesPause&) = delete;
};

}  // namespace BrowserGlobal
