// The stored form of the lists: what StoreList writes, what LoadList makes of it, and what it
// makes of values it did not write (imports, damaged values).
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <set>
#include <vector>

#include "core/KeyList.h"
#include "support/TestEnvironment.h"
#include "tunemarks/TunemarkGarbageCleanupTimer.h"
#include "tunemarks/TunemarkManager.h"

namespace {

class TunemarkStore : public ::testing::Test {
 protected:
  void SetUp() override { TunemarkManager::ResetForTest(); }
  void TearDown() override { TunemarkManager::ResetForTest(); }
};

TrackInfo Song(const QString& title, qint64 id, const QString& favorite = QString()) {
  TrackInfo song;
  song.Title = title;
  song.Artist = QStringLiteral("Artist");
  song.Album = QStringLiteral("Album");
  song.AmazonURL = QStringLiteral("/gp/search?keywords=") + title;
  song.RefID = id;
  song.Favorite = favorite;
  return song;
}

// A stored value made of these records, in this order.
QByteArray Stored(const std::vector<TrackInfo>& items) {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  for (const TrackInfo& song : items) list.AddItem("item", song.AsString());
  return list.GetData();
}

// The records of a stored value, in order.
std::vector<TrackInfo> Items(const QByteArray& stored) {
  KeyList list;
  list.BinaryFormat = true;
  list.RemoveItemsAsFound = true;
  list.AddData(stored);
  std::vector<TrackInfo> items;
  while (list.HasItem("item")) {
    TrackInfo song;
    song.FromString(list.GetItem("item"));
    items.push_back(song);
  }
  return items;
}

QStringList Titles(const std::vector<TrackInfo>& list) {
  QStringList titles;
  for (const TrackInfo& song : list) titles << song.Title + QLatin1Char('/') + song.Favorite;
  return titles;
}

TEST_F(TunemarkStore, TunemarksAloneOrFollowedByTheRecentSongsMarkedRecent) {
  TunemarkManager::LoadList(Stored({Song("T1", 1), Song("R1", 1, "true"), Song("T2", 2), Song("R2", 2, "true")}));
  EXPECT_EQ(Titles(Items(TunemarkManager::StoreList(false))), (QStringList{"T1/", "T2/"}));
  const std::vector<TrackInfo> all = Items(TunemarkManager::StoreList(true));
  EXPECT_EQ(Titles(all), (QStringList{"T1/", "T2/", "R1/true", "R2/true"}));
  EXPECT_EQ(all[3].RefID, 2);
  EXPECT_EQ(all[3].AmazonURL, QStringLiteral("/gp/search?keywords=R2"));
}

TEST_F(TunemarkStore, ARoundTripThroughTheSettingsGivesTheSameLists) {
  TunemarkManager::LoadList(Stored({Song("T1", 3), Song("R1", 5, "false"), Song("T2", 1)}));
  const QByteArray stored = TunemarkManager::StoreList(true);
  TunemarkManager::ResetForTest();
  TunemarkManager::LoadList(stored);
  EXPECT_EQ(TunemarkManager::favorite_id, (std::vector<qint64>{3, 1}));
  EXPECT_EQ(TunemarkManager::recent_id, (std::vector<qint64>{5}));
  // Any "r" marks a recent song, "false" included.
  EXPECT_EQ(TunemarkManager::recent_track.front().Title, QStringLiteral("R1"));
  EXPECT_EQ(TunemarkManager::StoreList(true), stored);
}

// A save on a worker encodes the lists as they were when it took them, whatever they hold by the
// time it encodes, on another thread: what StoreList(true) gave then.
TEST_F(TunemarkStore, AnEncoderTakenNowWritesTheListsAsTheyAreNow) {
  TunemarkManager::LoadList(Stored({Song("T1", 3), Song("R1", 5, "true"), Song("T2", 1)}));
  const QByteArray then = TunemarkManager::StoreList(true);
  const std::function<QByteArray()> encode = TunemarkManager::StoreListLater();
  TunemarkManager::RemoveTunemark(3);
  TunemarkManager::favorite_track.front().Title = QStringLiteral("Renamed");
  TunemarkManager::RemoveAllRecent();
  std::future<QByteArray> encoded = std::async(std::launch::async, encode);
  EXPECT_EQ(encoded.get(), then);
}

TEST_F(TunemarkStore, LoadingKeepsTheFirstOfEqualEntriesInEachList) {
  TrackInfo sameButStream = Song("Same", 4);
  sameButStream.StreamURL = QStringLiteral("http://radio.example.net/");
  TunemarkManager::LoadList(Stored({Song("Same", 1), Song("Other", 2), Song("SAME", 3), sameButStream,
                                    Song("Rec", 1, "true"), Song("Rec", 2, "true")}));
  EXPECT_EQ(TunemarkManager::favorite_id, (std::vector<qint64>{1, 2, 4}));
  EXPECT_EQ(TunemarkManager::recent_id, (std::vector<qint64>{1}));
  // An import of a song already held keeps the present entry.
  TunemarkManager::LoadList(Stored({Song("Other", 1)}));
  EXPECT_EQ(TunemarkManager::favorite_id, (std::vector<qint64>{1, 2, 4}));
}

// Commands name entries by id, so a loaded id that is missing, not positive or already in use in
// its list gets the next free one: removing a tunemark never removes another song.
TEST_F(TunemarkStore, ClashingOrMissingIdsAreRepairedSoRemovalHitsTheRightSong) {
  TunemarkManager::LoadList(Stored({Song("Present", 1)}));
  TunemarkManager::LoadList(Stored({Song("Imported", 1), Song("NoId", 0), Song("Negative", -3), Song("Fine", 7)}));
  EXPECT_EQ(TunemarkManager::favorite_id, (std::vector<qint64>{1, 2, 3, 4, 7}));
  TunemarkManager::RemoveTunemark(2);
  EXPECT_EQ(TunemarkManager::favorite_track.front().Title, QStringLiteral("Present"));
  EXPECT_EQ(TunemarkManager::favorite_track[1].Title, QStringLiteral("NoId"));
  // A recent id may equal a tunemark id: separate spaces.
  TunemarkManager::LoadList(Stored({Song("Rec", 1, "true")}));
  EXPECT_EQ(TunemarkManager::recent_id, (std::vector<qint64>{1}));
}

// The settings may hold any number of entries, all of one song or all with one id (a damaged or
// hostile value): either loads in one pass, keeping the first of the equal songs and giving every
// other song its own id.
TEST_F(TunemarkStore, AHundredThousandEqualEntriesOrRepeatedIdsLoadInOnePass) {
  constexpr int kEntries = 100000;
  TunemarkManager::LoadList(Stored(std::vector<TrackInfo>(kEntries, Song("Same", 1))));
  EXPECT_EQ(TunemarkManager::favorite_id, (std::vector<qint64>{1}));
  TunemarkManager::ResetForTest();
  std::vector<TrackInfo> distinct;
  distinct.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) distinct.push_back(Song(QString::number(i), 1, i % 2 ? "true" : ""));
  TunemarkManager::LoadList(Stored(distinct));
  ASSERT_EQ(TunemarkManager::favorite_id.size(), size_t(kEntries / 2));
  ASSERT_EQ(TunemarkManager::recent_id.size(), size_t(kEntries / 2));
  for (size_t n = 0; n < TunemarkManager::favorite_id.size(); ++n) {
    ASSERT_EQ(TunemarkManager::favorite_id[n], qint64(n + 1));
    ASSERT_EQ(TunemarkManager::recent_id[n], qint64(n + 1));
  }
  EXPECT_EQ(TunemarkManager::NewId(TunemarkManager::favorite_id), kEntries / 2 + 1);
}

// A value cut inside its last record loads the whole records before it and ends.
TEST_F(TunemarkStore, AValueCutInsideARecordLoadsWhatIsWholeAndEnds) {
  const QByteArray whole = Stored({Song("Kept", 1), Song("Cut", 2)});
  TunemarkManager::LoadList(whole.left(whole.size() - 3));
  EXPECT_EQ(Titles(TunemarkManager::favorite_track), (QStringList{"Kept/"}));
}

TEST_F(TunemarkStore, LoadingIsNotTrimmedAndTheFirstCallAloneStartsTheCleanupTimer) {
  EXPECT_EQ(TunemarkManager::tmrAutoClear, nullptr);
  TunemarkManager::LoadList(QByteArray());
  ASSERT_NE(TunemarkManager::tmrAutoClear, nullptr);
  EXPECT_EQ(TunemarkManager::tmrAutoClear->Period(), 120000);
  EXPECT_EQ(TunemarkManager::tmrAutoClear->Mode(), Timer::ModeMultiple);
  TunemarkGarbageCleanupTimer* first = TunemarkManager::tmrAutoClear;
  std::vector<TrackInfo> fifteen;
  for (int i = 1; i <= 15; ++i) fifteen.push_back(Song(QStringLiteral("R%1").arg(i), i, "true"));
  TunemarkManager::LoadList(Stored(fifteen));
  EXPECT_EQ(TunemarkManager::tmrAutoClear, first);
  EXPECT_EQ(TunemarkManager::recent_track.size(), 15u);
  // Garbage loads nothing and does not fail.
  TunemarkManager::LoadList(QByteArray("\x07garbage", 8));
  TunemarkManager::LoadList(QByteArray("not a key list"));
  EXPECT_EQ(TunemarkManager::recent_track.size(), 15u);
  EXPECT_TRUE(TunemarkManager::favorite_track.empty());
}

}  // namespace

namespace {

// A large import reads and merges its entries on a copy of the lists, away from the window, and
// puts the copy in place: the lists end as a load here leaves them (ids repaired, repeats dropped,
// recent songs apart), and lists changed since the copy was taken are left alone.
TEST_F(TunemarkStore, AMergeOnACopyPutInPlaceEndsAsALoadAndNeverOverAChange) {
  const QByteArray held = Stored({Song("T1", 1), Song("T2", 2), Song("R1", 1, "true")});
  const QByteArray imported =
      Stored({Song("t1", 5), Song("New", 2), Song("New", 9), Song("R2", 1, "true"), Song("Other", -3)});
  TunemarkManager::LoadList(held);
  TunemarkManager::LoadList(imported);
  const QByteArray loaded = TunemarkManager::StoreList(true);

  TunemarkManager::ResetForTest();
  TunemarkManager::LoadList(held);
  const TunemarkManager::ListsCopy from = TunemarkManager::CopyOfLists();
  TunemarkManager::ListsCopy merged = TunemarkManager::MergedWithStored(from, imported);
  EXPECT_EQ(TunemarkManager::favorite_track.size(), 2u) << "the merge leaves the lists alone";
  ASSERT_TRUE(TunemarkManager::PutInPlace(from, std::move(merged)));
  EXPECT_EQ(TunemarkManager::StoreList(true), loaded);
  EXPECT_NE(TunemarkManager::tmrAutoClear, nullptr);

  // A tunemark added, or a recent song, while the merge ran: the merged copy is refused whole.
  const std::vector<std::function<void()>> changes = {
      [] {
        const TrackInfo added = Song("Added", 0);
        TunemarkManager::AddTunemark(&added);
      },
      [] { TunemarkManager::RemoveRecent(TunemarkManager::recent_id.front()); },
  };
  for (const auto& change : changes) {
    const TunemarkManager::ListsCopy before = TunemarkManager::CopyOfLists();
    TunemarkManager::ListsCopy late = TunemarkManager::MergedWithStored(before, Stored({Song("Late", 1)}));
    change();
    const QByteArray changed = TunemarkManager::StoreList(true);
    EXPECT_FALSE(TunemarkManager::PutInPlace(before, std::move(late)));
    EXPECT_EQ(TunemarkManager::StoreList(true), changed);
  }
}

}  // namespace

namespace {

// Lists that changed under the merge on every round take the merge's entries over their changes:
// what was added, removed or played meanwhile stays, the file's new entries follow the lists' own
// as a load appends them, and no id is taken twice.
TEST_F(TunemarkStore, AMergePutOverChangedListsKeepsTheChangesAndAddsTheMergesEntries) {
  const QByteArray held = Stored({Song("T1", 1), Song("T2", 2), Song("R1", 1, "true")});
  const QByteArray imported = Stored({Song("t1", 5), Song("New", 3), Song("Other", 4), Song("R2", 1, "true")});
  const std::vector<std::function<void()>> changes = {
      [] {
        const TrackInfo added = Song("Added", 0);  // takes id 3, which the merge gave "New"
        TunemarkManager::AddTunemark(&added);
      },
      [] { TunemarkManager::RemoveTunemark(2); },
      [] {
        const TrackInfo played = Song("Other", 0);  // the user kept a song the file brings too
        TunemarkManager::AddTunemark(&played);
      },
      [] { TunemarkManager::RemoveRecent(TunemarkManager::recent_id.front()); },
  };
  TunemarkManager::LoadList(held);
  const TunemarkManager::ListsCopy from = TunemarkManager::CopyOfLists();
  TunemarkManager::ListsCopy merged = TunemarkManager::MergedWithStored(from, imported);
  for (const auto& change : changes) change();
  ASSERT_FALSE(TunemarkManager::PutInPlace(from, TunemarkManager::ListsCopy(merged)));
  TunemarkManager::PutInPlaceOverChanges(from, std::move(merged));
  // As a load of the file on the changed lists: "t1" and "Other" are there already.
  EXPECT_EQ(Titles(TunemarkManager::favorite_track), (QStringList{"Other/", "Added/", "T1/", "New/"}));
  EXPECT_EQ(Titles(TunemarkManager::recent_track), (QStringList{"R2/true"}));
  for (const auto* ids : {&TunemarkManager::favorite_id, &TunemarkManager::recent_id}) {
    const std::set<qint64> unique(ids->begin(), ids->end());
    EXPECT_EQ(unique.size(), ids->size());
    EXPECT_GT(*unique.begin(), 0);
  }
  EXPECT_EQ(TunemarkManager::favorite_id[0], 2) << "the lists' own entries keep their ids";
  EXPECT_NE(TunemarkManager::tmrAutoClear, nullptr);
}

}  // namespace
