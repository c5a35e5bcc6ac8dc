// The lyrics playlist builder's operations: a playlist's track ids, which of a batch of tracks have
// lyrics, and the playlist of those that do.
#include "core/TextHelpers.h"
#include "player/LibraryOperations.h"
#include "player/LibraryQueries.h"
#include "player/Player.h"
#include "player/ReplyColumns.h"

namespace player {

namespace {

const QString kLyricsPlaylistName = QStringLiteral("Lyrics");

// The source playlist id; an empty one is the library. An unknown playlist has no ids.
OperationResult TrackIdList(Player& player, const QVariantList& args) {
  const std::optional<QString> id = Args::Text(args, 0);
  if (!id) return std::nullopt;
  const Library& library = player.GetLibrary();
  ReplyColumn ids;
  if (const Playlist* source = ScopePlaylist(library, *id)) {
    for (const Track* t : PlaylistTracks(library, *source)) {
      if (!t->IsStream()) ids.Add(Library::TrackIdText(t->id));
    }
  }
  return ColumnsReply({{u"id", ids}});
}

// Ids joined by single blanks; one answer per id, in order: "true", "false", or "err" for an id the
// library does not have. The answers are bare text joined by "</>".
OperationResult HasLyrics(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  if (text->isEmpty()) return QByteArray();
  QStringList answers;
  for (const QString& id : text->split(QLatin1Char(' '))) {
    const Track* t = id.isEmpty() ? nullptr : player.GetLibrary().FindTrack(id);
    answers << (!t                               ? QStringLiteral("err")
                : t->lyrics->trimmed().isEmpty() ? QStringLiteral("false")
                                                 : QStringLiteral("true"));
  }
  return answers.join(QStringLiteral("</>")).toUtf8();
}

// "TRUE " + the ids. The playlist "Lyrics" (the name the build window announces) is made, or its
// tracks replaced when it exists ("TRUE"); with another first word the tracks are added to the
// ones it holds. Answers the playlist's id.
OperationResult CreateLyricsPlaylist(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const QStringList words = text->split(QLatin1Char(' '));
  const bool replace = Text::Equals(words.value(0), u"TRUE");
  Library& library = player.GetLibrary();
  QString id;
  std::vector<int> tracks;
  if (const Playlist* existing = library.FindPlainPlaylistByName(kLyricsPlaylistName)) {
    id = existing->id;
    if (!replace) {
      for (const PlaylistEntry& e : existing->entries) tracks.push_back(e.trackId);
    }
  } else {
    Playlist playlist;
    playlist.name = kLyricsPlaylistName;
    playlist.sourceId = library.Sources().empty() ? QString() : library.Sources().front().id;
    id = library.AddPlaylist(std::move(playlist));
  }
  for (qsizetype i = 1; i < words.size(); ++i) {
    const Track* t = words[i].isEmpty() ? nullptr : library.FindTrack(words[i]);
    if (t && std::find(tracks.begin(), tracks.end(), t->id) == tracks.end()) tracks.push_back(t->id);
  }
  library.ReplaceEntries(id, tracks);
  return id.toUtf8();
}

}  // namespace

void AddLyricsPlaylistOperations(OperationTable& table) {
  table.Add(QStringLiteral("LyrScptGetTrackIDList"), &TrackIdList);
  table.Add(QStringLiteral("LyrScptGetHasLyrics"), &HasLyrics);
  table.Add(QStringLiteral("LyrScptCreatePlaylist"), &CreateLyricsPlaylist);
}

}  // namespace player
