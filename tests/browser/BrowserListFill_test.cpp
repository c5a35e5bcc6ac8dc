// The loaders' second half: a reply that arrives later fills the list then, a fill whose list was
// emptied or replaced by a newer one writes nothing, and a large reply converted on a worker
// thread gives the rows the blocking way gives.
#include <gtest/gtest.h>

#include <coroutine>
#include <utility>

#include "browser/Browser.h"
#include "browser/BrowserIconCache.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserReplyRows.h"
#include "controls/LargeList.h"
#include "support/TestEnvironment.h"

namespace {

// A reply the test hands over when it likes, as a player that is still building it would. Handing
// it over resumes the waiting fill at once, so the test sees its effect right after.
class LateReply {
 public:
  QCoro::Task<QByteArray> Wait() {
    co_await Arrival{this};
    co_return text_;
  }
  void Arrive(const QByteArray& text) {
    text_ = text;
    if (const std::coroutine_handle<> waiting = std::exchange(waiting_, {})) waiting.resume();
  }

 private:
  struct Arrival {
    LateReply* reply;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { reply->waiting_ = handle; }
    void await_resume() const noexcept {}
  };
  std::coroutine_handle<> waiting_;
  QByteArray text_;
};

QByteArray TracksReply(int count, const QString& prefix) {
  QStringList titles, ids;
  for (int i = 0; i < count; ++i) {
    titles << prefix + QString::number(i);
    ids << QString::number(1000 + i);
  }
  return ("<sng>" + titles.join("</>") + "</sng><trackid>" + ids.join("</>") + "</trackid>").toUtf8();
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
    Browser::list = nullptr;
  }
  BrowserListFill::Steps StepsFor(LateReply& reply, int* finished) {
    return {[&reply] { return reply.Wait(); },
            [](const QString& text) { return BrowserReplyRows::PlaylistTracks(text, {}); },
            [finished] { ++*finished; }};
  }
  QStringList Titles() const { return QStringList(list.rows.Title.begin(), list.rows.Title.end()); }

  LargeList list;
  qsizetype savedThreshold = BrowserListFill::WorkerThresholdBytes;
  qsizetype savedReleaseThreshold = BrowserListFill::ReleaseThresholdBytes;
  std::function<void()> savedRelease = BrowserListFill::ReleaseFreedMemory;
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
  const QByteArray text = TracksReply(5000, "track ");
  const BrowserReplyRows::PlaylistRules rules{true, true, true, false};
  LargeList expected;
  expected.OpenControl();
  expected.services.NewIconKey = BrowserIconCache::GetNewKey;
  expected.services.IsKindDirectory = Browser::IsKindDirectory;
  BrowserReplyRows::AddToList(expected, BrowserReplyRows::PlaylistTracks(QString::fromUtf8(text), rules));

  BrowserListFill::WorkerThresholdBytes = 0;
  list.AddRow("a child playlist", QStringLiteral("p1"), QStringLiteral("pls"), false, nullptr);
  int finished = 0;
  const qint64 nextKey = BrowserIconCache::ReserveKeys(0);
  BrowserListFill::Start({[text]() -> QCoro::Task<QByteArray> { co_return text; },
                          [rules](const QString& reply) { return BrowserReplyRows::PlaylistTracks(reply, rules); },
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
  const qint64 firstKey = list.rows.IconID[1].toLongLong();
  EXPECT_EQ(firstKey, nextKey);
  EXPECT_EQ(list.rows.IconID.back().toLongLong(), firstKey + expected.ListCount() - 1);
}

TEST_F(BrowserListFillTest, FreedMemoryIsGivenBackAfterALargeFillOnly) {
  int releases = 0;
  BrowserListFill::ReleaseFreedMemory = [&releases] { ++releases; };
  const QByteArray small = TracksReply(3, "s"), large = TracksReply(400, "a longer title ");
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
                          [](const QString& text) { return BrowserReplyRows::PlaylistTracks(text, {}); },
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

}  // namespace
