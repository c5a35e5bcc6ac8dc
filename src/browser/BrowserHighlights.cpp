// The marks on the rows that lead to the playing track: the playing playlist (or the lowest shown
// folder holding it), the playing song, and inside a podcast playlist on the path its show.
#include "browser/Browser.h"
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

enum class MarkedKind { None, Playlist, Album, Song };

MarkedKind MarkedKindOf(const QVariant& kind) {
  const QString text = kind.toString();
  if (BrowserKinds::Is(text, BrowserKinds::kPlaylist)) return MarkedKind::Playlist;
  if (BrowserKinds::Is(text, BrowserKinds::kAlbum)) return MarkedKind::Album;
  if (BrowserKinds::Is(text, BrowserKinds::kSong)) return MarkedKind::Song;
  return MarkedKind::None;
}

// The kinds of a level's rows, each distinct kind told once: the list keeps every distinct kind
// once, so rows of the same kind give the same value, and a pass over 100,000 rows (a level shown
// again from the history, before its slide begins) compares no text a row.
class RowKinds {
 public:
  MarkedKind Of(const QVariant& kind) {
    if (&kind != last_) {
      last_ = &kind;
      lastKind_ = MarkedKindOf(kind);
    }
    return lastKind_;
  }

 private:
  const QVariant* last_ = nullptr;
  MarkedKind lastKind_ = MarkedKind::None;
};

}  // namespace

void UpdateHighlights(bool redraw, int scrollMode) {
  if (!list || list->ListCount() == 0) return;
  const Playing p = WhatPlays();
  LargeListRows& rows = list->rows;
  const decltype(rows.Tag)::Sought track(p.trackID);
  RowKinds kinds;
  bool changed = false;
  bool playlistMarked = false;
  for (int row = rows.Ubound(); row >= 0; --row) {
    const size_t i = size_t(row);
    bool mark = false;
    switch (kinds.Of(rows.Kind.At(i))) {
      case MarkedKind::Playlist:
        mark = !playlistMarked && ContainsText(p.path, rows.Tag[i]);
        playlistMarked = playlistMarked || mark;
        break;
      case MarkedKind::Album:
        mark = p.podcast && SameText(rows.Title[i], p.album);
        break;
      case MarkedKind::Song:
        mark = !p.noTrack && rows.Tag.SameIgnoringCase(i, track) &&
               (SameText(rows.Tag2[i], p.trackIndex) || p.podcast || p.byTrackAlone);
        break;
      case MarkedKind::None:
        break;
    }
    if (mark != rows.Highlighted[i]) changed = true;
    rows.Highlighted[i] = mark;
  }
  if (scrollMode == 2 || (scrollMode == 1 && changed)) {
    for (int row = rows.Ubound(); row >= 0; --row) {
      if (!rows.Highlighted[size_t(row)]) continue;
      list->ScrollToRow(row, true);
      changed = true;
      break;
    }
  }
  if (redraw && changed) list->Redraw();
}

}  // namespace Browser
