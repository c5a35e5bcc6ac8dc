// The marks on the rows that lead to the playing track: the playing playlist (or the lowest shown
// folder holding it), the playing song, and inside a podcast playlist on the path its show.
#include <QPointer>
#include <algorithm>
#include <memory>
#include <vector>

#include "browser/Browser.h"
#include "browser/BrowserHighlightIndex.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserSupport.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"

namespace Browser {

namespace {

using BrowserSupport::SameText;

// The playing playlist, then each folder that holds it, innermost first.
QStringList PlayingPath(const QString& playlistID) {
  QStringList path;
  if (playlistID.isEmpty()) return path;
  path << playlistID;
  const int index = PlaylistManager::LookupPlaylistByID(playlistID);
  if (index < 0) return path;
  qint64 level = PlaylistManager::PlaylistLevel(index);
  for (int i = index; i >= 0; --i) {
    if (PlaylistManager::PlaylistLevel(i) < level) {
      level = PlaylistManager::PlaylistLevel(i);
      path << PlaylistManager::PlaylistID(i);
    }
  }
  return path;
}

bool ContainsText(const QStringList& values, const QString& value) {
  for (const QString& v : values) {
    if (SameText(v, value)) return true;
  }
  return false;
}

// The playing playlist is a podcast playlist that a level of the path shows.
bool PlayingPodcastOnPath(const QString& playlistID) {
  const int index = PlaylistManager::LookupPlaylistByID(playlistID);
  return index >= 0 && ContainsText(sHistoryTarget, playlistID) && PlaylistManager::PlaylistKindIsPodcast(index);
}

struct Playing {
  QStringList path;
  bool noTrack = true;
  bool podcast = false;
  // The level shown lists the library row standing in for the playing music list: its entries are
  // not the playing list's, so the song is known by its track alone.
  bool byTrackAlone = false;
  QString trackID, trackIndex, album;
};

Playing WhatPlays() {
  Playing p;
  const QString playlistID = CurrentPlaylistID();
  p.path = PlayingPath(playlistID);
  const QString standIn = LibraryStandIn(playlistID);
  if (!standIn.isEmpty()) {
    p.path << standIn;
    p.byTrackAlone = SameText(BrowserSupport::CurrentTarget(), standIn);
  }
  BrowserPane* pane = Pane();
  p.noTrack = !pane || pane->Window().DisplayingNoTrack();
  p.podcast = !playlistID.isEmpty() && PlayingPodcastOnPath(playlistID);
  p.trackID = CurrentTrackID();
  p.trackIndex = CurrentTrackIndex();
  if (pane) p.album = pane->Window().Track().album;
  return p;
}

using MarkedKind = BrowserHighlightIndex::MarkedKind;

// The kinds of a level's rows, each distinct kind told once: the list keeps every distinct kind
// once, so rows of the same kind give the same value, and a pass over 100,000 rows (a level shown
// again from the history, before its slide begins) compares no text a row.
class RowKinds {
 public:
  MarkedKind Of(const QVariant& kind) {
    if (&kind != last_) {
      last_ = &kind;
      lastKind_ = BrowserHighlightIndex::MarkedKindOf(kind);
    }
    return lastKind_;
  }

 private:
  const QVariant* last_ = nullptr;
  MarkedKind lastKind_ = MarkedKind::None;
};

// The rows the index was built for: the list, its rows' generation and their number. The keys and
// kinds of a list's rows are written only as its rows are built, each time the generation moves or
// rows are added; a list emptied, refilled or grown is indexed anew or walked.
struct IndexedRows {
  QPointer<LargeList> list;
  quint64 generation = 0;
  int count = -1;
  BrowserHighlightMarks marks;
  bool Fits(const LargeList* l) const {
    return marks.index && list == l && l->RowsGeneration() == generation && l->rows.Count() == count;
  }
};
IndexedRows indexed;

// The indexes of levels the history keeps, each beside the state that holds its rows.
struct KeptIndex {
  std::weak_ptr<const void> state;
  BrowserHighlightMarks marks;
};
std::vector<KeptIndex> keptIndexes;

bool MarkSong(const Playing& p, const LargeListRows& rows, size_t i, const decltype(rows.Tag)::Sought& track) {
  return !p.noTrack && rows.Tag.SameIgnoringCase(i, track) &&
         (SameText(rows.Tag2[i], p.trackIndex) || p.podcast || p.byTrackAlone);
}

bool MarkAlbum(const Playing& p, const LargeListRows& rows, size_t i) {
  return p.podcast && SameText(rows.Title[i], p.album);
}

// The rows to mark, in row order, from every row. Only the lowest playlist row on the path is
// marked: the walk goes from the last row up.
std::vector<int> MarksOfEveryRow(const Playing& p, const LargeListRows& rows) {
  const decltype(rows.Tag)::Sought track(p.trackID);
  RowKinds kinds;
  bool playlistMarked = false;
  std::vector<int> marks;
  for (int row = rows.Ubound(); row >= 0; --row) {
    const size_t i = size_t(row);
    bool mark = false;
    switch (kinds.Of(rows.Kind.At(i))) {
      case MarkedKind::Playlist:
        mark = !playlistMarked && ContainsText(p.path, rows.Tag[i]);
        playlistMarked = playlistMarked || mark;
        break;
      case MarkedKind::Album:
        mark = MarkAlbum(p, rows, i);
        break;
      case MarkedKind::Song:
        mark = MarkSong(p, rows, i, track);
        break;
      case MarkedKind::None:
        break;
    }
    if (mark) marks.push_back(row);
  }
  std::reverse(marks.begin(), marks.end());
  return marks;
}

// The same rows, from the rows the index names.
std::vector<int> MarksOfIndexedRows(const Playing& p, const LargeListRows& rows, const BrowserHighlightIndex& index) {
  std::vector<int> marks;
  const std::vector<int> playlists = index.PlaylistRows();
  const auto onPath = std::find_if(playlists.rbegin(), playlists.rend(),
                                   [&](int row) { return ContainsText(p.path, rows.Tag[size_t(row)]); });
  if (onPath != playlists.rend()) marks.push_back(*onPath);
  if (p.podcast) {
    for (int row : index.AlbumRows())
      if (MarkAlbum(p, rows, size_t(row))) marks.push_back(row);
  }
  if (!p.noTrack) {
    const decltype(rows.Tag)::Sought track(p.trackID);
    for (int row : index.SongRowsKeyed(p.trackID))
      if (MarkSong(p, rows, size_t(row), track)) marks.push_back(row);
  }
  std::sort(marks.begin(), marks.end());
  return marks;
}

// Sets the marks to exactly `marks`, given the rows marked before; whether any changed.
bool SetMarks(LargeListRows& rows, const std::vector<int>& before, const std::vector<int>& marks) {
  bool changed = false;
  for (int row : before) {
    if (!rows.Contains(row) || std::binary_search(marks.begin(), marks.end(), row)) continue;
    changed = changed || rows.Highlighted[size_t(row)];
    rows.Highlighted[size_t(row)] = false;
  }
  for (int row : marks) {
    changed = changed || !rows.Highlighted[size_t(row)];
    rows.Highlighted[size_t(row)] = true;
  }
  return changed;
}

// Every row's mark set, without an index.
bool SetMarksOfEveryRow(LargeListRows& rows, const std::vector<int>& marks) {
  bool changed = false;
  size_t next = 0;
  for (int row = 0; row < rows.Count(); ++row) {
    const bool mark = next < marks.size() && marks[next] == row;
    if (mark) ++next;
    if (mark != rows.Highlighted[size_t(row)]) changed = true;
    rows.Highlighted[size_t(row)] = mark;
  }
  return changed;
}

}  // namespace

void TakeHighlightIndex(LargeList* target, std::shared_ptr<BrowserHighlightIndex> index, int leading, int offset) {
  if (!target || !index) return;
  index->Place(target->rows, leading, offset);
  std::vector<int> marked = index->Marked();
  indexed = IndexedRows{target, target->RowsGeneration(), target->rows.Count(), {std::move(index), std::move(marked)}};
}

BrowserHighlightMarks HighlightIndexOfList() {
  return list && indexed.Fits(list) ? indexed.marks : BrowserHighlightMarks();
}

void KeepHighlightIndex(const LargeListState& state, BrowserHighlightMarks marks) {
  // A state gone (its level cut from the path) takes its index with it.
  std::erase_if(keptIndexes, [](const KeptIndex& kept) { return kept.state.expired(); });
  if (marks.index && !state.IsEmpty()) keptIndexes.push_back({state.Identity(), std::move(marks)});
}

BrowserHighlightMarks KeptHighlightIndex(const LargeListState& state) {
  const std::weak_ptr<const void> identity = state.Identity();
  for (const KeptIndex& kept : keptIndexes) {
    if (!kept.state.owner_before(identity) && !identity.owner_before(kept.state) && !kept.state.expired())
      return kept.marks;
  }
  return {};
}

void ResumeHighlightIndex(BrowserHighlightMarks marks, int rowCount) {
  if (!list || !marks.index || list->rows.Count() != rowCount) return;
  indexed = IndexedRows{list, list->RowsGeneration(), rowCount, std::move(marks)};
}

void UpdateHighlights(bool redraw, int scrollMode) {
  if (!list || list->ListCount() == 0) return;
  const Playing p = WhatPlays();
  LargeListRows& rows = list->rows;
  bool changed = false;
  std::vector<int> marks;
  if (indexed.Fits(list)) {
    marks = MarksOfIndexedRows(p, rows, *indexed.marks.index);
    changed = SetMarks(rows, indexed.marks.marked, marks);
    indexed.marks.marked = marks;
  } else {
    indexed = IndexedRows();  // the rows it was built for have gone
    marks = MarksOfEveryRow(p, rows);
    changed = SetMarksOfEveryRow(rows, marks);
  }
  if (!marks.empty() && (scrollMode == 2 || (scrollMode == 1 && changed))) {
    list->ScrollToRow(marks.back(), true);
    changed = true;
  }
  if (redraw && changed) list->Redraw();
}

}  // namespace Browser
