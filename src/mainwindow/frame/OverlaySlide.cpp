/*
 * Moves the overlay between its place and just above the window, a timer calling for one frame at
 * a time. The state sits in a child object of the overlay, which the static calls find again among
 * its children. A toggle sets direction, starting share and length, then draws the first frame
 * itself before the timer takes over.
 */
#include "mainwindow/frame/OverlaySlide.h"

#include <algorithm>
#include <cmath>

#include "mainwindow/frame/FrameMotion.h"
#include "mainwindow/shared/FrameLoop.h"
#include "mainwindow/shared/WindowServices.h"

namespace {
// One tick of the frame clock (1/60 s): a frame per tick, as the window's other animations draw.
constexpr int kFrameMs = 16;
}  // namespace

OverlaySlide* OverlaySlide::Of(const QWidget* overlay) {
  if (!overlay) return nullptr;
  for (QObject* child : overlay->children()) {
    // The class declares no Q_OBJECT, so qobject_cast could not find it.
    if (auto* slide = dynamic_cast<OverlaySlide*>(child)) return slide;
  }
  return nullptr;
}

void OverlaySlide::Toggle(QWidget* overlay, const std::function<void()>& repaint) {
  if (!overlay) return;
  OverlaySlide* slide = Of(overlay);
  if (!slide) slide = new OverlaySlide(overlay, repaint);
  slide->Toggle();
}

bool OverlaySlide::Shown(const QWidget* overlay) {
  const OverlaySlide* slide = Of(overlay);
  // An overlay sliding out is still visible, so during a slide the direction answers.
  if (slide && slide->timer_.isActive()) return slide->shown_;
  return overlay && overlay->isVisible();
}

bool OverlaySlide::Sliding(const QWidget* overlay) {
  const OverlaySlide* slide = Of(overlay);
  return slide && slide->timer_.isActive();
}

OverlaySlide::OverlaySlide(QWidget* overlay, std::function<void()> repaint)
    : QObject(overlay), overlay_(overlay), repaint_(std::move(repaint)) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kFrameMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (Step()) timer_.stop();
  });
}

void OverlaySlide::Toggle() {
  if (timer_.isActive()) {
    shown_ = !shown_;
    from_ = hidden_;
  } else {
    shown_ = overlay_->isHidden();
    from_ = shown_ ? 1 : 0;
  }
  if (shown_ && overlay_->isHidden()) {
    // Placed before it is shown, so it does not flash at its old position.
    overlay_->move(overlay_->x(), FrameMotion::OverlayTop(overlay_->height(), from_));
    overlay_->setVisible(true);
  }
  const double to = shown_ ? 0 : 1;
  // Turned back with 0.4 hidden, the way in takes 15 * 0.4 = 6 ticks; the minimum of 1 covers a
  // turn with no way left.
  ticks_ = std::max(1, int(std::lround(kTicks * std::abs(to - from_))));
  t0_ = FrameLoop::Start();
  frame_ = 0;
  if (Step()) {
    timer_.stop();  // over in its first frame
  } else if (!timer_.isActive()) {
    timer_.start();
  }
}

bool OverlaySlide::Step() {
  if (WindowServices::ApplicationQuitting()) return true;
  const qint64 now = frame_ == 0 ? t0_ : FrameLoop::TicksNow(t0_, frame_);
  ++frame_;
  const FrameMotion::Step step = FrameMotion::Countdown(t0_, now, ticks_, false);
  hidden_ = FrameMotion::Between(from_, shown_ ? 0 : 1, step);
  overlay_->move(overlay_->x(), FrameMotion::OverlayTop(overlay_->height(), hidden_));
  overlay_->update();
  if (repaint_) repaint_();
  // Hidden only once fully out; the next toggle reads this to choose its direction.
  if (step.last && !shown_) overlay_->setVisible(false);
  if (FrameLoop::AfterFrame) FrameLoop::AfterFrame();
  return step.last;
}
