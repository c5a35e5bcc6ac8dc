#pragma once
#include <QList>
#include <QRect>
#include <QString>

#include "mainwindow/frame/FrameState.h"

class Graphics;
class Timer;
class TrackInfoDisplay;
class winMain;
struct PartTestAccess;

// The main window's frame: its geometry and layout, the panes' toggles and splitters, the scale,
// full screen, and the timers that follow the mouse and the screen.
class Frame : private FrameState {
 public:
  using State = FrameState;
  explicit Frame(winMain& window) : w(window) {}
  const State& state() const { return *this; }

  // ---- The window's events that belong to the frame.
  void Open();
  void Event_Activate();
  void Event_Deactivate();
  void Event_Resizing();
  void Event_Resized();
  void Event_MouseDrag(int x, int y);
  void Event_MouseMove(int x, int y);
  void Event_MouseExit();
  void Event_Moved();
  bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
  void Event_Paint(Graphics& g, const QList<QRect>& areas);

  // ---- Control events.
  void trackView_PaintPostBuffer(TrackInfoDisplay* control, Graphics& g);
  bool trackView_OpenLink(TrackInfoDisplay* control, int line, const QString& text, const QString& url);
  void tmrMouseDrag_Action(Timer* timer);
  void tmrScreenUpdater_Action(Timer* timer);
  void tmrHideCursor_Action(Timer* timer);
  void tmrSleep_Action(Timer* timer);
  void tmrResizeUpdate_Action(Timer* timer);
  void tmrMouseIn_Action(Timer* timer);
  void tmrToolbarHideRefreshGrowHandle_Action(Timer* timer);
  void tmrFinishInit_Action(Timer* timer);

  // ---- Methods.
  void AlignControls();
  void AlignBrowserControls();
  void UpdateForFullscreen(bool recordScreen);
  void SetScreen(qint64 screen);
  void UpdateMouseIn();
  void ToggleBrowser(bool animated);
  // The window behaves as after a mouse movement: the auto-hidden items come into view.
  void DoMouseMoveUpdate();
  // Changes the interface scale (percent) and stores it in the settings.
  void SetUIScale(double scale);
  // Gives that fraction of the window to the browser pane in the current orientation.
  void SetSidebarSize(double fraction);
  void MouseDrag_BrowserResize();
  void MouseDrag_ResizeLyrics();
  // Repaints that rectangle of the window.
  void RenderRect(int x, int y, int width, int height);
  // A control starts a drag: the drag timer runs the control's drag step while the button is down.
  void BeginMouseDrag(QWidget* control);
  // The content area's size as the window-bounds store restores it.
  void SetStoredSize(qint64 width, qint64 height);

 private:
  winMain& w;
  friend struct PartTestAccess;
};
