/*
 * Looks up, searches, copies and compares bytes in a string stored as separate blocks, by turning
 * a position in the whole into a block and an offset within it. The constructor records where each
 * block begins, and every later lookup rests on a binary search over those starts. Searches and
 * slices work inside one block where they can, and copy bytes together only where a range crosses
 * from one block to the next.
 */
#include "platform/PiecedBytes.h"

#include <algorithm>
#include <utility>

PiecedBytes::PiecedBytes(QByteArray whole) : PiecedBytes(std::vector<QByteArray>{std::move(whole)}) {}

PiecedBytes::PiecedBytes(std::vector<QByteArray> pieces) {
  pieces_.reserve(pieces.size());
  for (QByteArray& piece : pieces) {
    if (piece.isEmpty()) continue;
    // Pieces of 3 and 4 bytes give starts 0 and 3 and a size of 7. With empty pieces skipped, no
    // two starts are equal, so each position belongs to exactly one piece.
    starts_.push_back(size_);
    size_ += piece.size();
    pieces_.push_back(std::move(piece));
  }
}

PiecedBytes PiecedBytes::Viewing(QByteArrayView bytes) {
  return PiecedBytes(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

size_t PiecedBytes::PieceAt(qsizetype at) const {
  // The last piece that begins at or before `at`.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), at);
  // With starts 0 and 3, position 2 gives piece 0 and position 3 gives piece 1. An empty string
  // gives 0, which is no valid index.
  return size_t(std::max<std::ptrdiff_t>(0, (after - starts_.begin()) - 1));
}

void PiecedBytes::Clip(qsizetype& from, qsizetype& length) const {
  from = std::clamp<qsizetype>(from, 0, size_);
  // Needs `from` already clamped, so that the upper bound cannot be negative.
  length = std::clamp<qsizetype>(length, 0, size_ - from);
}

char PiecedBytes::At(qsizetype at) const {
  const size_t p = PieceAt(at);
  return pieces_[p].at(at - starts_[p]);
}

qsizetype PiecedBytes::IndexOf(char c, qsizetype from) const {
  from = std::max<qsizetype>(0, from);
  if (from >= size_) return -1;
  for (size_t p = PieceAt(from); p < pieces_.size(); ++p) {
    const qsizetype offset = std::max<qsizetype>(0, from - starts_[p]);
    const qsizetype found = pieces_[p].indexOf(c, offset);
    if (found >= 0) return starts_[p] + found;
  }
  return -1;
}

qsizetype PiecedBytes::IndexOf(QByteArrayView needle, qsizetype from, qsizetype until) const {
  until = until < 0 ? size_ : std::min(until, size_);
  from = std::max<qsizetype>(0, from);
  if (needle.isEmpty()) return from <= until ? from : -1;
  const qsizetype n = needle.size();
  // Past this check `from` lies inside the string, so the first piece's range below is never
  // negative.
  if (from + n > until) return -1;
  for (size_t p = PieceAt(from); p < pieces_.size() && starts_[p] < until; ++p) {
    const qsizetype begin = starts_[p];
    const qsizetype end = begin + pieces_[p].size();
    const qsizetype low = std::max(from, begin);
    const qsizetype high = std::min(until, end);
    const qsizetype found = QByteArrayView(pieces_[p]).sliced(low - begin, high - low).indexOf(needle);
    if (found >= 0) return low + found;
    if (end >= until) break;
    // A match that begins in this piece's last n - 1 bytes runs on into the next pieces: those
    // bytes and the next n - 1 are looked at together.
    const qsizetype seamFrom = std::max(low, end - (n - 1));
    // For a 3-byte needle and a piece ending at 10, this joins bytes 8 to 11, enough for matches
    // beginning at 8 or 9.
    const QByteArray seam = Mid(seamFrom, std::min(until, end + (n - 1)) - seamFrom);
    const qsizetype inSeam = seam.indexOf(needle);
    if (inSeam >= 0) return seamFrom + inSeam;
  }
  return -1;
}

QByteArrayView PiecedBytes::Slice(qsizetype from, qsizetype length, QByteArray& scratch) const {
  Clip(from, length);
  // Empty, but not null: a reader tells an empty item from none by that.
  static const char kNothing = 0;
  if (length == 0) return QByteArrayView(&kNothing, 0);
  const size_t p = PieceAt(from);
  const qsizetype offset = from - starts_[p];
  if (offset + length <= pieces_[p].size()) return QByteArrayView(pieces_[p]).sliced(offset, length);
  scratch = Mid(from, length);
  return scratch;
}

QByteArray PiecedBytes::Mid(qsizetype from, qsizetype length) const {
  Clip(from, length);
  QByteArray out;
  out.reserve(length);
  ForEachPart(from, length, [&out](QByteArrayView part) { out.append(part); });
  return out;
}

QByteArray PiecedBytes::Joined() const {
  // Shares the piece instead of copying it, so for a viewed string the result still depends on the
  // outside bytes.
  if (pieces_.size() == 1) return pieces_.front();
  return Mid(0, size_);
}

bool operator==(const PiecedBytes& a, const PiecedBytes& b) {
  if (a.size_ != b.size_) return false;
  qsizetype at = 0;
  bool same = true;
  a.ForEachPart(0, a.size_, [&](QByteArrayView part) {
    // ForEachPart cannot be stopped early, so parts after a difference are passed over.
    if (!same) return;
    QByteArray scratch;
    same = part == b.Slice(at, part.size(), scratch);
    at += part.size();
  });
  return same;
}
