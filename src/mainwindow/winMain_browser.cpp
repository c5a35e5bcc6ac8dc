// The main window's library browser pane: the handlers of the panel, its navigation bar, list,
// search field and on-screen keyboard, the row loader and the browser's timers.
#include "core/GlobalModule_iTunes.h"
#include "mainwindow/winMain.h"

namespace {

const QString kTab = QString(QChar(9));
const QString kBackspace = QString(QChar(8));

// Gives the field the focus without losing what was selected in it.
void FocusKeepingSelection(TextField* field) {
  const int start = field->SelStart();
  const int length = field->SelLength();
  field->setFocus(Qt::OtherFocusReason);
  field->SetSelection(start, length);
}

}  // namespace

// ---- The panel.

bool winMain::cBrowser_MouseDown(Canvas* control, int x, int y) {
  list()->setFocus(Qt::MouseFocusReason);
  return true;
}

bool winMain::cBrowser_KeyDown(Canvas* control, const QString& key) { return true; }

void winMain::cBrowser_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

// ---- Navigation bar.

void winMain::nav_ActionNext(PathNavigator* control) {}

void winMain::nav_ActionBack(PathNavigator* control) {}

void winMain::nav_ActionPath(PathNavigator* control, int level) {}

void winMain::nav_ActionClose(PathNavigator* control) { ToggleBrowser(true); }

void winMain::nav_UpdateSearchBoxPosition(PathNavigator* control) {
  // The search field sits in the bar's search box (window coordinates, truncated to whole pixels).
  const double h = control->height();
  const QRect browser = cBrowser()->geometry();
  TextField* field = editSearch();
  const int left = int(browser.left() + control->GetSearchBoxX() + 0.45 * h);
  const int width = int(control->width() + browser.left() - left - 0.45 * h);
  const int top = int(browser.top() + 0.28 * h);
  ControlDesign::PlaceInWindowCoordinates(field, Content(), QRect(left, top, width, control->SearchBoxHeight()));
  field->SetTextSize(float(control->SearchBoxTextSize()));
}

// ---- List.

bool winMain::list_KeyDown(LargeList* control, const QString& key) {
  if (key == kTab) editSearch()->setFocus(Qt::TabFocusReason);
  return true;
}

void winMain::list_LoadRow(LargeList* control, int row) {}

void winMain::list_ButtonAction(LargeList* control, int row, const QString& type) {}

void winMain::list_Action(LargeList* control) {}

void winMain::list_DidDraw(LargeList* control) {
  if (control->ListUbound() < 0) return;
  // A loader about to start begins over with the rows drawn now.
  if (tmrDelayLoadThread()->Mode() == Timer::ModeSingle) {
    bThreadLoadRowsNeedsRestart = true;
  } else {
    tmrDelayLoadThread()->SetMode(Timer::ModeSingle);
  }
}

void winMain::list_DeletedAllRows(LargeList* control) {
  CancelListLoad();
  // A bezel made from a given picture belongs to the list that is gone.
  if (iBezelKind == 12) ShowBezel(0, -1);
  ResetBrowserIdleTimer();
}

void winMain::list_Open(LargeList* control) { control->EmptyMessage = QStringLiteral("Loading..."); }

void winMain::list_SelectionChanged(LargeList* control) {}

PicturePtr winMain::list_GenericIcon(LargeList* control, int row, int size) { return nullptr; }

void winMain::list_SelectionExitTop(LargeList* control) { FocusKeepingSelection(editSearch()); }

// ---- Search field.

void winMain::editSearch_TextChange(TextField* control) {
  ResetBrowserIdleTimer();
  // Grey text is the placeholder, not a search.
  if (control->isEnabled() && control->TextColor() == Color::Rgb(0, 0, 0)) {
    tmrSearchDelay()->SetMode(Timer::ModeSingle);
  }
}

void winMain::editSearch_GotFocus(TextField* control) {
  ResetBrowserIdleTimer();
  if (control->TextColor() != Color::Rgb(0, 0, 0)) {
    control->SetText(QString());
    control->SetTextColor(Color::Rgb(0, 0, 0));
  }
  nav()->SearchField = 2;
  nav()->Redraw();
  AlignBrowserControls();
  control->selectAll();
}

void winMain::editSearch_LostFocus(TextField* control) {
  if (nav()->SearchField != 0) {
    nav()->SearchField = 1;
    nav()->Redraw();
  }
  tmrSearchlostFocus()->SetMode(Timer::ModeSingle);
}

bool winMain::editSearch_KeyDown(TextField* control, const QString& key) { return false; }

// ---- On-screen keyboard.

void winMain::vKeyboard_KeyDown(VirtualKeyboard* control, const QString& key) {
  TextField* field = editSearch();
  if (!field->hasFocus()) FocusKeepingSelection(field);
  if (key == kBackspace) {
    if (field->SelLength() == 0 && field->SelStart() > 0) field->SetSelection(field->SelStart() - 1, 1);
    field->SetSelText(QString());
  } else if (key == QLatin1String("CLEAR")) {
    field->SetText(QString());
  } else {
    field->SetSelText(key);
  }
}

void winMain::vKeyboard_SelectionExitBottom(VirtualKeyboard* control) {
  list()->setFocus(Qt::OtherFocusReason);
  if (list()->ListIndexAsDisplayed() == -1) list()->SelectNextItem(false);
}

void winMain::vKeyboard_GotFocus(VirtualKeyboard* control) {}

// ---- Timers and the row loader.

void winMain::tmrSearchDelay_Action(Timer* timer) {}

void winMain::tmrSearchlostFocus_Action(Timer* timer) {}

void winMain::tmrBrowserOpenDelay_Action(Timer* timer) {}

QCoro::Task<> winMain::thdLoadRows_Run(CooperativeThread* thread) { co_return; }

void winMain::tmrDelayLoadThread_Action(Timer* timer) {
  CooperativeThread* loader = thdLoadRows();
  if (loader->State() == CooperativeThread::NotRunning) {
    loader->SetPriority(10);
    loader->Run();
  } else {
    // The running pass starts over.
    bThreadLoadRowsNeedsRestart = true;
  }
}

void winMain::tmrBrowserTimeout_Action(Timer* timer) {}

void winMain::tmrDelayBrowserReload_Action(Timer* timer) {}

void winMain::tmrRevealTrackOnStart_Action(Timer* timer) {
  if (GlobalModule::BrowserOpen) LocateCurrentSong(true);
}

// ---- Splitter.

bool winMain::cBrowserResize_MouseDown(Canvas* control, int x, int y) {
  cMouseDragControl = control;
  tmrMouseDrag()->SetMode(Timer::ModeMultiple);
  return true;
}

void winMain::cBrowserResize_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

// ---- Methods.

void winMain::CancelListLoad() {}

void winMain::ResetBrowserIdleTimer() {}

void winMain::LocateCurrentSong(bool openBrowser) {}
