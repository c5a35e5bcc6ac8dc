// The loaders' second half: a reply that arrives later fills the list then, a fill whose list was
// emptied or replaced by a newer one writes nothing, and a large reply converted on a worker
// thread gives the rows the blocking way gives.
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

#include "BrowserOwnedList.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "browser/BrowserIconCache.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserListReply.h"
#include "browser/BrowserReplyField.h"
#include "browser/BrowserReplyRows.h"
#include "controls/LargeList.h"
#include "support/FramedPlayer.h"
#include "support/TestEnvironment.h"

namespace {

// A reply the test hands over when it likes, as a player that is still building it would. Handing
// it over resumes the waiting fill at once, so the test sees its effect right after.
template <typename Text>
class Late {
 public:
  QCoro::Task<Text> Wait() {
    co_await Arrival{this};
    co_return text_;
  }
  void Arrive(const Text& text) {
    text_ = text;
    if (const std::coroutine_handle<> waiting = std::exchange(waiting_, {})) waiting.resume();
  }
  bool Asked() const { return bool(waiting_); }

 private:
  struct Arrival {
    Late* reply;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { reply->waiting_ = handle; }
    void await_resume() const noexcept {}
  };
  std::coroutine_handle<> waiting_;
  Text text_;
};
using LateReply = Late<BrowserListReply>;

// A playlist reply as a long one comes from the player: in pieces, here small ones, so that
// titles, ids, tags and separators lie across their seams.
PiecedBytes TracksReply(int count, const QString& prefix) {
  QStringList titles, ids;
  for (int i = 0; i < count; ++i) {
    titles << prefix + QString::number(i);
    ids << QString::number(1000 + i);
  }
  const QByteArray whole = ("<sng>" + titles.join("</>") + "</sng><trackid>" + ids.join("</>") + "</trackid>").toUtf8();
  std::vector<QByteArray> pieces;
  for (qsizetype at = 0; at < whole.size(); at += 61) pieces.push_back(whole.mid(at, 61));
  return PiecedBytes(std::move(pieces));
}

class BrowserListFillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.OpenControl();
    Browser::list = &list;
  }
  void TearDown() override {
    BrowserListFill::Cancel();
    BrowserListFill::WorkerThresholdBytes = savedThreshold;
    BrowserListFill::ReleaseThresholdBytes = savedReleaseThreshold;
    BrowserListFill::ReleaseFreedMemory = savedRelease;
    BrowserListFill::ShowLoadingAfterMs = savedShowLoading;
    Browser::list = nullptr;
  }
  BrowserListFill::Steps StepsFor(LateReply& reply, int* finished) {
    return {[&reply] { return reply.Wait(); },
            [](const PiecedBytes& text) { return BrowserReplyRows::PlaylistTracks(text, {}); },
            [finished] { ++*finished; }};
  }
  QStringList Titles() const { return QStringList(list.rows.Title.begin(), list.rows.Title.end()); }

  // A fill that comes page first, and what its steps saw.
  struct PagedRun {
    Late<BrowserListFill::Page> page;
    Late<BrowserListReply> whole;
    PiecedBytes wholeAtOnce;  // the reply of the one-piece way
    int shown = 0, finished = 0, unanswered = 0;
    bool wholeAskedBeforeShown = false;  // the player builds it while the page shows
    std::vector<bool> settled;           // keepView of each settling
  };
  // With `intoColumns` the whole reply's rows go straight into the list's columns, as a playlist's
  // tracks do; without, they come as records first, as other lists' rows do.
  static BrowserListFill::Steps PagedSteps(PagedRun& run, const BrowserReplyRows::PlaylistRules& rules = {},
                                           bool intoColumns = true) {
    BrowserListFill::Steps steps{
        [&run]() -> QCoro::Task<BrowserListReply> {
          PiecedBytes reply = run.wholeAtOnce;  // GCC 12 moves a returned member away
          co_return reply;
        },
        [rules](const PiecedBytes& text) { return BrowserReplyRows::PlaylistTracks(text, rules); },
        [&run] { ++run.finished; }};
    steps.paging = BrowserListFill::Paging{[&run] { return run.page.Wait(); }, [&run] { return run.whole.Wait(); },
                                           [&run] {
                                             ++run.shown;
                                             run.wholeAskedBeforeShown = run.whole.Asked();
                                           },
                                           [&run](bool keepView) { run.settled.push_back(keepView); },
                                           [&run] { ++run.unanswered; }};
    if (intoColumns) {
      steps.Columns = [rules](const PiecedBytes& reply, int firstRows, const BrowserListFill::LeadingRows& leading) {
        return BrowserReplyRows::PlaylistTrackColumns(reply, rules, firstRows, leading);
      };
    }
    return steps;
  }
  void AddChildPlaylist() {
    list.AddRow("a child playlist", QStringLiteral("p1"), QStringLiteral("pls"), false, nullptr);
  }

  BrowserOwnedList list;
  qsizetype savedThreshold = BrowserListFill::WorkerThresholdBytes;
  qsizetype savedReleaseThreshold = BrowserListFill::ReleaseThresholdBytes;
  std::function<void()> savedRelease = BrowserListFill::ReleaseFreedMemory;
  int savedShowLoading = BrowserListFill::ShowLoadingAfterMs;
};

TEST_F(BrowserListFillTest, RowsArriveWithTheReplyAndOnlyTheNewestFillOnItsOwnListWrites) {
  LateReply first, second, third;
  int finishedFirst = 0, finishedSecond = 0, finishedThird = 0;

  // The loader returns at once; the rows and the finishing steps come with the reply.
  BrowserListFill::Start(StepsFor(first, &finishedFirst));
  EXPECT_TRUE(BrowserListFill::Pending());
  EXPECT_EQ(list.ListCount(), 0);
  first.Arrive(TracksReply(3, "a"));
  EXPECT_EQ(Titles(), QStringList({"a0", "a1", "a2"}));
  EXPECT_EQ(finishedFirst, 1);
  EXPECT_FALSE(BrowserListFill::Pending());

  // A newer fill replaces a waiting one: the older reply, arriving last, writes nothing.
  list.DeleteAllRows();
  BrowserListFill::Start(StepsFor(first, &finishedFirst));
  BrowserListFill::Start(StepsFor(second, &finishedSecond));
  second.Arrive(TracksReply(2, "b"));
  first.Arrive(TracksReply(3, "a"));
  EXPECT_EQ(Titles(), QStringList({"b0", "b1"}));
  EXPECT_EQ(finishedFirst, 1);
  EXPECT_EQ(finishedSecond, 1);

  // The list emptied meanwhile (Back, another level): the fill drops out and is no longer pending.
  list.DeleteAllRows();
  BrowserListFill::Start(StepsFor(third, &finishedThird));
  list.DeleteAllRows();
  list.AddRow("the level shown now");
  third.Arrive(TracksReply(2, "c"));
  EXPECT_EQ(Titles(), QStringList({"the level shown now"}));
  EXPECT_EQ(finishedThird, 0);
  EXPECT_FALSE(BrowserListFill::Pending());
}

TEST_F(BrowserListFillTest, ALargeReplyConvertedOnAWorkerGivesTheRowsOfTheBlockingWay) {
  const PiecedBytes text = TracksReply(5000, "track ");
  const BrowserReplyRows::PlaylistRules rules{true, true, true, false};
  BrowserOwnedList expected;
  expected.OpenControl();
  BrowserReplyRows::AddToList(expected, BrowserReplyRows::PlaylistTracks(text.Joined(), rules));

  BrowserListFill::WorkerThresholdBytes = 0;
  list.AddRow("a child playlist", QStringLiteral("p1"), QStringLiteral("pls"), false, nullptr);
  int finished = 0;
  const qint64 nextKey = BrowserIconCache::ReserveKeys(0);
  BrowserListFill::Start({[text]() -> QCoro::Task<BrowserListReply> { co_return text; },
                          [rules](const PiecedBytes& reply) { return BrowserReplyRows::PlaylistTracks(reply, rules); },
                          [&finished] { ++finished; }});
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !BrowserListFill::Pending(); }));
  ASSERT_EQ(finished, 1);
  ASSERT_EQ(list.ListCount(), expected.ListCount() + 1);
  EXPECT_EQ(list.LastIndex, list.ListUbound());
  EXPECT_EQ(list.rows.Title[0], "a child playlist");
  for (int row = 0; row < expected.ListCount(); ++row) {
    const size_t e = size_t(row), l = size_t(row + 1);
    ASSERT_EQ(list.rows.Title[l], expected.rows.Title[e]) << row;
    EXPECT_EQ(list.rows.Tag[l], expected.rows.Tag[e]) << row;
    EXPECT_EQ(list.rows.Kind[l], expected.rows.Kind[e]) << row;
    EXPECT_EQ(list.rows.Directory[l], expected.rows.Directory[e]) << row;
    EXPECT_EQ(list.rows.ButtonAdd[l], expected.rows.ButtonAdd[e]) << row;
    EXPECT_EQ(list.rows.ButtonPlay[l], expected.rows.ButtonPlay[e]) << row;
    EXPECT_FALSE(list.rows.Loaded[l]) << row;
  }
  // Icon keys go on from the ones handed out before, none given twice.
  const qint64 firstKey = list.rows.IconID.At(1).toLongLong();
  EXPECT_EQ(firstKey, nextKey);
  EXPECT_EQ(list.rows.IconID.At(list.rows.IconID.size() - 1).toLongLong(), firstKey + expected.ListCount() - 1);
}

TEST_F(BrowserListFillTest, FreedMemoryIsGivenBackAfterALargeFillOnly) {
  int releases = 0;
  BrowserListFill::ReleaseFreedMemory = [&releases] { ++releases; };
  const PiecedBytes small = TracksReply(3, "s"), large = TracksReply(400, "a longer title ");
  BrowserListFill::ReleaseThresholdBytes = small.size() + 1;
  ASSERT_GT(large.size(), BrowserListFill::ReleaseThresholdBytes);
  LateReply reply;
  int finished = 0;

  BrowserListFill::Start(StepsFor(reply, &finished));
  reply.Arrive(small);
  EXPECT_EQ(releases, 0);

  // Given back once the rows are in and the level is finished, so nothing the fill made is left.
  list.DeleteAllRows();
  BrowserListFill::Start({[&reply] { return reply.Wait(); },
                          [](const PiecedBytes& text) { return BrowserReplyRows::PlaylistTracks(text, {}); },
                          [&] {
                            ++finished;
                            EXPECT_EQ(releases, 0);
                          }});
  reply.Arrive(large);
  EXPECT_EQ(list.ListCount(), 400);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(releases, 1);

  // A dropped fill changes nothing, so it gives nothing back either.
  list.DeleteAllRows();
  BrowserListFill::Start(StepsFor(reply, &finished));
  list.DeleteAllRows();
  reply.Arrive(large);
  EXPECT_EQ(releases, 1);
}

// The first page shows at once (the loader's own rows stay ahead of it); once the whole reply is
// in, the list holds exactly the rows, fields and icon key sequence of the one-piece way, whose
// rows came as records.
TEST_F(BrowserListFillTest, APagedFillShowsItsFirstPageThenEndsWithTheRowsOfTheOnePieceWay) {
  const BrowserReplyRows::PlaylistRules rules{false, true, true, true};
  PagedRun run;
  run.wholeAtOnce = TracksReply(1000, "track ");
  AddChildPlaylist();
  {
    const BrowserListFill::SynchronousScope onePiece;
    BrowserListFill::Start(PagedSteps(run, rules, false));
  }
  ASSERT_EQ(run.finished, 1);
  EXPECT_FALSE(run.page.Asked());  // a synchronous caller gets the whole list in one piece
  ASSERT_EQ(list.ListCount(), 1001);
  const LargeListRows expected = list.rows;

  list.DeleteAllRows();
  AddChildPlaylist();
  BrowserListFill::WorkerThresholdBytes = 0;  // the rest is converted on a worker thread
  PagedRun paged;
  BrowserListFill::Start(PagedSteps(paged, rules));
  ASSERT_TRUE(paged.page.Asked());
  paged.page.Arrive({TracksReply(400, "track "), false});
  EXPECT_EQ(list.ListCount(), 401);
  EXPECT_EQ(list.rows.Title[400], "track 399");
  EXPECT_EQ(paged.shown, 1);
  EXPECT_TRUE(paged.wholeAskedBeforeShown);
  EXPECT_TRUE(paged.settled.empty());
  EXPECT_TRUE(BrowserListFill::Pending());  // until the whole list is in
  ASSERT_TRUE(paged.whole.Asked());
  // The row loader fills in a shown row meanwhile: the rest leaves it as it is.
  list.rows.SubTitle[5] = QStringLiteral("filled in meanwhile");
  list.rows.Loaded[5] = true;

  paged.whole.Arrive(run.wholeAtOnce);
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !BrowserListFill::Pending(); }));
  EXPECT_EQ(list.rows.SubTitle[5], "filled in meanwhile");
  EXPECT_TRUE(list.rows.Loaded[5]);
  list.rows.Loaded[5] = false;
  EXPECT_EQ(paged.settled, std::vector<bool>{false});
  EXPECT_EQ(paged.finished, 0);
  EXPECT_EQ(paged.unanswered, 0);
  ASSERT_EQ(list.ListCount(), expected.Count());
  EXPECT_EQ(list.LastIndex, list.ListUbound());
  EXPECT_EQ(list.rows.Title, expected.Title);
  EXPECT_EQ(list.rows.Tag, expected.Tag);
  EXPECT_EQ(list.rows.Tag2, expected.Tag2);
  EXPECT_EQ(list.rows.Kind, expected.Kind);
  EXPECT_EQ(list.rows.Note, expected.Note);
  EXPECT_EQ(list.rows.ButtonPlay, expected.ButtonPlay);
  EXPECT_EQ(list.rows.ButtonAdd, expected.ButtonAdd);
  EXPECT_EQ(list.rows.Directory, expected.Directory);
  EXPECT_EQ(list.rows.RowChecked, expected.RowChecked);
  EXPECT_EQ(list.rows.Loaded, expected.Loaded);
  // Icon keys: one run of fresh keys over the reply's rows, as the one-piece way hands them out.
  const auto offsets = [](const LargeListRows& rows) {
    std::vector<qint64> keys;
    const qint64 first = rows.IconID[1].toLongLong();
    for (size_t i = 1; i < rows.IconID.size(); ++i) keys.push_back(rows.IconID[i].toLongLong() - first);
    return keys;
  };
  EXPECT_EQ(offsets(list.rows), offsets(expected));
}

// What the user or the player does between the first page and the rest decides what the rest does.
TEST_F(BrowserListFillTest, WhatHappensBeforeTheRestArrivesDecidesWhatItWrites) {
  const PiecedBytes whole = TracksReply(1000, "track ");
  LateReply newer;  // never answers
  struct Case {
    const char* name;
    std::function<void(LargeList&)> meanwhile;
    BrowserListReply rest;
    QString lastTitle;
    int rows;
    std::vector<bool> settled;
    int unanswered;
    int selected;
  } cases[] = {
      {"nothing", {}, whole, "track 999", 1001, {false}, 0, -1},
      // The user's selection and scroll position stay; the loader is told to keep the view.
      {"the user selects and scrolls",
       [](LargeList& l) {
         l.SetListIndex(7, false, false);
         l.ScrollToRow(300, false);
       },
       whole,
       "track 999",
       1001,
       {true},
       0,
       7},
      // The playlist changed between the two replies: the page's rows go, the whole list's come.
      {"the list changed in between",
       [](LargeList& l) { l.SetListIndex(7, false, false); },
       TracksReply(900, "changed "),
       "changed 899",
       901,
       {false},
       0,
       -1},
      // The player went away: only the loader's own rows are left, and the loader says why.
      {"no answer", {}, std::nullopt, "a child playlist", 1, {}, 1, -1},
      // Back, another level: the list belongs to someone else now; nothing is written.
      {"the list emptied",
       [](LargeList& l) {
         l.DeleteAllRows();
         l.AddRow("the level shown now");
       },
       whole,
       "the level shown now",
       1,
       {},
       0,
       -1},
      // A newer fill replaced this one: its rest writes nothing.
      {"a newer fill",
       [&newer](LargeList&) {
         BrowserListFill::Start({[&newer] { return newer.Wait(); }, {}, {}});
       },
       whole,
       "track 399",
       401,
       {},
       0,
       -1},
  };
  for (const Case& c : cases) {
    // The rest comes straight into the list's columns, or as records first: the same either way.
    for (const bool intoColumns : {true, false}) {
      SCOPED_TRACE(intoColumns ? "into columns" : "as records");
      list.DeleteAllRows();
      AddChildPlaylist();
      PagedRun run;
      BrowserListFill::Start(PagedSteps(run, {}, intoColumns));
      run.page.Arrive({TracksReply(400, "track "), false});
      if (c.meanwhile) c.meanwhile(list);
      run.whole.Arrive(c.rest);
      EXPECT_EQ(list.ListCount(), c.rows) << c.name;
      EXPECT_EQ(list.rows.Title.back(), c.lastTitle) << c.name;
      EXPECT_EQ(run.settled, c.settled) << c.name;
      EXPECT_EQ(run.unanswered, c.unanswered) << c.name;
      EXPECT_EQ(run.finished, 0) << c.name;
      EXPECT_EQ(list.ListIndex(), c.selected) << c.name;
      BrowserListFill::Cancel();
      EXPECT_FALSE(BrowserListFill::Pending()) << c.name;
    }
  }
}

// A long list crosses from the player in many frames over the real socket: the fill reads it in
// those pieces, never joined into one block, and the list ends with the rows of the reply read in
// one piece. A player that stops partway through the rest leaves no part of the list behind.
TEST_F(BrowserListFillTest, AListInManyFramesFillsTheListFromTheFramesAsTheyCame) {
  const QByteArray text = TracksReply(2000, "track ").Joined();
  BrowserOwnedList expected;
  expected.OpenControl();
  expected.AddRow("a child playlist", QStringLiteral("p1"), QStringLiteral("pls"), false, nullptr);
  BrowserReplyRows::AddToList(expected, BrowserReplyRows::PlaylistTracks(text, {}));
  BrowserListFill::WorkerThresholdBytes = 0;  // the rest is converted on a worker thread
  for (const int framesSent : {-1, 10}) {
    SCOPED_TRACE(framesSent < 0 ? "sent whole" : "the player stops partway");
    FramedPlayer player(text, 1000, framesSent);
    ASSERT_TRUE(player.Listening());
    list.DeleteAllRows();
    AddChildPlaylist();
    PagedRun run;
    const auto pieces = std::make_shared<std::atomic<size_t>>(0);
    BrowserListFill::Steps steps = PagedSteps(run);
    steps.paging->Whole = [] { return BrowserListFill::AskPieces(_x_BrowserGetListPlaylist, {QStringLiteral("R")}); };
    steps.Columns = [pieces](const PiecedBytes& reply, int firstRows, const BrowserListFill::LeadingRows& leading) {
      *pieces = reply.Pieces().size();
      return BrowserReplyRows::PlaylistTrackColumns(reply, {}, firstRows, leading);
    };
    BrowserListFill::Start(std::move(steps));
    run.page.Arrive({TracksReply(400, "track "), false});
    ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !BrowserListFill::Pending(); }, 20000));
    EXPECT_EQ(player.Requests(), 1);
    if (framesSent >= 0) {
      EXPECT_EQ(*pieces, 0u);  // nothing was read
      EXPECT_EQ(Titles(), QStringList{"a child playlist"});
      EXPECT_EQ(run.unanswered, 1);
      continue;
    }
    EXPECT_EQ(*pieces, size_t(player.Frames()));
    EXPECT_EQ(run.settled, std::vector<bool>{false});
    ASSERT_EQ(list.ListCount(), expected.ListCount());
    EXPECT_EQ(list.rows.Title, expected.rows.Title);
    EXPECT_EQ(list.rows.Tag, expected.rows.Tag);
    EXPECT_EQ(list.rows.Tag2, expected.rows.Tag2);
    EXPECT_EQ(list.rows.Note, expected.rows.Note);
    EXPECT_EQ(list.rows.ButtonPlay, expected.rows.ButtonPlay);
  }
}

// A first page that is the whole list (a short playlist, or the cache's reply) ends the fill as
// the one-piece way does, without asking again.
TEST_F(BrowserListFillTest, AFirstPageThatIsTheWholeListEndsTheFill) {
  PagedRun run;
  BrowserListFill::Start(PagedSteps(run));
  run.page.Arrive({TracksReply(12, "short "), true});
  EXPECT_EQ(list.ListCount(), 12);
  EXPECT_EQ(run.finished, 1);
  EXPECT_EQ(run.shown, 0);
  EXPECT_TRUE(run.settled.empty());
  EXPECT_FALSE(run.whole.Asked());
  EXPECT_FALSE(BrowserListFill::Pending());
}

// A new level whose rows take long does not leave the level before on the screen: the look held for
// the level's transition gives way to its "Loading..." page (the list as it stands, taken as the
// transition's start afresh), which stays until the rows come. Before, a list that took minutes
// showed the level before all along. A list that comes at once keeps the one transition.
TEST_F(BrowserListFillTest, ALevelWhoseRowsTakeLongShowsItsLoadingPageUntilTheyCome) {
  list.resize(400, 300);
  list.show();
  for (const bool slow : {true, false}) {
    SCOPED_TRACE(slow ? "rows that take long" : "rows that come at once");
    BrowserListFill::ShowLoadingAfterMs = slow ? 0 : 60000;
    for (int i = 0; i < 20; ++i)
      list.AddRow(QStringLiteral("level before %1").arg(i), QString(), QStringLiteral("pls"), false, nullptr);
    list.AnimationSetStartFrame();
    ASSERT_TRUE(list.AnimationPrepared());
    const quint64 levelBefore = list.AnimationGeneration();
    list.DeleteAllRows();
    list.SetEmptyMessage(QStringLiteral("Loading..."));
    LateReply reply;
    int finished = 0;
    BrowserListFill::Start(StepsFor(reply, &finished));
    if (slow) {
      ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return list.AnimationGeneration() != levelBefore; }));
    }
    EXPECT_TRUE(list.AnimationPrepared()) << "the rows' transition still waits for them";
    EXPECT_EQ(list.AnimationGeneration(), slow ? levelBefore + 1 : levelBefore);
    EXPECT_TRUE(BrowserListFill::Pending());
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.EmptyMessage(), "Loading...");

    reply.Arrive(TracksReply(5, "row "));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(list.ListCount(), 5);
    EXPECT_FALSE(list.AnimationPrepared());
    list.DeleteAllRows();
  }
}

// A fill dropped while its rows are made on a worker (a newer list, or the quit, which drops the
// fill) stops making them: from then on the reply's fields read as having no items left, so the
// conversion runs out at once and the end of the program has nothing to wait for. Before, a list
// of 900 MB went on being converted for a minute, and the quit waited for it.
TEST_F(BrowserListFillTest, ADroppedFillStopsItsConversionOnTheWorker) {
  BrowserListFill::WorkerThresholdBytes = 0;
  for (const bool drop : {true, false}) {
    SCOPED_TRACE(drop ? "dropped" : "kept");
    const PiecedBytes whole = TracksReply(1000, "track ");
    std::atomic<bool> converting{false}, go{false};
    std::atomic<qsizetype> titlesLeft{-1};
    int finished = 0;
    BrowserListFill::Steps steps{[whole]() -> QCoro::Task<BrowserListReply> {
                                   PiecedBytes reply = whole;  // GCC 12 moves a returned capture away
                                   co_return reply;
                                 },
                                 [&](const PiecedBytes& text) {
                                   converting = true;
                                   while (!go) QThread::yieldCurrentThread();
                                   titlesLeft = BrowserReplyField(text, QLatin1StringView("sng")).Count();
                                   return std::vector<BrowserRowRecord>();
                                 },
                                 [&finished] { ++finished; }};
    BrowserListFill::Start(std::move(steps));
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return converting.load(); }));
    if (drop) BrowserListFill::Cancel();
    go = true;
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return titlesLeft.load() >= 0 && !BrowserListFill::Pending(); }));
    EXPECT_EQ(titlesLeft.load(), drop ? 0 : 1000);
    EXPECT_EQ(finished, drop ? 0 : 1);
  }
}

}  // namespace
