#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "controls/LargeListBlockArray.h"

// A column of numbers that nearly always follow one rule: every row the same value (no indent,
// no place yet), rising by a fixed step (the list view's row bottoms, one row height apart), or
// rising by a step along lines of a fixed length and by another from line to line (the grid's
// tile places, every tile shown).
// While every row follows the rule the column holds only the rule, where a vector would hold 4
// bytes for each of 100,000 rows; the first write off the rule writes every row out, and a new
// rule (`Fill`) or an assigned vector replaces whatever is held.
//
// Reads give the value; writes go through the reference the non-const operator[] returns.
class LargeListIntColumn {
 public:
  // One row's value, to read or assign.
  class Ref {
   public:
    Ref(LargeListIntColumn* column, size_t row) : column_(column), row_(row) {}
    Ref(const Ref&) = default;
    Ref& operator=(int value) {
      column_->Set(row_, value);
      return *this;
    }
    // Assigns the other row's value (not the reference), so chained assignments work.
    Ref& operator=(const Ref& other) { return *this = int(other); }
    operator int() const { return column_->At(row_); }  // NOLINT: reads as the value it stands for

   private:
    LargeListIntColumn* column_;
    size_t row_;
  };

  LargeListIntColumn() = default;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void reserve(size_t n) {
    if (written_) values_.reserve(n);
  }
  // True while the column holds only its rule (for tests and measurements).
  bool FollowsRule() const { return !written_; }

  int At(size_t row) const { return written_ ? values_[row] : RuleAt(row); }
  int operator[](size_t row) const { return At(row); }
  Ref operator[](size_t row) { return Ref(this, row); }

  void Set(size_t row, int value) {
    if (!written_) {
      if (value == RuleAt(row)) return;
      WriteOut();
    }
    values_[row] = value;
  }
  // Every row takes first + step * row.
  void Fill(int first, int step = 0) { FillLines(first, step, 0, 0); }
  // Every row takes first + step * (row % lineLength) + lineStep * (row / lineLength): rows laid
  // out in lines of `lineLength`. A length of 0 is one endless line.
  void FillLines(int first, int step, int lineLength, int lineStep) {
    values_.clear();
    written_ = false;
    first_ = first;
    step_ = step;
    lineLength_ = std::max(0, lineLength);
    lineStep_ = lineLength_ > 0 ? lineStep : 0;
  }
  LargeListIntColumn& operator=(std::vector<int>&& values) {
    size_ = values.size();
    values_.clear();
    values_.Append(values.data(), values.size());
    written_ = true;
    return *this;
  }
  LargeListIntColumn& operator=(LargeListBlockArray<int>&& values) {
    size_ = values.size();
    values_ = std::move(values);
    written_ = true;
    return *this;
  }
  std::vector<int> ToVector() const {
    std::vector<int> all(size_);
    for (size_t row = 0; row < size_; ++row) all[row] = At(row);
    return all;
  }

  void push_back(int value) { resize(size_ + 1, value); }
  // New rows take `value`.
  void resize(size_t n, int value) {
    if (!written_ && n > size_ && !(IsConstant() && first_ == value)) {
      if (size_ == 0) {
        Fill(value);
      } else {
        WriteOut();
      }
    }
    if (written_) values_.resize(n, value);
    size_ = n;
  }
  void clear() {
    Fill(0);
    size_ = 0;
  }
  void swap(LargeListIntColumn& other) noexcept {
    values_.swap(other.values_);
    std::swap(size_, other.size_);
    std::swap(written_, other.written_);
    std::swap(first_, other.first_);
    std::swap(step_, other.step_);
    std::swap(lineLength_, other.lineLength_);
    std::swap(lineStep_, other.lineStep_);
  }

  // Appends every row of `more` and leaves it empty; an empty column takes `more` over whole.
  void AppendAll(LargeListIntColumn&& more) {
    if (empty()) {
      swap(more);
    } else if (!written_ && !more.written_ && lineLength_ == 0 && more.lineLength_ == 0 && more.step_ == step_ &&
               more.first_ == RuleAt(size_)) {
      size_ += more.size_;  // the rule goes on through their rows
    } else {
      WriteOut();
      values_.reserve(size_ + more.size_);
      for (size_t row = 0; row < more.size_; ++row) values_.push_back(more.At(row));
      size_ += more.size_;
    }
    more.clear();
  }

  // Takes over `whole`, whose first rows are replaced by the rows held here (as many as both
  // hold); `whole` is left empty.
  void AdoptBehind(LargeListIntColumn&& whole) {
    const size_t kept = std::min(size(), whole.size());
    for (size_t i = 0; i < kept; ++i) whole.Set(i, At(i));
    swap(whole);
    whole.clear();
  }

  friend bool operator==(const LargeListIntColumn& a, const std::vector<int>& b) {
    if (a.size() != b.size()) return false;
    for (size_t row = 0; row < b.size(); ++row) {
      if (a.At(row) != b[row]) return false;
    }
    return true;
  }

 private:
  int RuleAt(size_t row) const {
    if (lineLength_ == 0) return int(int64_t(first_) + int64_t(step_) * int64_t(row));
    const size_t length = size_t(lineLength_);
    return int(int64_t(first_) + int64_t(step_) * int64_t(row % length) + int64_t(lineStep_) * int64_t(row / length));
  }
  bool IsConstant() const { return step_ == 0 && lineStep_ == 0; }
  void WriteOut() {
    if (written_) return;
    values_.clear();
    values_.reserve(size_);
    for (size_t row = 0; row < size_; ++row) values_.push_back(RuleAt(row));
    written_ = true;
  }

  // Every row's value once one left the rule, in blocks; empty before.
  LargeListBlockArray<int> values_;
  size_t size_ = 0;
  bool written_ = false;
  int first_ = 0;
  int step_ = 0;
  int lineLength_ = 0;  // 0: the rule is one line
  int lineStep_ = 0;
};

// Read access to a run of row values, held in a vector or by a column's rule, for code that only
// reads them (hit tests, moves between grid tiles).
class LargeListIntView {
 public:
  LargeListIntView(const std::vector<int>& values) : vector_(&values) {}    // NOLINT: a plain view
  LargeListIntView(const LargeListIntColumn& column) : column_(&column) {}  // NOLINT: a plain view

  size_t size() const { return vector_ ? vector_->size() : column_->size(); }
  int operator[](size_t row) const { return vector_ ? (*vector_)[row] : column_->At(row); }

 private:
  const std::vector<int>* vector_ = nullptr;
  const LargeListIntColumn* column_ = nullptr;
};
