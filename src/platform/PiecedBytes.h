#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <vector>

// A byte string kept as the pieces it came in, read as one. A player's reply of a million songs
// is some 90 MB that crosses the bridge in pieces of a megabyte: joined, it would be one block as
// large as the library, copied once more at each step that holds it. Kept this way, no block
// grows beyond a piece, and readers find and take what they need across the pieces' seams.
//
// Positions are counted over the whole string, as if it were joined. The pieces are implicitly
// shared QByteArrays: copying a PiecedBytes copies no bytes.
class PiecedBytes {
 public:
  PiecedBytes() = default;
  // The string in one piece.
  explicit PiecedBytes(QByteArray whole);
  // The string in the pieces given, in order; empty pieces are left out.
  explicit PiecedBytes(std::vector<QByteArray> pieces);
  // A string whose bytes stay where they are: they must outlive this and every copy of it.
  static PiecedBytes Viewing(QByteArrayView bytes);

  qsizetype size() const { return size_; }
  bool isEmpty() const { return size_ == 0; }
  const std::vector<QByteArray>& Pieces() const { return pieces_; }

  // The byte at `at` (0 <= at < size()).
  char At(qsizetype at) const;
  // Where `c`, or `needle` (which may lie across a seam), first begins at or after `from`; -1
  // when nowhere. A needle is only found whole before `until` (the string's end when negative). An
  // empty needle is found at `from`.
  qsizetype IndexOf(char c, qsizetype from = 0) const;
  qsizetype IndexOf(QByteArrayView needle, qsizetype from = 0, qsizetype until = -1) const;
  // The `length` bytes from `from` (both cut to the string): a view into the piece that holds
  // them all, else a copy made in `scratch`, which the view then reads until `scratch` changes.
  QByteArrayView Slice(qsizetype from, qsizetype length, QByteArray& scratch) const;
  // The same bytes, always copied.
  QByteArray Mid(qsizetype from, qsizetype length) const;
  // Hands `visit` each stretch of the `length` bytes from `from` that lies in one piece, in order.
  template <typename Visit>
  void ForEachPart(qsizetype from, qsizetype length, Visit&& visit) const;
  // The whole string in one block: for a string known to be small.
  QByteArray Joined() const;

  friend bool operator==(const PiecedBytes& a, const PiecedBytes& b);
  friend bool operator!=(const PiecedBytes& a, const PiecedBytes& b) { return !(a == b); }

 private:
  // The piece that holds position `at` (0 <= at < size()).
  size_t PieceAt(qsizetype at) const;
  // `from` and `length` cut to the string.
  void Clip(qsizetype& from, qsizetype& length) const;

  std::vector<QByteArray> pieces_;
  std::vector<qsizetype> starts_;  // where each piece begins in the whole
  qsizetype size_ = 0;
};

template <typename Visit>
void PiecedBytes::ForEachPart(qsizetype from, qsizetype length, Visit&& visit) const {
  Clip(from, length);
  if (length <= 0) return;
  for (size_t p = PieceAt(from); length > 0 && p < pieces_.size(); ++p) {
    const qsizetype offset = from - starts_[p];
    const qsizetype take = std::min(length, pieces_[p].size() - offset);
    visit(QByteArrayView(pieces_[p]).sliced(offset, take));
    from += take;
    length -= take;
  }
}
