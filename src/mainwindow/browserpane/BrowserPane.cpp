// The main window's library browser pane: the handlers of the panel, its navigation bar, list,
// search field and on-screen keyboard, the row loader and the browser's timers.
#include "mainwindow/browserpane/BrowserPane.h"

#include <QPointer>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserPlayerWindow.h"
#include "browser/BrowserPlaceholder.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/iTunesControls.h"
#include "mainwindow/winMain.h"

// ---- The panel.

bool BrowserPane::cBrowser_MouseDown(Canvas* control, int x, int y) {
  w.list()->setFocus(Qt::MouseFocusReason);
  return true;
}

void BrowserPane::cBrowser_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

// ---- Navigation bar.

void BrowserPane::nav_ActionClose(PathNavigator* control) { w.frame().ToggleBrowser(true); }

void BrowserPane::nav_UpdateSearchBoxPosition(PathNavigator* control) {
  // The search field sits in the bar's search box (window coordinates, truncated to whole pixels).
  const double h = control->height();
  const QRect browser = w.cBrowser()->geometry();
  TextField* field = w.editSearch();
  const int left = int(browser.left() + control->GetSearchBoxX() + 0.45 * h);
  const int width = int(control->width() + browser.left() - left - 0.45 * h);
  const int top = int(browser.top() + 0.28 * h);
  ControlDesign::PlaceInWindowCoordinates(field, w.Content(), QRect(left, top, width, control->SearchBoxHeight()));
  field->SetTextSize(float(control->SearchBoxTextSize()));
}

// ---- List.

// The empty list's launch button starts the player; a row's buttons play, add, keep a station or
// switch the check box.
void BrowserPane::list_ButtonAction(LargeList* control, int row, const QString& type) {
  Browser::ListButtonAction(row, type);
}

void BrowserPane::list_Action(LargeList* control) { Browser::FireListAction(); }

void BrowserPane::list_DidDraw(LargeList* control) {
  if (control->ListUbound() < 0) return;
  // A loader about to start begins over with the rows drawn now.
  if (w.tmrDelayLoadThread()->Mode() == Timer::ModeSingle) {
    bThreadLoadRowsNeedsRestart = true;
  } else {
    w.tmrDelayLoadThread()->SetMode(Timer::ModeSingle);
  }
}

void BrowserPane::list_DeletedAllRows(LargeList* control) {
  CancelListLoad();
  // A bezel made from a given picture belongs to the list that is gone.
  if (w.playerBar().state().iBezelKind == 12) w.playerBar().ShowBezel(0, -1);
  ResetBrowserIdleTimer();
}

void BrowserPane::list_Open(LargeList* control) { control->SetEmptyMessage(QStringLiteral("Loading...")); }

// The selection is remembered for the path shown, so the row comes back when its list loads again.
void BrowserPane::list_SelectionChanged(LargeList* control) {
  ResetBrowserIdleTimer();
  Browser::StoreListSelection();
}

PicturePtr BrowserPane::list_GenericIcon(LargeList* control, int row, int size) {
  const int code = BrowserPlaceholder::CodeForRow(*control, row);
  return BrowserPlaceholder::PlaceholderIconForCode(code, size, BrowserPlaceholder::PlainForRow(*control, row));
}

// ---- The row loader.

void BrowserPane::tmrDelayLoadThread_Action(Timer* timer) {
  CooperativeThread* loader = w.thdLoadRows();
  if (loader->State() == CooperativeThread::NotRunning) {
    loader->SetPriority(10);
    loader->Run();
  } else {
    // The running pass starts over.
    bThreadLoadRowsNeedsRestart = true;
  }
}

void BrowserPane::tmrRevealTrackOnStart_Action(Timer* timer) {
  if (GlobalModule::BrowserOpen) LocateCurrentSong(true);
}

// ---- Splitter.

bool BrowserPane::cBrowserResize_MouseDown(Canvas* control, int x, int y) {
  w.frame().BeginMouseDrag(control);
  return true;
}

void BrowserPane::cBrowserResize_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

// ---- Methods.


bool BrowserPane::BrowserDidOpen() const { return Browser::DidOpen(); }

void BrowserPane::HandControlsToBrowser() {
  Browser::list = w.list();
  Browser::nav = w.nav();
  Browser::editSearch = w.editSearch();
  // The browser module outlives the window: once the window is gone its questions answer no.
  const QPointer<winMain> window(&w);
  Browser::WindowHooks& hooks = Browser::window;
  hooks.SearchDelayPending = [window] { return window && window->tmrSearchDelay()->Mode() != Timer::ModeOff; };
  hooks.StopSearchDelay = [window] {
    if (window) window->tmrSearchDelay()->SetMode(Timer::ModeOff);
  };
  hooks.CancelListLoad = [window] {
    if (window) window->browserPane().CancelListLoad();
  };
  hooks.AlignBrowserControls = [window] {
    if (window) window->frame().AlignBrowserControls();
  };
  hooks.PanelVisible = [window] { return window && window->cBrowser()->isVisible(); };
  hooks.StartSearchDelay = [window] {
    if (window) window->tmrSearchDelay()->SetMode(Timer::ModeSingle);
  };
  hooks.ResetIdleTimer = [window] {
    if (window) window->browserPane().ResetBrowserIdleTimer();
  };
  hooks.PlayerKey = [](const QString& key) { return iTunesControls::HandleKey(key); };
  hooks.CloseBrowser = [window] {
    if (window) window->frame().ToggleBrowser(true);
  };
  hooks.ArmDelayedReload = [window] {
    if (window) window->browserPane().ArmDelayedReload();
  };
  HandPlayerWindowToBrowser();
  // The row loader waits on the player for covers; the list marks a row loaded once it is done.
  w.list()->LoadRowAwaitable = [this](int row) { return list_LoadRowAsync(w.list(), row); };
}

void BrowserPane::HandPlayerWindowToBrowser() {
  const QPointer<winMain> window(&w);
  Browser::PlayerWindowHooks& hooks = Browser::playerWindow;
  hooks.ShowBezel = [window](int kind) {
    if (window) window->playerBar().ShowBezel(kind, -1);
  };
  hooks.SetProgress = [window](double progress) {
    if (window) window->nowPlaying().SetProgress(progress);
  };
  // The status that shows a track the browser started comes within a second.
  hooks.PollStatusSoon = [window] {
    if (window) window->tmrCheckID()->SetPeriod(1000);
  };
  hooks.SetCurrentRadioIcon = [window](const PicturePtr& icon) {
    if (window) window->nowPlaying().SetCurrentRadioIcon(icon);
  };
  hooks.CurrentPlaylistID = [window] { return window ? window->nowPlaying().state().sCurrentPlaylistID : QString(); };
  hooks.CurrentTrackID = [window] { return window ? window->nowPlaying().state().sCurrentTrackID : QString(); };
  hooks.CurrentTrackIndex = [window] { return window ? window->nowPlaying().state().sCurrentTrackIndex : QString(); };
  hooks.QueAlbum = [window] { return window ? window->nowPlaying().state().queAlbum : QString(); };
  hooks.DisplayingNoTrack = [window] { return !window || window->nowPlaying().DisplayingNoTrack(); };
}
