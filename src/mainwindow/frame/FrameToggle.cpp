// The frame's animations: opening and closing the panes, the sidebar size from the menu and the
// message overlay's slide. The values of each frame come from FrameMotion; the loops from
// FrameLoop, the overlay's slide from OverlaySlide.
#include <QGuiApplication>
#include <QTimer>

#include "bridge/GlobalModule_iTunes.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/frame/FrameMotion.h"
#include "mainwindow/frame/OverlaySlide.h"
#include "mainwindow/shared/FrameLoop.h"
#include "mainwindow/shared/HeldKeys.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/VarnoliteWindow.h"

namespace {

bool ShiftHeld() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

// The stored track-view share of the orientation.
double& StoredShare(int orientation) {
  return orientation == 1 ? Preferences::BrowserOrientationHorizontal : Preferences::BrowserOrientationVertical;
}

// The pane starts sliding shut: the list (or the panel) would take a key typed during the slide
// as its own (Space types ahead there), though the user meant it for the window the pane leaves,
// so it lets the keyboard go and the window keeps its keys until the pane is closed. The search
// field keeps the keyboard: what is typed there is text, and the close decides what becomes of it.
bool StartHoldingKeys(WindowServices& w, const LaidOutControls& laidOut) {
  if (!HeldKeys::Start()) return false;
  QWidget* focus = w.Window().focusWidget();
  if (focus && focus != laidOut.editSearch &&
      (focus == laidOut.list || focus == laidOut.nav || laidOut.cBrowser->isAncestorOf(focus))) {
    focus->clearFocus();
  }
  return true;
}

// In the order pressed; a key may open the pane again or close the window, so each looks for the
// window first.
void ActOnHeldKeys(WindowServices& w, FramePeers& peers) {
  const QPointer<QWidget> window(&w.Window());
  for (const QString& key : HeldKeys::Release()) {
    if (!window) return;
    peers.HandleKeyDown(key);
  }
}

}  // namespace

bool Frame::RunFrames(bool processEvents, qint64 t0, const std::function<bool(qint64 now)>& frame) {
  const QPointer<QWidget> window(&w.Window());
  ++iFrameLoops;
  const bool alive = FrameLoop::Run(window, processEvents, t0, frame);
  // The window and this part went away inside the loop: nothing of them may be touched.
  if (!window) return false;
  if (--iFrameLoops == 0 && bCloseAfterFrames) {
    bCloseAfterFrames = false;
    // After the call that started the animation has finished, not under it.
    QTimer::singleShot(0, &w.Window(), [window] {
      if (window) window->close();
    });
  }
  return alive;
}

bool Frame::DeferCloseWhileAnimating() {
  if (iFrameLoops == 0) return false;
  bCloseAfterFrames = true;
  return true;
}

void Frame::RepaintNow() { w.Content()->repaint(); }

// ---- Opening and closing the browser pane.

void Frame::ToggleBrowser(bool animated) {
  const bool wasOpen = GlobalModule::BrowserOpen;
  if (!wasOpen && ShellState::KioskMode && !Preferences::KioskHasBrowser) return;
  transitions.RestartAutoFlip();
  const bool visible = w.Window().isVisible();
  peers.ResetBrowserIdleTimer();
  peers.RedrawBrowserButton();
  const bool holding = visible && animated && wasOpen && StartHoldingKeys(w, laidOut);
  if (visible && animated && !DoToggleAnim(!wasOpen, std::nullopt)) {
    // The window went away or the application is quitting: the keys kept have nowhere to go.
    if (holding) HeldKeys::Release();
    return;
  }
  GlobalModule::BrowserOpen = !wasOpen;
  peers.RedrawBrowserButton();
  AlignControls();
  if (GlobalModule::BrowserOpen) {
    if (w.Window().Active() && w.Window().focusWidget() != laidOut.editSearch)
      laidOut.list->setFocus(Qt::OtherFocusReason);
  } else {
    peers.LeaveSearchOnClose();
  }
  peers.CheckArtQuality();
  if (holding) ActOnHeldKeys(w, peers);
}

bool Frame::DoToggleAnim(std::optional<bool> browserOpen, std::optional<bool> infoShown) {
  const bool b = browserOpen.value_or(GlobalModule::BrowserOpen);
  const bool i = infoShown.value_or(Preferences::ShowInfo);
  peers.BeginPanesFastResize();
  const FrameMotion::TogglePlan plan = FrameMotion::PlanToggle(GlobalModule::BrowserOpen, Preferences::ShowInfo, b, i);
  if (plan.browserChanges) GlobalModule::BrowserOpen = true;
  if (plan.infoChanges) Preferences::ShowInfo = true;
  if (plan.mode != FrameMotion::ToggleMode::None) {
    const int duration = FrameMotion::ToggleDurationTicks(Preferences::TransitionDuration, ShiftHeld());
    const qint64 t0 = FrameLoop::Start();
    const qint64 end = t0 + duration;
    const int orientation = BrowserOrientation();
    const QPointer<QWidget> window(&w.Window());
    bool alive;
    if (plan.mode == FrameMotion::ToggleMode::WholeSidebar) {
      const double stored = StoredShare(orientation);
      bDoingAnimSidebarAll = true;
      alive = RunFrames(true, t0, [this, &plan, end, duration, stored](qint64 now) {
        const FrameMotion::Step step = FrameMotion::ToggleStep(end, now, duration);
        dSidebarAnimAllStage = FrameMotion::WholeSidebarStage(stored, FrameMotion::ToggleShare(step.p, plan.opening));
        AlignControls();
        RepaintNow();
        return step.last;
      });
      if (!window) return false;
      bDoingAnimSidebarAll = false;
    } else {
      const FrameMotion::SplitEnds ends = FrameMotion::SplitAnimationEnds(
          orientation, plan.browserChanges, Preferences::ViewInfoHeight, Preferences::ViewInfoWidth);
      bDoingAnimSidebarStack = true;
      alive = RunFrames(true, t0, [this, &plan, end, duration, ends](qint64 now) {
        const FrameMotion::Step step = FrameMotion::ToggleStep(end, now, duration);
        dSidebarAnimStack = FrameMotion::SplitStage(ends, FrameMotion::ToggleShare(step.p, plan.opening));
        AlignControls();
        laidOut.cBrowser->update();
        RepaintNow();
        return step.last;
      });
      if (!window) return false;
      bDoingAnimSidebarStack = false;
    }
    if (!alive) return false;
  }
  peers.CheckArtQuality();
  return true;
}

// ---- The sidebar size from the menu.

void Frame::SetSidebarSize(double fraction) {
  const double current = StoredShare(BrowserOrientation());
  if (current == fraction) return;
  if (!GlobalModule::BrowserOpen && !Preferences::ShowInfo) {
    StoredShare(BrowserOrientation()) = fraction;
    return;
  }
  const qint64 t0 = FrameLoop::Start();
  const bool alive = RunFrames(false, t0, [this, t0, current, fraction](qint64 now) {
    InitFastResize(QString());
    const FrameMotion::Step step = FrameMotion::Countdown(t0, now, 30, true);
    // The orientation is read again each frame: the window may turn while it runs.
    StoredShare(BrowserOrientation()) = FrameMotion::Between(current, fraction, step);
    AlignControls();
    RepaintNow();
    return step.last;
  });
  if (alive) peers.CheckArtQuality();
}

// ---- The message overlay.

// The slide goes on after the call (OverlaySlide).
void Frame::ToggleMessageOverlay() {
  OverlaySlide::Toggle(laidOut.cMessage, [this] { w.Content()->update(); });
}

bool Frame::MessageOverlayShown() const { return OverlaySlide::Shown(laidOut.cMessage); }
