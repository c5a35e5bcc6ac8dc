// The main window's library browser pane: the handlers of the panel, its navigation bar, list,
// search field and on-screen keyboard, the row loader and the browser's timers.
#include "browser/BrowserPane.h"

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPlaceholder.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "platform/Canvas.h"
#include "platform/CooperativeThread.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

BrowserPane::BrowserPane(std::unique_ptr<BrowserWindow> window)
    : window_(std::move(window)), w(*window_), listDelegate_(this), navDelegate_(this) {
  Browser::SetPane(this);
}

BrowserPane::~BrowserPane() {
  if (Browser::Pane() == this) Browser::SetPane(nullptr);
}

// ---- The panel.

bool BrowserPane::cBrowser_MouseDown(Canvas* control, int x, int y) {
  list()->setFocus(Qt::MouseFocusReason);
  return true;
}

void BrowserPane::cBrowser_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

// ---- Navigation bar.

void BrowserPane::nav_ActionClose(PathNavigator* control) { w.ToggleBrowser(true); }

void BrowserPane::nav_UpdateSearchBoxPosition(PathNavigator* control) {
  // The search field sits in the bar's search box (window coordinates, truncated to whole pixels).
  const double h = control->height();
  const QRect browser = cBrowser()->geometry();
  TextField* field = editSearch();
  const int left = int(browser.left() + control->GetSearchBoxX() + 0.45 * h);
  const int width = int(control->width() + browser.left() - left - 0.45 * h);
  const int top = int(browser.top() + 0.28 * h);
  w.PlaceInWindow(field, QRect(left, top, width, control->SearchBoxHeight()));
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
  if (tmrDelayLoadThread()->Mode() == Timer::ModeSingle) {
    bThreadLoadRowsNeedsRestart = true;
  } else {
    tmrDelayLoadThread()->SetMode(Timer::ModeSingle);
  }
}

void BrowserPane::list_DeletedAllRows(LargeList* control) {
  CancelListLoad();
  // A bezel made from a given picture belongs to the list that is gone.
  w.HideListPictureBezel();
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
  CooperativeThread* loader = thdLoadRows();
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
  w.BeginMouseDrag(control);
  return true;
}

void BrowserPane::cBrowserResize_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

// ---- Methods.

bool BrowserPane::BrowserDidOpen() const { return Browser::DidOpen(); }

void BrowserPane::HandControlsToBrowser() {
  Browser::list = list();
  Browser::nav = nav();
  Browser::editSearch = editSearch();
  // The row loader waits on the player for covers; the list marks a row loaded once it is done.
  list()->LoadRowAwaitable = [this](int row) { return list_LoadRowAsync(list(), row); };
}

bool BrowserPane::SearchDelayPending() const { return tmrSearchDelay()->Mode() != Timer::ModeOff; }

void BrowserPane::StopSearchDelay() { tmrSearchDelay()->SetMode(Timer::ModeOff); }

void BrowserPane::StartSearchDelay() { tmrSearchDelay()->SetMode(Timer::ModeSingle); }

bool BrowserPane::PanelVisible() const { return cBrowser()->isVisible(); }

void BrowserPane::CloseBrowser() { w.ToggleBrowser(true); }
