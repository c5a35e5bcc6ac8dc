// The browser pane's row loader: the cooperative thread that fills in the rows the list has drawn,
// and its stop.
#include <QDebug>
#include <QPointer>
#include <exception>

#include "browser/BrowserPane.h"
#include "browser/BrowserRowDetails.h"
#include "browser/BrowserRowLoader.h"
#include "controls/LargeList.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"
#include "platform/CooperativeThread.h"

namespace {

// Runs a row's details for an owner that raised the plain event: nobody awaits it, so whatever
// goes wrong ends here, logged, instead of ending the program.
QCoro::Task<> RunDetached(QCoro::Task<> work) {
  try {
    co_await std::move(work);
  } catch (const std::exception& e) {
    qWarning() << "A browser row could not be loaded:" << e.what();
  } catch (...) {
    qWarning() << "A browser row could not be loaded";
  }
}

}  // namespace

QCoro::Task<> BrowserPane::thdLoadRows_Run(CooperativeThread* thread) {
  LargeList* list = w.list();
  BrowserRowLoader::Hooks hooks;
  hooks.ListUbound = [list] { return list->ListUbound(); };
  hooks.RowOnScreen = [list](int row) { return list->rows.Contains(row) && list->rows.RowOnScreen[size_t(row)]; };
  hooks.RowLoaded = [list](int row) { return list->rows.Contains(row) && list->rows.Loaded[size_t(row)]; };
  hooks.LoadRow = [list](int row) { return list->DoLoadRowAsync(row); };
  hooks.RequestDrawItem = [list](int row) { list->RequestDrawItem(row); };
  hooks.RequestRedraw = [list] { list->RequestRedraw(); };
  hooks.IsDoingAnimation = [this] { return w.transitions().isDoingAnimation(); };
  hooks.NeedsRestart = [this] { return bThreadLoadRowsNeedsRestart; };
  hooks.SetNeedsRestart = [this](bool restart) { bThreadLoadRowsNeedsRestart = restart; };
  const quint64 run = ++loadRowsRun_;
  // A row's load can end after the window is gone (the player answers late); the list going with
  // the window tells so without touching this pane.
  hooks.Cancelled = [this, run, alive = QPointer<LargeList>(list)] { return !alive || run != loadRowsRun_; };
  co_await BrowserRowLoader::Run(*thread, std::move(hooks));
}

void BrowserPane::CancelListLoad() {
  bThreadLoadRowsNeedsRestart = false;
  ++loadRowsRun_;  // a run waiting on the player stops when it wakes
  w.thdLoadRows()->Kill();
  w.tmrDelayLoadThread()->SetMode(Timer::ModeOff);
}

void BrowserPane::list_LoadRow(LargeList* control, int row) { RunDetached(list_LoadRowAsync(control, row)); }

QCoro::Task<> BrowserPane::list_LoadRowAsync(LargeList* control, int row) {
  if (!control->rows.Contains(row)) co_return;
  const QString kind = control->rows.Kind.At(size_t(row)).toString();
  switch (BrowserRowDetails::RoadFor(kind)) {
    case BrowserRowDetails::Road::Genre:
      LoadGenreRow(control, row, kind.compare(QLatin1String("rad"), Qt::CaseInsensitive) == 0);
      break;
    case BrowserRowDetails::Road::Station:
      LoadStationRow(control, row);
      break;
    case BrowserRowDetails::Road::Album:
      co_await LoadAlbumRow(control, row);
      break;
    case BrowserRowDetails::Road::Song:
      co_await LoadSongRow(control, row);
      break;
    case BrowserRowDetails::Road::None:
      break;
  }
}
