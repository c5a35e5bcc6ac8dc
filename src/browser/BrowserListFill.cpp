#include "browser/BrowserListFill.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserHighlightIndex.h"
#include "browser/BrowserIconCache.h"
#include "browser/BrowserReplyField.h"
#include "browser/BrowserReplyRows.h"
#include "browser/BrowserSupport.h"
#include "controls/LargeList.h"
#include "platform/Clock.h"
#include "platform/RepeatedFaultLog.h"
#include "platform/ReplyBounds.h"
#include "platform/WorkerPools.h"

namespace BrowserListFill {

namespace {

quint64 currentFill = 0;  // the number of the fill that may still write; older ones drop out
quint64 latestStarted = 0;
quint64 latestWritten = 0;  // the latest fill that put its rows in the list
bool running = false;
int synchronousScopes = 0;
int wholeScopes = 0;

// The callers waiting in Settled. They are resumed from the event loop: resumed at once, a caller
// would start its next fill from inside the steps of the one that just ended.
std::vector<std::coroutine_handle<>> settleWaiters;

struct FillNews {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> waiter) { settleWaiters.push_back(waiter); }
  void await_resume() const noexcept {}
};

void WakeSettleWaiters() {
  for (const std::coroutine_handle<> waiter : std::exchange(settleWaiters, {})) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
  }
}

// The list's transition that the newest fill's loader prepared, to play once the rows are in. The
// list shows its start frame until then. A fill that ends without playing it (dropped, no answer,
// an error, or a loader that only redraws) must not leave the list showing that frame for ever:
// the transition is ended then, unless another one was prepared since.
struct AwaitedTransition {
  QPointer<LargeList> list;
  quint64 generation = 0;
};
AwaitedTransition awaited;

void NoteAwaitedTransition(LargeList* list) {
  awaited = list->AnimationPrepared() ? AwaitedTransition{list, list->AnimationGeneration()} : AwaitedTransition{};
}

// The rows have not come yet: the look before gives way to the level as it stands, its
// "Loading..." page, which becomes the start frame of the transition that brings the rows. Done at
// once, not played: a transition waits out its frames with events running, and the rows may come
// in the middle of it.
void ShowLoadingPage(quint64 fill) {
  if (fill != currentFill || !running) return;
  LargeList* const list = awaited.list;
  if (!list || !list->AnimationPrepared() || list->AnimationGeneration() != awaited.generation) return;
  list->AnimationCleanup();
  list->AnimationSetStartFrame();
  NoteAwaitedTransition(list);
}

void ShowLoadingLater(quint64 fill) {
  if (!awaited.list) return;
  QTimer::singleShot(ShowLoadingAfterMs, awaited.list, [fill] { ShowLoadingPage(fill); });
}

void EndUnplayedTransition() {
  const AwaitedTransition was = std::exchange(awaited, AwaitedTransition{});
  if (was.list && was.list->AnimationPrepared() && was.list->AnimationGeneration() == was.generation) {
    was.list->AnimationCleanup();
  }
}

// Set once the fill is dropped (a newer fill, Cancel, a quit): its conversion on a worker stops.
using StopPtr = std::shared_ptr<std::atomic<bool>>;
StopPtr currentStop;

void StopCurrentFill() {
  if (currentStop) currentStop->store(true);
  currentStop.reset();
}

// The fill may go on: it is still the newest, and its list is the one it started on, not emptied since.
struct FillWatch {
  quint64 fill;
  QPointer<LargeList> list;
  quint64 generation;
  int level;  // the history level being filled
  StopPtr stop;
  bool Alive() const { return fill == currentFill && list && list->RowsGeneration() == generation; }
  // The level was left before its rows came (Back, a jump along the path): it holds the
  // "Loading..." page, so it is rebuilt when it shows again. A newer fill has taken its place
  // instead when the fill was replaced.
  void MarkLevelLeft() const {
    if (fill != currentFill || level < 1 || level >= int(Browser::bHistoryReload.size())) return;
    if (level != Browser::iHistoryPosition) Browser::bHistoryReload[size_t(level)] = true;
  }
};

using RowsPtr = std::shared_ptr<LargeListRows>;
// The list's columns made from the reply: the loader's Columns, or its Rows put into columns.
using ColumnsFunction = std::function<LargeListRows(const PiecedBytes&)>;
// The reply on its way to the conversion, which empties it once done: a copy of its pieces
// anywhere on the way (a task's stored argument, a caller's local) would keep its megabytes alive
// after.
using ReplyPtr = std::shared_ptr<PiecedBytes>;

// How the whole reply fits the page shown before it. Written where the conversion runs, read on
// the window's thread once it has ended.
struct PageFit {
  bool fits = false;  // the whole reply begins with the page's rows
  int kept = 0;       // when it does: the list's rows so far, which stay; placeholders stand for them
};
using PageFitPtr = std::shared_ptr<PageFit>;

// The two halves of a conversion: plain functions of their arguments, so either may run on a
// worker thread. The rows travel as a pointer: a future hands out copies, and a copy of 100,000
// rows is what the worker was there to keep off the window's thread.
RowsPtr ConvertReply(const ReplyPtr& reply, const ColumnsFunction& columns) {
  RowsPtr built = std::make_shared<LargeListRows>(columns(*reply));
  *reply = PiecedBytes();
  return built;
}

ColumnsFunction WholeColumns(const Steps& steps) {
  if (steps.Columns) {
    return [columns = steps.Columns](const PiecedBytes& reply) { return columns(reply, 0, nullptr); };
  }
  return [rows = steps.Rows](const PiecedBytes& reply) { return BrowserReplyRows::ListRows(rows(reply)); };
}

using IndexPtr = std::shared_ptr<BrowserHighlightIndex>;

// The rows' icon keys, and the index of the rows the highlights look for, both from `fromRow` on.
RowsPtr WithIconKeys(RowsPtr built, qint64 first, int fromRow, IndexPtr index) {
  BrowserReplyRows::SetIconKeys(*built, first, fromRow);
  *index = BrowserHighlightIndex::Of(*built, fromRow);
  return built;
}

// The conversion, called off once `stop` is set: the reply's fields then read as having no items
// left, and the rows so far are dropped by the fill that no longer writes.
ColumnsFunction Stoppable(ColumnsFunction columns, StopPtr stop) {
  return [columns = std::move(columns), stop = std::move(stop)](const PiecedBytes& reply) {
    const BrowserReplyField::StopScope scope(stop.get());
    return columns(reply);
  };
}

// The futures are named before they are awaited: GCC 12 destroys temporaries of an awaited
// expression twice. With a page fit, the rows the list keeps get no icon keys: they have theirs.
QCoro::Task<RowsPtr> BuildRows(PiecedBytes reply, ColumnsFunction columns, IndexPtr index, StopPtr stop,
                               PageFitPtr fit = nullptr) {
  const bool large = reply.size() > WorkerThresholdBytes && !Synchronous();
  columns = Stoppable(std::move(columns), std::move(stop));
  const ReplyPtr held = std::make_shared<PiecedBytes>(std::move(reply));
  RowsPtr built;
  if (large) {
    QFuture<RowsPtr> converting = QtConcurrent::run(WorkerPools::Awaited(), &ConvertReply, held, columns);
    built = co_await converting;
  } else {
    built = ConvertReply(held, columns);
  }
  // The keys come from the main thread's counter; writing them is the worker's again.
  const int keyedFrom = fit && fit->fits ? fit->kept : 0;
  const qint64 first = BrowserIconCache::ReserveKeys(built->Count() - keyedFrom);
  if (!large) co_return WithIconKeys(std::move(built), first, keyedFrom, index);
  QFuture<RowsPtr> keying = QtConcurrent::run(WorkerPools::Awaited(), &WithIconKeys, built, first, keyedFrom, index);
  co_return co_await keying;
}

void Dropped(const FillWatch& watch) {
  watch.MarkLevelLeft();
  if (watch.fill == currentFill) running = false;
}

void Ended(const FillWatch& watch) {
  if (watch.fill == currentFill) running = false;
}

// The level that the player left unanswered last, while it still shows: RetryUnanswered fills it
// again once the player answers.
struct UnansweredLevel {
  QPointer<LargeList> list;
  quint64 generation = 0;
  int level = -1;
  qint64 atMs = 0;
};
UnansweredLevel unanswered;

// The fill's level went unanswered: nothing is written but what says so.
void Unanswered(const FillWatch& watch) {
  NoAnswer(watch.list, watch.level);
  Ended(watch);
}

// The player's list for the fill's level was refused for its length: the same, in its own words.
void Refused(const FillWatch& watch) {
  TooLong(watch.list, watch.level);
  Ended(watch);
}

// The list in one piece: the reply's rows, then the loader's finishing steps.
QCoro::Task<> FillWhole(PiecedBytes reply, const Steps& steps, FillWatch watch) {
  const bool releaseAfter = reply.size() > ReleaseThresholdBytes;
  const IndexPtr index = std::make_shared<BrowserHighlightIndex>();
  RowsPtr rows = co_await BuildRows(std::move(reply), WholeColumns(steps), index, watch.stop);
  if (!watch.Alive()) co_return Dropped(watch);
  const int before = watch.list->ListCount();
  watch.list->AppendRows(std::move(*rows));
  rows.reset();
  Browser::TakeHighlightIndex(watch.list, index, before, before);
  latestWritten = watch.fill;
  Ended(watch);
  if (steps.Finish) steps.Finish();
  if (releaseAfter) ReleaseFreedMemory();
}

// Whether the whole reply's first rows are the page already shown; the placeholders to put ahead
// of its rows: the loader's own rows, when they are, which the list keeps with the page's.
int FitPage(const std::vector<BrowserRowRecord>& first, const std::vector<BrowserRowRecord>& page, int before,
            PageFit& fit) {
  fit.fits = first.size() >= page.size() && std::equal(page.begin(), page.end(), first.begin());
  if (!fit.fits) return 0;
  fit.kept = before + int(page.size());
  return before;
}

// The columns of the whole reply, behind placeholders for the loader's own rows when the reply
// begins with the page already shown (the list then keeps its rows so far); otherwise (the list
// changed between the two replies) the reply's rows alone. Runs where the conversion runs, a
// worker thread for a large reply.
ColumnsFunction ColumnsBehindPage(const Steps& steps, std::vector<BrowserRowRecord> page, int before, PageFitPtr fit) {
  if (steps.Columns) {
    return [columns = steps.Columns, page = std::move(page), before, fit](const PiecedBytes& reply) {
      return columns(reply, int(page.size()), [&page, before, &fit](const std::vector<BrowserRowRecord>& first) {
        return FitPage(first, page, before, *fit);
      });
    };
  }
  return [rows = steps.Rows, page = std::move(page), before, fit](const PiecedBytes& reply) {
    std::vector<BrowserRowRecord> all = rows(reply);
    const int leading = FitPage(all, page, before, *fit);
    return BrowserReplyRows::ListRows(std::move(all), leading);
  };
}

// The user moved the selection or scrolled since the first page showed.
struct ViewMark {
  int index;
  double scroll;
  static ViewMark Of(const LargeList& list) { return {list.ListIndex(), list.ScrollPosition()}; }
  bool operator==(const ViewMark&) const = default;
};

// The first page at once, then the rest of the whole reply.
QCoro::Task<> FillPaged(const Steps& steps, FillWatch watch) {
  const Paging& paging = *steps.paging;
  const int before = watch.list->ListCount();  // the loader's own rows, ahead of the reply's
  Page page = co_await paging.FirstPage();
  if (!watch.Alive()) co_return Dropped(watch);
  if (!page.answered) co_return page.tooLong ? Refused(watch) : Unanswered(watch);
  if (page.whole) co_return co_await FillWhole(std::move(page.reply), steps, watch);

  // The whole list is asked for first: the player builds it while the page shows (the list's
  // transition waits its frames out in place).
  QCoro::Task<BrowserListReply> asking = paging.Whole();
  if (!watch.Alive()) co_return Dropped(watch);
  std::vector<BrowserRowRecord> pageRows = steps.Rows(page.reply);
  LargeListRows shown = BrowserReplyRows::ListRows(std::vector<BrowserRowRecord>(pageRows));
  BrowserReplyRows::SetIconKeys(shown, BrowserIconCache::ReserveKeys(shown.Count()));
  watch.list->AppendRows(std::move(shown));
  if (paging.Show) paging.Show();
  const ViewMark shownView = ViewMark::Of(*watch.list);

  BrowserListReply whole = co_await std::move(asking);
  if (!watch.Alive()) co_return Dropped(watch);
  if (!whole) {
    watch.list->RemoveRowsFrom(before);
    whole.TooLong() ? Refused(watch) : Unanswered(watch);
    if (paging.Unanswered) paging.Unanswered();
    co_return;
  }
  const PageFitPtr fit = std::make_shared<PageFit>();
  const ColumnsFunction wholeColumns = ColumnsBehindPage(steps, std::move(pageRows), before, fit);
  const bool releaseAfter = whole->size() > ReleaseThresholdBytes;
  const IndexPtr index = std::make_shared<BrowserHighlightIndex>();
  RowsPtr built = co_await BuildRows(std::move(*whole), wholeColumns, index, watch.stop, fit);
  // Nothing but a fill adds rows to the list: a count other than the page's is a list not ours.
  if (!watch.Alive() || (fit->fits && watch.list->ListCount() != fit->kept)) co_return Dropped(watch);
  const bool keepView = fit->fits && ViewMark::Of(*watch.list) != shownView;
  if (fit->fits) {
    // 100,000 rows appended behind the page would each be moved on the window's thread.
    watch.list->AdoptRowsBehind(std::move(*built));
    Browser::TakeHighlightIndex(watch.list, index, fit->kept, 0);
  } else {
    watch.list->RemoveRowsFrom(before);
    watch.list->AppendRows(std::move(*built));
    Browser::TakeHighlightIndex(watch.list, index, before, before);
  }
  built.reset();
  latestWritten = watch.fill;
  Ended(watch);
  if (paging.Settle) paging.Settle(keepView);
  if (releaseAfter) ReleaseFreedMemory();
}

QCoro::Task<> Run(Steps steps, FillWatch watch, bool whole) {
  try {
    if (steps.paging && !whole) {
      co_await FillPaged(steps, watch);
    } else {
      BrowserListReply reply = co_await steps.Reply();
      if (!watch.Alive()) {
        Dropped(watch);
      } else if (!reply) {
        reply.TooLong() ? Refused(watch) : Unanswered(watch);
      } else {
        co_await FillWhole(std::move(*reply), steps, watch);
      }
    }
  } catch (const std::exception& e) {
    qWarning() << "The browser could not fill its list:" << e.what();
  } catch (...) {
    qWarning() << "The browser could not fill its list";
  }
  Ended(watch);
  if (watch.fill == currentFill) EndUnplayedTransition();
  WakeSettleWaiters();
}

}  // namespace

void Start(Steps steps) {
  const quint64 fill = ++currentFill;
  StopCurrentFill();
  latestStarted = fill;
  EndUnplayedTransition();
  WakeSettleWaiters();  // the fill they wait for, if still running, is dropped now
  if (!Browser::list) {
    running = false;
    return;
  }
  // Inside a SynchronousScope the loader plays its transition before Start returns; the list may
  // hold one of its caller's meanwhile (locating a track records the look it slides from). Inside
  // a WholeScope the caller plays it.
  const bool whole = Synchronous() || wholeScopes > 0;
  if (!whole) {
    NoteAwaitedTransition(Browser::list);
    ShowLoadingLater(fill);
  }
  running = true;
  // Detached: the fill ends by itself, or drops out when a newer one starts or the list empties.
  currentStop = std::make_shared<std::atomic<bool>>(false);
  Run(std::move(steps),
      FillWatch{fill, Browser::list, Browser::list->RowsGeneration(), Browser::iHistoryPosition, currentStop}, whole);
}

bool Pending() { return running; }

void Cancel() {
  ++currentFill;
  StopCurrentFill();
  running = false;
  EndUnplayedTransition();
  WakeSettleWaiters();
}

QCoro::Task<BrowserListReply> Ask(const TextScriptOperation& operation, QVariantList arguments) {
  ScriptReply reply;
  if (Synchronous()) {
    reply = operation.Call(arguments);
  } else {
    // Named before it is awaited: GCC 12 destroys temporaries of an awaited expression twice.
    QCoro::Task<ScriptReply> asking = operation.CallAsync(std::move(arguments));
    reply = co_await std::move(asking);
  }
  if (reply.tooLong) co_return BrowserListReply::TooLongList();
  if (!reply.answered) co_return std::nullopt;
  co_return PiecedBytes(std::move(reply.text));
}

QCoro::Task<BrowserListReply> AskPieces(const TextScriptOperation& operation, QVariantList arguments) {
  if (Synchronous()) {
    ScriptReply reply = operation.Call(arguments);
    if (reply.tooLong) co_return BrowserListReply::TooLongList();
    if (!reply.answered) co_return std::nullopt;
    co_return PiecedBytes(std::move(reply.text));
  }
  PiecedScriptReply reply = co_await operation.CallAsyncPieces(std::move(arguments));
  if (reply.tooLong) co_return BrowserListReply::TooLongList();
  if (!reply.answered) co_return std::nullopt;
  co_return std::move(reply.text);
}

QCoro::Task<PiecedBytes> Cached(QString key) {
  const std::optional<std::vector<QByteArray>> compressed =
      Synchronous() ? std::nullopt : BrowserCache::GetCompressedPieces(key);
  if (!compressed) co_return BrowserCache::GetCachePieces(key);
  QFuture<PiecedBytes> reading =
      QtConcurrent::run(WorkerPools::Awaited(), &BrowserCache::UncompressedPieces, *compressed);
  PiecedBytes reply = co_await reading;
  // A damaged form gives nothing: the cache then drops the entry and reads it as absent.
  if (reply.isEmpty()) co_return BrowserCache::GetCachePieces(key);
  co_return reply;
}

SynchronousScope::SynchronousScope() { ++synchronousScopes; }
SynchronousScope::~SynchronousScope() { --synchronousScopes; }
bool Synchronous() { return synchronousScopes > 0; }

WholeScope::WholeScope() { ++wholeScopes; }
WholeScope::~WholeScope() { --wholeScopes; }

quint64 LatestStarted() { return latestStarted; }

QCoro::Task<bool> Settled(quint64 fill) {
  while (running && fill == currentFill) co_await FillNews{};
  co_return fill != 0 && latestWritten == fill;
}

QCoro::Task<bool> OpenWhole(std::function<void()> open) {
  const quint64 before = LatestStarted();
  {
    const WholeScope whole;
    open();
  }
  const quint64 started = LatestStarted();
  if (started == before) co_return true;
  QCoro::Task<bool> settling = Settled(started);  // named: GCC 12 destroys awaited temporaries twice
  co_return co_await std::move(settling);
}

namespace {

// A task that has its result resumes nothing: awaiting it here ends before this returns.
QCoro::Task<> StoreReply(QCoro::Task<BrowserListReply> task, PiecedBytes* out) {
  BrowserListReply reply = co_await std::move(task);
  *out = reply ? std::move(*reply) : PiecedBytes();
}

}  // namespace

namespace {
RepeatedFaultLog& UnansweredLevelLog() {
  static RepeatedFaultLog log;
  return log;
}
}  // namespace

void NoAnswer(LargeList* list, int level) {
  if (!list) return;
  if (!GlobalModule::iTunesIsOpen()) {
    BrowserSupport::ExplainPlayerNotRunning(list);
  } else {
    list->SetEmptyMessage(kNoAnswerMessage);
    list->EmptyMessageSub = kNoAnswerAdvice;
  }
  const QString title = level >= 0 && level < Browser::sHistoryTitle.size() ? Browser::sHistoryTitle[level] : QString();
  // Told once for a level, then counted, however many retries find the player still silent. What
  // was told is kept by the level itself: each retry's reload makes the level's rows anew.
  UnansweredLevelLog().Happened(QStringLiteral("The player did not answer for the browser's list \"%1\" (no answer, "
                                               "or a broken or endless one): the list says so, and is asked for "
                                               "again when the player answers.")
                                    .arg(title),
                                QString::number(level) + u'\n' + title);
  if (level >= 0 && size_t(level) < Browser::bHistoryReload.size()) Browser::bHistoryReload[size_t(level)] = true;
  unanswered = UnansweredLevel{list, list->RowsGeneration(), level, Clock::Milliseconds()};
  list->Redraw();
}

void RetryUnanswered() {
  const UnansweredLevel& u = unanswered;
  if (!u.list) return;
  // The user went elsewhere, or the level was filled since: nothing is left to ask for.
  if (u.list->RowsGeneration() != u.generation || u.level != Browser::iHistoryPosition || u.list != Browser::list) {
    unanswered = UnansweredLevel{};
    return;
  }
  if (Clock::Milliseconds() - u.atMs < RetryUnansweredAfterMs) return;
  unanswered.atMs = Clock::Milliseconds();
  Browser::HistoryCheckForReload();
}

void TooLong(LargeList* list, int level) {
  if (!list) return;
  list->SetEmptyMessage(kNoAnswerMessage);
  list->EmptyMessageSub = kTooLongAdvice;
  const QString title = level >= 0 && level < Browser::sHistoryTitle.size() ? Browser::sHistoryTitle[level] : QString();
  // Once for each time the list is asked: nothing asks it again but the user.
  qWarning().noquote() << QStringLiteral(
                              "The player sent the browser's list \"%1\" larger than any library can give (more "
                              "than %2 bytes): it was refused, not shown and not kept.")
                              .arg(title)
                              .arg(ReplyBoundsFor::kList.maxBytes);
  // Opened again, the level asks the player again.
  if (level >= 0 && size_t(level) < Browser::bHistoryReload.size()) Browser::bHistoryReload[size_t(level)] = true;
  list->Redraw();
}

PiecedBytes ReplyNow(QCoro::Task<BrowserListReply>&& task) {
  PiecedBytes reply;
  StoreReply(std::move(task), &reply);
  return reply;
}

}  // namespace BrowserListFill
