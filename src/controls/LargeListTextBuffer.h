#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "controls/LargeListFlatArray.h"

// The characters of a text column (see LargeListTextColumn), kept in blocks of at most 1 MiB
// instead of one buffer as large as every text of the list together: a million titles ask the
// heap for no block larger than one of these and a small index of them, and growing the column
// never copies the texts already held.
//
// Texts are written one after another and found by their position: a block's first unit is at
// its index times kBlockUnits. No text reaches over the end of a block; a text that does not fit
// in the rest of the last block starts the next one (the rest stays unused), and a text larger
// than a block gets a block of its own, whose positions reach over those of empty blocks after it.
class LargeListTextBuffer {
 public:
  static constexpr size_t kBlockShift = 19;
  static constexpr size_t kBlockUnits = size_t(1) << kBlockShift;  // 1 MiB of UTF-16
  static constexpr size_t kBlockMask = kBlockUnits - 1;

  // The position the next write would start at, were it to fit where the last one ended.
  size_t End() const { return end_; }
  // The position after a write of `n` units, wherever that lands.
  size_t EndAfter(size_t n) const { return FitsInLastBlock(n) ? end_ + n : EndAfterInNewBlock(n); }
  // Code units held in the blocks (the unused ends of blocks aside).
  size_t Units() const { return units_; }

  // The units written at `position`.
  const char16_t* At(size_t position) const {
    return blocks_[position >> kBlockShift].data() + (position & kBlockMask);
  }

  // Room for `n` units in one piece behind the last write, to be written at `at`; returns the
  // piece's position.
  size_t Extend(size_t n, char16_t*& at) {
    if (!FitsInLastBlock(n)) return ExtendIntoNewBlock(n, at);
    // Nearly every write: the piece goes behind the last one, in the last block.
    LargeListFlatArray<char16_t>& into = blocks_[end_ >> kBlockShift];
    into.ReserveWithin(into.size() + n, kBlockUnits);
    at = into.Extend(n);
    const size_t start = end_;
    end_ += n;
    units_ += n;
    return start;
  }
  // Keeps only the first `units` units of the piece the last Extend gave at `position`.
  void Shrink(size_t position, size_t units);
  // Makes room for `n` more units in the last block, as far as it goes.
  void Reserve(size_t n);

  // The position after taking `more`'s blocks behind these.
  size_t EndAfterAppending(const LargeListTextBuffer& more) const;
  // Takes `more`'s blocks behind these, starting at a block's edge, and leaves it empty; returns
  // how far `more`'s positions moved.
  size_t AppendAll(LargeListTextBuffer&& more);
  // Empties the buffer and gives its memory back.
  void clear();
  void swap(LargeListTextBuffer& other) noexcept;

 private:
  static size_t BlocksFor(size_t units) { return (units + kBlockMask) >> kBlockShift; }
  // Whether a piece of `n` units goes in behind the last write, in a block already there.
  bool FitsInLastBlock(size_t n) const {
    const size_t offset = end_ & kBlockMask;
    return offset != 0 && n <= kBlockUnits - offset;
  }
  // Where a piece of `n` units would start.
  size_t StartFor(size_t n) const;
  size_t EndAfterInNewBlock(size_t n) const;
  size_t ExtendIntoNewBlock(size_t n, char16_t*& at);

  std::vector<LargeListFlatArray<char16_t>> blocks_;
  size_t end_ = 0;
  size_t units_ = 0;
};
