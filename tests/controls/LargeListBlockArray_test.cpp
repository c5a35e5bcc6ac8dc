// The list's columns keep their rows in blocks of bounded size; rows must read back as written
// whichever block edge an append, a cut, a join or a takeover lands on, and no block may grow past
// its bound however many rows the list holds.
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include "controls/LargeListBlockArray.h"
#include "controls/LargeListRows.h"

namespace {

using Blocks = LargeListBlockArray<uint32_t>;
constexpr size_t kBlock = Blocks::kBlockSize;

void ExpectValues(const Blocks& got, const std::vector<uint32_t>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_EQ(got[i], want[i]) << what << ", value " << i;
  }
  // Walked block by block, the values come in order, every block but the last full.
  size_t walked = 0;
  got.ForEachBlock([&](const uint32_t* values, size_t n) {
    EXPECT_LE(n, kBlock) << what;
    if (walked + n < want.size()) {
      EXPECT_EQ(n, kBlock) << what << ", a block before the last";
    }
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(values[i], want[walked + i]) << what << ", walked " << walked + i;
    walked += n;
  });
  EXPECT_EQ(walked, want.size()) << what;
}

// Values counting up from `first`, so that a value out of place shows.
std::vector<uint32_t> Counting(size_t n, uint32_t first) {
  std::vector<uint32_t> values(n);
  std::iota(values.begin(), values.end(), first);
  return values;
}

Blocks Holding(const std::vector<uint32_t>& values) {
  Blocks blocks;
  blocks.Append(values.data(), values.size());
  return blocks;
}

TEST(BlockArray, ValuesReadBackAcrossBlockEdgesWhateverChangesThem) {
  using Change = std::function<void(Blocks&, std::vector<uint32_t>&)>;
  const auto join = [](Blocks& b, std::vector<uint32_t>& w, const std::vector<uint32_t>& more) {
    b.AppendAll(Holding(more));
    w.insert(w.end(), more.begin(), more.end());
  };
  const struct {
    const char* what;
    size_t start;  // values held before the change
    Change change;
  } cases[] = {
      {"pushed over an edge", kBlock - 3,
       [](auto& b, auto& w) {
         for (uint32_t v = 0; v < 10; ++v) b.push_back(v), w.push_back(v);
       }},
      {"appended over two edges", kBlock - 3,
       [](auto& b, auto& w) {
         const auto more = Counting(2 * kBlock + 10, 7);
         b.Append(more.data(), more.size()), w.insert(w.end(), more.begin(), more.end());
       }},
      {"cut below an edge and grown again", 2 * kBlock + 5,
       [](auto& b, auto& w) {
         b.resize(kBlock - 1), w.resize(kBlock - 1);
         b.resize(kBlock + 2, 9), w.resize(kBlock + 2, 9);
         b[kBlock + 1] = w[kBlock + 1] = 4;
       }},
      {"cut to an edge exactly, then pushed", kBlock + 5,
       [](auto& b, auto& w) { b.resize(kBlock), w.resize(kBlock), b.push_back(1), w.push_back(1); }},
      {"popped back over an edge", kBlock + 1,
       [](auto& b, auto& w) {
         b.pop_back(), b.pop_back(), w.pop_back(), w.pop_back(), b.push_back(3), w.push_back(3);
       }},
      {"reserved far ahead, then pushed", kBlock - 1,
       [](auto& b, auto& w) {
         b.reserve(3 * kBlock);
         for (uint32_t v = 0; v < 5; ++v) b.push_back(v), w.push_back(v);
       }},
      {"reserved far ahead, then joined", kBlock,
       [&](auto& b, auto& w) { b.reserve(3 * kBlock), join(b, w, Counting(kBlock + 1, 5)); }},
      {"joined behind a full block", kBlock, [&](auto& b, auto& w) { join(b, w, Counting(kBlock + 4, 3)); }},
      {"joined behind a part block", kBlock + 4, [&](auto& b, auto& w) { join(b, w, Counting(kBlock + 4, 3)); }},
      {"joined to nothing", 0, [&](auto& b, auto& w) { join(b, w, Counting(kBlock + 4, 3)); }},
      {"taking over a larger whole", kBlock + 2,
       [](auto& b, auto& w) {
         std::vector<uint32_t> whole = Counting(3 * kBlock, 11);
         std::copy(w.begin(), w.end(), whole.begin());
         b.AdoptBehind(Holding(Counting(3 * kBlock, 11))), w = whole;
       }},
      {"taking over a smaller whole", kBlock + 2,
       [](auto& b, auto& w) { b.AdoptBehind(Holding(Counting(10, 11))), w.resize(10); }},
      {"assigned", kBlock + 2, [](auto& b, auto& w) { b.assign(kBlock + 7, 6), w.assign(kBlock + 7, 6); }},
      {"emptied and filled again", kBlock + 2,
       [](auto& b, auto& w) { b.clear(), w.clear(), b.push_back(8), w.push_back(8); }},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> want = Counting(c.start, 1000);
    Blocks blocks = Holding(want);
    c.change(blocks, want);
    ExpectValues(blocks, want, c.what);
    // A copy holds the same values and changes on its own.
    Blocks copy = blocks;
    if (!want.empty()) copy[want.size() - 1] = 0;
    ExpectValues(blocks, want, c.what);
  }
}

// Through the list's rows: every kind of column (numbers with a few words among them, shared
// kinds, int rules written out, check marks) keeps each row's field when rows are added, joined,
// taken over and cut across the edges of their blocks.
TEST(BlockArray, ListRowsKeepEveryFieldAcrossBlockEdges) {
  const auto fill = [](LargeListRows& rows, int count, int first) {
    rows.Resize(count);
    for (int i = 0; i < count; ++i) {
      const size_t r = size_t(i);
      const int id = first + i;
      rows.Tag[r] = id % 1000 == 0 ? QStringLiteral("word %1").arg(id) : QString::number(id);
      rows.Kind[r] = QVariant(id % 3 == 0 ? QStringLiteral("sng") : QStringLiteral("pls"));
      rows.Indent[r] = id % 7;
      rows.RowChecked[r] = id % 5 == 0 ? std::nullopt : std::optional<bool>(id % 2 == 0);
      rows.Title[r] = QStringLiteral("Title %1").arg(id);
    }
  };
  const auto expect = [](const LargeListRows& rows, const std::vector<int>& ids, const char* what) {
    ASSERT_EQ(rows.Count(), int(ids.size())) << what;
    for (size_t r = 0; r < ids.size(); ++r) {
      const int id = ids[r];
      SCOPED_TRACE(::testing::Message() << what << ", row " << r);
      ASSERT_EQ(rows.Tag[r], id % 1000 == 0 ? QStringLiteral("word %1").arg(id) : QString::number(id));
      ASSERT_EQ(rows.Kind[r].toString(), id % 3 == 0 ? "sng" : "pls");
      ASSERT_EQ(rows.Indent[r], id % 7);
      ASSERT_EQ(rows.RowChecked[r], id % 5 == 0 ? std::nullopt : std::optional<bool>(id % 2 == 0));
      ASSERT_EQ(rows.Title[r], QStringLiteral("Title %1").arg(id));
    }
  };
  const int block = int(kBlock);
  std::vector<int> ids(size_t(block - 5));
  std::iota(ids.begin(), ids.end(), 1);
  LargeListRows rows;
  fill(rows, block - 5, 1);

  LargeListRows more;
  fill(more, block + 10, 500000);
  rows.AppendAll(std::move(more));
  for (int i = 0; i < block + 10; ++i) ids.push_back(500000 + i);
  expect(rows, ids, "joined over an edge");

  // The rows held stand for the first rows of a whole built elsewhere.
  LargeListRows whole;
  fill(whole, 3 * block, 900000);
  rows.AdoptBehind(std::move(whole));
  for (int i = int(ids.size()); i < 3 * block; ++i) ids.push_back(900000 + i);
  expect(rows, ids, "taken over");

  rows.Resize(block + 1);
  ids.resize(size_t(block + 1));
  expect(rows, ids, "cut above an edge");
  rows.Clear();
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_EQ(rows.RowChecked.size(), 0u);
}

}  // namespace
