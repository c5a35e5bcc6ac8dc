#pragma once
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace player {

// The library's tracks in blocks of a fixed count. A library of a million tracks grows a block at
// a time: it never moves the tracks it holds to a larger copy (which for a moment held both, a
// third more than the tracks themselves), nor keeps room it does not use, and a track keeps its
// address for the life of the library. Read as a vector: by index, in order, by size.
template <typename T>
class BlockStore {
 public:
  static constexpr size_t kBlockCount = 4096;

  class ConstIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    ConstIterator() = default;
    ConstIterator(const BlockStore* store, size_t at) : store_(store), at_(at) {}
    const T& operator*() const { return (*store_)[at_]; }
    const T* operator->() const { return &(*store_)[at_]; }
    ConstIterator& operator++() {
      ++at_;
      return *this;
    }
    ConstIterator operator++(int) { return ConstIterator(store_, at_++); }
    friend bool operator==(const ConstIterator& a, const ConstIterator& b) { return a.at_ == b.at_; }

   private:
    const BlockStore* store_ = nullptr;
    size_t at_ = 0;
  };

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](size_t at) const { return blocks_[at / kBlockCount][at % kBlockCount]; }
  T& operator[](size_t at) { return blocks_[at / kBlockCount][at % kBlockCount]; }
  const T& back() const { return (*this)[size_ - 1]; }
  ConstIterator begin() const { return ConstIterator(this, 0); }
  ConstIterator end() const { return ConstIterator(this, size_); }

  void push_back(T&& item) {
    if (size_ % kBlockCount == 0) blocks_.push_back(std::make_unique<T[]>(kBlockCount));
    (*this)[size_++] = std::move(item);
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
};

}  // namespace player
