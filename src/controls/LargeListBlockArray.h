#pragma once
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "controls/LargeListFlatArray.h"

// A growing array of plain values (a column's row values) kept in blocks of kBlockSize values
// instead of one block as long as the list: a list of a million rows then asks the heap for no
// block larger than one of these (512 KB of 8-byte values) and a small index of them, and growing
// it never copies the rows already held. Every block but the last is full, so a row's value is
// found with a shift and a mask.
//
// Only for values that are copied byte by byte (see LargeListFlatArray).
template <class T>
class LargeListBlockArray {
 public:
  static constexpr size_t kBlockShift = 16;
  static constexpr size_t kBlockSize = size_t(1) << kBlockShift;  // values a block holds
  static constexpr size_t kBlockMask = kBlockSize - 1;

  using value_type = T;

  LargeListBlockArray() = default;
  LargeListBlockArray(const LargeListBlockArray&) = default;
  LargeListBlockArray& operator=(const LargeListBlockArray&) = default;
  // A moved-from array is left empty.
  LargeListBlockArray(LargeListBlockArray&& other) noexcept { swap(other); }
  LargeListBlockArray& operator=(LargeListBlockArray&& other) noexcept {
    LargeListBlockArray(std::move(other)).swap(*this);
    return *this;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return blocks_[i >> kBlockShift][i & kBlockMask]; }
  const T& operator[](size_t i) const { return blocks_[i >> kBlockShift][i & kBlockMask]; }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }

  void push_back(T value) {
    const size_t block = size_ >> kBlockShift;
    // Nearly every append: room in the last block. Kept small, so that it is inlined into fills.
    if (block < blocks_.size() && blocks_[block].size() < blocks_[block].capacity()) [[likely]] {
      blocks_[block].push_back(value);
      ++size_;
      return;
    }
    GrowAndPushBack(value);
  }
  void emplace_back() { push_back(T()); }
  void pop_back() {
    --size_;
    blocks_[size_ >> kBlockShift].resize(size_ & kBlockMask);
  }
  // Copies `n` values in behind the last, filling each block before the next.
  void Append(const T* values, size_t n) {
    while (n > 0) {
      const size_t block = size_ >> kBlockShift;
      if (block == blocks_.size()) blocks_.emplace_back();
      const size_t taken = std::min(n, kBlockSize - (size_ & kBlockMask));
      blocks_[block].ReserveWithin(blocks_[block].size() + taken, kBlockSize);
      blocks_[block].Append(values, taken);
      values += taken;
      n -= taken;
      size_ += taken;
    }
  }
  // New values take `value`.
  void resize(size_t n, T value = T()) {
    if (n == 0) {
      clear();
      return;
    }
    const size_t blocks = BlocksFor(n);
    blocks_.resize(blocks);
    for (size_t b = std::min(size_ >> kBlockShift, blocks - 1); b < blocks; ++b) {
      blocks_[b].resize(std::min(kBlockSize, n - (b << kBlockShift)), value);
    }
    size_ = n;
  }
  // Makes room for `n` values in all, block by block.
  void reserve(size_t n) {
    if (n <= size_) return;
    const size_t blocks = BlocksFor(n);
    if (blocks_.size() < blocks) blocks_.resize(blocks);
    for (size_t b = size_ >> kBlockShift; b < blocks; ++b) {
      blocks_[b].reserve(std::min(kBlockSize, n - (b << kBlockShift)));
    }
  }
  // Every value takes `value`, `n` of them.
  void assign(size_t n, T value) {
    clear();
    resize(n, value);
  }
  // Empties the array and gives its memory back.
  void clear() {
    std::vector<LargeListFlatArray<T>>().swap(blocks_);
    size_ = 0;
  }
  void swap(LargeListBlockArray& other) noexcept {
    blocks_.swap(other.blocks_);
    std::swap(size_, other.size_);
  }

  // Calls f(values, count) for each block's values in order, for walks of every row.
  template <class F>
  void ForEachBlock(F&& f) {
    for (size_t b = 0, n = BlocksFor(size_); b < n; ++b) f(blocks_[b].data(), blocks_[b].size());
  }
  template <class F>
  void ForEachBlock(F&& f) const {
    for (size_t b = 0, n = BlocksFor(size_); b < n; ++b) f(blocks_[b].data(), blocks_[b].size());
  }

  // Appends every value of `more` and leaves it empty. Behind a full block, `more`'s blocks
  // change hands whole; an empty array takes `more` over whole.
  void AppendAll(LargeListBlockArray&& more) {
    if ((size_ & kBlockMask) == 0) {
      blocks_.resize(size_ >> kBlockShift);  // drops blocks only reserved
      blocks_.reserve(blocks_.size() + more.blocks_.size());
      for (auto& block : more.blocks_) blocks_.push_back(std::move(block));
      size_ += more.size_;
    } else {
      more.ForEachBlock([this](const T* values, size_t n) { Append(values, n); });
    }
    more.clear();
  }
  // Takes over `whole`, whose first values are replaced by the ones held here (as many as both
  // hold); `whole` is left empty.
  void AdoptBehind(LargeListBlockArray&& whole) {
    const size_t kept = std::min(size_, whole.size_);
    for (size_t i = 0; i < kept; ++i) whole[i] = (*this)[i];
    swap(whole);
    whole.clear();
  }

  friend bool operator==(const LargeListBlockArray& a, const LargeListBlockArray& b) { return Same(a, b); }
  friend bool operator==(const LargeListBlockArray& a, const std::vector<T>& b) { return Same(a, b); }

 private:
  static size_t BlocksFor(size_t n) { return (n + kBlockMask) >> kBlockShift; }
  template <class Other>
  static bool Same(const LargeListBlockArray& a, const Other& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!(a[i] == b[i])) return false;
    }
    return true;
  }
  [[gnu::noinline]] void GrowAndPushBack(T value) {
    const size_t block = size_ >> kBlockShift;
    if (block == blocks_.size()) blocks_.emplace_back();
    // Past the first block the array is plainly large: a new block is made whole at once rather
    // than grown, and copied, doubling by doubling.
    blocks_[block].ReserveWithin(block > 0 ? kBlockSize : blocks_[block].size() + 1, kBlockSize);
    blocks_[block].push_back(value);
    ++size_;
  }

  std::vector<LargeListFlatArray<T>> blocks_;
  size_t size_ = 0;
};
