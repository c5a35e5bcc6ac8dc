#include "mainwindow/winMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "artwork/AlbumArt.h"
#include "bridge/GlobalModule_iTunes.h"
#include "browser/BrowserPane.h"
#include "core/BrowserPreferences.h"
#include "core/GlobalModule_System.h"
#include "core/MyWindowManager.h"
#include "core/ShellState.h"
#include "kiosk/KioskPane.h"
#include "lyrics/LyricsPane.h"
#include "mainwindow/OpenMainWindow.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/shared/AppShell.h"
#include "mainwindow/shared/PlayerNews.h"
#include "mainwindow/shared/WindowServices.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMainArtworkWindow.h"
#include "mainwindow/winMainBrowserWindow.h"
#include "mainwindow/winMainFrameForPeers.h"
#include "mainwindow/winMainFramePeers.h"
#include "mainwindow/winMainKioskWindow.h"
#include "mainwindow/winMainLyricsWindow.h"
#include "mainwindow/winMainNowPlayingPeers.h"
#include "mainwindow/winMainPlayerBarPeers.h"
#include "mainwindow/winMainRemoteWindow.h"
#include "mainwindow/winMainTransitionsForPeers.h"
#include "mainwindow/winMainTransitionsPeers.h"
#include "mainwindow/winMainTunemarksWindow.h"
#include "mainwindow/winMain_Groups.h"
#include "platform/AppleEventListener.h"
#include "platform/Graphics.h"
#include "platform/KeyText.h"
#include "remote/RemotePane.h"
#include "tunemarks/TunemarksPane.h"

namespace {

QPointer<AppleEventListener> gPlayerEvents;

std::function<void()>& QuitHandler() {
  static std::function<void()> quit = [] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
  };
  return quit;
}

// The window's design values.
constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr int kMinWidth = 300;
constexpr int kMinHeight = 200;
constexpr int kMaxWidth = 32000;
constexpr int kMaxHeight = 32000;
// A live resize is over once no resize step has come for this long.
constexpr int kResizeSettleMs = 150;

// Each part answers what its controls ask of it: the player bar for the bar's buttons, the browser
// for its list and navigation bar. Handing none cuts the controls off from parts about to go.
void HandDelegates(winMain& w, bool hand) {
  for (QObject* control : w.Controls()) {
    if (auto* button = qobject_cast<cButtonBlack*>(control)) button->SetDelegate(hand ? &w.playerBar() : nullptr);
    if (auto* button = qobject_cast<cImageButton*>(control)) button->SetDelegate(hand ? &w.playerBar() : nullptr);
  }
  w.list()->SetDelegate(hand ? &w.browserPane().ListDelegate() : nullptr);
  w.nav()->SetDelegate(hand ? &w.browserPane().NavDelegate() : nullptr);
}

}  // namespace

// The window's content area: everything below the menu bar. The controls live here and the
// window's own paint and mouse events are the events of this area, in its coordinates.
class winMain::ContentArea : public QWidget {
 public:
  explicit ContentArea(winMain* window) : QWidget(window), window_(window) { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter painter(this);
    Graphics g(&painter, width(), height());
    const QList<QRect> areas(e->region().begin(), e->region().end());
    window_->Event_Paint(g, areas);
  }
  void mousePressEvent(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    captured_ = window_->Event_MouseDown(p.x(), p.y());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    if (e->buttons() == Qt::NoButton) {
      window_->Event_MouseMove(p.x(), p.y());
    } else if (captured_) {
      window_->Event_MouseDrag(p.x(), p.y());
    }
  }
  void mouseReleaseEvent(QMouseEvent*) override { captured_ = false; }
  void leaveEvent(QEvent* e) override {
    QWidget::leaveEvent(e);
    window_->Event_MouseExit();
  }
  void wheelEvent(QWheelEvent* e) override {
    // Wheel deltas count notches, positive when the wheel turns towards the user.
    const QPoint p = e->position().toPoint();
    const QPoint notches = -e->angleDelta() / 120;
    if (!window_->Event_MouseWheel(p.x(), p.y(), notches.x(), notches.y())) e->ignore();
  }

 private:
  winMain* window_;
  bool captured_ = false;
};

winMain* winMain::Make() {
  if (!Instance()) new winMain();
  return Instance();
}

// The open main window is always a winMain: only this class builds one.
winMain* winMain::Instance() { return static_cast<winMain*>(OpenMainWindow::Get()); }

void winMain::DestroyInstance() { delete Instance(); }

void winMain::SetQuitHandler(std::function<void()> quit) { QuitHandler() = std::move(quit); }

void winMain::ListenToPlayer(AppleEventListener* events) {
  gPlayerEvents = events;
  if (winMain* window = Instance()) window->nowPlaying().ListenTo(events);
}

winMain::winMain()
    : services_(std::make_unique<WindowServices>(*this)),
      news_(std::make_unique<PlayerNews>()),
      framePeers_(std::make_unique<winMainFramePeers>(parts_)),
      nowPlayingPeers_(std::make_unique<winMainNowPlayingPeers>(parts_)),
      transitionsPeers_(std::make_unique<winMainTransitionsPeers>(parts_)),
      playerBarPeers_(std::make_unique<winMainPlayerBarPeers>(parts_)),
      frameForPeers_(std::make_unique<winMainFrameForPeers>(parts_)),
      transitionsForPeers_(std::make_unique<winMainTransitionsForPeers>(parts_)),
      frame_(std::make_unique<Frame>(*services_, *framePeers_, *transitionsForPeers_)),
      nowPlaying_(
          std::make_unique<NowPlaying>(*services_, *nowPlayingPeers_, *frameForPeers_, *transitionsForPeers_, *news_)),
      artworkWindow_(std::make_unique<winMainArtworkWindow>(*this, *nowPlaying_)),
      transitions_(std::make_unique<Transitions>(*services_, *transitionsPeers_, *frameForPeers_)),
      playerBar_(std::make_unique<PlayerBar>(*services_, *playerBarPeers_, *frameForPeers_, *transitionsForPeers_)),
      browserPane_(std::make_unique<BrowserPane>(std::make_unique<winMainBrowserWindow>(*this, parts_))),
      lyricsPane_(std::make_unique<LyricsPane>(std::make_unique<winMainLyricsWindow>(*this, parts_))),
      tunemarksPane_(std::make_unique<TunemarksPane>(std::make_unique<winMainTunemarksWindow>(*this, parts_))),
      kioskPane_(std::make_unique<KioskPane>(std::make_unique<winMainKioskWindow>())),
      remotePane_(std::make_unique<RemotePane>(std::make_unique<winMainRemoteWindow>(*this, parts_))) {
  parts_ = {frame_.get(),     nowPlaying_.get(),  transitions_.get(),
            playerBar_.get(), browserPane_.get(), lyricsPane_.get()};
  // Code run while the window is being built (its Open handlers) reaches this same window.
  OpenMainWindow::Set(this);
  ShellState::MainWindowFullScreen = false;
  resizeSettle_ = new QTimer(this);
  resizeSettle_->setSingleShot(true);
  resizeSettle_->setInterval(kResizeSettleMs);
  connect(resizeSettle_, &QTimer::timeout, this, [this] { Event_Resized(); });
  connect(this, &VarnoliteWindow::Activate, this, [this] { Event_Activate(); });
  connect(this, &VarnoliteWindow::Deactivate, this, [this] { Event_Deactivate(); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  content_ = new ContentArea(this);
  layout->addWidget(content_);

  Layout();
  CreateControls();
  HandPartsTheirControls();
  // The bar and the transitions follow the player's news that the now-playing part raises.
  playerBar().Follow(*news_);
  transitions().Follow(*news_);
  tunemarksPane().TakeControls(winMainTunemarksWindow::ControlsOf(*this));
  HandDelegates(*this, true);
  nowPlaying().ListenTo(gPlayerEvents);
  // Not an event of the design tables: the track view tells the now-playing part, which owns the
  // record of the generic art shown, without reaching into it.
  connect(trackView(), &TrackInfoDisplay::CustomArtLoaded, this, [this] { nowPlaying().ForgetGenericArt(); });
  // While a track change is animated the transition draws the view's place; the view holds back.
  trackView()->IsFlipAnimationInProgress = [this] { return transitions().state().IsFlipAnimationInProgress; };
  // The AirPlay drop-down counts its use as activity and closes through the player bar.
  airplayMenuContainer1()->ResetIdleTimer = [this] { ResetIdleTimer(); };
  airplayMenuContainer1()->HideVolumeMenu = [this] { playerBar().HideVolumeMenu(); };
  // The control bar's background and the position bar take no clicks for themselves (the position
  // bar acts on some, and leaves them all): they are the window's too, so a contextual click there
  // opens the window's menu as it does anywhere else on the window, and a click on the position bar
  // floating at the foot of the window brings the hidden bar back.
  cPlaybackControls()->SetPassesUntakenPress(true);
  cPlayer()->SetPassesUntakenPress(true);
  OpenControls();
  Event_Open();
}

winMain::~winMain() {
  // The parts are members and go before the controls, which the base class deletes after them.
  // Deleting a window that is still shown hides it on the way, and the focused control's focus-out
  // (the search field's, say) would reach a part that is already gone: the controls' events are
  // cut off here, while every part still exists.
  for (QObject* control : registry_.Objects()) QObject::disconnect(control, nullptr, this, nullptr);
  HandDelegates(*this, false);
  if (OpenMainWindow::Get() == this) ShellState::MainWindowFullScreen = false;
}

void winMain::Layout() {
  AttachMenuBar();
  // An ordinary titled document window with close, zoom and full-screen buttons and no minimise
  // button, resizable, on the main screen, black, built hidden. The sizes are those of the content
  // area; the menu bar comes on top of them.
  content_->setMinimumSize(kMinWidth, kMinHeight);
  content_->setMaximumSize(kMaxWidth, kMaxHeight);
  resize(QSize(kWidth, kHeight) + QSize(0, MenuBarHeight()));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint);
  setWindowTitle(QStringLiteral("Varnolite"));
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  setVisible(false);
  // The display's black; the menu bar keeps the desktop's colours.
  QPalette p = content_->palette();
  p.setColor(QPalette::Window, Qt::black);
  content_->setPalette(p);
  content_->setAutoFillBackground(true);
  // A hidden window lays out only when asked: the content area takes its design size now.
  layout()->invalidate();
  layout()->activate();
}

void winMain::CreateControls() {
  _CreateControls0();
  _CreateControls1();
  _CreateControls2();
  ControlDesign::ApplyTabOrder(content_, registry_, DesignGroups());
}

void winMain::_CreateControls0() { ControlDesign::BuildGroup(content_, registry_, winMainGroups::First()); }

void winMain::_CreateControls1() { ControlDesign::BuildGroup(content_, registry_, winMainGroups::SecondA()); }

void winMain::_CreateControls2() { ControlDesign::BuildGroup(content_, registry_, winMainGroups::SecondB()); }

std::span<const ControlDesign::Group> winMain::DesignGroups() {
  static const ControlDesign::Group groups[] = {winMainGroups::First(), winMainGroups::SecondA(),
                                                winMainGroups::SecondB()};
  return groups;
}

void winMain::OpenControls() {
  for (QObject* control : registry_.Objects()) {
    if (auto* canvas = qobject_cast<Canvas*>(control)) canvas->OpenControl();
  }
}

void winMain::ResetIdleTimer() {
  tmrHideCursor()->SetMode(Timer::ModeSingle);
  browserPane().ResetBrowserIdleTimer();
}

// The application's one menu bar, shared with every window; it sits above the content area.
void winMain::AttachMenuBar() { shell().AttachMenuBar(this); }

// The bounds store keeps the window's frame, menu bar included; the layout reads the content area
// below the bar. A frame given back unchanged (a window manager that restored it already when the
// window left full screen) brings no resize to correct a height taken with the bar.
qint64 winMain::StoredWidth() const { return frame().state().myWidth; }

qint64 winMain::StoredHeight() const { return frame().state().myHeight + MenuBarHeight(); }

void winMain::SetStoredWidth(qint64 width) { frame().SetStoredSize(width, frame().state().myHeight); }

void winMain::SetStoredHeight(qint64 height) {
  frame().SetStoredSize(frame().state().myWidth, std::max<qint64>(height - MenuBarHeight(), 0));
}

// ---- Lifecycle.

void winMain::Event_Open() {
  setVisible(false);
  // Other windows and the application's activation and menus reach the main window only while
  // this is set.
  GlobalModule::bWinMainOpen = true;
  frame().Open();
  nowPlaying().Open();
  playerBar().Open();
  frame().FinishOpen();
}

bool winMain::Event_CancelClose(bool appQuitting) {
  // Kiosk mode ends only with its password. It is asked before anything stops, so a refused close
  // leaves the display following the player.
  if (ShellState::KioskMode) shell().SetKioskMode(false, false);
  if (ShellState::KioskMode) return true;
  tmrAutoFlip()->SetMode(Timer::ModeOff);
  nowPlaying().StopStatusPoll();
  tmrMouseDrag()->SetMode(Timer::ModeOff);
  // In full screen the frame stored when full screen began stays stored; so it does when kiosk mode
  // ended for a stop request and left the window covering the screen, or while a window just out of
  // full screen has not yet been given its frame back: the screen's size is nobody's chosen frame.
  if (!GlobalModule::DisplayFullscreen() && !isFullScreen() && !frame().CoversItsScreen()) {
    MyWindowManager::StoreBounds(this, QStringLiteral("winMain"));
  }
  setVisible(false);
  thdLoadRows()->Kill();
  thdAmazonLookup()->Kill();
  AlbumArt::CancelLookup();
  // The browser pane's state at close is its state at the next start.
  BrowserPreferences::OpenOnStartup = GlobalModule::BrowserOpen;
  if (shell().ApplicationActive()) shell().UpdateKioskBacks(true);
  return false;
}

void winMain::Event_Close() { GlobalModule::bWinMainOpen = false; }

// ---- The window's events that belong to a part.

void winMain::Event_Activate() {
  frame().Event_Activate();
  airplayMenuContainer1()->Event_Activate();
}
// The window closes the drop-down first (catcher and button with it), then the drop-down its own part.
void winMain::Event_Deactivate() {
  frame().Event_Deactivate();
  airplayMenuContainer1()->Event_Deactivate();
}
void winMain::Event_Resizing() { frame().Event_Resizing(); }
void winMain::Event_Resized() { frame().Event_Resized(); }
void winMain::Event_MouseDrag(int x, int y) { frame().Event_MouseDrag(x, y); }
void winMain::Event_MouseMove(int x, int y) { frame().Event_MouseMove(x, y); }
void winMain::Event_MouseExit() { frame().Event_MouseExit(); }
void winMain::Event_Moved() { frame().Event_Moved(); }
bool winMain::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
  return frame().Event_MouseWheel(x, y, deltaX, deltaY);
}
void winMain::Event_Paint(Graphics& g, const QList<QRect>& areas) { frame().Event_Paint(g, areas); }
bool winMain::Event_MouseDown(int x, int y) { return playerBar().Event_MouseDown(x, y); }
bool winMain::Event_KeyDown(const QString& key) { return playerBar().Event_KeyDown(key); }

// ---- The window's own events, passed to its handlers.

void winMain::resizeEvent(QResizeEvent* e) {
  VarnoliteWindow::resizeEvent(e);
  Event_Resizing();
  resizeSettle_->start();
}

void winMain::moveEvent(QMoveEvent* e) {
  VarnoliteWindow::moveEvent(e);
  Event_Moved();
}

void winMain::closeEvent(QCloseEvent* e) {
  // An animation that handles events between its frames runs on this window: the close follows
  // once it has ended.
  if (frame().DeferCloseWhileAnimating()) {
    e->ignore();
    return;
  }
  if (Event_CancelClose(ApplicationQuitting())) {
    e->ignore();
    return;
  }
  e->accept();
  Event_Close();
  // A closed window is no longer the one Instance() answers; only the application makes another.
  if (OpenMainWindow::Get() == this) OpenMainWindow::Set(nullptr);
  deleteLater();
  if (!ApplicationQuitting()) {
    SetApplicationQuitting(true);
    if (QuitHandler()) QuitHandler()();
  }
}

// Entering or leaving full screen changes the window's frame and its place on the screen,
// whether or not the desktop resizes it: once the change of state has been carried out (new flags
// in the middle of it would undo it).
void winMain::changeEvent(QEvent* e) {
  // Code below the window (the theme) reads the full-screen state without asking the window.
  if (e->type() == QEvent::WindowStateChange && OpenMainWindow::Get() == this)
    ShellState::MainWindowFullScreen = isFullScreen();
  VarnoliteWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) {
    QMetaObject::invokeMethod(
        this, [this] { frame().ApplyScreenCover(); }, Qt::QueuedConnection);
  }
}

void winMain::keyPressEvent(QKeyEvent* e) {
  const QString key = KeyText(*e);
  if (key.isEmpty() || !Event_KeyDown(key)) VarnoliteWindow::keyPressEvent(e);
}
