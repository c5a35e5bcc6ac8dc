#pragma once
#include <QList>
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
#include "mainwindow/shared/winMainControlTypes.h"
#include "mainwindow/shared/winMainControls.h"
#include "mainwindow/shared/winMainMenuItems.h"
#include "platform/Canvas.h"
#include "platform/ControlDesign.h"
#include "platform/CooperativeThread.h"
#include "platform/OwnedByWindow.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "platform/VarnoliteWindow.h"

class AppShell;

// The main window's controls, timers and threads, its content area and menu bar, its menu items
// and the application shell. It knows none of the parts, and no part sees it: a part is handed its
// own controls (<Part>Controls, made from winMainControls.h), what it uses of the window
// (WindowServices) and the narrow interface to the other parts (<Part>Peers).
class winMainBase : public VarnoliteWindow {
 public:
  // The application tells the window that it is quitting, so the window's close does not ask
  // for a quit a second time.
  static void SetApplicationQuitting(bool quitting);
  static bool ApplicationQuitting();
  // The application hands itself as the shell once, when it is made, and takes itself back when it
  // goes (null). The window and its parts ask the shell through shell(): the one handed, or
  // NoAppShell while there is none. Answers the shell handed before.
  static AppShell* SetShell(AppShell* shell);
  static AppShell& shell();

  // The content area below the menu bar. The controls lie in it and every position of the
  // window's layout is in its coordinates, (0, 0) at its top left; its size is myWidth x myHeight.
  // The window's own paint and mouse events are those of this area.
  QWidget* Content() const { return content_; }
  // The menu bar above the content area shows unless the system UI mode hides the desktop's
  // menus (kiosk mode); in full screen the frame takes it out of the layout and shows it over the
  // display only while the pointer is at the top edge (FullScreenMenuBar). Its shortcuts stay,
  // under the rules that gate them.
  void SetMenuBarShown(bool shown);
  bool MenuBarShown() const;

  // The user is there (a press on a bar button, a browser action): the pointer hides again only
  // after a full idle period, and the browser's idle return starts over.
  virtual void ResetIdleTimer() = 0;

  // ---- Menu items, one accessor per item name, each looked up afresh in the shared menu bar:
  // nullptr once the item has been removed. The indexed groups take the item's index.
#define WINMAIN_MENU_ACCESSOR(name) QAction* name() const;
#define WINMAIN_MENU_ACCESSOR_INDEXED(name) QAction* name(int index) const;
  WINMAIN_MENU_ITEMS(WINMAIN_MENU_ACCESSOR, WINMAIN_MENU_ACCESSOR_INDEXED)
#undef WINMAIN_MENU_ACCESSOR
#undef WINMAIN_MENU_ACCESSOR_INDEXED

  // Every control, timer and thread by its design name (null for an unknown name), for checks of
  // the construction tables; the program itself uses the typed accessors below.
  QObject* Control(std::string_view name) const { return registry_.Find(name); }
  // All of them in creation order, and every connection made to a handler.
  const QList<QObject*>& Controls() const { return registry_.Objects(); }
  const QList<ControlDesign::Connection>& Connections() const { return registry_.Connections(); }
  void NoteHandlerCall(int connection) { registry_.NoteCall(connection); }

  // ---- Controls, timers and threads: one typed accessor each, made from the construction list.
#define WINMAIN_CONTROL_ACCESSOR(kind, Type, name, designClass, parent, owner, placement) \
  Type* name() const { return name##_; }
  WINMAIN_CONTROLS(WINMAIN_CONTROL_ACCESSOR)
#undef WINMAIN_CONTROL_ACCESSOR

 protected:
  winMainBase() = default;
  int MenuBarHeight() const;

  QWidget* content_ = nullptr;
  ControlDesign::Registry registry_;

 private:
  // The typed members the accessors above return, set as the construction tables build them.
#define WINMAIN_CONTROL_MEMBER(kind, Type, name, designClass, parent, owner, placement) Type* name##_ = nullptr;
  WINMAIN_CONTROLS(WINMAIN_CONTROL_MEMBER)
#undef WINMAIN_CONTROL_MEMBER
  friend struct winMainObjects;
};
