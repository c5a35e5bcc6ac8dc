#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <string_view>

#include "airplay/airplayMenuContainer.h"
#include "controls/LargeList.h"
#include "controls/MessageOverlay.h"
#include "controls/PathNavigator.h"
#include "controls/PlayerPosition.h"
#include "controls/RateControl.h"
#include "controls/StartupOverlay.h"
#include "controls/TrackInfoDisplay.h"
#include "controls/VirtualKeyboard.h"
#include "controls/cButtonBlack.h"
#include "controls/cDisplayCanvas.h"
#include "controls/cImageButton.h"
#include "controls/cScalingSlider.h"
#include "kiosk/SuicideDialog.h"
#include "lyrics/cLyricsView.h"
#include "mainwindow/winMainControls.h"
#include "mainwindow/winMainMenuItems.h"
#include "platform/Canvas.h"
#include "platform/ControlDesign.h"
#include "platform/CooperativeThread.h"
#include "platform/OwnedByWindow.h"
#include "platform/Picture.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "platform/VarnoliteWindow.h"

class AppShell;
class AppleEventListener;
class BrowserPane;
class Frame;
class Graphics;
class KioskPane;
class LyricsPane;
class NowPlaying;
class winMainArtworkWindow;
class PlayerBar;
class RemotePane;
class Transitions;
class TunemarksPane;

using WindowTimer = OwnedByWindow<Timer>;
using WindowThread = OwnedByWindow<CooperativeThread>;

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
// and remote/RemotePane beside their features) holds its own state and handlers and reaches the
// others through their accessors.
class winMain : public VarnoliteWindow {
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
  // The application tells the window that it is quitting, so the window's close does not ask
  // for a quit a second time.
  static void SetApplicationQuitting(bool quitting);
  static bool ApplicationQuitting();
  // The application hands the player's track events once it listens for them (null: no longer);
  // the window there is, and every window built after, hands them straight to its now-playing part.
  static void ListenToPlayer(AppleEventListener* events);
  // The application hands itself as the shell once, when it is made, and takes itself back when it
  // goes (null). The window and its parts ask the shell through shell(): the one handed, or
  // NoAppShell while there is none. Answers the shell handed before.
  static AppShell* SetShell(AppShell* shell);
  static AppShell& shell();

  ~winMain() override;

  // The content area below the menu bar. The controls lie in it and every position of the
  // window's layout is in its coordinates, (0, 0) at its top left; its size is myWidth x myHeight.
  // The window's own paint and mouse events are those of this area.
  QWidget* Content() const;
  // The menu bar above the content area shows unless the system UI mode hides the desktop's
  // menus (kiosk mode); in full screen the frame takes it out of the layout and shows it over the
  // display only while the pointer is at the top edge (FullScreenMenuBar). Its shortcuts stay,
  // under the rules that gate them.
  void SetMenuBarShown(bool shown);
  bool MenuBarShown() const;

  // ---- Menu items, one accessor per item name, each looked up afresh in the shared menu bar:
  // nullptr once the item has been removed. The indexed groups take the item's index.
#define WINMAIN_MENU_ACCESSOR(name) QAction* name() const;
#define WINMAIN_MENU_ACCESSOR_INDEXED(name) QAction* name(int index) const;
  WINMAIN_MENU_ITEMS(WINMAIN_MENU_ACCESSOR, WINMAIN_MENU_ACCESSOR_INDEXED)
#undef WINMAIN_MENU_ACCESSOR
#undef WINMAIN_MENU_ACCESSOR_INDEXED

  // ---- Construction steps.
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();
  void _CreateControls2();

  // The design tables of the control groups, in the order CreateControls builds them.
  static std::span<const ControlDesign::Group> DesignGroups();

  // Every control, timer and thread by its design name (null for an unknown name), for checks of
  // the construction tables; the program itself uses the typed accessors below.
  QObject* Control(std::string_view name) const { return registry_.Find(name); }
  // All of them in creation order, and every connection made to a handler.
  const QList<QObject*>& Controls() const { return registry_.Objects(); }
  const QList<ControlDesign::Connection>& Connections() const { return registry_.Connections(); }
  void NoteHandlerCall(int connection) { registry_.NoteCall(connection); }

  // ---- Controls, timers and threads: one typed accessor each, made from the construction list.
#define WINMAIN_CONTROL_ACCESSOR(kind, Type, name, designClass, parent) \
  Type* name() const { return name##_; }
  WINMAIN_CONTROLS_FIRST(WINMAIN_CONTROL_ACCESSOR)
  WINMAIN_CONTROLS_SECOND_A(WINMAIN_CONTROL_ACCESSOR)
  WINMAIN_CONTROLS_SECOND_B(WINMAIN_CONTROL_ACCESSOR)
#undef WINMAIN_CONTROL_ACCESSOR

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

  // The user is there (a press on a bar button, a browser action): the pointer hides again only
  // after a full idle period, and the browser's idle return starts over.
  void ResetIdleTimer();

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
  void AttachMenuBar();

  class ContentArea;
  int MenuBarHeight() const;

  ContentArea* content_ = nullptr;
  ControlDesign::Registry registry_;
  QTimer* resizeSettle_ = nullptr;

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

  // The typed members the accessors above return, set as the construction tables build them.
#define WINMAIN_CONTROL_MEMBER(kind, Type, name, designClass, parent) Type* name##_ = nullptr;
  WINMAIN_CONTROLS_FIRST(WINMAIN_CONTROL_MEMBER)
  WINMAIN_CONTROLS_SECOND_A(WINMAIN_CONTROL_MEMBER)
  WINMAIN_CONTROLS_SECOND_B(WINMAIN_CONTROL_MEMBER)
#undef WINMAIN_CONTROL_MEMBER
  friend struct winMainObjects;
};
