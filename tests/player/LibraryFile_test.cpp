/*
 * Checks how a music library is read from property-list XML and written back to it. Many tests put
 * a small XML text together, often inside the envelope that Plist adds, and pass it to ReadText,
 * which reads from memory; others go through the fixture or a file in a temporary folder. The
 * result carries the success flag, the error, the warnings and the library together, so a test
 * that expects success asserts the flag first and prints the error, and only then looks into the
 * library. ByName and TrackIds turn playlists into plain values that can be compared. The tests
 * share no state, and the last one checks the generated library that the test of shared texts
 * builds on.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include "player/LargeLibrary.h"
#include "player/LibraryQueries.h"
#include "player/LibraryXml.h"
#include "player/LibraryXmlLocation.h"
#include "player/SampleLibrary.h"
#include "support/TestEnvironment.h"

using player::Library;
using player::LibraryFileResult;
using player::Playlist;

namespace {

// Gives the first playlist with this exact name, or null when there is none. The pointer leads
// into the library's own list, so it is good only while that library lives unchanged. Many tests
// use the result at once without a null check, so a name used that way has to stand in the input.
const Playlist* ByName(const Library& library, const QString& name) {
  for (const Playlist& p : library.Playlists()) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Flattens the entries to their track ids, keeping order and repeats, so that one comparison
// checks content, order and duplicates together: a playlist with one track twice gives {106, 101,
// 106}, not two ids.
std::vector<int> TrackIds(const Playlist& p) {
  using namespace player;
  std::vector<int> ids;
  for (const PlaylistEntry& e : p.entries) ids.push_back(e.trackId);
  return ids;
}

// Runs the reader on bytes in memory. The data is set before the buffer is opened, because an open
// QBuffer does not take new data. Without a second argument the player's own text limit holds; a
// test of cutting passes a tiny one, so that it needs no huge input.
LibraryFileResult ReadText(const QByteArray& text, qsizetype textLimit = player::kLibraryTextLimit) {
  using namespace player;
  QBuffer buffer;
  buffer.setData(text);
  buffer.open(QIODevice::ReadOnly);
  return ReadLibraryXml(buffer, textLimit);
}

QByteArray Plist(const QByteArray& body) {
  return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>") + body +
         QByteArrayLiteral("</dict></plist>");
}

TEST(LibraryFile, ReadsTheFixtureWithEveryKindOfField) {
  using namespace player;
  // The fixture is read by path, so this also runs the opening of a real file, which ReadText
  // passes by.
  const LibraryFileResult file = ReadLibraryFile(TestEnvironment::FixturePath(QStringLiteral("library_small.xml")));
  ASSERT_TRUE(file.ok) << file.error.toStdString();
  // The fixture is well formed throughout, so a single warning here means that the reader
  // complains of something it should accept.
  EXPECT_TRUE(file.warnings.isEmpty()) << file.warnings.join(QLatin1Char('\n')).toStdString();
  const Library& library = file.library;
  // Asserted and not just expected: the lines below follow track pointers without asking again.
  ASSERT_EQ(library.Tracks().size(), 10u);

  const Track* harbour = library.FindTrack(101);  // the file's ids stay
  ASSERT_NE(harbour, nullptr);
  EXPECT_EQ(harbour->name, QStringLiteral("Harbour Lights"));
  EXPECT_EQ(harbour->album, QStringLiteral("Northern Rooms"));
  EXPECT_EQ(harbour->composer, QStringLiteral("J. Hale"));
  EXPECT_DOUBLE_EQ(harbour->duration, 229.5);
  EXPECT_EQ(harbour->rating, 100);
  EXPECT_EQ(harbour->playedCount, 12);
  EXPECT_EQ(harbour->playedDate, QDateTime(QDate(2021, 6, 1), QTime(20, 15), Qt::UTC));
  EXPECT_EQ(harbour->location,
            QStringLiteral("/home/listener/Music/Juniper Hale/Northern Rooms/02 Harbour Lights.m4a"));
  EXPECT_EQ(harbour->persistentId.Text(), QStringLiteral("A1B2C3D4E5F60101"));
  EXPECT_TRUE(harbour->lyrics->startsWith(QStringLiteral("The harbour lights")));
  EXPECT_TRUE(harbour->hasArtwork);
  EXPECT_EQ(harbour->artworkSeed, library.FindTrack(102)->artworkSeed);  // one cover per album

  EXPECT_TRUE(library.FindTrack(102)->ratingComputed);
  EXPECT_EQ(library.FindTrack(102)->albumRating, 80);
  // The library keeps the title as it is, although "</>" also separates the rows of the player's
  // replies. Replacing it is left to the code that builds a reply, not to the reader.
  EXPECT_EQ(library.FindTrack(103)->name, QStringLiteral("Left </> Right"));
  EXPECT_FALSE(library.FindTrack(103)->enabled);
  EXPECT_EQ(library.FindTrack(104)->discNumber, 2);
  // Accented letters in a file's address have to come out as letters, in the folder name and in
  // the file name alike.
  EXPECT_EQ(library.FindTrack(106)->location,
            QStringLiteral("/home/listener/Music/Café Lumière/Nordlys/01 Morning in Ålesund.m4a"));
  EXPECT_TRUE(library.FindTrack(107)->podcast);
  EXPECT_TRUE(library.FindTrack(107)->unplayed);
  EXPECT_EQ(library.FindTrack(108)->video, VideoKind::Movie);
  const Track* station = library.FindTrack(109);
  EXPECT_TRUE(station->IsStream());
  // A stream's location stays an address, while the tracks with files above have theirs turned
  // into plain paths.
  EXPECT_EQ(station->location, QStringLiteral("http://radio.example.net/lantern/stream"));
  EXPECT_EQ(station->streamTitles->size(), 2);

  // One row per playlist. The parent is given by name to keep the table readable, and the loop
  // turns it into the id that the library stores.
  struct Expect {
    const char* name;
    PlaylistKind kind;
    const char* parent;  // name of the parent folder, or nullptr
  } expected[] = {
      {"Library", PlaylistKind::Library, nullptr},      {"Music", PlaylistKind::Music, nullptr},
      {"Movies", PlaylistKind::Movies, nullptr},        {"Podcasts", PlaylistKind::Podcasts, nullptr},
      {"Internet Radio", PlaylistKind::Radio, nullptr}, {"Party Shuffle", PlaylistKind::PartyShuffle, nullptr},
      {"Favourites", PlaylistKind::Folder, nullptr},    {"Old Times", PlaylistKind::Folder, "Favourites"},
      {"Seventies", PlaylistKind::None, "Old Times"},   {"Summer", PlaylistKind::None, "Favourites"},
      {"Five Stars", PlaylistKind::None, nullptr},      {"Road Songs", PlaylistKind::None, nullptr},
  };
  for (const Expect& e : expected) {
    const Playlist* p = ByName(library, QString::fromUtf8(e.name));
    ASSERT_NE(p, nullptr) << e.name;
    EXPECT_EQ(p->special, e.kind) << e.name;
    // A playlist without a parent has an empty parentId. The parent is looked up without a null
    // check, which holds because each folder named as a parent has its own row earlier in the
    // table: "Favourites" before "Old Times", "Old Times" before "Seventies". Keep that order when
    // adding rows.
    EXPECT_EQ(p->parentId, e.parent ? ByName(library, QString::fromUtf8(e.parent))->id : QString()) << e.name;
  }
  EXPECT_EQ(library.Playlists().front().special, PlaylistKind::Library);
  EXPECT_EQ(ByName(library, QStringLiteral("Seventies"))->id, QStringLiteral("B0000000000000C1"));
  EXPECT_TRUE(ByName(library, QStringLiteral("Five Stars"))->smart);
  EXPECT_FALSE(ByName(library, QStringLiteral("Hidden Helper"))->visible);
  // A plain playlist may hold a track twice, and the second 106 has to survive reading, in its
  // place.
  EXPECT_EQ(TrackIds(*ByName(library, QStringLiteral("Summer"))), (std::vector<int>{106, 101, 106}));
  // Folders hold what their playlists hold, each track once, the inner folder's too.
  EXPECT_EQ(TrackIds(*ByName(library, QStringLiteral("Old Times"))), (std::vector<int>{105, 104}));
  // "Old Times" comes first and brings 105 and 104, then "Summer" adds 106, 101, 106. The repeated
  // 106 is dropped, which leaves four ids.
  EXPECT_EQ(TrackIds(*ByName(library, QStringLiteral("Favourites"))), (std::vector<int>{105, 104, 106, 101}));
}

// Each row has to be refused with a message that holds the given part, and without a single track
// or playlist. Only a part is compared, so the wording around it may change freely.
TEST(LibraryFile, DamagedFilesAreRefusedWithTheReason) {
  using namespace player;
  struct Case {
    const char* what;
    // A QByteArray and not a C string, because some rows hold NUL bytes, at which a C string would
    // end. The "cut short" row keeps 120 bytes: 39 for the declaration's line, 27 for the opening
    // tags and 54 of the body, so it breaks off inside the "</key>" that follows "Name".
    QByteArray text;
    const char* reason;  // a part of the message
  } cases[] = {
      {"empty", QByteArray(), "line 1"},
      {"cut short", Plist("<key>Tracks</key><dict><key>1</key><dict><key>Name</key><string>A").left(120), "line"},
      {"not XML", QByteArrayLiteral("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"), "line"},
      {"not a property list", QByteArrayLiteral("<html><body>Library</body></html>"), "not a property list"},
      {"an array at the top", QByteArrayLiteral("<plist><array/></plist>"), "does not start with a dictionary"},
      {"neither tracks nor playlists", Plist("<key>Settings</key><dict/>"), "no \"Tracks\""},
      {"a value without its key", Plist("<key>Tracks</key><dict><dict/></dict>"), "where a key belongs"},
      {"a key without a value", Plist("<key>Tracks</key><dict><key>1</key></dict>"), "has no value"},
      {"text where a value belongs",
       Plist("<key>Tracks</key><dict><key>1</key><dict><key>Name</key>"
             "<string><b>x</b></string></dict></dict>"),
       "line"},
      {"a tag closed by another", Plist("<key>Tracks</key><dict><key>1</key><dict></array></dict>"), "mismatch"},
      {"an unknown entity",
       Plist("<key>Tracks</key><dict><key>1</key><dict><key>Name</key><string>&nbsp;</string>"
             "</dict></dict>"),
       "Entity 'nbsp'"},
      {"an error's line", QByteArrayLiteral("<plist>\n<dict>\n<key>Tracks</key>\n<dict>\n</array>"), "line 5,"},
      {"another encoding", QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><dict/></plist>"),
       "ISO-8859-1"},
      {"UTF-16", QByteArrayLiteral("\xFF\xFE<\0p\0l\0i\0s\0t\0>\0"), "UTF-16"},
  };
  for (const Case& c : cases) {
    const LibraryFileResult file = ReadText(c.text);
    EXPECT_FALSE(file.ok) << c.what;
    EXPECT_TRUE(file.error.contains(QString::fromUtf8(c.reason))) << c.what << ": " << file.error.toStdString();
    EXPECT_TRUE(file.library.Tracks().empty() && file.library.Playlists().empty()) << c.what;
  }
  // A file that cannot be opened has no line to name, so its message begins with the failed
  // opening instead.
  const LibraryFileResult missing = ReadLibraryFile(QStringLiteral("/nonexistent/library.xml"));
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.error.startsWith(QStringLiteral("cannot open it"))) << missing.error.toStdString();
}

// A file cut off anywhere (a copy that stopped, a full disk) is refused with the place it ends at,
// and gives an empty library: never a crash, never half a library.
TEST(LibraryFile, AFileCutShortAnywhereIsRefused) {
  using namespace player;
  // The text to cut comes from the player's own writer, so the cuts fall into every construct that
  // the writer uses for the sample.
  QBuffer whole;
  whole.open(QIODevice::WriteOnly);
  ASSERT_TRUE(WriteLibraryXml(MakeSampleLibrary(), whole));
  const QByteArray text = whole.data();
  // The root dictionary's end is where reading stops: past it, the file holds the library whole.
  const qsizetype rootEnds = text.lastIndexOf("</dict>");
  // Every place in the head of the file (inside the declaration, the first tags), then a few
  // hundred places over the rest.
  const qsizetype step = std::max<qsizetype>(97, rootEnds / 300);
  // Cuts 0 to 400 go byte by byte, and from 400 on the step applies. With a step of 200 the next
  // ones are 600, 800 and so on, about 300 more reads. The cut stays below rootEnds, so the root's
  // closing tag is never there.
  for (qsizetype cut = 0; cut < rootEnds; cut += cut < 400 ? 1 : step) {
    const LibraryFileResult file = ReadText(text.left(cut));
    ASSERT_FALSE(file.ok) << "cut at " << cut;
    // Even the empty text, cut at 0, has to name a line.
    EXPECT_TRUE(file.error.startsWith(QStringLiteral("line "))) << "cut at " << cut << ": " << file.error.toStdString();
    EXPECT_TRUE(file.library.Tracks().empty()) << "cut at " << cut;
  }
  // Shows that the uncut text is accepted, so that the refusals above come from the cutting and
  // not from the text itself.
  EXPECT_TRUE(ReadText(text).ok);
}

// Everything a property list may hold besides elements and plain text: the declaration and the
// document type, comments, CDATA, entities and character references, attributes, empty elements,
// other line ends. None of it is what the player writes, but other writers do.
TEST(LibraryFile, ReadsTheWholeXmlThatOtherWritersUse) {
  using namespace player;
  // The pieces join into one text without breaks except where "\r\n" is written. It opens with the
  // three bytes of a UTF-8 byte order mark, which must not count as text before the declaration.
  const QByteArray text =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\" [ <!ENTITY unused \"x\"> ]>\r\n"
      "<!-- a comment with <tags> -->\r\n"
      "<plist version=\"1.0\" note='a > b / c'><dict>\r\n"
      "<key>Tracks</key><dict><?pi inside?>"
      "<key>12</key><dict>\r\n"
      "  <key>Track ID</key><integer> 12 </integer>"
      "  <key>Name</key><string>Rock &amp; Roll &lt;Live&gt; &#233;t&#xE9; &#x1F3B8;</string>"
      "  <key>Artist</key><string><![CDATA[AC/DC <&>]]></string>"
      "  <key>Album</key><string>Two<!-- between -->Parts</string>"
      "  <key>Comments</key><string>one\r\ntwo\rthree</string>"
      "  <key>Composer</key><string/>"
      "  <key>Compilation</key><true/>"
      "  <key>Disabled</key><true />"
      "  <key>Unknown Dict</key><dict><key>a</key><array><string>x</string><dict/></array></dict>"
      "  <key>Persistent ID</key><string>00ab</string>"
      "</dict></dict></dict></plist>";
  LibraryFileResult file = ReadText(text);
  ASSERT_TRUE(file.ok) << file.error.toStdString();
  // The key says 12 and the integer says " 12 " with spaces around it; the track has to be found
  // under 12.
  const Track* t = file.library.FindTrack(12);
  ASSERT_NE(t, nullptr);
  // The decimal 233 and the hexadecimal E9 are the same letter. 1F3B8 lies above FFFF, so it takes
  // two UTF-16 units in a QString and would break if it were stored as one.
  EXPECT_EQ(t->name, QString::fromUtf8("Rock & Roll <Live> \u00E9t\u00E9 \U0001F3B8"));
  EXPECT_EQ(t->artist, QStringLiteral("AC/DC <&>"));
  // The comment inside the element splits its text in two, and both halves have to be joined with
  // nothing between them.
  EXPECT_EQ(t->album, QStringLiteral("TwoParts"));
  // The pair "\r\n" and the lone "\r" each become one "\n", as XML asks of a parser; two breaks
  // after "one" would mean that the pair was counted twice.
  EXPECT_EQ(t->comment, QStringLiteral("one\ntwo\nthree"));
  EXPECT_TRUE(t->composer.isEmpty());
  EXPECT_TRUE(t->compilation);
  // The file says "Disabled" and the track keeps the opposite, so a true in the file gives false
  // here. The tag is also written with a space before its slash.
  EXPECT_FALSE(t->enabled);
  // A persistent id keeps its digits, told in capitals, and is found in either case.
  EXPECT_EQ(t->persistentId.Text(), QStringLiteral("00AB"));
  // Comparing pointers shows that the lookup by text leads to the same track as the lookup by
  // number. The id stands after the nested "Unknown Dict", so it is reached only if that
  // dictionary, with its array, was skipped as a whole.
  EXPECT_EQ(file.library.FindTrack(QStringLiteral("00ab")), t);
}

// Locations read as a full address reading would read them, with or without escapes.
TEST(LibraryFile, FileLocationsReadAsTheirAddressSays) {
  using namespace player;
  for (const char* location :
       {"file:///home/a%20b/c.m4a", "file:///Users/x/Caf%C3%A9%20%231.m4a", "file:///home/raw \xC3\xBC.m4a",
        "file:///a/b%2Fc.mp3", "file://localhost/home/x.m4a", "file:///music/50%.m4a", "file:///music/a#b.m4a",
        "file:///music/a?b.m4a", "file:///music/%E2%82%AC%", "file:relative.m4a"}) {
    const QString text = QString::fromUtf8(location);
    EXPECT_EQ(LibraryXmlLocation::FromFile(QByteArrayView(location)), QUrl(text).toLocalFile()) << location;
  }
  // What is not a file address comes back unchanged, down to the query and the fragment; an empty
  // text stays empty.
  for (const char* address : {"http://radio.example.net/x?y=1#z", "/home/plain/path.m4a", ""}) {
    EXPECT_EQ(LibraryXmlLocation::FromFile(QByteArrayView(address)), QString::fromUtf8(address)) << address;
  }
}

TEST(LibraryFile, PartsThatMakeNoSenseAreLeftOutAndTold) {
  using namespace player;
  // Two of the three tracks stay: the first takes its id from its key, the second has neither an
  // id nor a number as its key and is left out, and the third asks for the id 7, which is taken.
  // The playlists then bring a loop of two folders, a parent that is no folder, an item without a
  // track, two ids that differ only in letter case, and an id with a colon.
  const LibraryFileResult file = ReadText(Plist(
      "<key>Tracks</key><dict>"
      "<key>7</key><dict><key>Name</key><string>Keyed only</string></dict>"  // the key stands in for the id
      "<key>x</key><dict><key>Name</key><string>No id</string></dict>"
      "<key>8</key><dict><key>Track ID</key><integer>7</integer><key>Name</key><string>Same id</string>"
      "<key>Persistent ID</key><string>12:34 rm</string></dict>"
      "</dict><key>Playlists</key><array>"
      "<dict><key>Name</key><string>Loop A</string><key>Folder</key><true/>"
      "<key>Playlist Persistent ID</key><string>AA</string><key>Parent Persistent ID</key><string>BB</string></dict>"
      "<dict><key>Name</key><string>Loop B</string><key>Folder</key><true/>"
      "<key>Playlist Persistent ID</key><string>BB</string><key>Parent Persistent ID</key><string>AA</string></dict>"
      "<dict><key>Name</key><string>Under a list</string><key>Playlist Persistent ID</key><string>CC</string>"
      "<key>Parent Persistent ID</key><string>DD</string>"
      "<key>Playlist Items</key><array><dict><key>Track ID</key><integer>7</integer></dict>"
      "<dict><key>Track ID</key><integer>99</integer></dict></array></dict>"
      "<dict><key>Name</key><string>Plain</string><key>Playlist Persistent ID</key><string>DD</string></dict>"
      "<dict><key>Name</key><string>Twin</string><key>Playlist Persistent ID</key><string>dd</string></dict>"
      "<dict><key>Name</key><string>Odd id</string><key>Playlist Persistent ID</key><string>a:b</string></dict>"
      "</array>"));
  ASSERT_TRUE(file.ok) << file.error.toStdString();
  const Library& library = file.library;
  ASSERT_EQ(library.Tracks().size(), 2u);
  // The track that came first keeps the id 7; the later one with the same id must not take its
  // place.
  EXPECT_EQ(library.FindTrack(7)->name, QStringLiteral("Keyed only"));
  // Taken by position, because its new id is chosen by the reader and cannot be known here.
  const Track& twin = library.Tracks()[1];
  EXPECT_NE(twin.id, 7);                           // a taken id is not shared
  EXPECT_EQ(twin.persistentId.Text().size(), 16);  // an id that could break a packed argument is replaced

  // No library playlist in the file: one is made, first, with every track.
  EXPECT_EQ(library.Playlists().front().special, PlaylistKind::Library);
  // The two entries are the two tracks that were kept.
  EXPECT_EQ(library.Playlists().front().entries.size(), 2u);
  // The loop is cut, the parent that is no folder dropped, the item naming no track left out.
  const Playlist* a = ByName(library, QStringLiteral("Loop A"));
  const Playlist* b = ByName(library, QStringLiteral("Loop B"));
  // Either folder may lose its parent, since cutting one link is enough to break the loop; the
  // test does not fix which.
  EXPECT_TRUE(a->parentId.isEmpty() || b->parentId.isEmpty());
  EXPECT_TRUE(ByName(library, QStringLiteral("Under a list"))->parentId.isEmpty());
  // The item with 99 is gone, and the one with 7 stays.
  EXPECT_EQ(TrackIds(*ByName(library, QStringLiteral("Under a list"))), std::vector<int>{7});
  // Ids are unique and plain hex, whatever the file said.
  QSet<QString> ids;
  for (const Playlist& p : library.Playlists()) {
    // A set drops repeats, so equal sizes further down mean that no two playlists share an id.
    ids.insert(p.id);
    EXPECT_FALSE(p.id.contains(QLatin1Char(':'))) << p.name.toStdString();
  }
  EXPECT_EQ(ids.size(), qsizetype(library.Playlists().size()));
  // The count is fixed, so a new or a dropped warning shows up here, and the joined texts are
  // printed to tell which one it was.
  EXPECT_EQ(file.warnings.size(), 5) << file.warnings.join(QLatin1Char('\n')).toStdString();
}

// One absurd text (a song named by megabytes) would take the player's memory: it is cut at the
// limit, told with its place, and every other field and track is read as it stands.
TEST(LibraryFile, TextsPastTheLimitAreCutAndTheRestRead) {
  using namespace player;
  // Ten characters a hundred times give 1000 bytes, the number that the warning has to name.
  const QByteArray longName = QByteArray("0123456789").repeated(100);
  // With a limit of 64 only the two long texts are too long, the name of track 1 and the lyrics of
  // track 2. The line breaks in the body are there for the expected place.
  const LibraryFileResult file =
      ReadText(Plist("<key>Tracks</key><dict>\n"
                     "<key>1</key><dict><key>Track ID</key><integer>1</integer>\n"
                     "<key>Name</key><string>" +
                     longName +
                     "</string><key>Artist</key><string>Band</string></dict>\n"
                     "<key>2</key><dict><key>Track ID</key><integer>2</integer><key>Name</key><string>Short</string>"
                     "<key>Lyrics</key><string>" +
                     longName + "</string></dict>\n</dict>"),
               64);
  ASSERT_TRUE(file.ok) << file.error.toStdString();
  const Track* first = file.library.FindTrack(1);
  const Track* second = file.library.FindTrack(2);
  ASSERT_TRUE(first && second);
  // The cut text is six whole runs of the ten digits and then "0123". All of it is ASCII, so 64
  // bytes are also 64 characters.
  EXPECT_EQ(first->name, QString::fromLatin1(longName.left(64)));
  // This field follows the cut text, so it is right only if the reader skipped the rest of the
  // name up to its closing tag.
  EXPECT_EQ(first->artist, QStringLiteral("Band"));
  EXPECT_EQ(second->name, QStringLiteral("Short"));
  EXPECT_EQ(second->lyrics, QString::fromLatin1(longName.left(64)));
  EXPECT_EQ(file.warnings, (QStringList{
                               QStringLiteral("line 4, column 24: the text of \"Name\" is 1000 bytes long; only its "
                                              "first 64 bytes are kept"),
                               QStringLiteral("1 more texts longer than 64 bytes were cut likewise"),
                           }));
}

// Bytes XML does not allow (text that is not UTF-8, a NUL inside a name, binary junk between two
// tracks) are read as before, and told once, where they were first met.
TEST(LibraryFile, WhatXmlDoesNotAllowIsToldOnceAndReadAsBefore) {
  using namespace player;
  // The NUL is added as an array of its own, because a QByteArray made from a plain C string ends
  // at the first NUL and would lose the rest of the title.
  const QByteArray body = QByteArray(
                              "<key>Tracks</key><dict>\n"
                              "<key>1</key><dict><key>Name</key><string>Bad \xFF byte</string></dict>\n"
                              "\x01\x02\xFE junk \n"
                              "<key>2</key><dict><key>Name</key><string>Tit") +
                          QByteArray(1, '\0') +
                          QByteArray(
                              "le</string></dict>\n"
                              "</dict>");
  const LibraryFileResult file = ReadText(Plist(body));
  ASSERT_TRUE(file.ok) << file.error.toStdString();
  ASSERT_EQ(file.library.Tracks().size(), 2u);
  // The expected text passes through fromUtf8 as well, so the byte that is not UTF-8 is replaced
  // in the same way on both sides.
  EXPECT_EQ(file.library.FindTrack(1)->name, QString::fromUtf8("Bad \xFF byte"));
  // The length 6 is given so that the NUL in the middle counts as a character and "le" is kept.
  EXPECT_EQ(file.library.FindTrack(2)->name, QString::fromUtf8(QByteArray("Tit\0le", 6)));
  ASSERT_EQ(file.warnings.size(), 1) << file.warnings.join(QLatin1Char('\n')).toStdString();
  // Column 46 follows from the third line: 12 characters for the key, 6 for the dictionary tag, 15
  // for the name's key, 8 for the string tag and 4 for "Bad " make 45 before the byte. The junk
  // and the NUL come later and add no warning.
  EXPECT_TRUE(file.warnings[0].startsWith(QStringLiteral("line 3, column 46: text that is not UTF-8 (the byte 0xFF)")))
      << file.warnings[0].toStdString();
}

// Writes the sample to disk, reads it back and compares field by field, so a field that the writer
// and the reader treat differently shows up with its track's name.
TEST(LibraryFile, TheSampleLibraryComesBackAsItWasWritten) {
  using namespace player;
  const Library sample = MakeSampleLibrary();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sample.xml"));
  ASSERT_TRUE(WriteLibraryFile(sample, path));
  const LibraryFileResult file = ReadLibraryFile(path);
  ASSERT_TRUE(file.ok) << file.error.toStdString();
  EXPECT_TRUE(file.warnings.isEmpty()) << file.warnings.join(QLatin1Char('\n')).toStdString();
  const Library& back = file.library;

  // Asserted, because the loop takes both lists by the same index. It also fixes the order: track
  // i has to come back as track i.
  ASSERT_EQ(back.Tracks().size(), sample.Tracks().size());
  for (size_t i = 0; i < sample.Tracks().size(); ++i) {
    const Track& x = sample.Tracks()[i];
    const Track& y = back.Tracks()[i];
    const std::string name = x.name.toStdString();
    EXPECT_EQ(x.id, y.id) << name;
    EXPECT_EQ(x.persistentId, y.persistentId) << name;
    EXPECT_EQ(x.kind, y.kind) << name;
    EXPECT_EQ(x.video, y.video) << name;
    // Six texts are joined into one check; a change in one of them shows in the joined text.
    EXPECT_EQ(x.name + x.artist + x.albumArtist + x.album + x.composer + x.genre,
              y.name + y.artist + y.albumArtist + y.album + y.composer + y.genre)
        << name;
    EXPECT_EQ(std::tie(x.year, x.trackNumber, x.trackCount, x.rating, x.ratingComputed, x.albumRating, x.playedCount),
              std::tie(y.year, y.trackNumber, y.trackCount, y.rating, y.ratingComputed, y.albumRating, y.playedCount))
        << name;
    // A small tolerance instead of equality, since a fraction of a second may be rounded on its
    // way through text.
    EXPECT_NEAR(x.duration, y.duration, 0.001) << name;
    EXPECT_EQ(x.playedDate, y.playedDate) << name;
    EXPECT_EQ(x.dateAdded, y.dateAdded) << name;
    EXPECT_EQ(x.location, y.location) << name;
    EXPECT_EQ(x.lyrics + x.comment + x.description + x.category, y.lyrics + y.comment + y.description + y.category)
        << name;
    EXPECT_EQ(x.streamTitles.Value(), y.streamTitles.Value()) << name;
    EXPECT_EQ(x.unplayed, y.unplayed) << name;
    EXPECT_EQ(x.podcast, y.podcast) << name;
    EXPECT_EQ(x.hasArtwork, y.hasArtwork) << name;
    // The seed counts only where there is artwork; for other tracks it may differ after reading.
    if (x.hasArtwork) {
      EXPECT_EQ(x.artworkSeed, y.artworkSeed) << name;
    }
  }
  ASSERT_EQ(back.Playlists().size(), sample.Playlists().size());
  for (size_t i = 0; i < sample.Playlists().size(); ++i) {
    const Playlist& x = sample.Playlists()[i];
    const Playlist& y = back.Playlists()[i];
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.id, y.id);
    EXPECT_EQ(x.parentId, y.parentId) << x.name.toStdString();
    EXPECT_EQ(x.special, y.special) << x.name.toStdString();
    EXPECT_EQ(x.smart, y.smart) << x.name.toStdString();
    EXPECT_EQ(TrackIds(x), TrackIds(y)) << x.name.toStdString();  // smart playlists keep their present tracks
  }
}

// A library read from a file holds each repeated artist, album, genre and composer text once, as one
// built in memory does, and sharing never merges texts that differ (in letter case, for one).
TEST(LibraryFile, RepeatedFieldsAreReadAsOneSharedText) {
  using namespace player;
  const Library built = MakeLargeLibrary(2000);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("large.xml"));
  ASSERT_TRUE(WriteLibraryFile(built, path));
  const LibraryFileResult file = ReadLibraryFile(path);
  ASSERT_TRUE(file.ok) << file.error.toStdString();
  ASSERT_EQ(file.library.Tracks().size(), built.Tracks().size());
  // Walks the five pooled fields through pointers to members, so that the same check runs on each.
  // A new field with a shared text belongs in this list.
  for (PooledText Track::*field :
       {&Track::artist, &Track::albumArtist, &Track::album, &Track::genre, &Track::composer}) {
    QSet<QString> texts;
    // Two QStrings that share one buffer give the same constData address, so the number of
    // addresses is the number of copies in memory.
    QSet<const QChar*> copies;
    for (size_t i = 0; i < built.Tracks().size(); ++i) {
      const QString& text = (file.library.Tracks()[i].*field).Text();
      EXPECT_EQ(text, built.Tracks()[i].*field);
      // Empty texts are passed over, since their address says nothing about sharing.
      if (text.isEmpty()) continue;
      texts << text;
      copies << text.constData();
    }
    // Without a single text the comparison below would hold for nothing, 0 against 0.
    EXPECT_GT(texts.size(), 0);
    // Three tracks with one artist give one text; if each held its own copy, there would be three
    // addresses against that one text.
    EXPECT_EQ(copies.size(), texts.size());
  }
  // Searches, which remember their answer per shared text, find the same tracks in both.
  auto ids = [](const Library& library, const char* text) {
    std::vector<int> found;
    for (const Track* t : Search(library, *library.LibraryPlaylist(), SearchKind::Text, QString::fromUtf8(text)))
      found.push_back(t->id);
    return found;
  };
  for (const char* text : {"love", "crimson", "silent harbor", "anna", "saints"}) {
    const std::vector<int> fromFile = ids(file.library, text);
    // Two empty answers would also be equal, so each word has to find something first.
    EXPECT_FALSE(fromFile.empty()) << text;
    // The ids can be compared directly because the file keeps them, and the order of the answers
    // has to agree too.
    EXPECT_EQ(fromFile, ids(built, text)) << text;
  }

  const LibraryFileResult cased = ReadText(
      Plist("<key>Tracks</key><dict>"
            "<key>1</key><dict><key>Track ID</key><integer>1</integer><key>Genre</key><string>Rock</string></dict>"
            "<key>2</key><dict><key>Track ID</key><integer>2</integer><key>Genre</key><string>rock</string></dict>"
            "<key>3</key><dict><key>Track ID</key><integer>3</integer><key>Genre</key><string>Rock</string></dict>"
            "</dict>"));
  ASSERT_TRUE(cased.ok) << cased.error.toStdString();
  ASSERT_EQ(cased.library.Tracks().size(), 3u);
  EXPECT_EQ(cased.library.Tracks()[0].genre, QStringLiteral("Rock"));
  EXPECT_EQ(cased.library.Tracks()[1].genre, QStringLiteral("rock"));
  // Tracks 1 and 3 share one "Rock" by address, although the differing "rock" was read between
  // them.
  EXPECT_EQ(cased.library.Tracks()[2].genre->constData(), cased.library.Tracks()[0].genre->constData());
}

// Holds the generated library to lower bounds, so its texts may change as long as it stays varied
// enough.
TEST(LargeLibrary, IsLargeVariedAndTheSameEveryTime) {
  using namespace player;
  const Library library = MakeLargeLibrary(3000);
  ASSERT_EQ(library.Tracks().size(), 3000u);
  QSet<QString> artists, albums, genres;
  int common = 0;
  for (const Track& t : library.Tracks()) {
    artists << t.artist;
    // An album is counted together with its artist, since two artists may have albums of the same
    // title.
    albums << t.artist + QLatin1Char('/') + t.album;
    genres << t.genre;
    if (t.name.contains(QString::fromUtf16(kLargeLibraryCommonWord), Qt::CaseInsensitive)) ++common;
  }
  EXPECT_GE(artists.size(), 40);
  EXPECT_GE(albums.size(), 150);
  EXPECT_GE(genres.size(), 15);
  // More than one track in forty has to hold the common word, so more than 75 of the 3000.
  EXPECT_GT(common, 3000 / 40);
  EXPECT_EQ(library.Playlists().front().entries.size(), 3000u);
  EXPECT_NE(ByName(library, QStringLiteral("Top Rated")), nullptr);
  EXPECT_FALSE(ByName(library, QStringLiteral("Top Rated"))->entries.empty());
  // A second build has to give the same name at the same place, which fails if the generator draws
  // on anything that changes between calls.
  EXPECT_EQ(MakeLargeLibrary(3000).Tracks()[1234].name, library.Tracks()[1234].name);
}

}  // namespace
