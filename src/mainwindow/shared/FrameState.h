#pragma once
#include <QPointer>
#include <QWidget>

// The frame's geometry and mouse state. Every field starts at zero, False or null.
struct FrameState {
  qint64 myWidth = 0;  // the content area's size, as the layout last saw it
  qint64 myHeight = 0;
  qint64 iBorder = 0;
  bool bIsResizing = false;
  qint64 iOnScreen = 0;
  bool bShowAutoHideItems = false;
  bool bDoingAnimSidebarAll = false;
  double dSidebarAnimAllStage = 0;
  bool bDoingAnimSidebarStack = false;
  double dSidebarAnimStack = 0;
  bool bDoingScaleAnimation = false;
  bool bLastResizedWasFullscreen = false;
  qint64 iClickX = 0;
  qint64 iClickY = 0;
  qint64 lastRetinaMultiple = 0;
  // The area the view's paint handler draws: from (ClipX, ClipY), ClipW narrower and ClipH lower
  // than the canvas.
  qint64 ClipX = 0;
  qint64 ClipY = 0;
  qint64 ClipW = 0;
  qint64 ClipH = 0;
  // Frame loops running now (they nest: a toggle's events can start another), and a close the
  // user asked for while they ran, which waits until the last of them has ended.
  int iFrameLoops = 0;
  bool bCloseAfterFrames = false;
  // The window's own flags (title bar and its buttons), for when it stops covering the screen.
  Qt::WindowFlags windowedFlags;
  // Where the window stood when last windowed: a window made anew with other flags does not
  // always come back there by itself.
  QRect windowedGeometry;
  // Whether the window was maximized when it went full screen: it comes back so.
  bool bWasMaximized = false;
  // The control being dragged; the drag timer runs its drag step while the button is down.
  QPointer<QWidget> cMouseDragControl;
};
