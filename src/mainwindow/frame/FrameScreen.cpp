// The frame and the screen: full screen and the system UI mode, the items that hide while the
// mouse rests, and the interface scale.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "airplay/winVolume.h"
#include "bridge/GlobalModule_iTunes.h"
#include "core/BrowserPreferences.h"
#include "core/GlobalModule_System.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/frame/FrameMotion.h"
#include "mainwindow/frame/HelpTagManager.h"
#include "mainwindow/shared/AppShell.h"
#include "mainwindow/shared/FrameLoop.h"
#include "mainwindow/shared/FramePointer.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/SystemUiMode.h"
#include "platform/Timer.h"
#include "platform/VarnoliteWindow.h"
#include "platform/WindowManagerCheck.h"

namespace {

void ShowInFront(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

// ---- Full screen.

void Frame::UpdateForFullscreen(bool recordScreen) {
  if (peers.VolumeMenuOpen()) {
    peers.HideVolumeMenu();
    winVolume::HideIfOpen();
  }
  NoteWindowedGeometry();
  if (GlobalModule::DisplayFullscreen()) {
    if (ShellState::KioskMode && !Preferences::KioskHasBrowser) GlobalModule::BrowserOpen = false;
    // The frame a later windowed start comes back to; a close in full screen stores none. A window
    // not shown yet (kiosk mode at start) still has its design frame: it takes the user's stored
    // one first, so that one stays stored and is the frame the window comes back to. A window just
    // out of full screen that a window manager has not yet given its frame back still has the
    // screen's size, nobody's chosen frame: the one stored before stays.
    if (!w.Window().isFullScreen()) {
      bWasMaximized = w.Window().isMaximized();
      if (!w.Window().isVisible()) {
        MyWindowManager::GetBounds(&w.Window(), QStringLiteral("winMain"), false);
        windowedGeometry = w.Window().geometry();
      }
      if (!CoversItsScreen()) MyWindowManager::StoreBounds(&w.Window(), QStringLiteral("winMain"));
    }
    iOnScreen = -2;
    if (recordScreen) Preferences::MainScreen = std::max(0, GlobalModule::GetScreenForWindow(&w.Window()));
    // Frameless and on top before it covers the screen, so it is shown once in its new form.
    ApplyScreenCover();
    if (!w.Window().isFullScreen()) {
      InitFastResize(QString());
      w.Window().showFullScreen();
    }
    w.shell().UpdateKioskBacks(false);
    w.shell().UpdateUIMode();
    ShowInFront(w.Window());
  } else {
    // The menu bar takes its place above the content again before the window takes its frame back,
    // which counts the bar in. The window leaves full screen before the system UI mode lets it take
    // its windowed flags, so it is shown again in its windowed state: without a window manager the
    // state a window is shown with is read back as its own, and a window shown full screen would
    // come back full screen, screen-sized.
    ApplyMenuBarMode();
    if (w.Window().isFullScreen()) LeaveFullScreen();
    w.shell().UpdateUIMode();
    w.shell().UpdateKioskBacks(false);
    ApplyScreenCover();
  }
  DoResizeEvent(false);
}

// The frame to come back to is the one stored when the window began to cover the screen, or, in a
// start that covered it from the first show, the user's own. A window manager gives back the frame
// it saw before full screen, which in such a start is the design frame the window was first mapped
// with; without one the window keeps the screen's size. So the window takes the stored frame, and
// again once a window manager has had time to give back its own.
void Frame::LeaveFullScreen() {
  // A window maximized before is maximized again; the desktop gives it its frame.
  if (bWasMaximized) {
    w.Window().showMaximized();
    return;
  }
  w.Window().showNormal();
  MyWindowManager::GetBounds(&w.Window(), QStringLiteral("winMain"), false);
  QTimer::singleShot(kWindowManagerGraceMs, &w.Window(), [this] {
    if (!w.Window().isFullScreen()) MyWindowManager::GetBounds(&w.Window(), QStringLiteral("winMain"), false);
  });
}

// A frameless window has no title bar buttons either: Qt drops the frameless hint of a window
// that keeps title hints.
Qt::WindowFlags Frame::CoverFlags(Qt::WindowFlags windowed, bool cover) {
  if (!cover) return windowed;
  return Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}

// While kiosk mode (or a system UI mode that hides the desktop's panels) holds the screen, the
// window has no frame and stays above the desktop's panels and other programs. Plain full screen
// is the window manager's own state: it takes the frame away and puts the window above the panels
// itself, and changing the flags would make a new native window that loses that state.
void Frame::ApplyScreenCover() {
  ApplyMenuBarMode();
  // Not before the window has opened with its own flags.
  if (!windowedFlags) return;
  const bool cover = SystemUiMode::Mode() == SystemUiMode::kModeAllHidden || ShellState::KioskMode;
  const Qt::WindowFlags flags = CoverFlags(windowedFlags, cover);
  if (flags != w.Window().windowFlags()) {
    // New flags make a new native window, hidden: it comes back as it was, with the keyboard. A
    // window that stops covering the screen had the keyboard (kiosk mode holds it); without a
    // window manager nobody else gives it back.
    const bool shown = w.Window().isVisible();
    const bool active = w.Window().isActiveWindow() || !cover;
    const Qt::WindowStates state = w.Window().windowState();
    w.Window().setWindowFlags(flags);
    w.Window().setWindowState(state);
    if (!cover && !w.Window().isFullScreen() && windowedGeometry.isValid()) w.Window().setGeometry(windowedGeometry);
    if (shown) w.Window().show();
    if (shown && active) {
      w.Window().activateWindow();
      // Qt took the window's activation away as it hid for its new native window, yet still counts
      // that window as the one with the keyboard: the keyboard handed back changes nothing it sees,
      // and the window, never told it is active again, would drop every key of its own (Space that
      // asks for the kiosk password among them).
      if (QGuiApplication::focusWindow() == w.Window().windowHandle() && !w.Window().isActiveWindow())
        QApplication::setActiveWindow(&w.Window());
    }
  }
  // Without a window manager nobody else gives a full-screen window its screen's whole area. A window
  // manager does it, in its own time (on a busy machine well after the grace), and a size asked for
  // meanwhile crosses its change: it could end the full-screen state and leave a window of the
  // screen's size that neither counts as full screen.
  if (GlobalModule::DisplayFullscreen() && !(w.Window().isFullScreen() && CoversItsScreen()) &&
      !WindowManagerCheck::Running()) {
    QTimer::singleShot(kWindowManagerGraceMs, &w.Window(), [this] { CoverScreenWithoutWindowManager(); });
  }
}

// The mode that hides the desktop's panels (kiosk mode) hides the menus too, as the system's own
// menu bar would be hidden, unless it lets the menu bar show itself. Full screen otherwise hides it
// until the pointer reaches the screen's top edge, as a desktop does with its own.
void Frame::ApplyMenuBarMode() {
  using Mode = FullScreenMenuBar::Mode;
  const bool autoShow = SystemUiMode::Options() & SystemUiMode::kOptionAutoShowMenuBar;
  if (SystemUiMode::Mode() == SystemUiMode::kModeAllHidden && !autoShow) return menuBar.SetMode(Mode::Hidden);
  menuBar.SetMode(GlobalModule::DisplayFullscreen() ? Mode::AutoHide : Mode::Docked);
}

bool Frame::CoversItsScreen() const {
  QScreen* screen = w.Window().screen();
  return !screen || w.Window().geometry() == screen->geometry();
}

// The native window is sized, not the widget: a widget's new geometry would end its full-screen state.
// Without a window manager the toolkit also reads the window's state back from the screen, where
// nobody keeps it: a window shown again as it began to cover the screen can read as not full screen
// after it was asked to be; it is put back in the state it is to have.
void Frame::CoverScreenWithoutWindowManager() {
  if (!GlobalModule::DisplayFullscreen() || !w.Window().windowHandle() || WindowManagerCheck::Running()) return;
  if (!w.Window().isFullScreen()) w.Window().setWindowState(w.Window().windowState() | Qt::WindowFullScreen);
  if (!CoversItsScreen()) w.Window().windowHandle()->setGeometry(w.Window().screen()->geometry());
}

void Frame::NoteWindowedGeometry() {
  if (w.Window().isVisible() && !w.Window().isFullScreen() && w.Window().windowFlags() == windowedFlags)
    windowedGeometry = w.Window().geometry();
}

// ---- The auto-hiding items.

void Frame::DoMouseMoveUpdate() {
  if (!bShowAutoHideItems) {
    bShowAutoHideItems = true;
    peers.AutoHideItemsShown(true);
    peers.UpdatePlayer(true);
    if (GlobalModule::BrowserOpen || Preferences::ShowInfo) AlignControls();
    RenderRect(laidOut.view->x(), laidOut.view->y(), laidOut.view->width(), laidOut.view->height());
    w.Window().unsetCursor();
  }
  ResetIdleTimer();
}

void Frame::tmrHideCursor_Action(Timer* timer) {
  // Nothing hides while a button is held: another full period first.
  if (FramePointer::ButtonDown()) {
    timer->SetMode(Timer::ModeSingle);
    return;
  }
  bShowAutoHideItems = false;
  if (w.Window().Active()) HelpTagManager::HideTag();
  peers.AutoHideItemsShown(false);
  const bool hideLink = Preferences::AutoHideLinks && peers.TrackKind() == 1;
  if (hideLink) RenderRect(laidOut.view->x(), laidOut.view->y(), laidOut.view->width(), laidOut.view->height());
  peers.UpdatePlayer(true);
  if (GlobalModule::BrowserOpen || Preferences::ShowInfo) AlignControls();
}

void Frame::Event_MouseMove(int x, int y) {
  DoMouseMoveUpdate();
  menuBar.PointerAt(y);
}

void Frame::Event_MouseDrag(int x, int y) { SetMidPoint(x); }

// ---- The interface scale.

void Frame::SetUIScale(double scale) {
  ResetIdleTimer();
  if (Preferences::UIScale == scale) return;
  // The control bar comes back before the window changes under it.
  if (!peers.BarEnabled()) {
    bShowAutoHideItems = true;
    peers.UpdatePlayer(true);
  }
  if (peers.VolumeMenuOpen()) {
    peers.HideVolumeMenu();
    winVolume::HideIfOpen();
  }
  const qint64 t0 = FrameLoop::Start();
  const double from = Preferences::UIScale;
  InitFastResize(QString());
  bDoingScaleAnimation = true;
  const QPointer<QWidget> window(&w.Window());
  const bool alive = RunFrames(false, t0, [this, t0, from, scale](qint64 now) {
    const FrameMotion::Step step = FrameMotion::Countdown(t0, now, 30, false);
    const double value = FrameMotion::Between(from, scale, step);
    const double multiplier = value / 100;
    peers.SetPanesScale(multiplier);
    BrowserPreferences::ListScale = value;
    Preferences::UIScale = value;
    AlignControls();
    RepaintNow();
    return step.last;
  });
  if (!window) return;
  bDoingScaleAnimation = false;
  if (!alive) return;
  ResetIdleTimer();
  // The Display menu's check marks follow the scale.
  w.shell().UpdateViewMenu();
  peers.CheckArtQuality();
}
