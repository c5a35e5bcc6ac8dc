#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/Browser.h"
#include "browser/BrowserPane.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/winMain.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

// The main window around a browser that keeps driving the test's own list, bar and search field:
// the browser's calls reach the window's parts (the pane's timers, the panel, the bezel, the busy
// state, the status poll, what plays), and the test reads their effect there. The window's status
// poll and start-up steps are off, so it never asks the player by itself. There is one at a time:
// the window is the program's single instance.
class WindowAroundBrowser {
 public:
  WindowAroundBrowser() : window(Build()) {}
  ~WindowAroundBrowser() {
    winMain::DestroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    winMain::SetQuitHandler(nullptr);
    GlobalModule::bWinMainOpen = false;
    GlobalModule::BrowserOpen = false;
  }
  WindowAroundBrowser(const WindowAroundBrowser&) = delete;
  WindowAroundBrowser& operator=(const WindowAroundBrowser&) = delete;

  winMain* operator->() const { return window; }
  // What the window knows of the track that plays, as its status poll would leave it.
  NowPlaying::State& Playing() const { return PartTestAccess::State(window->nowPlaying()); }
  // The bezel shown; 0 when none.
  qint64 Bezel() const { return window->playerBar().state().iBezelKind; }
  void HideBezel() const { window->playerBar().ShowBezel(0, -1); }

  winMain* const window;

 private:
  static winMain* Build() {
    // Opening, the window hands its own controls to the browser: the test's stay in place.
    const QPointer<LargeList> list = Browser::list;
    const QPointer<PathNavigator> nav = Browser::nav;
    const QPointer<TextField> field = Browser::editSearch;
    winMain::SetApplicationQuitting(false);
    winMain::SetQuitHandler([] {});
    winMain* built = winMain::Make();
    built->tmrFinishInit()->SetMode(Timer::ModeOff);
    built->tmrCheckID()->SetMode(Timer::ModeOff);
    Browser::list = list;
    Browser::nav = nav;
    Browser::editSearch = field;
    return built;
  }
};
