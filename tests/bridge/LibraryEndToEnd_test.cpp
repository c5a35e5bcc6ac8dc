// The browser's and the lyrics builder's operations through the bridge against the real player
// process, once on the built-in sample library and once on a library file. One player serves each
// library's tests; they leave it in a state the others do not depend on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/GlobalModule_System.h"
#include "core/PXMLmodule.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

using PXMLmodule::GetPXML;
namespace Arg = ScriptArguments;

namespace {

QString Reply(const QByteArray& text) { return QString::fromUtf8(text); }

// Splits one tag's value into its rows: "a</>b" gives two entries. An empty value is returned as
// an empty list because split would turn it into one empty string and be counted as a row. A
// single row whose field is empty therefore also counts as no rows.
QStringList Column(const QString& reply, const char* tag, const char* separator = "</>") {
  const QString value = GetPXML(reply, QString::fromLatin1(tag));
  return value.isEmpty() ? QStringList() : value.split(QString::fromLatin1(separator));
}

// The members here and in LibraryFile are read through the tests' type parameter, so both structs
// must offer the same names. Empty arguments start the player on its built-in library.
struct SampleLibrary {
  static QStringList Arguments() { return {}; }
  static constexpr int kDeepestLevel = 1;       // the mixes in their folder
  static constexpr const char* kWord = "rain";  // a word many titles hold
};

struct LibraryFile {
  static QStringList Arguments() {
    return {QStringLiteral("--library"), TestEnvironment::FixturePath(QStringLiteral("library_small.xml"))};
  }
  static constexpr int kDeepestLevel = 2;  // a playlist in a folder in a folder
  // The colon is deliberate input: a packed search text also uses a colon to separate the playlist
  // from the word, so the word's own colon has to survive. The title check uses only the part
  // before the first space, here "blue:".
  static constexpr const char* kWord = "blue: part";
};

// The playlist list as the application reads it: one entry per playlist with its folder depth,
// computed in one pass over the reply.
struct PlaylistRow {
  // parent is empty for an entry outside any folder. special holds the kind of entry, such as
  // "Music", "folder" or "none".
  QString id, name, parent, special;
  bool visible = true, smart = false;
  int level = 0;
};

// Asks the player anew on each call, so a playlist made or changed since the last call is seen.
std::vector<PlaylistRow> Playlists() {
  const QString reply = Reply(_x_BrowserGetPlaylists(Arg::BrowserPlaylists(true)));
  const QStringList ids = Column(reply, "id", "<//>"), names = Column(reply, "name", "<//>"),
                    parents = Column(reply, "parent", "<//>"), special = Column(reply, "special", "<//>"),
                    visible = Column(reply, "visible", "<//>"), smart = Column(reply, "smart", "<//>");
  std::vector<PlaylistRow> rows;
  for (qsizetype i = 0; i < ids.size(); ++i) {
    // value(i) gives an empty string when a column is shorter than the ids. A missing visible then
    // counts as visible and a missing smart as not smart.
    PlaylistRow row{ids[i],
                    names.value(i),
                    parents.value(i),
                    special.value(i),
                    visible.value(i) != QLatin1String("false"),
                    smart.value(i) == QLatin1String("true"),
                    0};
    // A level is found only if the folder comes before its content in the reply. With folder A at
    // 0, folder B inside A gets 1 and a playlist inside B gets 2. An entry listed ahead of its
    // folder would stay at 0.
    for (const PlaylistRow& earlier : rows) {
      if (!row.parent.isEmpty() && earlier.id == row.parent) row.level = earlier.level + 1;
    }
    rows.push_back(row);
  }
  return rows;
}

// Returns the first playlist of that kind, or an empty id if there is none.
QString IdOf(const char* special) {
  for (const PlaylistRow& row : Playlists()) {
    if (row.special == QLatin1String(special)) return row.id;
  }
  return QString();
}

// Parallel columns: index i is the same song in all four. trackId names the track, while entryId
// names its entry in this playlist; playing and toggling send both.
struct Songs {
  QStringList title, trackId, entryId, enabled;
};
Songs SongsOf(const QString& playlistId) {
  const QString reply = Reply(_x_BrowserGetListPlaylist(Arg::BrowserPlaylist(playlistId)));
  return {Column(reply, "sng"), Column(reply, "trackid"), Column(reply, "id"), Column(reply, "enabled")};
}

// Each call is a request of its own, so two fields read one after the other come from two separate
// status replies.
QString Status(const char* tag) { return GetPXML(Reply(_x_DoGetStatus(Arg::Status())), QString::fromLatin1(tag)); }

// The static members exist once per Library type, and googletest finishes one type's suite before
// starting the next. Each library thus gets one player, shared by its tests, and the first player
// is deleted before the second starts.
template <typename Library>
class LibraryEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    player_ = new PlayerProcess;
    started_ = player_->Start(Library::Arguments());
  }
  static void TearDownTestSuite() {
    delete player_;
    player_ = nullptr;
  }
  // A fatal failure here makes googletest skip the test body, so no test talks to a player that
  // did not start.
  void SetUp() override { ASSERT_TRUE(started_) << "the player did not start"; }

  static inline PlayerProcess* player_ = nullptr;
  static inline bool started_ = false;
};

using Libraries = ::testing::Types<SampleLibrary, LibraryFile>;
TYPED_TEST_SUITE(LibraryEndToEnd, Libraries);

TYPED_TEST(LibraryEndToEnd, ListsSourcesAndPlaylistsWithTheirLevels) {
  const std::vector<PlaylistRow> rows = Playlists();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().name, QStringLiteral("Library"));
  int deepest = 0;
  QStringList specials;
  for (const PlaylistRow& row : rows) {
    deepest = std::max(deepest, row.level);
    specials << row.special;
    EXPECT_FALSE(row.id.isEmpty());
    // A level above 0 was derived from an earlier row with the parent's id, so the search must
    // find it. The assertion still comes before the iterator is dereferenced.
    if (row.level > 0) {
      const auto parent =
          std::find_if(rows.begin(), rows.end(), [&](const PlaylistRow& r) { return r.id == row.parent; });
      ASSERT_NE(parent, rows.end());
      EXPECT_EQ(parent->special, QStringLiteral("folder"));
    }
  }
  // An exact match, so a lost nesting level fails as well as an extra one.
  EXPECT_EQ(deepest, TypeParam::kDeepestLevel);
  for (const char* word : {"Music", "Movies", "Podcasts", "Party Shuffle", "folder", "none"}) {
    EXPECT_TRUE(specials.contains(QString::fromLatin1(word))) << word;
  }
  // toInt gives 0 for a missing tag or a text that is no number, so those fail here too.
  EXPECT_GT(GetPXML(Reply(_x_BrowserGetPlaylists(Arg::BrowserPlaylists(false))), QStringLiteral("radio")).toInt(), 0);
}

TYPED_TEST(LibraryEndToEnd, ListsCategoriesAndTheSongsOfAPlaylist) {
  const QString source = Playlists().front().id;  // the library
  // Each code is used twice: as the start of the request, as in "artPL1", and as the tag that
  // holds the names in the reply.
  for (const char* code : {"art", "alm", "cmp", "gnr", "yer"}) {
    const QString reply = Reply(_x_BrowserGetList(Arg::BrowserCategory(QString::fromLatin1(code), source)));
    const QStringList names = Column(reply, code), tids = Column(reply, "tid"), notes = Column(reply, "sub");
    // Two rows or more also keep the size comparisons meaningful, since Column would report a
    // single empty note as no row.
    EXPECT_GE(names.size(), 2) << code;
    EXPECT_EQ(tids.size(), names.size()) << code;
    EXPECT_EQ(notes.size(), names.size()) << code;
    QStringList distinct = names;
    // removeDuplicates returns how many entries it took out, so 0 means all names differ.
    EXPECT_EQ(distinct.removeDuplicates(), 0) << code;
    for (const QString& tid : tids) EXPECT_GT(tid.toInt(), 0) << code;
  }
  const Songs music = SongsOf(IdOf("Music"));
  // More songs than the page of three asked for below, so that the page is really shorter than the
  // list.
  ASSERT_GE(music.title.size(), 5);
  EXPECT_EQ(music.trackId.size(), music.title.size());
  EXPECT_EQ(music.entryId.size(), music.title.size());
  EXPECT_EQ(music.enabled.size(), music.title.size());

  // A first page, asked for with a row count, crosses the socket as the list's first rows.
  const QString page = Reply(_x_BrowserGetListPlaylist(Arg::BrowserPlaylistPage(IdOf("Music"), 3)));
  EXPECT_EQ(Column(page, "sng"), music.title.mid(0, 3));
  EXPECT_EQ(Column(page, "id"), music.entryId.mid(0, 3));
}

TYPED_TEST(LibraryEndToEnd, SearchesAndPlaysWhatItFound) {
  const QString word = QString::fromUtf8(TypeParam::kWord);
  const QString found = Reply(_x_BrowserDoSearch(Arg::BrowserSearch(QStringLiteral("allall"), QString(), word)));
  const QStringList titles = Column(found, "sng"), ids = Column(found, "id");
  ASSERT_GE(titles.size(), 2);
  EXPECT_EQ(ids.size(), titles.size());
  for (const char* tag : {"sub", "alm", "art", "pcount"}) EXPECT_EQ(Column(found, tag).size(), titles.size()) << tag;
  for (const QString& title : titles) {
    EXPECT_TRUE(title.contains(word.section(QLatin1Char(' '), 0, 0), Qt::CaseInsensitive)) << title.toStdString();
  }
  // An album of the results, searched as a row, then played at once.
  const QString album = Column(found, "alm").first();
  // Searches for the album of the first result. The songs found must include that first result,
  // and their ids are then sent to be played in this order.
  const QStringList albumSongs =
      Column(Reply(_x_BrowserDoSearch(Arg::BrowserSearch(QStringLiteral("almall"), QString(), album))), "id");
  EXPECT_TRUE(albumSongs.contains(ids.first()));
  _x_BrowserCreatePlaylist(Arg::BrowserPlayFound(albumSongs));
  EXPECT_EQ(Status("state"), QStringLiteral("play"));
  // In a search reply the id column holds track ids, so it is compared with the status's trackid,
  // not with its id.
  EXPECT_EQ(Status("trackid"), albumSongs.first());
  // The argument is built by hand because it matches no search form; the player answers it with
  // the text "err".
  EXPECT_EQ(Reply(_x_BrowserDoSearch({QStringLiteral("nonsense")})), QStringLiteral("err"));
}

TYPED_TEST(LibraryEndToEnd, PlaysATrackOfAPlaylistAndTogglesIt) {
  const QString music = IdOf("Music");
  const Songs songs = SongsOf(music);
  ASSERT_GE(songs.title.size(), 2);
  // Takes the second song, so that a player which merely started the playlist from its top would
  // fail.
  _x_BrowserPlayTrack(Arg::BrowserPlayTrack(songs.trackId[1], music, songs.entryId[1]));
  EXPECT_EQ(Status("trackid"), songs.trackId[1]);
  EXPECT_EQ(Status("id"), songs.entryId[1]);  // the entry, as the song list gave it
  EXPECT_EQ(Status("pid"), music);
  EXPECT_EQ(Status("nam"), songs.title[1]);

  // The request has an empty track part, ":" and the playlist id, and playback must begin at the
  // first song.
  _x_BrowserPlayTrack(Arg::BrowserPlayPlaylist(music));
  EXPECT_EQ(Status("trackid"), songs.trackId[0]);

  const QString before = songs.enabled[0];
  _x_BrowserToggleTrack(Arg::BrowserToggleTrack(songs.trackId[0], music, songs.entryId[0]));
  EXPECT_NE(SongsOf(music).enabled[0], before);
  // The second toggle restores the flag, as the other tests share this player and its library.
  _x_BrowserToggleTrack(Arg::BrowserToggleTrack(songs.trackId[0], music, songs.entryId[0]));
  EXPECT_EQ(SongsOf(music).enabled[0], before);
}

TYPED_TEST(LibraryEndToEnd, AddsATrackOnceThenSaysDupe) {
  QString target;
  for (const PlaylistRow& row : Playlists()) {
    // Keeps the first match: an ordinary, visible playlist that is not smart. Later rows are
    // passed over once target is set.
    if (target.isEmpty() && row.special == QLatin1String("none") && !row.smart && row.visible) target = row.id;
  }
  ASSERT_FALSE(target.isEmpty());
  const QStringList present = SongsOf(target).trackId;
  QString track;
  for (const QString& id : SongsOf(IdOf("Music")).trackId) {
    // The track must not be in the target yet, or the first add below would already answer "dupe".
    if (track.isEmpty() && !present.contains(id)) track = id;
  }
  ASSERT_FALSE(track.isEmpty());
  EXPECT_EQ(_x_BrowserAddTrack(Arg::BrowserAddTrack(track, target)), QByteArrayLiteral("true"));
  EXPECT_EQ(_x_BrowserAddTrack(Arg::BrowserAddTrack(track, target)), QByteArrayLiteral("dupe"));
  // One add took effect, and it put the track at the end.
  EXPECT_EQ(SongsOf(target).trackId.last(), track);
  EXPECT_EQ(_x_BrowserAddTrack(Arg::BrowserAddTrack(track, IdOf("Movies"))), QByteArrayLiteral("false"));
}

TYPED_TEST(LibraryEndToEnd, ExportsTheArtworkOfAnAlbumsFirstSong) {
  const QString albums = Reply(_x_BrowserGetList(Arg::BrowserCategory(QStringLiteral("alm"), QString())));
  const QString album = Column(albums, "alm").first();
  const QString first = Reply(_x_BrowserFirstSongFromAlbum(Arg::BrowserFirstSongFromAlbum(QString(), album)));
  const QString song = Column(first, "id").value(0);
  ASSERT_FALSE(song.isEmpty());
  // The track's text is the first song's sub value followed directly by the album name, with
  // nothing between them.
  EXPECT_EQ(Column(first, "sub").value(0) + album, Reply(_x_BrowserGetTrackAlbumAndArtist(Arg::BrowserTrack(song))));

  const QDir cache(GlobalModule::GetCacheFolder());
  ASSERT_TRUE(cache.mkpath(QStringLiteral(".")));
  // The space and the parentheses make the path need shell escaping on its way to the player.
  const QString file = cache.filePath(QStringLiteral("album art (1).jpg"));
  // Both libraries' runs use the same name, so a file left by an earlier run could otherwise pass
  // for this export.
  QFile::remove(file);
  _x_BrowserExportArtForSong(Arg::BrowserExportArt(song, file));
  // An image that is missing or cannot be read has size 0 by 0, so this also checks that the file
  // was written by the time the call returned.
  EXPECT_EQ(QImage(file).size(), QSize(300, 300));
}

TYPED_TEST(LibraryEndToEnd, BuildsThePlaylistOfTracksWithLyrics) {
  const QStringList ids = Column(Reply(_x_LyrScptGetTrackIDList(Arg::LyricsTrackIds(QString()))), "id");
  ASSERT_GE(ids.size(), 5);
  QStringList kept;
  // Asks in batches of ten; mid shortens the last one, so 23 ids go out as 10, 10 and 3.
  for (qsizetype at = 0; at < ids.size(); at += 10) {
    const QStringList batch = ids.mid(at, 10);
    // This reply is a bare list without a tag, so it is split directly. Answer i belongs to id i
    // of the batch, which is why the sizes must agree before indexing.
    const QStringList answers = Reply(_x_LyrScptGetHasLyrics(Arg::LyricsAsk(batch))).split(QStringLiteral("</>"));
    ASSERT_EQ(answers.size(), batch.size());
    for (qsizetype i = 0; i < batch.size(); ++i) {
      if (answers[i] == QLatin1String("true")) kept << batch[i];
    }
  }
  ASSERT_FALSE(kept.isEmpty());
  // Some tracks must lack lyrics, otherwise a player that said "true" to everything would pass.
  EXPECT_LT(kept.size(), ids.size());
  // The reply is the new playlist's id, and its songs must be the kept ids in the same order.
  const QString made = Reply(_x_LyrScptCreatePlaylist(Arg::LyricsCreatePlaylist(kept)));
  EXPECT_EQ(SongsOf(made).trackId, kept);
  const std::vector<PlaylistRow> rows = Playlists();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const PlaylistRow& r) { return r.id == made; }));
}

// A library file that cannot be read: the player says why and runs on an empty library.
TEST(LibraryEndToEndFile, ADamagedLibraryIsToldAndThePlayerRunsEmpty) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("damaged.xml"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The text stops right after a key, with its elements still open, so it is not well-formed XML.
  file.write("<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>Tracks</key><dict><key>1</key>");
  file.close();

  PlayerProcess player;
  ASSERT_TRUE(player.Start({QStringLiteral("--library"), path}, true));
  const QString reply = Reply(_x_BrowserGetPlaylists(Arg::BrowserPlaylists(true)));
  EXPECT_TRUE(Column(reply, "id", "<//>").isEmpty());
  // Compared as text, so a reply without the tag fails, which toInt would have turned into 0.
  EXPECT_EQ(GetPXML(reply, QStringLiteral("radio")), QStringLiteral("0"));
  EXPECT_EQ(Reply(_x_BrowserDoSearch(Arg::BrowserSearch(QStringLiteral("allall"), QString(), QStringLiteral("a")))),
            QStringLiteral("err"));
  EXPECT_EQ(Status("state"), QStringLiteral("stop"));
  player.Stop();
  // Read after the player has stopped, so that messages written up to its end can be included.
  const QString errors = QString::fromUtf8(player.readAllStandardError());
  EXPECT_TRUE(errors.contains(QStringLiteral("cannot read the library ") + path + QStringLiteral(": line ")))
      << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral("running on an empty library"))) << errors.toStdString();
}

}  // namespace
