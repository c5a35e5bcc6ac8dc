/*
 * Turns a row's kind, tag and level into plain answers: which sort of picture it gets, the key for
 * an album's first song, and the station text of a radio category. Everything is passed in and
 * nothing is kept, so the functions need no order of calls.
 */
#include "browser/BrowserRowDetails.h"
#include "core/TextHelpers.h"

#include "browser/BrowserKinds.h"
#include "browser/PlaylistManager.h"

namespace BrowserRowDetails {

Road RoadFor(const QString& kind) {
  using namespace BrowserKinds;
  if (BeginsWith(kind, kCategoryPrefix)) return Road::None;
  if (Is(kind, kGenre) || Is(kind, kRadio)) return Road::Genre;
  if (Is(kind, kStream)) return Road::Station;
  if (Is(kind, kAlbum)) return Road::Album;
  if (Is(kind, kSong)) return Road::Song;
  return Road::None;
}

QString AlbumSongKey(const QString& levelKind, const QString& levelTarget, const QString& albumTitle) {
  using namespace BrowserKinds;
  // The playlist id keeps one album title in two playlists apart: target "12" and title "Blue"
  // give "almsng12:Blue", any other level "almsngBlue".
  const QString prefix = Is(levelKind, kPlaylist) ? levelTarget + QLatin1Char(':') : QString();
  return QStringLiteral("almsng") + prefix + albumTitle;
}

std::optional<QString> StationCountText(const QString& tag, const RadioCounts& counts) {
  using namespace BrowserKinds;
  const auto stations = [](qint64 n) { return Text::CountOf(n, u"station", u"stations"); };
  if (Is(tag, QLatin1StringView("radio_favs"))) {
    if (counts.favorites > 0) return stations(counts.favorites);
    return std::nullopt;
  }
  if (Is(tag, QLatin1StringView("radio_recent"))) {
    if (counts.recent > 0) return stations(counts.recent);
    return std::nullopt;
  }
  const QString id = tag.mid(6);  // after "radio_"
  qsizetype at = 0;
  while (at < counts.listingIDs.size() && counts.listingIDs[at].compare(id, Qt::CaseInsensitive) != 0) ++at;
  if (at == counts.listingIDs.size()) return std::nullopt;
  // An id without a count at the same position gives an empty text here, and so no count.
  const QString count = counts.listingCounts.value(at);
  if (count.isEmpty()) return std::nullopt;
  if (count.contains(QLatin1Char(' '))) return count;
  // Text that is no whole number takes the plural as it stands: "50+" reads "50+ stations".
  bool number = false;
  const qint64 n = count.toLongLong(&number);
  return number ? stations(n) : count + QStringLiteral(" stations");
}

bool ShowsPostersUnrounded(std::optional<qint64> playlistKind) {
  return playlistKind == PlaylistManager::kMovies || playlistKind == PlaylistManager::kTVShows;
}

}  // namespace BrowserRowDetails
