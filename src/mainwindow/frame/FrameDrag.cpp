// The frame's drags and resizes: the splitters that follow the mouse, the user's resizing of the
// window, and the fast drawing that runs while any of them goes on.
#include "core/ColorScheme.h"
#include "core/Preferences.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/frame/FrameMotion.h"
#include "mainwindow/shared/FramePointer.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Timer.h"
#include "platform/VarnoliteWindow.h"

// ---- Drags followed by the drag timer.

void Frame::tmrMouseDrag_Action(Timer* timer) {
  if (FramePointer::ButtonDown()) {
    // The control that started the drag may have gone with its part: its step goes with it.
    if (cMouseDragControl && mouseDragStep) mouseDragStep();
    return;
  }
  cMouseDragControl = nullptr;
  mouseDragStep = nullptr;
  peers.CheckArtQuality();
  timer->SetMode(Timer::ModeOff);
}

QPoint Frame::PointerInWindow() const { return FramePointer::Position() - w.Content()->mapToGlobal(QPoint(0, 0)); }

void Frame::BeginSplitterStep() {
  peers.ResetBrowserIdleTimer();
  ResetIdleTimer();
  InitFastResize(QString());
}

void Frame::MouseDrag_BrowserResize() {
  BeginSplitterStep();
  const QPoint at = PointerInWindow();
  const bool sideBySide = BrowserOrientation() == 1;
  double share;
  if (sideBySide) {
    if (at.x() == iClickX) return;
    iClickX = at.x();
    share = myWidth > 0 ? double(at.x()) / double(myWidth) : 0;
  } else {
    if (at.y() == iClickY) return;
    iClickY = at.y();
    share = myHeight > 0 ? double(at.y()) / double(myHeight) : 0;
  }
  (sideBySide ? Preferences::BrowserOrientationHorizontal : Preferences::BrowserOrientationVertical) =
      FrameMotion::SnapBrowserSplit(share);
  AlignControls();
}

void Frame::MouseDrag_ResizeLyrics() {
  BeginSplitterStep();
  const QPoint at = PointerInWindow();
  if (BrowserOrientation() == 1) {
    if (at.y() == iClickY) return;
    iClickY = at.y();
    const double share = FrameMotion::ClampLyricsSplit(myHeight > 0 ? double(at.y()) / double(myHeight) : 0);
    if (share == Preferences::ViewInfoHeight) return;
    Preferences::ViewInfoHeight = share;
  } else {
    if (at.x() == iClickX) return;
    iClickX = at.x();
    const double share = FrameMotion::ClampLyricsSplit(myWidth > 0 ? double(at.x()) / double(myWidth) : 0);
    if (share == Preferences::ViewInfoWidth) return;
    Preferences::ViewInfoWidth = share;
  }
  AlignControls();
}

// ---- Fast drawing.

void Frame::InitFastResize(const QString& name) {
  peers.BeginFastResize(name);
  peers.CheckArtQuality();
}

void Frame::ResetIdleTimer() {
  tmrHideCursor()->SetMode(Timer::ModeSingle);
  peers.ResetBrowserIdleTimer();
}

// ---- Resizing.

void Frame::Event_Resizing() {
  // The window's own construction resizes it before its controls exist.
  if (!tmrHideCursor()) return;
  bIsResizing = true;
  myWidth = w.Content()->width();
  myHeight = w.Content()->height();
  DoResizeEvent(true);
  peers.HideVolumeMenu();
}

void Frame::Event_Resized() {
  if (!tmrHideCursor()) return;
  // Entering or leaving full screen can change the colours (a light theme turns dark full
  // screen): once per change, when the resize that made it has ended.
  const bool fullScreen = w.Window().isFullScreen();
  if (fullScreen != bLastResizedWasFullscreen) {
    ColorScheme::LoadCurrentScheme();
    UpdateToColorScheme();
    bLastResizedWasFullscreen = fullScreen;
  }
  bIsResizing = false;
  myWidth = w.Content()->width();
  myHeight = w.Content()->height();
  DoResizeEvent(false);
  NoteWindowedGeometry();
  ApplyScreenCover();
}

void Frame::DoResizeEvent(bool live) {
  ResetIdleTimer();
  if (live) {
    InitFastResize(QString());
    AlignControls();
    return;
  }
  AlignControls();
  tmrResizeUpdate()->SetPeriod(100);
  tmrResizeUpdate()->SetMode(Timer::ModeSingle);
}

void Frame::tmrResizeUpdate_Action(Timer* timer) { peers.CheckArtQualityNow(); }
