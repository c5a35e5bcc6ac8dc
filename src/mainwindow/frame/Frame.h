#pragma once
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "mainwindow/frame/FrameControls.h"
#include "mainwindow/frame/FrameGeometry.h"
#include "mainwindow/frame/FramePeers.h"
#include "mainwindow/frame/FullScreenMenuBar.h"
#include "mainwindow/frame/LaidOutControls.h"
#include "mainwindow/shared/FrameState.h"
#include "mainwindow/shared/TransitionsForPeers.h"

class Graphics;
class QWidget;
class Timer;
class WindowServices;
struct PartTestAccess;

// The main window's frame: its geometry and layout, the panes' toggles and splitters, the scale,
// full screen, and the timers that follow the mouse and the screen. The window hands it its
// own controls (FrameControls), the others' as plain widgets to lay out (LaidOutControls), what it
// uses of the window (WindowServices) and what it reads of the other parts (FramePeers).
class Frame : private FrameState {
 public:
  using State = FrameState;
  Frame(WindowServices& window, FramePeers& peers, TransitionsForPeers& transitions)
      : w(window), peers(peers), transitions(transitions), menuBar(window) {}
  // The window hands the part its own controls once it has built them.
  // The window hands the frame its own controls, and the others' as it lays them out, once it has
  // built them.
  void TakeControls(const FrameControls& controls, const LaidOutControls& others) {
    controls_ = controls;
    laidOut = others;
  }
  const State& state() const { return *this; }

  // How long a window manager may take to frame a window, or to put it full screen, before the
  // window goes on without it.
  static constexpr int kWindowManagerGraceMs = 400;

  // ---- The window's events that belong to the frame.
  // The window opens: the frame's first values, before the other parts open.
  void Open();
  // The rest of the opening, after the other parts: timers, colours, the browser pane's state at
  // start, the first layout and the first show's timer.
  void FinishOpen();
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
  void tmrMouseDrag_Action(Timer* timer);
  void tmrScreenUpdater_Action(Timer* timer);
  void tmrHideCursor_Action(Timer* timer);
  void tmrSleep_Action(Timer* timer);
  void tmrResizeUpdate_Action(Timer* timer);
  void tmrToolbarHideRefreshGrowHandle_Action(Timer* timer);
  void tmrFinishInit_Action(Timer* timer);

  // ---- Geometry: the window's layout queries, in window coordinates.
  int BrowserOrientation() const;
  int ViewWidth() const;
  int ViewHeight() const;
  int GetFooterHeight(bool freeWhenHidden) const;
  double PullInfoWidth() const;
  double PullInfoHeight() const;
  int InfoX() const;
  int InfoY() const;
  int InfoWidth() const;
  int InfoHeight() const;
  // What the geometry is computed from, gathered from the window as it stands.
  FrameGeometry::Input GeometryInput() const;

  // ---- Layout.
  // Places every visual control of the window from the recorded size and the panes' states.
  void AlignControls();
  void AlignLyricsControls();
  void AlignBrowserControls();
  // The window's background drag moves nothing yet; it lays the window out again.
  void SetMidPoint(int x);
  // Places a control at a rectangle in window coordinates, whatever container it sits in; a
  // negative width or height is taken as 0.
  void SetWindowRect(QWidget* control, int left, int top, int width, int height);
  void SetWindowRect(QWidget* control, const QRect& rect);
  // Brings the window over to the colour scheme now current: drops every picture drawn in the
  // old colours and makes the bar's buttons again.
  void UpdateToColorScheme();

  // The flip timer's period for a flip delay in seconds, kept within the delays the preferences
  // offer (15 s to 600 s).
  static int AutoFlipPeriodMs(qint64 seconds);

  // ---- Methods.
  // Brings full screen, the backdrops and the system UI mode in line with the settings and kiosk
  // mode; `recordScreen` also notes the window's screen in the settings.
  void UpdateForFullscreen(bool recordScreen);
  // The window's flags while it covers the screen (no frame, above everything), or its own
  // windowed flags when it does not.
  static Qt::WindowFlags CoverFlags(Qt::WindowFlags windowed, bool cover);
  void ApplyScreenCover();
  // The menu bar as the window's state asks: above the content, hiding in full screen, or hidden.
  void ApplyMenuBarMode();
  void LeaveFullScreen();
  bool CoversItsScreen() const;
  void CoverScreenWithoutWindowManager();
  // Remembers the window's place while it is an ordinary window, to bring it back there.
  void NoteWindowedGeometry();
  void SetScreen(qint64 screen);
  void ToggleBrowser(bool animated);
  // Animates the sidebar towards the panes' states asked for (none: as they are). It leaves the
  // state of each pane that changes open; the caller stores the final states. Answers false when
  // the window went away or the application began to quit meanwhile: the caller stops there.
  bool DoToggleAnim(std::optional<bool> browserOpen, std::optional<bool> infoShown);
  // Slides the message overlay in when it is hidden, out when it shows.
  void ToggleMessageOverlay();
  // Whether the message overlay shows or is sliding in (not out).
  bool MessageOverlayShown() const;
  // Fast drawing for "list", "trackView", or all the controls that have it (empty name); the
  // rating always. Full quality comes back once nothing moves any more.
  void InitFastResize(const QString& name);
  // The resize work shared by the live steps (`live`) and the end of a resize.
  void DoResizeEvent(bool live);
  // User activity: the auto-hide countdown and the browser's idle countdown start over.
  void ResetIdleTimer();
  // A close asked for while an animation runs waits for its end: true when it was put off.
  bool DeferCloseWhileAnimating();
  // The window behaves as after a mouse movement: the auto-hidden items come into view.
  void DoMouseMoveUpdate();
  // Whether the auto-hidden items (links, rating) count as shown; only the flag, nothing moves.
  void SetShowAutoHideItems(bool shown) { bShowAutoHideItems = shown; }
  // Changes the interface scale (percent) and stores it in the settings.
  void SetUIScale(double scale);
  // Gives that fraction of the window to the browser pane in the current orientation.
  void SetSidebarSize(double fraction);
  void MouseDrag_BrowserResize();
  void MouseDrag_ResizeLyrics();
  // Repaints that rectangle of the window.
  void RenderRect(int x, int y, int width, int height);
  // A control starts a drag: the drag timer runs the drag step its owner hands while the button is
  // down and the control is there.
  void BeginMouseDrag(QWidget* control, std::function<void()> step);
  // A drag under way ends (the track changes under it).
  void StopMouseDrag();
  // A drag follows the mouse now.
  bool MouseDragging() const;
  // The transitions' view ends at that foot (window coordinates), or at its own height (-1).
  void FitViewTo(int foot);
  // The content area's size as the window-bounds store restores it.
  void SetStoredSize(qint64 width, qint64 height);

 private:
  // Runs an animation's frames (FrameLoop::Run), and a close put off during them after the last.
  bool RunFrames(bool processEvents, qint64 t0, const std::function<bool(qint64 now)>& frame);
  void RepaintNow();
  // The pointer in the content area's coordinates.
  QPoint PointerInWindow() const;
  void BeginSplitterStep();
  void AlignBrowserPane();
  void PlaceOverlays();

  // The part's own controls (the others' are asked of their parts).
  Timer* tmrMouseDrag() const { return controls_.tmrMouseDrag; }
  Timer* tmrScreenUpdater() const { return controls_.tmrScreenUpdater; }
  Timer* tmrHideCursor() const { return controls_.tmrHideCursor; }
  Timer* tmrSleep() const { return controls_.tmrSleep; }
  Timer* tmrResizeUpdate() const { return controls_.tmrResizeUpdate; }
  Timer* tmrToolbarHideRefreshGrowHandle() const { return controls_.tmrToolbarHideRefreshGrowHandle; }
  Timer* tmrFinishInit() const { return controls_.tmrFinishInit; }
  FrameControls controls_;
  // The other parts' controls, to lay out and nothing else.
  LaidOutControls laidOut;
  WindowServices& w;
  FramePeers& peers;
  TransitionsForPeers& transitions;
  FullScreenMenuBar menuBar;
  // The step of the drag under way, handed by the owner of the control dragged.
  std::function<void()> mouseDragStep;
  friend struct PartTestAccess;
};
