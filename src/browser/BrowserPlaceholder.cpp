#include "browser/BrowserPlaceholder.h"

#include <QTimer>

#include "browser/Browser.h"
#include "browser/BrowserKinds.h"
#include "browser/PlaylistManager.h"
#include "browser/SourceManager.h"
#include "controls/LargeList.h"

namespace BrowserPlaceholder {

namespace {

// The home list's categories use the category codes, not the codes of the rows they list.
int CategoryCode(const QString& rest) {
  using namespace BrowserKinds;
  if (Is(rest, kGenre)) return 17;
  if (Is(rest, kAlbum)) return 15;
  if (Is(rest, kArtist)) return 101;
  if (Is(rest, kComposer)) return 16;
  if (Is(rest, kYear)) return 100;
  return 0;
}

int AlbumCode(qint64 levelPlaylistKind) {
  switch (levelPlaylistKind) {
    case PlaylistManager::kiTunesU:
      return 42;
    case PlaylistManager::kBooks:
      return 46;
    case PlaylistManager::kPodcasts:
      return 44;
    default:
      return 15;
  }
}

int SongCode(qint64 levelPlaylistKind) {
  switch (levelPlaylistKind) {
    case PlaylistManager::kMovies:
      return 41;
    case PlaylistManager::kTVShows:
      return 40;
    default:
      return 14;
  }
}

qint64 KindOfPlaylist(const QString& id) {
  const int index = PlaylistManager::LookupPlaylistByID(id);
  return index < 0 ? 0 : PlaylistManager::PlaylistKind(index);
}

}  // namespace

int CodeFor(const QString& rowKind, qint64 rowPlaylistKind, qint64 levelPlaylistKind) {
  using namespace BrowserKinds;
  if (BeginsWith(rowKind, kCategoryPrefix)) return CategoryCode(rowKind.mid(kCategoryPrefix.size()));
  if (Is(rowKind, kPlaylist)) return int(rowPlaylistKind);
  if (Is(rowKind, kRadio)) return 5;
  if (Is(rowKind, kStream)) return 45;
  if (Is(rowKind, kYear)) return 100;
  if (Is(rowKind, kArtist)) return 110;
  if (Is(rowKind, kAlbum)) return AlbumCode(levelPlaylistKind);
  if (Is(rowKind, kComposer)) return 116;
  if (Is(rowKind, kGenre)) return 21;
  if (Is(rowKind, kSong)) return SongCode(levelPlaylistKind);
  return 0;
}

bool PlainFor(bool rowLoaded, int historyPosition) { return !rowLoaded && historyPosition == 0; }

int CodeForRow(const LargeList& list, int row) {
  using namespace BrowserKinds;
  if (!list.rows.Contains(row)) return 0;
  const QString kind = QString::fromUtf8(LargeListRows::KindText(list.rows.Kind[size_t(row)]));
  const qint64 rowPlaylistKind = Is(kind, kPlaylist) ? KindOfPlaylist(list.rows.Tag[size_t(row)]) : 0;
  qint64 levelPlaylistKind = 0;
  const int at = Browser::iHistoryPosition;
  if (at >= 0 && at < Browser::sHistoryKind.size() && Is(Browser::sHistoryKind[at], kPlaylist)) {
    levelPlaylistKind = KindOfPlaylist(Browser::sHistoryTarget[at]);
  }
  return CodeFor(kind, rowPlaylistKind, levelPlaylistKind);
}

bool PlainForRow(const LargeList& list, int row) {
  return PlainFor(list.rows.Contains(row) && list.rows.Loaded[size_t(row)], Browser::iHistoryPosition);
}

// On the home list's first drawing the rows are not loaded yet: only icons already made are drawn,
// so opening the browser does not wait for every kind's picture to be built.
PicturePtr PlaceholderIconForCode(int code, int size, bool plain) {
  return SourceManager::GetSourceImage(code, size, 0, plain);
}

namespace {

void PrepareButtons(LargeList& list) {
  const int size = list.NextIconSize();
  if (size > 0) list.PrepareButtonPictures(size);
}

void PreparePlaceholder(LargeList& list, const QString& playlistID) {
  const int size = list.NextIconSize();
  if (size > 0) PlaceholderIconForCode(SongCode(KindOfPlaylist(playlistID)), size, false);
}

}  // namespace

void PrepareForTracks(LargeList& list, const QString& playlistID) {
  PrepareButtons(list);
  PreparePlaceholder(list, playlistID);
}

void PrepareForTracksInTurns(LargeList* list, const QString& playlistID) {
  if (!list) return;
  // Posted from the first turn, the second runs in the next pass over posted events, not in the
  // same one (a pass leaves events posted during it to the next).
  QTimer::singleShot(0, list, [list, playlistID] {
    PrepareButtons(*list);
    QTimer::singleShot(0, list, [list, playlistID] { PreparePlaceholder(*list, playlistID); });
  });
}

}  // namespace BrowserPlaceholder
