#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

// The loops that run the frames of the window's animations (pane toggles, sidebar size, the
// interface scale, the message overlay). Each runs inside the call that started it, on the main
// thread, laying the window out and repainting it once per frame.
namespace FrameLoop {

// The loops' clock in ticks; null reads Ticks(). Tests set it to step whole ticks.
inline std::function<qint64()> Now;
// Called after every frame; tests move their clock and look at the frame here.
inline std::function<void()> AfterFrame;

// The tick at which an animation starts.
qint64 Start();
// The tick the loop sees at the start of frame `frame` (0 for the first), having started at t0.
// A stopped (manual) clock that nobody moves would hold an animation at its first frame for
// ever, so without a test's clock each frame then counts as one tick.
qint64 TicksNow(qint64 t0, int frame);

// Runs `frame(now)` once per frame, from an animation started at t0, until it answers true (its last frame). With
// `processEvents`, pending events are handled between frames. Answers false when `window` went
// away or the application began to quit during the loop: the caller then stops at once and
// touches nothing of the window.
bool Run(const QPointer<QWidget>& window, bool processEvents, qint64 t0, const std::function<bool(qint64 now)>& frame);

}  // namespace FrameLoop
