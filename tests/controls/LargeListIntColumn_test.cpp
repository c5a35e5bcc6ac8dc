// The list's number columns (indents, row places) hold only a rule while every row follows it;
// every row must read back what it was given, whichever form the column holds.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "controls/LargeListIntColumn.h"
#include "controls/LargeListPlacement.h"
#include "controls/LargeListRows.h"

namespace {

void ExpectRows(const LargeListIntColumn& column, const std::vector<int>& want, int step) {
  ASSERT_EQ(column.size(), want.size()) << "step " << step;
  for (size_t row = 0; row < want.size(); ++row) {
    ASSERT_EQ(column.At(row), want[row]) << "row " << row << " step " << step;
  }
  const LargeListIntView view(column);
  ASSERT_EQ(view.size(), want.size());
  if (!want.empty()) {
    EXPECT_EQ(view[want.size() - 1], want.back());
  }
}

// Random writes, appends, joins, cuts, rules and whole vectors against a plain vector: a rule that
// goes on through joined rows must join as a rule, and a write off it must keep every other row.
TEST(IntColumn, RandomWritesJoinsCutsAndRulesMatchAPlainVector) {
  std::mt19937 random(74);
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  // Values near the rules' own, so writes often fall on the rule and often just off it.
  const auto value = [&] { return pick(5) - 1; };
  LargeListIntColumn column;
  std::vector<int> want;
  const auto fill = [&](LargeListIntColumn& c, std::vector<int>& w, int first, int step) {
    c.Fill(first, step);
    for (size_t row = 0; row < w.size(); ++row) w[row] = first + step * int(row);
  };
  for (int step = 0; step < 20000; ++step) {
    const int op = pick(100);
    if (op < 2) {
      const size_t n = want.empty() ? 0 : size_t(pick(int(want.size()) + 3));
      const int v = value();
      column.resize(n, v);
      want.resize(n, v);
    } else if (op < 5) {
      fill(column, want, value(), pick(3) * 20);
    } else if (op < 6) {
      // The grid's rule: a step along lines of a few rows, another from line to line.
      const int first = value(), along = pick(3) * 20, length = pick(4), down = pick(3) * 30;
      column.FillLines(first, along, length, down);
      for (size_t row = 0; row < want.size(); ++row) {
        const int r = int(row);
        want[row] = length == 0 ? first + along * r : first + along * (r % length) + down * (r / length);
      }
    } else if (op < 12) {
      // Rows built elsewhere: a rule, a rule that goes on from this column's, or written rows.
      LargeListIntColumn more;
      std::vector<int> moreWant(size_t(pick(6)), 0);
      more.resize(moreWant.size(), 0);
      const int kind = pick(3);
      if (kind == 0) fill(more, moreWant, value(), 20);
      if (kind == 1 && !want.empty()) fill(more, moreWant, want.back() + 20, 20);
      if (kind == 2 && !moreWant.empty()) more[0] = moreWant[0] = 7;
      if (pick(2) == 0) {
        column.AppendAll(std::move(more));
        want.insert(want.end(), moreWant.begin(), moreWant.end());
      } else {
        // Adopting: the rows held here stand in for the first rows of the larger whole.
        const size_t kept = std::min(want.size(), moreWant.size());
        std::copy(want.begin(), want.begin() + std::ptrdiff_t(kept), moreWant.begin());
        column.AdoptBehind(std::move(more));
        want = moreWant;
      }
      EXPECT_TRUE(more.empty());
    } else if (op < 14) {
      std::vector<int> written(size_t(pick(8)));
      for (int& v : written) v = value();
      want = written;
      column = std::move(written);
    } else if (op < 40 || want.empty()) {
      const int v = value();
      column.push_back(v);
      want.push_back(v);
    } else {
      const size_t row = size_t(pick(int(want.size())));
      const int v = value();
      column[row] = v;
      want[row] = v;
    }
    ExpectRows(column, want, step);
    if (HasFatalFailure()) return;
  }
}

// What the memory is for: rows appended with the column's default, writes of the value a row
// already has, and a rule that goes on through joined rows keep the column at its rule.
TEST(IntColumn, RowsThatFollowTheRuleCostNoStorage) {
  LargeListIntColumn indents;
  for (int i = 0; i < 1000; ++i) indents.push_back(0);
  indents[500] = 0;
  LargeListIntColumn more;
  more.resize(1000, 0);
  indents.AppendAll(std::move(more));
  EXPECT_TRUE(indents.FollowsRule());
  EXPECT_EQ(indents.size(), 2000u);

  LargeListIntColumn bottoms;
  bottoms.resize(3, -1);
  bottoms.Fill(20, 20);
  bottoms[2] = 60;
  EXPECT_TRUE(bottoms.FollowsRule());
  bottoms[1] = -1;  // a row hidden: the rows are written out
  EXPECT_FALSE(bottoms.FollowsRule());
  EXPECT_EQ(bottoms, (std::vector<int>{20, -1, 60}));
}

// The list view writes every row's bottom on a paint; with every row shown they are one row height
// apart and kept as that rule, and hiding a row gives the rows their own places again.
TEST(IntColumn, TheListViewKeepsItsBottomsAsARuleWhileEveryRowIsShown) {
  LargeListRows rows;
  for (int i = 0; i < 1000; ++i) rows.Append({QStringLiteral("row")});
  LargeListPlacement placement;
  LargeListPlacement::Layout layout{1, rows.Count(), 20, 100, 0};
  placement.ShownCount(rows, layout.generation);
  placement.Place(rows, layout);
  EXPECT_TRUE(rows.RowBottom.FollowsRule());
  EXPECT_EQ(rows.RowBottom.At(999), 20000);
  rows.RowVisible[1] = false;
  placement.ShownCount(rows, layout.generation);
  placement.Place(rows, layout);
  EXPECT_EQ(rows.RowBottom.At(1), -1);
  EXPECT_EQ(rows.RowBottom.At(2), 40);
  EXPECT_EQ(rows.RowBottom.At(999), 19980);
  for (const LargeListIntColumn* column : {&rows.Indent, &rows.RowMaxX, &rows.ColumnRow}) {
    EXPECT_TRUE(column->FollowsRule());
  }
}

}  // namespace
