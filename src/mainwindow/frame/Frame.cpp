// The main window's frame: its own window events, the start and the close, and the timers that
// follow the mouse and the screen.
#include "mainwindow/frame/Frame.h"

#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "bridge/GlobalModule_iTunes.h"
#include "core/BrowserPreferences.h"
#include "core/ColorScheme.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "core/RetinaSupport.h"
#include "core/ShellState.h"
#include "mainwindow/frame/FrameMouseFilter.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Graphics.h"
#include "platform/SystemUiMode.h"
#include "platform/Timer.h"
#include "platform/VarnoliteWindow.h"

// ---- Window events.

void Frame::Open() {
  bShowAutoHideItems = true;
  myWidth = w.Content()->width();
  myHeight = w.Content()->height();
  peers.HandControlsToBrowser();
  peers.SetDisplayFont(Preferences::DisplayFont);
  iOnScreen = -1;
  windowedFlags = w.Window().windowFlags();
  // Resting the mouse anywhere on the window hides the auto-hiding items, moving it anywhere
  // wakes them: the controls pass their moves on.
  (new FrameMouseFilter(w, [this](int x, int y) { Event_MouseMove(x, y); }))->Watch();
  // A system UI mode that hides the desktop keeps the window above it.
  QObject::connect(&SystemUiMode::Instance(), &SystemUiMode::Changed, &w.Window(), [this] { ApplyScreenCover(); });
}

void Frame::FinishOpen() {
  // Set after the engine's start-up values, whose clearing of the pending track empties the pane.
  peers.ShowLyricsLoading();
  transitions.SetAutoFlipPeriod(AutoFlipPeriodMs(Preferences::AutoFlipDelay));
  peers.ResetBrowserIdleTimer();
  ColorScheme::LoadCurrentScheme();
  UpdateToColorScheme();
  // The browser pane opens as it was at the last close, unless kiosk mode keeps it shut.
  if (BrowserPreferences::OpenOnStartup && (!ShellState::KioskMode || Preferences::KioskHasBrowser)) {
    GlobalModule::BrowserOpen = true;
  }
  AlignControls();
  w.Content()->update();
  // The first show follows once the start has settled.
  tmrFinishInit()->SetPeriod(10);
  tmrFinishInit()->SetMode(Timer::ModeSingle);
  // The faces of the track view leave the last 3 pixels at the right and the bottom undrawn.
  ClipX = 0;
  ClipY = 0;
  ClipW = 3;
  ClipH = 3;
}

int Frame::AutoFlipPeriodMs(qint64 seconds) { return int(std::clamp<qint64>(seconds, 15, 600) * 1000); }

void Frame::Event_Activate() {}

// The volume drop-down belongs to the active window only.
void Frame::Event_Deactivate() { peers.HideVolumeMenu(); }

void Frame::Event_MouseExit() {}

void Frame::Event_Moved() {}

bool Frame::Event_MouseWheel(int x, int y, int deltaX, int deltaY) { return false; }

// The window draws nothing itself (its back colour is its background); it notes the pixel
// multiple that the renderer of the track faces draws at.
void Frame::Event_Paint(Graphics& g, const QList<QRect>& areas) {
  lastRetinaMultiple = RetinaSupport::GetRetinaMultiple(g);
}

// ---- Timers.

void Frame::tmrScreenUpdater_Action(Timer* timer) { SetScreen(iOnScreen); }

void Frame::tmrSleep_Action(Timer* timer) {
  // Gives the processor back while the program is in the background.
  if (QGuiApplication::applicationState() != Qt::ApplicationActive) QThread::msleep(350);
}

void Frame::tmrToolbarHideRefreshGrowHandle_Action(Timer* timer) {
  w.Content()->update(w.Content()->width() - 16, w.Content()->height() - 16, 16, 16);
}

void Frame::tmrFinishInit_Action(Timer* timer) {
  // A start in full screen takes the stored frame too, as the frame it leaves full screen to: shown
  // with its design frame first, the window would store that over the user's own. A window already
  // covering the screen (kiosk mode at start) took it before.
  if (!w.Window().isFullScreen()) MyWindowManager::GetBounds(&w.Window(), QStringLiteral("winMain"), false);
  w.Window().setVisible(true);
  // Its frame is the desktop's, known once the window shows and a window manager has framed it:
  // the frame is kept on the screen too.
  QTimer::singleShot(kWindowManagerGraceMs, &w.Window(), [this] {
    if (w.Window().isVisible() && !w.Window().isFullScreen() && !w.Window().isMaximized())
      MyWindowManager::CheckWindowBounds(&w.Window());
  });
  UpdateForFullscreen(false);
  // The first status poll follows at once.
  peers.PollStatusNow();
}

// ---- Colour scheme.

void Frame::UpdateToColorScheme() {
  peers.ColorSchemeChanged();
  QPalette palette = w.Content()->palette();
  palette.setColor(QPalette::Window, ColorScheme::Background.ToQColor());
  w.Content()->setPalette(palette);
  w.Content()->update();
  // The buttons' pictures are made again in the new colours.
  peers.UpdatePlayer_CheckImages(true);
  w.Content()->repaint();
}

// ---- Methods.

void Frame::SetScreen(qint64 screen) {}

void Frame::RenderRect(int x, int y, int width, int height) { w.Content()->update(x, y, width, height); }

void Frame::BeginMouseDrag(QWidget* control, std::function<void()> step) {
  cMouseDragControl = control;
  mouseDragStep = std::move(step);
  tmrMouseDrag()->SetMode(Timer::ModeMultiple);
}

void Frame::StopMouseDrag() { tmrMouseDrag()->SetMode(Timer::ModeOff); }

bool Frame::MouseDragging() const { return tmrMouseDrag()->Mode() != Timer::ModeOff; }

void Frame::SetStoredSize(qint64 width, qint64 height) {
  myWidth = width;
  myHeight = height;
}
