// The browser pane's row loader: the cooperative thread that fills in the rows the list has drawn,
// and its stop.
#include <QDebug>
#include <QPointer>
#include <exception>
#include <utility>

#include "browser/BrowserListFill.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserRowDetails.h"
#include "browser/BrowserRowLoader.h"
#include "controls/LargeList.h"
#include "platform/CooperativeThread.h"
#include "platform/Timer.h"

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

// The rows whose picture is a cover (albums and songs), which the loader makes at the list's size.
bool ShowsCover(const LargeList& list, int row) {
  const BrowserRowDetails::Road road = BrowserRowDetails::RoadFor(list.rows.Kind.At(size_t(row)).toString());
  return road == BrowserRowDetails::Road::Album || road == BrowserRowDetails::Road::Song;
}

}  // namespace

QCoro::Task<> BrowserPane::thdLoadRows_Run(CooperativeThread* thread) {
  LargeList* list = this->list();
  BrowserRowLoader::Hooks hooks;
  hooks.ListUbound = [list] { return list->ListUbound(); };
  hooks.RowOnScreen = [list](int row) { return list->rows.Contains(row) && list->rows.RowOnScreen[size_t(row)]; };
  // A cover made for a smaller icon than the list draws now is made again at the new size.
  hooks.RowLoaded = [list](int row) {
    if (!list->rows.Contains(row) || !list->rows.Loaded[size_t(row)]) return false;
    return !CoverSmallerThanDrawn(*list, row) || !ShowsCover(*list, row);
  };
  hooks.LoadRow = [list](int row) { return list->DoLoadRowAsync(row); };
  hooks.RequestDrawItem = [list](int row) { list->RequestDrawItem(row); };
  hooks.RequestRedraw = [list] { list->RequestRedraw(); };
  hooks.IsDoingAnimation = [this] { return w.IsDoingAnimation(); };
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
  thdLoadRows()->Kill();
  tmrDelayLoadThread()->SetMode(Timer::ModeOff);
}

void BrowserPane::list_LoadRow(LargeList* control, int row) { RunDetached(list_LoadRowAsync(control, row)); }

void BrowserPane::RetryRowsThePlayerLeft() {
  // A level the player left unanswered is filled again too, a few seconds on.
  BrowserListFill::RetryUnanswered();
  const RowsLeft left = std::exchange(rowsThePlayerLeft_, RowsLeft{});
  LargeList* list = left.list;
  if (!list || list->RowsGeneration() != left.generation || left.rows.isEmpty()) return;
  for (int row : left.rows) {
    if (list->rows.Contains(row)) list->rows.Loaded[size_t(row)] = false;
  }
  // As after a draw: the loader's next pass takes the rows on screen that are not loaded.
  list_DidDraw(list);
}

QCoro::Task<> BrowserPane::list_LoadRowAsync(LargeList* control, int row) {
  if (!control->rows.Contains(row)) co_return;
  // A level shown again from the history has its rows without pictures: the cache may hold them.
  control->TakeCachedIcon(row);
  const QString kind = control->rows.Kind.At(size_t(row)).toString();
  bool answered = true;
  switch (BrowserRowDetails::RoadFor(kind)) {
    case BrowserRowDetails::Road::Genre:
      LoadGenreRow(control, row, kind.compare(QLatin1String("rad"), Qt::CaseInsensitive) == 0);
      break;
    case BrowserRowDetails::Road::Station:
      LoadStationRow(control, row);
      break;
    case BrowserRowDetails::Road::Album:
      answered = co_await LoadAlbumRow(control, row);
      break;
    case BrowserRowDetails::Road::Song:
      answered = co_await LoadSongRow(control, row);
      break;
    case BrowserRowDetails::Road::None:
      break;
  }
  if (answered) co_return;
  // The list marks the row loaded all the same; it is marked again when the player answers.
  RowsLeft& left = rowsThePlayerLeft_;
  if (left.list != control || left.generation != control->RowsGeneration()) {
    left = RowsLeft{control, control->RowsGeneration(), {}};
  }
  if (!left.rows.contains(row)) left.rows.append(row);
}
