#pragma once
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// A column that only a few rows fill (the icons of the rows shown so far): the filled rows are
// kept in a table by row, so an empty row costs nothing where a vector would hold a value for
// every one of 100,000 rows. A value equal to the default (a null picture) is not kept.
//
// Reads give the value by value; writes go through the reference that the non-const operator[]
// returns.
template <class Value>
class LargeListSparseColumn {
 public:
  // One row's value, to read or assign.
  class Ref {
   public:
    Ref(LargeListSparseColumn* column, size_t row) : column_(column), row_(row) {}
    Ref(const Ref&) = default;
    Ref& operator=(Value value) {
      column_->Set(row_, std::move(value));
      return *this;
    }
    // Assigns the other row's value (not the reference).
    Ref& operator=(const Ref& other) { return *this = other.Get(); }
    Value Get() const { return column_->At(row_); }
    operator Value() const { return Get(); }  // NOLINT: reads as the value it stands for
    explicit operator bool() const { return bool(Get()); }
    Value operator->() const { return Get(); }
    friend bool operator==(const Ref& a, const Value& b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.Get(); }

   private:
    LargeListSparseColumn* column_;
    size_t row_;
  };

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void reserve(size_t) {}

  Value At(size_t row) const {
    const auto found = filled_.find(row);
    return found == filled_.end() ? Value() : found->second;
  }
  Value operator[](size_t row) const { return At(row); }
  Ref operator[](size_t row) { return Ref(this, row); }

  void Set(size_t row, Value value) {
    if (value == Value()) {
      filled_.erase(row);
    } else {
      filled_[row] = std::move(value);
    }
  }
  // Empties every row, keeping the count.
  void ClearValues() { filled_.clear(); }
  // Empties rows [0, end).
  void ClearValuesBefore(size_t end) {
    if (end >= size_) return ClearValues();
    std::erase_if(filled_, [end](const auto& entry) { return entry.first < end; });
  }

  void push_back(Value value) {
    // No row at or past the end is in the table: an empty new row needs no look-up.
    ++size_;
    if (!(value == Value())) filled_[size_ - 1] = std::move(value);
  }
  void emplace_back() { ++size_; }
  // New rows are empty.
  void resize(size_t n) {
    if (n < size_) std::erase_if(filled_, [n](const auto& entry) { return entry.first >= n; });
    size_ = n;
  }
  void clear() {
    filled_.clear();
    size_ = 0;
  }
  void swap(LargeListSparseColumn& other) noexcept {
    filled_.swap(other.filled_);
    std::swap(size_, other.size_);
  }

  // Appends every row of `more` and leaves it empty; an empty column takes `more` over whole.
  void AppendAll(LargeListSparseColumn&& more) {
    if (empty()) {
      swap(more);
    } else {
      for (auto& [row, value] : more.filled_) filled_[size_ + row] = std::move(value);
      size_ += more.size_;
    }
    more.clear();
  }

  // Takes over `whole`, whose first rows are replaced by the rows held here (as many as both
  // hold); `whole` is left empty.
  void AdoptBehind(LargeListSparseColumn&& whole) {
    const size_t kept = std::min(size(), whole.size());
    for (size_t i = 0; i < kept; ++i) whole.Set(i, At(i));
    swap(whole);
    whole.clear();
  }

 private:
  std::unordered_map<size_t, Value> filled_;
  size_t size_ = 0;
};
