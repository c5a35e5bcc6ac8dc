// The main window's frame: its own window events, the start and the close, and the timers that
// follow the mouse and the screen.
#include <QGuiApplication>
#include <QThread>

#include "app/App.h"
#include "core/GlobalModule_System.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "mainwindow/winMain.h"
#include "platform/Graphics.h"

// ---- Window events.

void winMain::Event_Open() {
  setVisible(false);
  myWidth = Content()->width();
  myHeight = Content()->height();
  bShowAutoHideItems = true;
  iOnScreen = -1;
  sCurrentTrackID.clear();
  isPlaying = false;
  iBezelKind = 5;
  iBezelKindPrevious = 0;
  // The first show follows once the start has settled.
  tmrFinishInit()->SetPeriod(10);
  tmrFinishInit()->SetMode(Timer::ModeSingle);
  // The faces of the track view leave the last 3 pixels at the right and the bottom undrawn.
  ClipX = 0;
  ClipY = 0;
  ClipW = 3;
  ClipH = 3;
}

void winMain::Event_Activate() {}

void winMain::Event_Deactivate() {}

void winMain::Event_Resizing() {
  bIsResizing = true;
  myWidth = Content()->width();
  myHeight = Content()->height();
}

void winMain::Event_Resized() {
  bIsResizing = false;
  myWidth = Content()->width();
  myHeight = Content()->height();
  bLastResizedWasFullscreen = isFullScreen();
}

void winMain::Event_MouseDrag(int x, int y) {}

void winMain::Event_MouseMove(int x, int y) {}

void winMain::Event_MouseExit() {}

void winMain::Event_Moved() {}

bool winMain::Event_MouseWheel(int x, int y, int deltaX, int deltaY) { return false; }

bool winMain::Event_CancelClose(bool appQuitting) {
  tmrAutoFlip()->SetMode(Timer::ModeOff);
  tmrCheckID()->SetMode(Timer::ModeOff);
  tmrMouseDrag()->SetMode(Timer::ModeOff);
  // In full screen the frame stored when full screen began stays stored.
  if (!GlobalModule::DisplayFullscreen()) MyWindowManager::StoreBounds(this, QStringLiteral("winMain"));
  setVisible(false);
  thdLoadRows()->Kill();
  thdAmazonLookup()->Kill();
  return false;
}

void winMain::Event_Close() {}

void winMain::Event_Paint(Graphics& g, const QList<QRect>& areas) {
  lastRetinaMultiple = qMax(1, qRound(devicePixelRatioF()));
}

// ---- Track view.

void winMain::trackView_PaintPostBuffer(TrackInfoDisplay* control, Graphics& g) {}

bool winMain::trackView_OpenLink(TrackInfoDisplay* control, int line, const QString& text, const QString& url) {
  return false;
}

// ---- Timers.

void winMain::tmrMouseDrag_Action(Timer* timer) {
  if (QGuiApplication::mouseButtons() != Qt::NoButton) {
    QWidget* control = cMouseDragControl;
    if (control == cPlayer()) {
      MouseDrag_PlayerPosition();
    } else if (control == cBrowserResize()) {
      MouseDrag_BrowserResize();
    } else if (control == cLyricsResize()) {
      MouseDrag_ResizeLyrics();
    } else if (control == cRating()) {
      MouseDrag_Rating();
    }
    return;
  }
  cMouseDragControl = nullptr;
  CheckArtQuality();
  timer->SetMode(Timer::ModeOff);
}

void winMain::tmrScreenUpdater_Action(Timer* timer) { SetScreen(iOnScreen); }

void winMain::tmrHideCursor_Action(Timer* timer) {}

void winMain::tmrSleep_Action(Timer* timer) {
  // Gives the processor back while the program is in the background.
  if (QGuiApplication::applicationState() != Qt::ApplicationActive) QThread::msleep(350);
}

void winMain::tmrResizeUpdate_Action(Timer* timer) { CheckArtQualityNow(); }

void winMain::tmrMouseIn_Action(Timer* timer) { UpdateMouseIn(); }

void winMain::tmrToolbarHideRefreshGrowHandle_Action(Timer* timer) {
  Content()->update(Content()->width() - 16, Content()->height() - 16, 16, 16);
}

void winMain::tmrFinishInit_Action(Timer* timer) {
  if (!Preferences::Fullscreen) MyWindowManager::GetBounds(this, QStringLiteral("winMain"), false);
  setVisible(true);
  UpdateForFullscreen(false);
  // The first status poll follows at once.
  tmrCheckID()->SetPeriod(1);
  tmrCheckID()->SetMode(Timer::ModeSingle);
}

// ---- Methods.

void winMain::AlignControls() {}

void winMain::AlignBrowserControls() {}

void winMain::UpdateForFullscreen(bool recordScreen) {}

void winMain::SetScreen(qint64 screen) {}

void winMain::UpdateMouseIn() {}

void winMain::ToggleBrowser(bool animated) {}

void winMain::DoMouseMoveUpdate() {}

void winMain::SetUIScale(double scale) {
  bDoingScaleAnimation = true;
  bShowAutoHideItems = true;
  Preferences::UIScale = scale;
  bDoingScaleAnimation = false;
  // The Display menu's check marks follow the scale.
  if (App::Exists()) App::Instance().UpdateViewMenu();
}

void winMain::SetSidebarSize(double fraction) {}

void winMain::MouseDrag_BrowserResize() {}

void winMain::MouseDrag_ResizeLyrics() {}

void winMain::RenderRect(int x, int y, int width, int height) { Content()->update(x, y, width, height); }
