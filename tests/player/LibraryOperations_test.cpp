// The library operations answered by the player itself, without the bridge: reply shapes, argument
// splitting and the edge cases of each operation.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QStandardPaths>

#include "bridge/ScriptArguments.h"
#include "core/PXMLmodule.h"
#include "platform/Clock.h"
#include "player/LibraryXml.h"
#include "player/Player.h"
#include "player/SampleLibrary.h"
#include "support/TestEnvironment.h"

using player::Library;
using player::Player;
using PXMLmodule::GetPXML;
namespace Arg = ScriptArguments;

namespace {

// Reads one tag of a reply and splits it into rows. An empty value gives an empty list, because
// splitting an empty text would give one empty row and a reply without rows would count as one.
// The playlist list uses "<//>" as its separator, the other lists "</>".
QStringList Column(const QString& reply, const char* tag, const char* separator = "</>") {
  const QString value = GetPXML(reply, QString::fromLatin1(tag));
  return value.isEmpty() ? QStringList() : value.split(QString::fromLatin1(separator));
}

// Reads the fixture afresh on each call and moves the library out of the result. It uses EXPECT,
// since the ASSERT macros return without a value and cannot stand in a function that returns one.
Library FixtureLibrary() {
  using namespace player;
  LibraryFileResult file = ReadLibraryFile(TestEnvironment::FixturePath(QStringLiteral("library_small.xml")));
  EXPECT_TRUE(file.ok);
  return std::move(file.library);
}

// Gives each test its own player over a newly read fixture, so playing, adding or toggling in one
// test does not reach the next. Run sends an operation in the form the player takes from the
// bridge, and the tests read the reply text.
class LibraryOperations : public ::testing::Test {
 protected:
  void SetUp() override { Clock::UseManualClock(true); }
  // The clock is switched for the whole process, so it has to be switched back, or later tests
  // would run with the manual one.
  void TearDown() override { Clock::UseManualClock(false); }

  // Expects the player to have answered and gives the reply as text. Operations that find nothing
  // still count as answered; a test of refused arguments calls Handle itself, since this check
  // would fail there. It takes the player as a parameter so that a test can also ask one other
  // than the fixture's.
  static QString Run(Player& p, const char* operation, const QVariantList& args) {
    const BridgeProtocol::Reply reply = p.Handle({QString::fromLatin1(operation), args});
    EXPECT_EQ(reply.status, BridgeProtocol::ReplyStatus::Answered) << operation;
    return QString::fromUtf8(reply.text);
  }
  QString Run(const char* operation, const QVariantList& args) { return Run(fixture, operation, args); }
  // Looks the id up in the library and not in a reply, so tests do not depend on the playlist
  // list. An unknown name gives an empty text, which several operations take as the whole library
  // or the current playlist, so a misspelt name may not fail where it is written.
  QString PlaylistId(Player& p, const char* name) {
    using namespace player;
    for (const Playlist& pl : p.GetLibrary().Playlists()) {
      if (pl.name == QLatin1String(name)) return pl.id;
    }
    return QString();
  }
  QString PlaylistId(const char* name) { return PlaylistId(fixture, name); }
  // Asks for the status anew on each call, so it tells the state after the last operation.
  QString Status(const char* tag) { return GetPXML(Run("DoGetStatus", Arg::Status()), QString::fromLatin1(tag)); }

  // Built together with the test object, thus before SetUp turns the manual clock on.
  Player fixture{FixtureLibrary()};
};

TEST_F(LibraryOperations, PlaylistListHasEveryPlaylistFoldersFirstAndTheRadioCount) {
  const QString reply = Run("BrowserGetPlaylists", Arg::BrowserPlaylists(true));
  // The columns run in parallel: row i of each belongs to the same playlist. That is why their
  // sizes are compared before they are indexed together.
  const QStringList ids = Column(reply, "id", "<//>"), names = Column(reply, "name", "<//>"),
                    parents = Column(reply, "parent", "<//>"), special = Column(reply, "special", "<//>"),
                    visible = Column(reply, "visible", "<//>"), smart = Column(reply, "smart", "<//>");
  // Hidden playlists are in the reply as well, marked by their flag, so the count is that of the
  // library's whole list.
  ASSERT_EQ(ids.size(), qsizetype(fixture.GetLibrary().Playlists().size()));
  for (const QStringList* column : {&names, &parents, &special, &visible, &smart})
    EXPECT_EQ(column->size(), ids.size());
  // The count of streams, not of radio playlists: a later test adds a station and expects 2.
  EXPECT_EQ(GetPXML(reply, QStringLiteral("radio")), QStringLiteral("1"));
  EXPECT_LT(reply.indexOf(QStringLiteral("<id>")), reply.indexOf(QStringLiteral("<name>")));

  EXPECT_EQ(names.first(), QStringLiteral("Library"));
  // Gives the row of a name, or -1 when it is not listed, which the loop below rules out before it
  // indexes the other columns.
  auto at = [&](const char* name) { return names.indexOf(QString::fromLatin1(name)); };
  // The expected values are texts as they stand in the reply, so the flags are "true" and "false"
  // and a plain playlist is "none".
  struct Expect {
    const char* name;
    const char* special;
    const char* visible;
    const char* smart;
  } expected[] = {
      {"Music", "Music", "true", "false"},           {"Movies", "Movies", "true", "false"},
      {"Podcasts", "Podcasts", "true", "false"},     {"Party Shuffle", "Party Shuffle", "true", "false"},
      {"Favourites", "folder", "true", "false"},     {"Five Stars", "none", "true", "true"},
      {"Internet Radio", "Radio", "false", "false"}, {"Hidden Helper", "none", "false", "false"},
  };
  for (const Expect& e : expected) {
    const qsizetype i = at(e.name);
    ASSERT_GE(i, 0) << e.name;
    EXPECT_EQ(special[i], QString::fromLatin1(e.special)) << e.name;
    EXPECT_EQ(visible[i], QString::fromLatin1(e.visible)) << e.name;
    EXPECT_EQ(smart[i], QString::fromLatin1(e.smart)) << e.name;
  }
  // The file lists "Seventies" before its folder; the reply puts every folder first, so one pass
  // gives the depths.
  EXPECT_EQ(parents[at("Seventies")], ids[at("Old Times")]);
  // With the line above, the chain is "Seventies" in "Old Times" in "Favourites"; each parent is
  // given as an id out of the same reply.
  EXPECT_EQ(parents[at("Old Times")], ids[at("Favourites")]);
  // An outer folder has to come before an inner one, and not merely folders before playlists: a
  // reader who takes the rows in order already knows the parent's depth when the child arrives.
  EXPECT_LT(at("Favourites"), at("Old Times"));
  EXPECT_LT(at("Old Times"), at("Seventies"));
  // A playlist at the top has an empty parent but still takes its row, otherwise the columns would
  // shift against each other.
  EXPECT_TRUE(parents[at("Road Songs")].isEmpty());
}

TEST_F(LibraryOperations, CategoryListsGiveOneRowPerValueWithATrackAndANote) {
  using namespace player;
  const QString library = PlaylistId("Library");
  // A code names both the category asked for and the tag that holds the values. The names stand in
  // the order of the reply, which is not sorted: the years run 2014, 1975, 2010.
  struct Case {
    const char* code;
    QStringList names;
    const char* firstNote;
  } cases[] = {
      {"alm", {"Northern Rooms", "Live: 1975", "Nordlys", "The Listening Room", "Second Signals"}, "Juniper Hale"},
      {"art", {"Juniper Hale", "Kofi Mensah Quartet", "Café Lumière", "The Listening Room", "Signal Bloom"}, "3 songs"},
      {"gnr", {"Folk", "Jazz", "Podcast", "Drama", "Electronic"}, "3 songs"},
      {"cmp", {"J. Hale", "K. Mensah"}, "1 song"},
      {"yer", {"2014", "1975", "2010", "2021", "2015", "2016"}, "3 songs"},
  };
  for (const Case& c : cases) {
    const QString reply = Run("BrowserGetList", Arg::BrowserCategory(QString::fromLatin1(c.code), library));
    EXPECT_EQ(Column(reply, c.code), c.names) << c.code;
    // Beside the value, each row brings the id of one track that has it and a note to show under
    // it.
    const QStringList tids = Column(reply, "tid"), notes = Column(reply, "sub");
    ASSERT_EQ(tids.size(), c.names.size()) << c.code;
    EXPECT_EQ(notes.size(), c.names.size()) << c.code;
    // An album's note is its artist, and for the other categories it is the number of songs, with
    // "1 song" in the singular.
    EXPECT_EQ(notes.value(0), QString::fromUtf8(c.firstNote)) << c.code;
    // Each row's track has the row's value.
    const Track* t = fixture.GetLibrary().FindTrack(tids.value(1));
    ASSERT_NE(t, nullptr) << c.code;
    // The five fields are joined so that one check serves all five codes. The second row is taken,
    // which a reply that gives the first track for each row would fail.
    EXPECT_TRUE((t->album + t->artist + t->genre + t->composer + QString::number(t->year)).contains(c.names[1]))
        << c.code;
  }
  // An empty source is the library; another source limits the values; the code ignores case.
  EXPECT_EQ(Run("BrowserGetList", Arg::BrowserCategory(QStringLiteral("ALM"), QString())),
            Run("BrowserGetList", Arg::BrowserCategory(QStringLiteral("alm"), library)));
  // The playlist's own order decides: its first song is from "Second Signals" and the one from
  // "Northern Rooms" follows. Albums without a song in it are left out.
  EXPECT_EQ(Column(Run("BrowserGetList", Arg::BrowserCategory(QStringLiteral("alm"), PlaylistId("Road Songs"))), "alm"),
            (QStringList{QStringLiteral("Second Signals"), QStringLiteral("Northern Rooms")}));
  // An unknown code and an unknown source both give an empty answer, not an error status.
  EXPECT_EQ(Run("BrowserGetList", Arg::BrowserCategory(QStringLiteral("xyz"), library)), QString());
  EXPECT_EQ(Run("BrowserGetList", Arg::BrowserCategory(QStringLiteral("alm"), QStringLiteral("FFFF"))), QString());
}

TEST_F(LibraryOperations, PlaylistSongsCarryTrackAndEntryIdsAndTheirFlags) {
  // "Summer" holds 106, 101 and 106 again, which makes it the case where a track id alone does not
  // tell the rows apart.
  const QString reply = Run("BrowserGetListPlaylist", Arg::BrowserPlaylist(PlaylistId("Summer")));
  EXPECT_EQ(Column(reply, "sng"), (QStringList{QStringLiteral("Morning in Ålesund"), QStringLiteral("Harbour Lights"),
                                               QStringLiteral("Morning in Ålesund")}));
  EXPECT_EQ(Column(reply, "trackid"),
            (QStringList{QStringLiteral("106"), QStringLiteral("101"), QStringLiteral("106")}));
  // In this reply "id" is the entry's id and "trackid" the track's; in a search reply "id" is the
  // track's.
  const QStringList entries = Column(reply, "id");
  ASSERT_EQ(entries.size(), 3);
  EXPECT_NE(entries[0], entries[2]);  // the same track twice: two entries
  // The note under a song is its artist and its album with " - " between them.
  EXPECT_EQ(Column(reply, "sub").value(1), QStringLiteral("Juniper Hale - Northern Rooms"));
  EXPECT_EQ(Column(reply, "enabled"),
            (QStringList{QStringLiteral("true"), QStringLiteral("true"), QStringLiteral("true")}));

  // The library's list brings together a title with the separator in it, a disabled track and an
  // unplayed podcast episode.
  const QString rooms = Run("BrowserGetListPlaylist", Arg::BrowserPlaylist(PlaylistId("Library")));
  const QStringList titles = Column(rooms, "sng"), enabled = Column(rooms, "enabled"), fresh = Column(rooms, "new");
  // A title holding the list separator stays one item, so every row keeps its own ids.
  ASSERT_EQ(titles.size(), 9);
  for (const char* tag : {"trackid", "id", "sub", "new", "enabled"}) EXPECT_EQ(Column(rooms, tag).size(), 9) << tag;
  // The "<" of the title is replaced by the full-width U+FF1C, which looks alike but no longer
  // forms "</>". Left as it was, the title would split in two, giving ten titles against nine ids.
  EXPECT_EQ(titles[2], QStringLiteral("Left \uFF1C/> Right"));
  EXPECT_EQ(enabled[2], QStringLiteral("false"));
  // The row is found by its title, so this check does not depend on where the episode stands.
  EXPECT_EQ(fresh[titles.indexOf(QStringLiteral("Episode 12: Rooms That Sound"))], QStringLiteral("true"));
  EXPECT_EQ(fresh[0], QStringLiteral("false"));

  // A folder lists the songs of the playlists inside it; an unknown id lists nothing.
  EXPECT_EQ(Column(Run("BrowserGetListPlaylist", Arg::BrowserPlaylist(PlaylistId("Old Times"))), "trackid"),
            (QStringList{QStringLiteral("105"), QStringLiteral("104")}));
  // An unknown playlist gives an empty text, the same as in the category lists.
  EXPECT_EQ(Run("BrowserGetListPlaylist", Arg::BrowserPlaylist(QStringLiteral("FFFF"))), QString());
}

// A page is the whole reply's first rows, field by field, so that a browser can show it at once
// and add the rest from the whole list; a limit past the end is the whole reply itself.
TEST_F(LibraryOperations, APlaylistPageIsTheFirstRowsOfTheWholeReply) {
  const QString library = PlaylistId("Library");
  const QString whole = Run("BrowserGetListPlaylist", Arg::BrowserPlaylist(library));
  ASSERT_EQ(Column(whole, "sng").size(), 9);
  // One row, some rows and one less than all nine, so that the limit really cuts in each case.
  for (int rows : {1, 4, 8}) {
    const QString page = Run("BrowserGetListPlaylist", Arg::BrowserPlaylistPage(library, rows));
    for (const char* tag : {"trackid", "id", "new", "enabled", "sng", "sub"}) {
      // Each column is compared with the start of the whole column: with 4 rows, items 0 to 3. A
      // field cut at another row than the rest would shift the browser's rows.
      EXPECT_EQ(Column(page, tag), Column(whole, tag).mid(0, rows)) << tag << " " << rows;
    }
  }
  // A limit equal to the row count gives the whole reply, character for character, so nothing in
  // it may mark it as a page.
  EXPECT_EQ(Run("BrowserGetListPlaylist", Arg::BrowserPlaylistPage(library, 9)), whole);
  EXPECT_EQ(Run("BrowserGetListPlaylist", Arg::BrowserPlaylistPage(library, 500)), whole);
  EXPECT_EQ(Run("BrowserGetListPlaylist", Arg::BrowserPlaylistPage(QStringLiteral("FFFF"), 5)), QString());

  // A limit that is no count of rows is refused, not taken for "everything" or "nothing".
  for (const QVariant& limit : {QVariant(0), QVariant(-3), QVariant(QStringLiteral("many"))}) {
    // Goes to Handle directly, because Run expects an answer. The arguments are put together by
    // hand so that a text can stand where the row count belongs.
    const BridgeProtocol::Reply reply = fixture.Handle({QStringLiteral("BrowserGetListPlaylist"), {library, limit}});
    EXPECT_EQ(reply.status, BridgeProtocol::ReplyStatus::BadArguments) << limit.toString().toStdString();
  }
}

TEST_F(LibraryOperations, SearchesSplitAtTheFirstColonAndFindByKind) {
  const QString library = PlaylistId("Library");
  // Packs the kind, the scope and the text into the single argument that the operation takes, with
  // a colon after the scope.
  auto search = [&](const char* kind, const QString& scope, const QString& text) {
    return Run("BrowserDoSearch", Arg::BrowserSearch(QString::fromLatin1(kind), scope, text));
  };
  // The text may hold colons: only the first one ends the scope.
  const QString blue = search("allall", library, QStringLiteral("blue: part"));
  // The hits stand in library order, 104 before 105, although "Part 2" then comes before "Part 1".
  EXPECT_EQ(Column(blue, "sng"), (QStringList{QStringLiteral("Blue: Part 2"), QStringLiteral("Blue: Part 1")}));
  EXPECT_EQ(Column(blue, "id"), (QStringList{QStringLiteral("104"), QStringLiteral("105")}));
  EXPECT_EQ(Column(blue, "alm"), (QStringList{QStringLiteral("Live: 1975"), QStringLiteral("Live: 1975")}));
  EXPECT_EQ(Column(blue, "art").size(), 2);
  EXPECT_EQ(Column(blue, "pcount"), (QStringList{QStringLiteral("false"), QStringLiteral("false")}));
  EXPECT_LT(blue.indexOf(QStringLiteral("<id>")), blue.indexOf(QStringLiteral("<sng>")));

  // The scope is a playlist id or empty. An empty list of ids means a search that worked and found
  // nothing, which is something else than the "err" further down.
  struct Case {
    const char* kind;
    QString scope;
    const char* text;
    QStringList ids;
  } cases[] = {
      {"allall", library, "hale rooms", {"101", "102", "103"}},  // every word, in any field
      {"allall", QString(), "LUMIÈRE", {"106"}},                 // letter case ignored; empty scope: the library
      {"allall", library, "no such thing", {}},
      {"allall", library, "<sng>", {}},                   // user text is data
      {"almall", library, "live: 1975", {"105", "104"}},  // an album in disc and track order
      {"artall", library, "Juniper Hale", {"101", "102", "103"}},
      {"gnrall", PlaylistId("Road Songs"), "Folk", {"102"}},
      {"cmpall", library, "K. Mensah", {"104", "105"}},
      {"yerall", library, "1975", {"104", "105"}},
      {"plsalm", PlaylistId("Podcasts"), "", {"107"}},  // the shows of a podcast playlist
  };
  for (const Case& c : cases) {
    // For "plsalm" the playlist stands both as the scope and as the text, so the text column of
    // that row is left empty and filled in here. Comparing with a QLatin1String compares the
    // characters, not the addresses.
    const QString text = c.kind == QLatin1String("plsalm") ? c.scope : QString::fromUtf8(c.text);
    // The album row gives 105 before 104, since 104 is on disc 2; the artist, composer and year
    // rows keep the library's order.
    EXPECT_EQ(Column(search(c.kind, c.scope, text), "id"), c.ids) << c.kind << " " << c.text;
  }
  // The flag is "true" for the podcast's episode, while the songs found above have "false".
  EXPECT_EQ(Column(search("plsalm", PlaylistId("Podcasts"), PlaylistId("Podcasts")), "pcount"), QStringList{"true"});

  // A failed search says "err": an unknown kind or scope, or no ":" at all.
  EXPECT_EQ(search("sngall", library, QStringLiteral("blue")), QStringLiteral("err"));
  EXPECT_EQ(search("allall", QStringLiteral("FFFF"), QStringLiteral("blue")), QStringLiteral("err"));
  // Built by hand, because the helper would add the colon that must be absent here.
  EXPECT_EQ(Run("BrowserDoSearch", {QStringLiteral("allall") + library}), QStringLiteral("err"));
  // Shorter than a kind, so the player must not count on having six characters to cut off.
  EXPECT_EQ(Run("BrowserDoSearch", {QStringLiteral("all")}), QStringLiteral("err"));
}

TEST_F(LibraryOperations, AnAlbumsFirstSongAndTheArtworkKeyAgree) {
  // The title holds a colon, the same character that parts a playlist id from the title in the
  // argument.
  const QString album = QStringLiteral("Live: 1975");
  // Without a playlist the title may hold a colon; with one, the id comes first.
  for (const QString& playlist : {QString(), PlaylistId("Library"), PlaylistId("Seventies")}) {
    const QString reply = Run("BrowserFirstSongFromAlbum", Arg::BrowserFirstSongFromAlbum(playlist, album));
    // The same two songs whichever way the playlist is given, in disc and track order: 105 first,
    // then 104 from disc 2.
    EXPECT_EQ(Column(reply, "id"), (QStringList{QStringLiteral("105"), QStringLiteral("104")}))
        << playlist.toStdString();
    EXPECT_EQ(Column(reply, "sub").value(0), QStringLiteral("Kofi Mensah Quartet"));
    // The album row's key (first note + album) is the key of the song's own artwork.
    EXPECT_EQ(Column(reply, "sub").value(0) + album,
              Run("BrowserGetTrackAlbumAndArtist", Arg::BrowserTrack(QStringLiteral("105"))));
  }
  // The album is in the library but has no song in "Summer", so the playlist has to limit the
  // answer.
  EXPECT_TRUE(
      Column(Run("BrowserFirstSongFromAlbum", Arg::BrowserFirstSongFromAlbum(PlaylistId("Summer"), album)), "id")
          .isEmpty());
  EXPECT_EQ(Run("BrowserFirstSongFromAlbum", {QStringLiteral("Nordlys")}), QString());  // no "almsng"
  // The key of a stream is just its name here, with nothing joined to it.
  EXPECT_EQ(Run("BrowserGetTrackAlbumAndArtist", Arg::BrowserTrack(QStringLiteral("109"))),
            QStringLiteral("Lantern FM"));
  EXPECT_EQ(Run("BrowserGetTrackAlbumAndArtist", Arg::BrowserTrack(QStringLiteral("999"))), QString());

  // The tags tell what kind of video a track is, and a plain song still gets an answer, "none",
  // instead of an empty reply.
  EXPECT_EQ(Run("BrowserGetTrackTags", Arg::BrowserTrack(QStringLiteral("108"))), QStringLiteral("<vid>movie</vid>"));
  EXPECT_EQ(Run("BrowserGetTrackTags", Arg::BrowserTrack(QStringLiteral("101"))), QStringLiteral("<vid>none</vid>"));
}

TEST_F(LibraryOperations, PlayingAPlaylistATrackOrAStream) {
  const QString summer = PlaylistId("Summer");
  // The ids of the three entries, in order: 106, 101, 106. The entries at 0 and 2 belong to the
  // same track.
  const QStringList entries = Column(Run("BrowserGetListPlaylist", Arg::BrowserPlaylist(summer)), "id");
  // The second entry of the track that stands twice: the status names that entry.
  Run("BrowserPlayTrack", Arg::BrowserPlayTrack(QStringLiteral("106"), summer, entries[2]));
  EXPECT_EQ(Status("trackid"), QStringLiteral("106"));
  // The track id would be the same for both entries, so only the entry id shows which of them
  // plays.
  EXPECT_EQ(Status("id"), entries[2]);
  EXPECT_EQ(Status("pid"), summer);
  EXPECT_EQ(Status("state"), QStringLiteral("play"));
  // The position of the playing entry and the size of the playlist. Looking for the track instead
  // of the entry would give "1 of 3".
  EXPECT_EQ(Run("iTunesCountPlaylist", {}), QStringLiteral("3 of 3"));

  Run("BrowserPlayTrack", Arg::BrowserPlayPlaylist(PlaylistId("Road Songs")));
  // Playing a playlist without naming a track begins with its first one, here 110.
  EXPECT_EQ(Status("trackid"), QStringLiteral("110"));
  // An entry id that is not the track's plays the track's first entry; a track outside the
  // playlist, or an unknown playlist, changes nothing.
  Run("BrowserPlayTrack", Arg::BrowserPlayTrack(QStringLiteral("106"), summer, QStringLiteral("1")));
  // The entry "1" is not one of this track's, so the track falls back to its first entry, not to
  // the third that played before.
  EXPECT_EQ(Status("id"), entries[0]);
  Run("BrowserPlayTrack", Arg::BrowserPlayTrack(QStringLiteral("110"), summer, entries[1]));
  Run("BrowserPlayTrack", Arg::BrowserPlayTrack(QStringLiteral("101"), QStringLiteral("FFFF"), entries[1]));
  // Neither call changed anything, although entries[1] is a valid entry of "Summer": the track has
  // to be in the playlist as well.
  EXPECT_EQ(Status("id"), entries[0]);

  Run("BrowserPlayStream", Arg::BrowserPlayStream(QStringLiteral("http://radio.example.net/lantern/stream")));
  // The address belongs to a station already in the library, so that track plays and no new one is
  // made.
  EXPECT_EQ(Status("trackid"), QStringLiteral("109"));
  // Counted before the unknown address is played, so that exactly one added track can be shown,
  // and none after the refused addresses.
  const size_t tracks = fixture.GetLibrary().Tracks().size();
  Run("BrowserPlayStream", Arg::BrowserPlayStream(QStringLiteral("https://other.example.org/live.mp3")));
  EXPECT_EQ(fixture.GetLibrary().Tracks().size(), tracks + 1);  // a new station
  // counted among the streams the playlists' reply tells of
  EXPECT_EQ(GetPXML(Run("BrowserGetPlaylists", Arg::BrowserPlaylists(true)), QStringLiteral("radio")), "2");
  EXPECT_EQ(Status("class"), QStringLiteral("URL track"));
  EXPECT_EQ(Status("address"), QStringLiteral("https://other.example.org/live.mp3"));
  // A file address, a text with no scheme, a script address and an empty text are no streams: none
  // adds a station, and the one that plays goes on.
  for (const char* address : {"file:///etc/passwd", "; rm -rf /", "javascript:alert(1)", ""}) {
    Run("BrowserPlayStream", Arg::BrowserPlayStream(QString::fromLatin1(address)));
  }
  EXPECT_EQ(fixture.GetLibrary().Tracks().size(), tracks + 1);
  EXPECT_EQ(Status("address"), QStringLiteral("https://other.example.org/live.mp3"));
}

TEST_F(LibraryOperations, NewPlaylistsPlayFromTheirStartWord) {
  // Looks the playlist up by name on each call, as it does not exist before the first operation
  // has run.
  auto made = [&] {
    return Column(Run("BrowserGetListPlaylist", Arg::BrowserPlaylist(PlaylistId("Varnolite"))), "trackid");
  };
  // A click on the second song under an album row and an artist row: empty items are passed over.
  Run("BrowserCreatePlaylist",
      Arg::BrowserCreatePlaylist(QStringLiteral("105"),
                                 {QString(), QString(), QStringLiteral("104"), QStringLiteral("105")}));
  // The playlist keeps the order of the items, while the start word only says where to begin: 104
  // stands first, but 105 plays.
  EXPECT_EQ(made(), (QStringList{QStringLiteral("104"), QStringLiteral("105")}));
  EXPECT_EQ(Status("trackid"), QStringLiteral("105"));
  // The new playlist is also the one that plays, not just a list that was made.
  EXPECT_EQ(Status("pid"), PlaylistId("Varnolite"));

  // Taken after the playlist was first made, so an unchanged count below means that it was used
  // again.
  const size_t playlists = fixture.GetLibrary().Playlists().size();
  Run("BrowserCreatePlaylist",
      Arg::BrowserPlayFound({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("999")}));
  // The id 999 names no track and is left out, and the others still make the playlist.
  EXPECT_EQ(made(), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));  // the same playlist, refilled
  EXPECT_EQ(fixture.GetLibrary().Playlists().size(), playlists);
  // Found songs play from the first one, 101, without naming a start themselves.
  EXPECT_EQ(Status("trackid"), QStringLiteral("101"));

  Run("BrowserCreatePlaylist", Arg::BrowserCreatePlaylist(QStringLiteral("110"), {QStringLiteral("110")}));
  EXPECT_EQ(made(), QStringList{QStringLiteral("110")});
  Run("BrowserCreatePlaylist", Arg::BrowserPlayFound({}));  // a search that found nothing changes nothing
  // The list still holds what the call before put in, so the empty call did not clear it.
  EXPECT_EQ(made(), QStringList{QStringLiteral("110")});
}

TEST_F(LibraryOperations, AddingATrackAnswersTrueDupeOrFailure) {
  // The outcome comes back as a word in an answered reply: "true", "dupe" or "false".
  auto add = [&](const char* track, const QString& target) {
    return Run("BrowserAddTrack", Arg::BrowserAddTrack(QString::fromLatin1(track), target));
  };
  const QString road = PlaylistId("Road Songs");
  EXPECT_EQ(add("106", road), QStringLiteral("true"));
  // The second attempt with the same track and playlist has to be told apart from a failure, hence
  // a word of its own.
  EXPECT_EQ(add("106", road), QStringLiteral("dupe"));
  // The added track goes to the end of the playlist.
  EXPECT_EQ(Column(Run("BrowserGetListPlaylist", Arg::BrowserPlaylist(road)), "trackid").last(), QStringLiteral("106"));
  // The party shuffle takes songs, unlike the other special playlists in the loop below.
  EXPECT_EQ(add("101", PlaylistId("Party Shuffle")), QStringLiteral("true"));
  EXPECT_EQ(add("101", QString()), QStringLiteral("false"));  // nothing plays: no playlist to add to
  // A smart playlist, a folder, the library itself and two special playlists. Track 110 and the
  // ids are real, so the refusal comes from the kind of target.
  for (const char* target : {"Five Stars", "Favourites", "Library", "Music", "Podcasts"}) {
    EXPECT_EQ(add("110", PlaylistId(target)), QStringLiteral("false")) << target;
  }
  // An unknown track and, in the next line, an unknown playlist give the same word as a target
  // that takes no songs.
  EXPECT_EQ(add("999", road), QStringLiteral("false"));
  EXPECT_EQ(add("101", QStringLiteral("FFFF")), QStringLiteral("false"));
  // An empty target is the playlist that plays.
  Run("BrowserPlayTrack", Arg::BrowserPlayPlaylist(PlaylistId("Seventies")));
  // The same call as the one refused above, now with "Seventies" playing, so the track lands
  // there.
  EXPECT_EQ(add("101", QString()), QStringLiteral("true"));
  // The folder was not named in the call, yet it shows 101 too: adding to a playlist also has to
  // refresh the folders around it.
  EXPECT_EQ(Column(Run("BrowserGetListPlaylist", Arg::BrowserPlaylist(PlaylistId("Old Times"))), "trackid"),
            (QStringList{QStringLiteral("105"), QStringLiteral("104"), QStringLiteral("101")}));
}

TEST_F(LibraryOperations, TogglingRevealingAndExportingArtwork) {
  const QString road = PlaylistId("Road Songs");
  const QStringList entries = Column(Run("BrowserGetListPlaylist", Arg::BrowserPlaylist(road)), "id");
  // The second entry of "Road Songs" is track 102, so the entry, the track and the playlist agree.
  // Toggling it twice brings it back to enabled.
  Run("BrowserToggleTrack", Arg::BrowserToggleTrack(QStringLiteral("102"), road, entries[1]));
  EXPECT_FALSE(fixture.GetLibrary().FindTrack(102)->enabled);
  Run("BrowserToggleTrack", Arg::BrowserToggleTrack(QStringLiteral("102"), road, entries[1]));
  EXPECT_TRUE(fixture.GetLibrary().FindTrack(102)->enabled);
  Run("BrowserToggleTrack", Arg::BrowserToggleTrack(QStringLiteral("101"), road, entries[1]));  // not in it
  // An entry that exists does not help a track that is not in the playlist: 101 stays as it was.
  EXPECT_TRUE(fixture.GetLibrary().FindTrack(101)->enabled);

  Run("BrowserRevealSong", Arg::BrowserRevealSong(road, QStringLiteral("110")));
  // Asserted before the record is read, because there is none until something has been revealed.
  ASSERT_TRUE(fixture.LastReveal());
  EXPECT_EQ(fixture.LastReveal()->what, QStringLiteral("song"));
  EXPECT_EQ(fixture.LastReveal()->trackId, QStringLiteral("110"));
  Run("BrowserRevealPlaylist", Arg::BrowserPlaylist(road));
  // The record holds just the last request, so the playlist has taken the song's place.
  EXPECT_EQ(fixture.LastReveal()->what, QStringLiteral("playlist"));
  // The file's path comes back for the application to show; a stream has no file.
  EXPECT_EQ(Run("BrowserRevealFile", Arg::BrowserTrack(QStringLiteral("101"))),
            fixture.GetLibrary().FindTrack(101)->location);
  EXPECT_EQ(fixture.LastReveal()->path, fixture.GetLibrary().FindTrack(101)->location);
  EXPECT_EQ(Run("BrowserRevealFile", Arg::BrowserTrack(QStringLiteral("109"))), QString());
  // The request for the stream left the record alone; it still names track 101.
  EXPECT_EQ(fixture.LastReveal()->trackId, QStringLiteral("101"));

  const QDir cache(Player::AllowedExportFolder());
  // The folder may not exist yet on a new machine, and saving an image does not create the folders
  // on its path.
  ASSERT_TRUE(cache.mkpath(QStringLiteral(".")));
  // The spaces and the parentheses in the name have to pass through the packed argument unharmed.
  const QString art = cache.filePath(QStringLiteral("Kofi Mensah (Live) 1975.jpg"));
  EXPECT_EQ(Run("BrowserExportArtForSong", Arg::BrowserExportArt(QStringLiteral("105"), art)), QString());
  // The reply is empty when the export works too, so success is shown by loading the image again.
  EXPECT_EQ(QImage(art).size(), QSize(300, 300));
  const QString crlf = cache.filePath(QStringLiteral("crlf.jpg"));
  // Written by hand with a line end of two characters between the id and the path; neither the
  // "\r" nor the "\n" may end up in either part.
  Run("BrowserExportArtForSong", {QStringLiteral("101\r\n") + Arg::ShellPath(crlf)});
  EXPECT_FALSE(QImage(crlf).isNull());
  // Nowhere but the cache folder, and nothing for a track without artwork.
  const QString outside =
      QDir(QStandardPaths::writableLocation(QStandardPaths::HomeLocation)).filePath(QStringLiteral("x.jpg"));
  // As text this path begins with the allowed folder, but ".." leads out of it, so comparing the
  // start of the raw path would not be enough.
  const QString escape = cache.filePath(QStringLiteral("../y.jpg"));
  const QString bare = cache.filePath(QStringLiteral("none.jpg"));
  Run("BrowserExportArtForSong", Arg::BrowserExportArt(QStringLiteral("105"), outside));
  Run("BrowserExportArtForSong", Arg::BrowserExportArt(QStringLiteral("105"), escape));
  Run("BrowserExportArtForSong", Arg::BrowserExportArt(QStringLiteral("106"), bare));
  // The replies say nothing of a refusal, so the test looks for the files. It counts on none of
  // the three being there beforehand.
  for (const QString& path : {outside, escape, bare}) EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
}

TEST_F(LibraryOperations, LyricsPlaylistFromIdsAnswersAndTheCreateWord) {
  using namespace player;
  const QStringList ids = Column(Run("LyrScptGetTrackIDList", Arg::LyricsTrackIds(PlaylistId("Music"))), "id");
  EXPECT_EQ(ids, (QStringList{"101", "102", "103", "104", "105", "106", "110"}));
  EXPECT_EQ(Column(Run("LyrScptGetTrackIDList", Arg::LyricsTrackIds(QString())), "id").size(), 9);  // the library
  // An unknown playlist gives the tag with nothing in it, unlike the browser lists, which answer
  // with an empty text.
  EXPECT_EQ(Run("LyrScptGetTrackIDList", Arg::LyricsTrackIds(QStringLiteral("FFFF"))), QStringLiteral("<id></id>"));

  // One answer for each id asked, in the order of asking. The unknown 999 gives "err" and keeps
  // its place, so the caller can match the answers by position.
  EXPECT_EQ(Run("LyrScptGetHasLyrics", Arg::LyricsAsk({"101", "102", "999", "105"})),
            QStringLiteral("true</>false</>err</>true"));
  // The two spaces leave an empty item between the ids, and that item gets its own "err". Skipping
  // it would shift the answer for 102.
  EXPECT_EQ(Run("LyrScptGetHasLyrics", {QStringLiteral("101  102")}), QStringLiteral("true</>err</>false"));

  // The reply is the id of the playlist, which the next lines use to find it.
  const QString id = Run("LyrScptCreatePlaylist", Arg::LyricsCreatePlaylist({"101", "105"}));
  const Playlist* made = fixture.GetLibrary().FindPlaylist(id);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, QStringLiteral("Lyrics"));
  EXPECT_EQ(made->entries.size(), 2u);
  // "TRUE " with no ids empties the same playlist.
  EXPECT_EQ(Run("LyrScptCreatePlaylist", Arg::LyricsCreatePlaylist({})), id);
  // Looked up again by its id instead of through the earlier pointer, which need not hold after
  // the library has changed.
  EXPECT_TRUE(fixture.GetLibrary().FindPlaylist(id)->entries.empty());
}

// The sample library answers the same operations with its own kinds of playlists.
TEST_F(LibraryOperations, TheSampleLibraryListsItsSourcesAndCategories) {
  using namespace player;
  // A second player beside the fixture's; it is passed to Run by name, since the short form of Run
  // would ask the fixture.
  Player sample(MakeSampleLibrary());
  const QString reply = Run(sample, "BrowserGetPlaylists", Arg::BrowserPlaylists(false));
  const QStringList names = Column(reply, "name", "<//>"), special = Column(reply, "special", "<//>");
  EXPECT_EQ(names.first(), QStringLiteral("Library"));
  EXPECT_EQ(GetPXML(reply, QStringLiteral("radio")), QStringLiteral("5"));
  // Only the presence of these kinds is checked, so playlists can be added to the sample without
  // touching this test.
  for (const char* word : {"Music", "Movies", "TV Shows", "Podcasts", "Party Shuffle", "folder"}) {
    EXPECT_TRUE(special.contains(QString::fromLatin1(word))) << word;
  }
  const QString years = Run(sample, "BrowserGetList", Arg::BrowserCategory(QStringLiteral("yer"), QString()));
  // A track without a year must not make a row "0".
  EXPECT_FALSE(Column(years, "yer").contains(QStringLiteral("0")));
  EXPECT_GE(Column(years, "yer").size(), 10);
  const QString found =
      Run(sample, "BrowserDoSearch", Arg::BrowserSearch(QStringLiteral("allall"), QString(), QStringLiteral("rain")));
  // Without a hit the loop below would check nothing and still pass.
  EXPECT_FALSE(Column(found, "id").isEmpty());
  for (const QString& id : Column(found, "id")) {
    const Track* t = sample.GetLibrary().FindTrack(id);
    ASSERT_NE(t, nullptr);
    // The word may stand in any of these four fields and in any letter case, so they are joined
    // and searched as one.
    EXPECT_TRUE((t->name + t->artist + t->album + t->composer).contains(QStringLiteral("rain"), Qt::CaseInsensitive));
  }
}

}  // namespace
