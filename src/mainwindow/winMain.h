#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <string_view>

#include "mainwindow/winMainBase.h"
#include "mainwindow/winMainParts.h"
#include "platform/Picture.h"

class AppleEventListener;
class BrowserPane;
class Frame;
class Graphics;
class KioskPane;
class LyricsPane;
class NowPlaying;
class winMainArtworkWindow;
class PlayerNews;
class WindowServices;
class PlayerBar;
class RemotePane;
class Transitions;
class TunemarksPane;
class winMainFrameForPeers;
class winMainFramePeers;
class winMainNowPlayingPeers;
class winMainPlayerBarPeers;
class winMainTransitionsForPeers;
class winMainTransitionsPeers;

// The main window: the now-playing display with its artwork, track lines, lyrics pane, player bar,
// overlays and the library browser pane. There is one, made by the application through Make(); it
// is built hidden and shows itself once its start has finished (tmrFinishInit). Closing it quits
// the application.
//
// Construction is table-driven (winMainControls.h lists the objects, winMain_Group0.cpp and
// winMain_Group1.cpp hold their design values): Layout applies the window's design values,
// CreateControls builds the controls, timers and threads and wires each event to the method named
// after the control and the event, on the part that owns it. The window itself holds its
// controls, timers, lifecycle and parts; each part (frame/, nowplaying/, transitions/ and
// playerbar/ here; browser/BrowserPane, lyrics/LyricsPane, tunemarks/TunemarksPane, kiosk/KioskPane
// and remote/RemotePane beside their features) holds its own state and handlers. The window's own
// parts get their own controls (made from winMainControls.h), what they use of the window
// (WindowServices), never the window itself, and reach each other through the narrow interface the
// window hands each as it builds it (winMain<Part>Peers); the panes through their <Pane>Window.
class winMain : public winMainBase {
  Q_OBJECT
  // The window-bounds store sets these when it restores the window's size.
  Q_PROPERTY(qint64 myWidth READ StoredWidth WRITE SetStoredWidth)
  Q_PROPERTY(qint64 myHeight READ StoredHeight WRITE SetStoredHeight)

 public:
  // The single main window, built (hidden) by the application; Make builds it when there is none
  // and answers it. Instance only answers it: null before it is built and after it is gone, so a
  // late caller never builds a second window and says itself what it does without one.
  static winMain* Make();
  static winMain* Instance();
  // Deletes the window at once; for shut-down and tests.
  static void DestroyInstance();

  // What closing the window does to end the application; by default the application quits.
  static void SetQuitHandler(std::function<void()> quit);
  // The application hands the player's track events once it listens for them (null: no longer);
  // the window there is, and every window built after, hands them straight to its now-playing part.
  static void ListenToPlayer(AppleEventListener* events);

  ~winMain() override;

  // ---- Construction steps.
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();
  void _CreateControls2();

  // The design tables of the control groups, in the order CreateControls builds them.
  static std::span<const ControlDesign::Group> DesignGroups();

  // ---- The parts, one per subsystem that lives in the window. Each owns its state and the
  // handlers of its controls and timers; include the part's header to use it.
  Frame& frame() const { return *frame_; }
  NowPlaying& nowPlaying() const { return *nowPlaying_; }
  Transitions& transitions() const { return *transitions_; }
  PlayerBar& playerBar() const { return *playerBar_; }
  BrowserPane& browserPane() const { return *browserPane_; }
  LyricsPane& lyricsPane() const { return *lyricsPane_; }
  TunemarksPane& tunemarksPane() const { return *tunemarksPane_; }
  KioskPane& kioskPane() const { return *kioskPane_; }
  RemotePane& remotePane() const { return *remotePane_; }

  // ---- The window's own events, passed on to the parts that own them.
  void Event_Activate();
  void Event_Deactivate();
  void Event_Resized();
  void Event_Open();
  bool Event_MouseDown(int x, int y);
  void Event_MouseDrag(int x, int y);
  void Event_MouseMove(int x, int y);
  bool Event_CancelClose(bool appQuitting);
  bool Event_KeyDown(const QString& key);
  void Event_Resizing();
  void Event_MouseExit();
  void Event_Close();
  void Event_Moved();
  bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
  void Event_Paint(Graphics& g, const QList<QRect>& areas);

  void ResetIdleTimer() override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  winMain();

  // The window-bounds store restores the window's size through these properties (the content
  // area's size with the menu bar's height above it).
  qint64 StoredWidth() const;
  qint64 StoredHeight() const;
  void SetStoredWidth(qint64 width);
  void SetStoredHeight(qint64 height);

  // Raises each control's Open, in creation order, before the window's own.
  void OpenControls();
  // Hands each of the window's own parts its own controls (winMain_PartControls.cpp).
  void HandPartsTheirControls();
  void AttachMenuBar();

  class ContentArea;

  QTimer* resizeSettle_ = nullptr;

  // What each of the window's own parts reads of the others, made before the parts that use it;
  // the answers reach the parts through parts_, filled in once the parts are built.
  winMainParts parts_;
  // What the window's own parts use of the window itself, handed to them in its place.
  std::unique_ptr<WindowServices> services_;
  // What the now-playing part learns from the player, which the bar and the transitions follow.
  std::unique_ptr<PlayerNews> news_;
  std::unique_ptr<winMainFramePeers> framePeers_;
  std::unique_ptr<winMainNowPlayingPeers> nowPlayingPeers_;
  std::unique_ptr<winMainTransitionsPeers> transitionsPeers_;
  std::unique_ptr<winMainPlayerBarPeers> playerBarPeers_;
  std::unique_ptr<winMainFrameForPeers> frameForPeers_;
  std::unique_ptr<winMainTransitionsForPeers> transitionsForPeers_;
  std::unique_ptr<Frame> frame_;
  std::unique_ptr<NowPlaying> nowPlaying_;
  // Answers the artwork lookups for the now-playing part: made after it, gone before it.
  std::unique_ptr<winMainArtworkWindow> artworkWindow_;
  std::unique_ptr<Transitions> transitions_;
  std::unique_ptr<PlayerBar> playerBar_;
  std::unique_ptr<BrowserPane> browserPane_;
  std::unique_ptr<LyricsPane> lyricsPane_;
  std::unique_ptr<TunemarksPane> tunemarksPane_;
  std::unique_ptr<KioskPane> kioskPane_;
  std::unique_ptr<RemotePane> remotePane_;
};
