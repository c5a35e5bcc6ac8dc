// What the browser asks the player to do: play, add, make a playlist, switch a check box, show an
// item, export a song's artwork. None of these answers anything but the add command, and none runs
// another program: the player has no window, so showing an item is only recorded.
#include <QRegularExpression>
#include <QUrl>

#include "bridge/ScriptArguments.h"
#include "core/TextHelpers.h"
#include "player/ArtworkExport.h"
#include "player/LibraryOperations.h"
#include "player/Player.h"

namespace player {

namespace {

// The playlist the browser's "play these" commands fill and play.
const QString kMadePlaylistName = QStringLiteral("Varnolite");

// The entry of `track` in `playlist`: the one named by `entryText` when it holds that track, else
// the track's first entry; 0 when the track is not in the playlist.
int EntryOf(const Playlist& playlist, int trackId, const QString& entryText) {
  const std::optional<int> wanted = Args::Number(entryText);
  int first = 0;
  for (const PlaylistEntry& e : playlist.entries) {
    if (e.trackId != trackId) continue;
    if (wanted && e.entryId == *wanted) return e.entryId;
    if (!first) first = e.entryId;
  }
  return first;
}

// ":" + playlist id plays the playlist from its start; track id + ":" + playlist id + ":" + entry
// id plays that entry.
OperationResult PlayTrack(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const auto [trackId, rest] = Args::SplitFirst(*text, QLatin1Char(':'));
  Library& library = player.GetLibrary();
  if (trackId.isEmpty()) {
    player.Engine().PlayPlaylist(rest);
    return QByteArray();
  }
  const auto [playlistId, entryText] = Args::SplitFirst(rest, QLatin1Char(':'));
  const Track* track = library.FindTrack(trackId);
  const Playlist* playlist = library.FindPlaylist(playlistId);
  if (!track || !playlist) return QByteArray();
  if (const int entry = EntryOf(*playlist, track->id, entryText)) player.Engine().PlayPlaylist(playlist->id, entry);
  return QByteArray();
}

// Only web addresses are streams; anything else is not opened.
bool IsStreamAddress(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

Playlist& RadioPlaylist(Library& library) {
  for (const Playlist& p : library.Playlists()) {
    if (p.special == PlaylistKind::Radio) return *library.FindPlaylist(p.id);
  }
  Playlist radio;
  radio.name = QStringLiteral("Internet Radio");
  radio.special = PlaylistKind::Radio;
  return *library.FindPlaylist(library.AddPlaylist(std::move(radio)));
}

// Plays a stream by its address; an address the library does not have yet becomes a new station.
OperationResult PlayStream(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const QString address = text->trimmed();
  if (!IsStreamAddress(address)) return QByteArray();
  Library& library = player.GetLibrary();
  int trackId = 0;
  for (const Track& t : library.Tracks()) {
    if (t.IsStream() && t.location == address) trackId = t.id;
  }
  if (!trackId) {
    Track station;
    station.kind = TrackKind::Stream;
    station.name = address;
    station.location = address;
    trackId = library.AddTrack(std::move(station));
  }
  Playlist& radio = RadioPlaylist(library);
  int entry = EntryOf(radio, trackId, QString());
  if (!entry) entry = library.AppendEntry(radio.id, trackId);
  player.Engine().PlayPlaylist(radio.id, entry);
  return QByteArray();
}

// Start word + " " + track ids joined by " ". Empty items (rows without a track) are passed over;
// the start word is a track id or "anyTrack".
OperationResult CreatePlaylist(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const QStringList words = text->split(QLatin1Char(' '));
  Library& library = player.GetLibrary();
  std::vector<int> tracks;
  for (qsizetype i = 1; i < words.size(); ++i) {
    if (const Track* t = words[i].isEmpty() ? nullptr : library.FindTrack(words[i])) tracks.push_back(t->id);
  }
  if (tracks.empty()) return QByteArray();
  QString id;
  if (const Playlist* made = library.FindPlainPlaylistByName(kMadePlaylistName)) {
    id = made->id;
    library.ReplaceEntries(id, tracks);
  } else {
    Playlist playlist;
    playlist.name = kMadePlaylistName;
    playlist.sourceId = library.Sources().empty() ? QString() : library.Sources().front().id;
    for (int t : tracks) playlist.entries.push_back(PlaylistEntry{0, t});
    id = library.AddPlaylist(std::move(playlist));
  }
  const Track* start = Text::Equals(words[0], u"anyTrack") ? nullptr : library.FindTrack(words[0]);
  const int entry = start ? EntryOf(*library.FindPlaylist(id), start->id, QString()) : 0;
  player.Engine().PlayPlaylist(id, entry);
  return QByteArray();
}

// Track id + ":" + target playlist id; an empty target is the playlist that plays. Only plain and
// party playlists take tracks.
OperationResult AddTrack(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const QByteArray failed = QByteArrayLiteral("false");
  const auto [trackId, target] = Args::SplitFirst(*text, QLatin1Char(':'));
  Library& library = player.GetLibrary();
  const Track* track = library.FindTrack(trackId);
  const Playlist* playlist = target.isEmpty() ? player.Engine().CurrentPlaylist() : library.FindPlaylist(target);
  if (!track || !playlist || playlist->smart) return failed;
  if (playlist->special != PlaylistKind::None && playlist->special != PlaylistKind::PartyShuffle) return failed;
  if (EntryOf(*playlist, track->id, QString())) return QByteArrayLiteral("dupe");
  return library.AppendEntry(playlist->id, track->id) ? QByteArrayLiteral("true") : failed;
}

// Track id + ":" + playlist id + ":" + entry id: switches the check box of the track of that entry.
OperationResult ToggleTrack(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const auto [trackId, rest] = Args::SplitFirst(*text, QLatin1Char(':'));
  const auto [playlistId, entryText] = Args::SplitFirst(rest, QLatin1Char(':'));
  Library& library = player.GetLibrary();
  Track* track = library.FindTrack(trackId);
  const Playlist* playlist = library.FindPlaylist(playlistId);
  if (!track || !playlist || !EntryOf(*playlist, track->id, entryText)) return QByteArray();
  track->enabled = !track->enabled;
  library.RefreshSmartPlaylists();
  return QByteArray();
}

// Playlist id + " " + track id.
OperationResult RevealSong(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const auto [playlistId, trackId] = Args::SplitFirst(*text, QLatin1Char(' '));
  Library& library = player.GetLibrary();
  const Track* track = library.FindTrack(trackId);
  const Playlist* playlist = library.FindPlaylist(playlistId);
  if (track && playlist) {
    player.RecordReveal({QStringLiteral("song"), playlist->id, Library::TrackIdText(track->id), QString()});
  }
  return QByteArray();
}

OperationResult RevealPlaylist(Player& player, const QVariantList& args) {
  const std::optional<QString> id = Args::Text(args, 0);
  if (!id) return std::nullopt;
  if (const Playlist* playlist = player.GetLibrary().FindPlaylist(*id)) {
    player.RecordReveal({QStringLiteral("playlist"), playlist->id, QString(), QString()});
  }
  return QByteArray();
}

// Track id; the reply is the track's file, empty for a track without one.
OperationResult RevealFile(Player& player, const QVariantList& args) {
  const std::optional<QString> id = Args::Text(args, 0);
  if (!id) return std::nullopt;
  const Track* track = player.GetLibrary().FindTrack(*id);
  if (track && track->kind == TrackKind::File && !track->location.isEmpty()) {
    player.RecordReveal({QStringLiteral("file"), QString(), Library::TrackIdText(track->id), track->location});
    // This player has no window of its own: the file's path goes back, and the application shows
    // it in the desktop's file manager.
    return track->location.Text().toUtf8();
  }
  return QByteArray();
}

// Track id + line break + the file's path in shell form; the picture goes only into the
// application's cache folder.
OperationResult ExportArtForSong(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const qsizetype lineBreak = text->indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
  if (lineBreak < 0) return QByteArray();
  qsizetype pathStart = lineBreak + 1;
  if (text->at(lineBreak) == QLatin1Char('\r') && text->mid(pathStart, 1) == QLatin1String("\n")) ++pathStart;
  const Track* track = player.GetLibrary().FindTrack(text->left(lineBreak));
  if (track) ExportTrackArtwork(*track, ScriptArguments::ShellUnescape(text->mid(pathStart)));
  return QByteArray();
}

}  // namespace

void AddBrowserCommandOperations(OperationTable& table) {
  table.Add(QStringLiteral("BrowserPlayTrack"), &PlayTrack);
  table.Add(QStringLiteral("BrowserPlayStream"), &PlayStream);
  table.Add(QStringLiteral("BrowserCreatePlaylist"), &CreatePlaylist);
  table.Add(QStringLiteral("BrowserAddTrack"), &AddTrack);
  table.Add(QStringLiteral("BrowserToggleTrack"), &ToggleTrack);
  table.Add(QStringLiteral("BrowserRevealSong"), &RevealSong);
  table.Add(QStringLiteral("BrowserRevealPlaylist"), &RevealPlaylist);
  table.Add(QStringLiteral("BrowserRevealFile"), &RevealFile);
  table.Add(QStringLiteral("BrowserExportArtForSong"), &ExportArtForSong);
}

}  // namespace player
