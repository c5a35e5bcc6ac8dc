#pragma once
#include <QString>
#include <QtGlobal>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

class LargeListRows;
class QVariant;

// Where a level's rows that may be marked as leading to the playing track stand: its playlist and
// album rows, and its song rows by key. Built with the rows, off the window's thread for a large
// level, it lets the marks follow a track change without a pass over every row: a level of a
// million songs took the window's thread several milliseconds a change for that.
//
// It only narrows the search: the rows it names are checked against the rows themselves, so the
// index holds no text of its own. It is good for the rows it was built from as long as their keys
// and kinds stay, which holds while the list's rows stay (see Browser::UpdateHighlights).
class BrowserHighlightIndex {
 public:
  // The kinds of row that can be marked; any other is None.
  enum class MarkedKind { None, Playlist, Album, Song };
  static MarkedKind MarkedKindOf(const QVariant& kind);

  // Rows built elsewhere, from `from` on; a plain function of them, safe to run on another thread.
  static BrowserHighlightIndex Of(const LargeListRows& built, int from = 0);

  // The built rows went into a list behind `offset` rows of its own, of which the first `leading`
  // were not indexed yet (and are now, from `list`).
  void Place(const LargeListRows& list, int leading, int offset);

  // Playlist and album rows of the list, in row order.
  std::vector<int> PlaylistRows() const;
  std::vector<int> AlbumRows() const;
  // The song rows whose key may be `key`, letter case aside, in row order: every such row, and
  // perhaps a few others.
  std::vector<int> SongRowsKeyed(const QString& key) const;

  // The rows found marked as the index was built and placed, in row order.
  const std::vector<int>& Marked() const { return marked_; }

 private:
  struct Rows {
    std::vector<int> playlists, albums, otherSongs;
    // Song rows whose key reads as a whole number, by that number; the others by row. In blocks:
    // a level of a million songs would otherwise hold one block of 16 MB here.
    std::deque<std::pair<qint64, int>> numbered;
  };
  static void Add(const LargeListRows& rows, int from, int until, Rows& into, std::vector<int>& marked);
  std::vector<int> Listed(const std::vector<int> Rows::*part) const;

  Rows leading_;  // rows of the list itself, numbered as in it
  Rows built_;    // the built rows, numbered from 0: the list's row is offset_ more
  int offset_ = 0;
  std::vector<int> marked_;
};

// An index and the rows marked now among those it was built from, in row order: the marks go with
// the rows (into the browser's history and back), the index is shared.
struct BrowserHighlightMarks {
  std::shared_ptr<const BrowserHighlightIndex> index;
  std::vector<int> marked;
};
