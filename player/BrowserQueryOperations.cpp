// The lists the browser reads. Every list reply is sent column by column, identifiers, flags and
// numbers first and library text after them, each item defused (ReplyColumns.h).
#include <limits>
#include <memory>

#include "core/PXMLmodule.h"
#include "core/TextHelpers.h"
#include "player/LibraryOperations.h"
#include "player/LibraryQueries.h"
#include "player/Player.h"
#include "player/PlaylistTracksReply.h"
#include "player/ReplyColumns.h"

namespace player {

namespace {

QString SpecialText(const Playlist& p) {
  return p.special == PlaylistKind::None ? QStringLiteral("none") : SpecialKindWord(p.special);
}

// The argument (any number) is what the application tells of the player having been running.
OperationResult GetPlaylists(Player& player, const QVariantList& args) {
  if (!Args::Text(args, 0)) return std::nullopt;
  const Library& library = player.GetLibrary();
  const QString separator = QStringLiteral("<//>");
  ReplyColumn id(separator), parent(separator), special(separator), visible(separator), smart(separator),
      name(separator);
  for (const Playlist* p : PlaylistsParentsFirst(library)) {
    id.Add(p->id);
    parent.Add(library.FindPlaylist(p->parentId) ? p->parentId : QString());
    special.Add(SpecialText(*p));
    // The application shows its own internet radio entry; the player's station list stays hidden.
    visible.AddFlag(p->visible && p->special != PlaylistKind::Radio);
    smart.AddFlag(p->smart);
    name.Add(p->name);
  }
  const int streams = library.StreamCount();
  return ColumnsReply({{u"id", id},
                       {u"parent", parent},
                       {u"special", special},
                       {u"visible", visible},
                       {u"smart", smart},
                       {u"name", name}},
                      PXMLmodule::PXML(QString::number(streams), QStringLiteral("radio")).toUtf8());
}

// Category code + source playlist id, nothing between.
OperationResult GetList(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const std::optional<Category> category = CategoryFromCode(QStringView(*text).left(3));
  const Playlist* source = ScopePlaylist(player.GetLibrary(), text->mid(3));
  if (!category || !source) return QByteArray();
  ReplyColumn tid, names, notes;
  for (const CategoryRow& row : CategoryRows(player.GetLibrary(), *source, *category)) {
    tid.Add(Library::TrackIdText(row.trackId));
    names.Add(row.name);
    notes.Add(row.note);
  }
  return ColumnsReply({{u"tid", tid}, {CategoryCode(*category), names}, {u"sub", notes}});
}

// The most rows a reply may hold: the optional second argument, a whole number of at least one.
// Without it the whole list is sent; anything else is refused rather than guessed at.
std::optional<qsizetype> RowLimit(const QVariantList& args) {
  if (args.size() < 2) return std::numeric_limits<qsizetype>::max();
  const std::optional<QString> text = Args::Text(args, 1);
  const std::optional<int> limit = text ? Args::Number(*text) : std::nullopt;
  if (!limit || *limit < 1) return std::nullopt;
  return *limit;
}

// Playlist id, and optionally the most rows to send. A browser asks for a first page this way so
// that a list of 100,000 tracks shows its top at once, then asks for the whole list; the page is
// exactly the first rows of the whole reply, so the two fit together. The list is made a piece at
// a time: a library of a million songs makes one of some 90 MB.
std::optional<ReplyPieces> GetListPlaylist(Player& player, const QVariantList& args) {
  const std::optional<QString> id = Args::Text(args, 0);
  const std::optional<qsizetype> limit = RowLimit(args);
  if (!id || !limit) return std::nullopt;
  const Library& library = player.GetLibrary();
  const Playlist* playlist = library.FindPlaylist(*id);
  if (!playlist) return ReplyPieces([](QByteArray&) { return false; });
  auto reply = std::make_shared<PlaylistTracksReply>(library, *playlist, *limit);
  return ReplyPieces([reply](QByteArray& out) { return reply->Next(out); });
}

// Six-letter kind + scope playlist id + ":" + text. The text is everything after the first ":",
// colons and all: it is only ever compared with library text.
OperationResult DoSearch(Player& player, const QVariantList& args) {
  const std::optional<QString> request = Args::Text(args, 0);
  if (!request) return std::nullopt;
  const QByteArray failed = QByteArrayLiteral("err");
  const std::optional<SearchKind> kind = SearchKindFromCode(QStringView(*request).left(6));
  const QString rest = request->mid(6);
  if (!kind || !rest.contains(QLatin1Char(':'))) return failed;
  const auto [scopeId, text] = Args::SplitFirst(rest, QLatin1Char(':'));
  const Library& library = player.GetLibrary();
  const Playlist* scope = ScopePlaylist(library, scopeId);
  if (!scope) return failed;
  ReplyColumn id, unplayed, title, note, album, artist;
  for (const Track* t : Search(library, *scope, *kind, text)) {
    id.Add(Library::TrackIdText(t->id));
    unplayed.AddFlag(t->unplayed);
    title.Add(t->name);
    note.Add(SongNote(*t));
    album.Add(t->album.Text());
    artist.Add(t->artist.Text());
  }
  return ColumnsReply(
      {{u"id", id}, {u"pcount", unplayed}, {u"sng", title}, {u"sub", note}, {u"alm", album}, {u"art", artist}});
}

// "almsng" + (playlist id + ":", when the album is looked for in a playlist) + album title. An
// album title may hold ":" itself, so the part before the first ":" is a playlist only when the
// library has a playlist of that id.
OperationResult FirstSongFromAlbum(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  if (!Text::BeginsWith(*text, u"almsng")) return QByteArray();
  const Library& library = player.GetLibrary();
  QString album = text->mid(6);
  const Playlist* scope = nullptr;
  if (album.contains(QLatin1Char(':'))) {
    const auto [playlistId, rest] = Args::SplitFirst(album, QLatin1Char(':'));
    if ((scope = library.FindPlaylist(playlistId))) album = rest;
  }
  ReplyColumn id, artist;
  for (const Track* t : AlbumSongs(library, scope, album)) {
    id.Add(Library::TrackIdText(t->id));
    artist.Add(t->artist.Text());
  }
  return ColumnsReply({{u"id", id}, {u"sub", artist}});
}

// The artwork key of a track: its artist followed directly by its album, as the now-playing
// display keys it (a stream: its name, which the status gives as its album).
OperationResult TrackAlbumAndArtist(Player& player, const QVariantList& args) {
  const std::optional<QString> id = Args::Text(args, 0);
  if (!id) return std::nullopt;
  const Track* t = player.GetLibrary().FindTrack(*id);
  if (!t) return QByteArray();
  return (t->IsStream() ? t->name : t->artist + t->album).toUtf8();
}

OperationResult TrackTags(Player& player, const QVariantList& args) {
  const std::optional<QString> id = Args::Text(args, 0);
  if (!id) return std::nullopt;
  const Track* t = player.GetLibrary().FindTrack(*id);
  if (!t) return QByteArray();
  QString video;
  switch (t->video) {
    case VideoKind::Movie:
      video = QStringLiteral("movie");
      break;
    case VideoKind::TVShow:
      video = QStringLiteral("tv");
      break;
    case VideoKind::MusicVideo:
      video = QStringLiteral("music video");
      break;
    case VideoKind::None:
      video = QStringLiteral("none");
      break;
  }
  return PXMLmodule::PXML(video, QStringLiteral("vid")).toUtf8();
}

}  // namespace

void AddBrowserQueryOperations(OperationTable& table) {
  table.Add(QStringLiteral("BrowserGetPlaylists"), &GetPlaylists);
  table.Add(QStringLiteral("BrowserGetList"), &GetList);
  table.AddPiecewise(QStringLiteral("BrowserGetListPlaylist"), &GetListPlaylist);
  table.Add(QStringLiteral("BrowserDoSearch"), &DoSearch);
  table.Add(QStringLiteral("BrowserFirstSongFromAlbum"), &FirstSongFromAlbum);
  table.Add(QStringLiteral("BrowserGetTrackAlbumAndArtist"), &TrackAlbumAndArtist);
  table.Add(QStringLiteral("BrowserGetTrackTags"), &TrackTags);
}

}  // namespace player
