#pragma once
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <type_traits>
#include <utility>
#include <vector>

#include "controls/LargeListBlockArray.h"

// A column whose rows take a few distinct values (kinds such as "sng", the "add" button's name):
// each distinct value is kept once and a row holds its 32-bit index, instead of a whole value
// (a QVariant is 32 bytes) per row.
//
// Reads give a reference to the kept value, valid while the column lives (until clear); writes go
// through the reference that the non-const operator[] returns. Values are told apart exactly: a
// QVariant 5 and a QVariant "5" are different kinds, a null text and an empty one differ.
template <class Value>
class LargeListSharedColumn {
 public:
  // One row's value, to read or assign.
  class Ref {
   public:
    Ref(LargeListSharedColumn* column, size_t row) : column_(column), row_(row) {}
    Ref(const Ref&) = default;
    Ref& operator=(const Value& value) {
      column_->Set(row_, value);
      return *this;
    }
    // Assigns the other row's value (not the reference).
    Ref& operator=(const Ref& other) { return *this = other.Get(); }
    template <class T>
    Ref& operator=(const T& value) {
      return *this = Value(value);
    }
    const Value& Get() const { return column_->At(row_); }
    operator const Value&() const { return Get(); }  // NOLINT: reads as the value it stands for
    friend bool operator==(const Ref& a, const Value& b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    template <size_t N>
    friend bool operator==(const Ref& a, const char (&b)[N]) {
      return a.Get() == Value(b);
    }

   private:
    LargeListSharedColumn* column_;
    size_t row_;
  };

  LargeListSharedColumn() { values_.emplace_back(); }

  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  void reserve(size_t n) { rows_.reserve(n); }

  const Value& At(size_t row) const { return values_[rows_[row]]; }
  const Value& operator[](size_t row) const { return At(row); }
  Ref operator[](size_t row) { return Ref(this, row); }
  const Value& back() const { return At(size() - 1); }
  Ref back() { return Ref(this, size() - 1); }

  void Set(size_t row, const Value& value) { rows_[row] = IndexOf(value); }
  void push_back(const Value& value) { rows_.push_back(IndexOf(value)); }
  // New rows hold the default value.
  void emplace_back() { rows_.push_back(0); }
  void resize(size_t n) { rows_.resize(n, 0); }
  void clear() {
    rows_.clear();
    values_.clear();
    values_.emplace_back();
    last_ = 0;
  }
  void swap(LargeListSharedColumn& other) noexcept {
    rows_.swap(other.rows_);
    values_.swap(other.values_);
    std::swap(last_, other.last_);
  }

  // Appends every row of `more` and leaves it empty; an empty column takes `more` over whole.
  void AppendAll(LargeListSharedColumn&& more) {
    if (empty()) {
      swap(more);
    } else {
      rows_.reserve(rows_.size() + more.size());
      std::vector<uint32_t> map(more.values_.size());
      for (size_t v = 0; v < map.size(); ++v) map[v] = IndexOf(more.values_[v]);
      for (size_t row = 0; row < more.size(); ++row) rows_.push_back(map[more.rows_[row]]);
    }
    more.clear();
  }

  // Takes over `whole`, whose first rows are replaced by the rows held here (as many as both
  // hold); `whole` is left empty.
  void AdoptBehind(LargeListSharedColumn&& whole) {
    const size_t kept = std::min(size(), whole.size());
    for (size_t i = 0; i < kept; ++i) whole.Set(i, At(i));
    swap(whole);
    whole.clear();
  }

  friend bool operator==(const LargeListSharedColumn& a, const LargeListSharedColumn& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!Same(a.At(i), b.At(i))) return false;
    }
    return true;
  }

 private:
  static bool Same(const Value& a, const Value& b) {
    if constexpr (std::is_same_v<Value, QVariant>) {
      if (a.typeId() != b.typeId()) return false;
      // Kinds are nearly always texts, compared for every row added: straight, without the
      // variant's general comparison.
      if (a.typeId() == QMetaType::QString) {
        const auto& x = *static_cast<const QString*>(a.constData());
        const auto& y = *static_cast<const QString*>(b.constData());
        return x == y;  // as the variants compare
      }
      return a == b;
    } else {
      return a.isNull() == b.isNull() && a == b;
    }
  }

  // The kept value's index, adding it when new. The values are few, and rows mostly repeat the
  // value just written. Past kSearched distinct values (an owner giving every row its own) new
  // ones are added unsearched, so a fill never slows to a search per row.
  static constexpr size_t kSearched = 64;
  uint32_t IndexOf(const Value& value) {
    if (Same(values_[last_], value)) return last_;
    for (size_t i = 0, n = std::min(values_.size(), kSearched); i < n; ++i) {
      if (Same(values_[i], value)) return last_ = uint32_t(i);
    }
    values_.push_back(value);
    return last_ = uint32_t(values_.size() - 1);
  }

  // In blocks: a million rows ask the heap for no block that large.
  LargeListBlockArray<uint32_t> rows_;
  std::deque<Value> values_;  // a deque: references given out stay valid as values are added
  uint32_t last_ = 0;
};
