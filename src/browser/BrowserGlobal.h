#pragma once

class Graphics;

// The library browser's shared helpers that the main window's layout uses.
namespace BrowserGlobal {

// The navigation bar's height in pixels for a window of that size: text of size
// (width + height) x 0.015 x the interface scale / 100 is measured, and the bar is that text's
// height plus a margin of a fifth of it (at least 6), and never lower than 30.
int GetNavBarHeight(int width, int height);
// The height of a button on a bar of that height: three quarters of it, truncated.
int GetNavBarButtonHeight(int height);
// The largest text size from 1 up whose text height does not pass `height` (1 at the least); g
// keeps that size, which is returned. 0 for no surface.
int FitTextSizeToHeight(Graphics* g, int height);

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
