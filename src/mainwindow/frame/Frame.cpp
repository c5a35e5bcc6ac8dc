// The main window's frame: its own window events, the start and the close, and the timers that
// follow the mouse and the screen.
#include "mainwindow/frame/Frame.h"

#include <QGuiApplication>
#include <QThread>

#include "core/GlobalModule_System.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/winMain.h"
#include "platform/Graphics.h"

// ---- Window events.

void Frame::Open() {
  myWidth = w.Content()->width();
  myHeight = w.Content()->height();
  bShowAutoHideItems = true;
  iOnScreen = -1;
  // The faces of the track view leave the last 3 pixels at the right and the bottom undrawn.
  ClipX = 0;
  ClipY = 0;
  ClipW = 3;
  ClipH = 3;
}

void Frame::Event_Activate() {}

void Frame::Event_Deactivate() {}

void Frame::Event_Resizing() {
  bIsResizing = true;
  myWidth = w.Content()->width();
  myHeight = w.Content()->height();
}

void Frame::Event_Resized() {
  bIsResizing = false;
  myWidth = w.Content()->width();
  myHeight = w.Content()->height();
  bLastResizedWasFullscreen = w.isFullScreen();
}

void Frame::Event_MouseDrag(int x, int y) {}

void Frame::Event_MouseMove(int x, int y) {}

void Frame::Event_MouseExit() {}

void Frame::Event_Moved() {}

bool Frame::Event_MouseWheel(int x, int y, int deltaX, int deltaY) { return false; }

void Frame::Event_Paint(Graphics& g, const QList<QRect>& areas) {
  lastRetinaMultiple = qMax(1, qRound(w.devicePixelRatioF()));
}

// ---- Track view.

void Frame::trackView_PaintPostBuffer(TrackInfoDisplay* control, Graphics& g) {}

bool Frame::trackView_OpenLink(TrackInfoDisplay* control, int line, const QString& text, const QString& url) {
  return false;
}

// ---- Timers.

void Frame::tmrMouseDrag_Action(Timer* timer) {
  if (QGuiApplication::mouseButtons() != Qt::NoButton) {
    QWidget* control = cMouseDragControl;
    if (control == w.cPlayer()) {
      w.playerBar().MouseDrag_PlayerPosition();
    } else if (control == w.cBrowserResize()) {
      MouseDrag_BrowserResize();
    } else if (control == w.cLyricsResize()) {
      MouseDrag_ResizeLyrics();
    } else if (control == w.cRating()) {
      w.playerBar().MouseDrag_Rating();
    }
    return;
  }
  cMouseDragControl = nullptr;
  w.nowPlaying().CheckArtQuality();
  timer->SetMode(Timer::ModeOff);
}

void Frame::tmrScreenUpdater_Action(Timer* timer) { SetScreen(iOnScreen); }

void Frame::tmrHideCursor_Action(Timer* timer) {}

void Frame::tmrSleep_Action(Timer* timer) {
  // Gives the processor back while the program is in the background.
  if (QGuiApplication::applicationState() != Qt::ApplicationActive) QThread::msleep(350);
}

void Frame::tmrResizeUpdate_Action(Timer* timer) { w.nowPlaying().CheckArtQualityNow(); }

void Frame::tmrMouseIn_Action(Timer* timer) { UpdateMouseIn(); }

void Frame::tmrToolbarHideRefreshGrowHandle_Action(Timer* timer) {
  w.Content()->update(w.Content()->width() - 16, w.Content()->height() - 16, 16, 16);
}

void Frame::tmrFinishInit_Action(Timer* timer) {
  if (!Preferences::Fullscreen) MyWindowManager::GetBounds(&w, QStringLiteral("winMain"), false);
  w.setVisible(true);
  UpdateForFullscreen(false);
  // The first status poll follows at once.
  w.tmrCheckID()->SetPeriod(1);
  w.tmrCheckID()->SetMode(Timer::ModeSingle);
}

// ---- Methods.

void Frame::AlignControls() {}

void Frame::AlignBrowserControls() {}

void Frame::UpdateForFullscreen(bool recordScreen) {}

void Frame::SetScreen(qint64 screen) {}

void Frame::UpdateMouseIn() {}

void Frame::ToggleBrowser(bool animated) {}

void Frame::DoMouseMoveUpdate() {}

void Frame::SetUIScale(double scale) {
  bDoingScaleAnimation = true;
  bShowAutoHideItems = true;
  Preferences::UIScale = scale;
  bDoingScaleAnimation = false;
  // The Display menu's check marks follow the scale.
  if (MainWindowHooks::ViewChanged) MainWindowHooks::ViewChanged();
}

void Frame::SetSidebarSize(double fraction) {}

void Frame::MouseDrag_BrowserResize() {}

void Frame::MouseDrag_ResizeLyrics() {}

void Frame::RenderRect(int x, int y, int width, int height) { w.Content()->update(x, y, width, height); }

void Frame::BeginMouseDrag(QWidget* control) {
  cMouseDragControl = control;
  w.tmrMouseDrag()->SetMode(Timer::ModeMultiple);
}

void Frame::SetStoredSize(qint64 width, qint64 height) {
  myWidth = width;
  myHeight = height;
}
