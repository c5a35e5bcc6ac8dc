/*
 * Computes animation frames and splitter positions from ticks and shares, keeping no state between
 * calls. For a pane toggle, PlanToggle picks mode and direction, ToggleStep gives progress, and
 * ToggleShare turns it into the q that WholeSidebarStage or SplitStage blends with. Countdown and
 * Between serve animations timed from their start tick.
 */
#include "mainwindow/frame/FrameMotion.h"

#include <algorithm>
#include <cmath>

namespace FrameMotion {

TogglePlan PlanToggle(bool browserOpen, bool showInfo, bool wantBrowser, bool wantInfo) {
  TogglePlan plan;
  plan.browserChanges = wantBrowser != browserOpen;
  plan.infoChanges = wantInfo != showInfo;
  if (plan.browserChanges) {
    const bool infoStaysHidden = !showInfo && !plan.infoChanges;
    plan.mode = infoStaysHidden ? ToggleMode::WholeSidebar : ToggleMode::Split;
    plan.opening = wantBrowser;
  } else if (plan.infoChanges) {
    plan.mode = browserOpen ? ToggleMode::Split : ToggleMode::WholeSidebar;
    plan.opening = wantInfo;
  }
  return plan;
}

int ToggleDurationTicks(double transitionSeconds, bool shift) {
  // Truncation comes before the doubling: 0.75 s gives 22.5, so 22 ticks, and 44 with Shift, not
  // 45.
  const int ticks = int(std::trunc(transitionSeconds / 2 * 60));
  return shift ? ticks * 2 : ticks;
}

Step ToggleStep(qint64 end, qint64 now, int duration) {
  // A duration of nothing (a zero transition setting) shows the end at once.
  if (duration <= 0) return {0, true};
  const double p = double(end - now) / duration;
  // At now == end p is already 0 but last stays false, so one more frame ends the loop.
  if (p < 0) return {0, true};
  return {p, false};
}

double ToggleShare(double p, bool opening) { return opening ? p : 1 - p; }

double WholeSidebarStage(double storedShare, double q) { return (1 - storedShare) * q + storedShare; }

SplitEnds SplitAnimationEnds(int orientation, bool browserChanges, double viewInfoHeight, double viewInfoWidth) {
  // Side by side the split is the browser's share, otherwise the info pane's, so a changing
  // browser ends at 0 here and at 1 below.
  if (orientation == 1) return {viewInfoHeight, browserChanges ? 0.0 : 1.0};
  return {viewInfoWidth, browserChanges ? 1.0 : 0.0};
}

double SplitStage(const SplitEnds& ends, double q) { return (1 - q) * ends.stored + q * ends.end; }

Step Countdown(qint64 t0, qint64 now, int ticks, bool inclusiveEnd) {
  const qint64 end = t0 + ticks;
  if (ticks <= 0 || now > end || (inclusiveEnd && now == end)) return {0, true};
  return {double(end - now) / ticks, false};
}

double Between(double from, double to, const Step& step) {
  if (step.last) return to;
  return from * step.p + (1 - step.p) * to;
}

double SnapBrowserSplit(double share) {
  const double v = std::clamp(share, 0.0, 1.0);
  if (v > 0.75) return 0.75;
  // Tested before the 0.15 floor, so 0.05 gives 0 while 0.10 gives 0.15.
  if (v < 0.07) return 0.0;
  if (v < 0.15) return 0.15;
  return v;
}

double ClampLyricsSplit(double share) { return std::clamp(share, 0.25, 0.75); }

int OverlayTop(int height, double x) { return -int(std::trunc(height * x)); }

}  // namespace FrameMotion
