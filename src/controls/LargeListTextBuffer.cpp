#include "controls/LargeListTextBuffer.h"

#include <algorithm>
#include <utility>

size_t LargeListTextBuffer::StartFor(size_t n) const {
  const size_t offset = end_ & kBlockMask;
  // A piece starts the next block when it would reach over the end of this one, or, larger than
  // a block, needs one of its own.
  if (offset != 0 && (n > kBlockUnits || offset + n > kBlockUnits)) return BlocksFor(end_) << kBlockShift;
  return end_;
}

size_t LargeListTextBuffer::EndAfterInNewBlock(size_t n) const {
  const size_t start = StartFor(n);
  // A piece larger than a block takes the places of whole blocks: the next piece starts a block.
  return n > kBlockUnits ? start + (BlocksFor(n) << kBlockShift) : start + n;
}

size_t LargeListTextBuffer::ExtendIntoNewBlock(size_t n, char16_t*& at) {
  const size_t start = StartFor(n);
  const size_t block = start >> kBlockShift;
  // A piece larger than a block is followed by empty blocks standing for the further positions
  // it takes.
  blocks_.resize(std::max(blocks_.size(), block + (n > kBlockUnits ? BlocksFor(n) : 1)));
  LargeListFlatArray<char16_t>& into = blocks_[block];
  if (n > kBlockUnits) {
    into.reserve(n);
  } else {
    // Past the first block the column is plainly large: a new block is made whole at once rather
    // than grown, and copied, doubling by doubling.
    into.ReserveWithin(block > 0 ? kBlockUnits : into.size() + n, kBlockUnits);
  }
  at = into.Extend(n);
  end_ = EndAfterInNewBlock(n);
  units_ += n;
  return start;
}

void LargeListTextBuffer::Shrink(size_t position, size_t units) {
  LargeListFlatArray<char16_t>& block = blocks_[position >> kBlockShift];
  const size_t offset = position & kBlockMask;
  units_ -= block.size() - (offset + units);
  block.resize(offset + units);
  // A piece within a block gives its positions back; one of its own keeps them (nothing is held
  // there but the block's index).
  if (end_ - position <= kBlockUnits) end_ = position + units;
}

void LargeListTextBuffer::Reserve(size_t n) {
  const size_t block = end_ >> kBlockShift;
  blocks_.resize(std::max(blocks_.size(), block + 1));
  LargeListFlatArray<char16_t>& into = blocks_[block];
  into.reserve(std::min(kBlockUnits, into.size() + n));
}

size_t LargeListTextBuffer::EndAfterAppending(const LargeListTextBuffer& more) const {
  return more.end_ == 0 ? end_ : (BlocksFor(end_) << kBlockShift) + more.end_;
}

size_t LargeListTextBuffer::AppendAll(LargeListTextBuffer&& more) {
  if (more.end_ == 0) {
    more.clear();
    return 0;
  }
  const size_t blocks = BlocksFor(end_);
  const size_t moved = blocks << kBlockShift;
  blocks_.resize(blocks);
  blocks_.reserve(blocks + more.blocks_.size());
  for (auto& block : more.blocks_) blocks_.push_back(std::move(block));
  end_ = moved + more.end_;
  units_ += more.units_;
  more.clear();
  return moved;
}

void LargeListTextBuffer::clear() {
  std::vector<LargeListFlatArray<char16_t>>().swap(blocks_);
  end_ = units_ = 0;
}

void LargeListTextBuffer::swap(LargeListTextBuffer& other) noexcept {
  blocks_.swap(other.blocks_);
  std::swap(end_, other.end_);
  std::swap(units_, other.units_);
}
