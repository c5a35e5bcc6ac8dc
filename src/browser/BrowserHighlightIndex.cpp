/*
 * Splits a level's rows by kind into short lists of row numbers, so that the rows to mark are
 * found by lookup. Of indexes rows under their own numbers before they are in the list. Place then
 * notes how far down they landed and indexes the rows ahead of them as a separate part. The
 * queries join both parts, adding the offset to the built part only as they read it.
 */
#include "browser/BrowserHighlightIndex.h"

#include <QVariant>
#include <algorithm>
#include <optional>

#include "browser/BrowserKinds.h"
#include "controls/LargeListRows.h"

namespace {

// A key's number. Texts equal but for letter case read as the same number or both as none: digits,
// signs and spaces have no case.
std::optional<qint64> KeyNumber(const QString& key) {
  // A key too large for 64 bits fails here like a text key, so it counts as having no number.
  bool ok = false;
  const qint64 number = key.toLongLong(&ok);
  return ok ? std::optional<qint64>(number) : std::nullopt;
}

}  // namespace

BrowserHighlightIndex::MarkedKind BrowserHighlightIndex::MarkedKindOf(const QVariant& kind) {
  const QString text = kind.toString();
  if (BrowserKinds::Is(text, BrowserKinds::kPlaylist)) return MarkedKind::Playlist;
  if (BrowserKinds::Is(text, BrowserKinds::kAlbum)) return MarkedKind::Album;
  if (BrowserKinds::Is(text, BrowserKinds::kSong)) return MarkedKind::Song;
  return MarkedKind::None;
}

BrowserHighlightIndex BrowserHighlightIndex::Of(const LargeListRows& built, int from) {
  BrowserHighlightIndex index;
  Add(built, std::max(0, from), built.Count(), index.built_, index.marked_);
  return index;
}

// Meant to run once: the marks are shifted in place, while the built row numbers stay as they are
// and get offset_ when read. With an offset of 3, built row 5 is list row 8.
void BrowserHighlightIndex::Place(const LargeListRows& list, int leading, int offset) {
  offset_ = offset;
  for (int& row : marked_) row += offset;
  std::vector<int> leadingMarks;
  leading_ = Rows();
  Add(list, 0, std::min(leading, list.Count()), leading_, leadingMarks);
  // Leading rows stand above the built ones, so putting their marks in front keeps the whole in
  // row order.
  marked_.insert(marked_.begin(), leadingMarks.begin(), leadingMarks.end());
}

void BrowserHighlightIndex::Add(const LargeListRows& rows, int from, int until, Rows& into, std::vector<int>& marked) {
  // The list keeps each distinct kind once, so a run of rows of one kind is told apart by address.
  const QVariant* lastKind = nullptr;
  MarkedKind kind = MarkedKind::None;
  for (int row = from; row < until; ++row) {
    const size_t i = size_t(row);
    const QVariant& rowKind = rows.Kind.At(i);
    if (&rowKind != lastKind) {
      lastKind = &rowKind;
      kind = MarkedKindOf(rowKind);
    }
    // Noted whatever the row's kind, so that a later update can clear this mark too.
    if (rows.Highlighted[i]) marked.push_back(row);
    switch (kind) {
      case MarkedKind::Playlist:
        into.playlists.push_back(row);
        break;
      case MarkedKind::Album:
        into.albums.push_back(row);
        break;
      case MarkedKind::Song:
        // Keys such as "7" and "007" share a number here; the caller's text comparison tells them
        // apart.
        if (const std::optional<qint64> number = KeyNumber(rows.Tag.At(i))) {
          into.numbered.emplace_back(*number, row);
        } else {
          into.otherSongs.push_back(row);
        }
        break;
      case MarkedKind::None:
        break;
    }
  }
  // Sorted by number, then row: the binary search needs the first, and the second returns equal
  // keys in row order.
  std::sort(into.numbered.begin(), into.numbered.end());
}

std::vector<int> BrowserHighlightIndex::Listed(const std::vector<int> Rows::*part) const {
  std::vector<int> rows = leading_.*part;
  for (int row : built_.*part) rows.push_back(row + offset_);
  return rows;
}

std::vector<int> BrowserHighlightIndex::PlaylistRows() const { return Listed(&Rows::playlists); }

std::vector<int> BrowserHighlightIndex::AlbumRows() const { return Listed(&Rows::albums); }

std::vector<int> BrowserHighlightIndex::SongRowsKeyed(const QString& key) const {
  const std::optional<qint64> number = KeyNumber(key);
  // A key without a number, the empty one included, can match only songs without one, so all of
  // those are returned.
  if (!number) return Listed(&Rows::otherSongs);
  std::vector<int> found;
  for (const Rows* part : {&leading_, &built_}) {
    const int shift = part == &built_ ? offset_ : 0;
    // Row -1 sorts before every real row, so the search lands on the number's first entry. With
    // (7,2), (7,9), (12,4) and key "7" it yields rows 2 and 9.
    auto at = std::lower_bound(part->numbered.begin(), part->numbered.end(), std::pair<qint64, int>(*number, -1));
    for (; at != part->numbered.end() && at->first == *number; ++at) found.push_back(at->second + shift);
  }
  return found;
}
