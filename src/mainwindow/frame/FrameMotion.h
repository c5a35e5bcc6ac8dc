#pragma once
#include <QtGlobal>

// The frame's animations and drags as plain functions of ticks and shares: which way a pane
// toggle runs and for how long, the value each frame shows, where a splitter drag lands, the
// interface scale between two scales. The window methods run the frames and apply the values;
// nothing here touches a widget or reads a clock.
//
// Every animation ends on a frame whose progress is exactly 0, so its last frame shows exactly
// the end value, never one a rounding step away from it.
namespace FrameMotion {

// ---- The pane toggle.
enum class ToggleMode { None, WholeSidebar, Split };

struct TogglePlan {
  ToggleMode mode = ToggleMode::None;
  bool opening = false;  // the pane that changes opens
  bool browserChanges = false;
  bool infoChanges = false;
};
// From the panes' present states and the states asked for. A browser change with the info pane
// hidden (and staying hidden) moves the whole sidebar; with the info pane there it moves the
// split between the two. An info change alone moves the whole sidebar while the browser is closed.
TogglePlan PlanToggle(bool browserOpen, bool showInfo, bool wantBrowser, bool wantInfo);

// Half the transition duration (seconds) in ticks, truncated; twice that with Shift held.
int ToggleDurationTicks(double transitionSeconds, bool shift);

// One frame of a countdown animation.
struct Step {
  double p = 0;       // 1 at the start, 0 at the end
  bool last = false;  // the end value is shown and the loop stops
};
// The toggle's frame at `now` of an animation ending at tick `end` after `duration` ticks: the last
// frame is the first one past the end.
Step ToggleStep(qint64 end, qint64 now, int duration);
// The share q the toggle shows for progress p: running 1 → 0 when opening and 0 → 1 when closing.
double ToggleShare(double p, bool opening);
// The track view's share in the whole-sidebar mode: 1 (no sidebar) at q = 1, F at q = 0.
double WholeSidebarStage(double storedShare, double q);

// The two ends of the split animation: S the stored split, E where the pane that changes has
// none of the column (side by side, orientation 1) or of the strip (top and bottom).
struct SplitEnds {
  double stored = 0;
  double end = 0;
};
SplitEnds SplitAnimationEnds(int orientation, bool browserChanges, double viewInfoHeight, double viewInfoWidth);
double SplitStage(const SplitEnds& ends, double q);

// ---- Countdowns over a fixed number of ticks from t0 (sidebar size 30, overlay 15, scale 30).
// `inclusiveEnd`: the frame at exactly t0 + ticks is already the last (sidebar size); otherwise
// the last is the first frame after it (overlay, scale).
Step Countdown(qint64 t0, qint64 now, int ticks, bool inclusiveEnd);
// The value a countdown frame shows between `from` (e = 1) and `to` (e = 0); the last frame
// gives `to` itself.
double Between(double from, double to, const Step& step);

// ---- Splitter drags.
// The track view's share after a drag of the splitter between it and the sidebar: within 0..1,
// then nothing below 7 %, 15 % up to 15 %, and at most 75 %.
double SnapBrowserSplit(double share);
// The browser/info split after a drag: within 25 % .. 75 %.
double ClampLyricsSplit(double share);

// ---- The message overlay's top for a slide share x (1 fully hidden above the window, 0 in place).
int OverlayTop(int height, double x);

}  // namespace FrameMotion
