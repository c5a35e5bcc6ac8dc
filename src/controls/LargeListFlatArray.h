#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// A growing array of plain values (a text column's code units and row starts) that grows with
// realloc instead of allocate-copy-free. A list's columns grow row by row to 100,000 rows and
// more without knowing the count; std::vector copies a column at every doubling into a block it
// has never touched. realloc extends the block in place where the heap allows, and moves a block
// the allocator mapped on its own by remapping its pages, copying nothing.
//
// (A mapping of its own for every large array was tried: the growth copies go, but each fill
// then touches all of its pages afresh where heap blocks are reused warm, and on a busy virtual
// machine a new page costs far more than copying it.)
//
// Only for values that are copied byte by byte; elements past size() are uninitialised.
template <class T>
class LargeListFlatArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  LargeListFlatArray() = default;
  LargeListFlatArray(const LargeListFlatArray& other) { Append(other.data(), other.size()); }
  LargeListFlatArray(LargeListFlatArray&& other) noexcept { swap(other); }
  LargeListFlatArray& operator=(const LargeListFlatArray& other) {
    if (this != &other) {
      size_ = 0;
      Append(other.data(), other.size());
    }
    return *this;
  }
  LargeListFlatArray& operator=(LargeListFlatArray&& other) noexcept {
    LargeListFlatArray(std::move(other)).swap(*this);
    return *this;
  }
  ~LargeListFlatArray() { std::free(data_); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return capacity_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

  void push_back(T value) {
    if (size_ == capacity_) Grow(size_ + 1);
    data_[size_++] = value;
  }
  void Append(const T* values, size_t n) {
    if (n == 0) return;
    if (size_ + n > capacity_) Grow(size_ + n);
    std::memcpy(static_cast<void*>(data_ + size_), values, n * sizeof(T));
    size_ += n;
  }
  // Makes room at the end for `n` values to be written straight into it; returns where they go.
  T* Extend(size_t n) {
    if (size_ + n > capacity_) Grow(size_ + n);
    T* at = data_ + size_;
    size_ += n;
    return at;
  }
  void resize(size_t n, T value = T()) {
    if (n > capacity_) Reallocate(n);
    std::fill(data_ + std::min(size_, n), data_ + n, value);
    size_ = n;
  }
  void reserve(size_t n) {
    if (n > capacity_) Reallocate(n);
  }
  // Makes room for `n` values in all, growing by doubling as appends do but never past `most`
  // (a block of a column kept in blocks stays within its bound).
  void ReserveWithin(size_t n, size_t most) {
    if (n > capacity_) Reallocate(std::max(n, std::min(most, std::max(capacity_ * 2, size_t(16)))));
  }
  // Empties the array and gives its memory back.
  void clear() { LargeListFlatArray().swap(*this); }
  void swap(LargeListFlatArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

 private:
  // Doubles, as a vector does, so that appends cost a constant on average where the block must
  // be copied.
  void Grow(size_t needed) { Reallocate(std::max({needed, capacity_ * 2, size_t(16)})); }
  void Reallocate(size_t capacity) {
    void* moved = std::realloc(static_cast<void*>(data_), capacity * sizeof(T));
    if (!moved) throw std::bad_alloc();
    data_ = static_cast<T*>(moved);
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};
