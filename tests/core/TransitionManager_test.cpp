#include <gtest/gtest.h>

#include "core/KeyList.h"
#include "core/TransitionManager.h"

namespace {

struct Entry {
  qint64 kind;
  qint64 rating;
};

// The setting as the settings file holds it, built item by item.
QByteArray Stored(std::initializer_list<Entry> entries) {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  for (const Entry& e : entries) {
    KeyList item;
    item.BinaryFormat = true;
    item.OptimizeBinaryLengthData = true;
    item.AddItem("i", e.kind);
    item.AddItem("r", e.rating);
    list.AddItem("t", item.GetData());
  }
  return list.GetData();
}

class TransitionManagerTest : public ::testing::Test {
 protected:
  void TearDown() override { TransitionManager::Load(QByteArray()); }
};

TEST_F(TransitionManagerTest, EmptySettingGivesTheDefaultTableWithItsCounts) {
  TransitionManager::Load(QByteArray());
  EXPECT_EQ(TransitionManager::iType, (QList<qint64>{-20, 3, 4, -21, -9, -20, -24, -29}));
  EXPECT_EQ(TransitionManager::iRating, (QList<qint64>{2, 2, 2, 2, 0, 1, 0, 5}));
  EXPECT_EQ(TransitionManager::iCount, (QList<qint64>{3, 3, 3, 3, 0, 1, 0, 10}));
  // Loading again starts over rather than appending a second default table.
  TransitionManager::Load(QByteArray());
  EXPECT_EQ(TransitionManager::iType.size(), 8);
}

TEST_F(TransitionManagerTest, SaveWritesEveryEntryInOrderByteForByte) {
  TransitionManager::Load(QByteArray());
  TransitionManager::SetRating(-22, 5);
  EXPECT_EQ(TransitionManager::Save(),
            Stored({{-20, 2}, {3, 2}, {4, 2}, {-21, 2}, {-9, 0}, {-20, 1}, {-24, 0}, {-29, 5}, {-22, 5}}));
}

// Each stored entry of a repeated kind goes back to its own entry, so the second Cover keeps its
// rating across a restart; a stored item for one Cover only changes the first.
TEST_F(TransitionManagerTest, RepeatedKindsKeepTheirOwnRatings) {
  TransitionManager::Load(Stored({{-20, 4}}));
  EXPECT_EQ(TransitionManager::iRating[0], 4);
  EXPECT_EQ(TransitionManager::iRating[5], 1);

  TransitionManager::iRating[5] = 3;
  TransitionManager::Load(TransitionManager::Save());
  EXPECT_EQ(TransitionManager::iRating[0], 4);
  EXPECT_EQ(TransitionManager::iRating[5], 3);
  EXPECT_EQ(TransitionManager::iCount[5], 5);
  EXPECT_EQ(TransitionManager::iType.size(), 8);
}

// Spin and Wall keep their ratings like every other kind; a third Cover is appended.
TEST_F(TransitionManagerTest, RoundTripKeepsEveryEntryIncludingSpinAndWall) {
  TransitionManager::Load(Stored({{-30, 4}, {-28, 2}, {-20, 5}, {-20, 0}, {-20, 3}, {-23, 1}}));
  TransitionManager::Load(TransitionManager::Save());
  EXPECT_EQ(TransitionManager::Rating(-30), 4);
  EXPECT_EQ(TransitionManager::Rating(-28), 2);
  EXPECT_EQ(TransitionManager::Rating(-23), 1);
  EXPECT_EQ(TransitionManager::iType, (QList<qint64>{-20, 3, 4, -21, -9, -20, -24, -29, -30, -28, -20, -23}));
  EXPECT_EQ(TransitionManager::iRating, (QList<qint64>{5, 2, 2, 2, 0, 0, 0, 5, 4, 2, 3, 1}));
}

TEST_F(TransitionManagerTest, RatingOfAMissingKindAppendsAnEntryCountedOnlyByResetCounts) {
  TransitionManager::Load(QByteArray());
  EXPECT_EQ(TransitionManager::Rating(-22), 0);
  TransitionManager::SetRating(-22, 5);
  EXPECT_EQ(TransitionManager::iType.size(), 9);
  EXPECT_EQ(TransitionManager::iCount.last(), 0);
  TransitionManager::ResetCounts();
  EXPECT_EQ(TransitionManager::iCount.last(), 10);
}

// A rating outside 0..5 is kept and saved as it is, and leaves its count alone.
TEST_F(TransitionManagerTest, OutOfRangeRatingIsStoredButLeavesItsCount) {
  TransitionManager::Load(QByteArray());
  TransitionManager::SetRating(-21, 7);
  TransitionManager::ResetCounts();
  EXPECT_EQ(TransitionManager::iCount[3], 3);
  TransitionManager::Load(TransitionManager::Save());
  EXPECT_EQ(TransitionManager::Rating(-21), 7);
}

// A kind that is no number reads as 0 and is appended like any unknown kind.
TEST_F(TransitionManagerTest, KindThatIsNoNumberReadsAsZero) {
  KeyList bad;
  bad.BinaryFormat = true;
  bad.OptimizeBinaryLengthData = true;
  bad.AddItem("i", "x");
  bad.AddItem("r", "3");
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  list.AddItem("t", bad.GetData());
  TransitionManager::Load(list.GetData());
  EXPECT_EQ(TransitionManager::iType.size(), 9);
  EXPECT_EQ(TransitionManager::iType.last(), 0);
  EXPECT_EQ(TransitionManager::Rating(0), 3);
}

}  // namespace
