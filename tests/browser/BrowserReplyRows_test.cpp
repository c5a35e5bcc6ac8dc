// Replies of the player's list operations turned into browser rows, without a list or a player.
#include <gtest/gtest.h>

#include <algorithm>

#include "browser/BrowserReplyRows.h"

namespace {

using BrowserReplyRows::CategoryRules;
using BrowserReplyRows::PlaylistRules;
using BrowserReplyRows::SearchRules;

QStringList Titles(const std::vector<BrowserRowRecord>& rows) {
  QStringList titles;
  for (const auto& r : rows) titles << r.title;
  return titles;
}

template <class Field>
QStringList Column(const std::vector<BrowserRowRecord>& rows, Field field) {
  QStringList values;
  for (const auto& r : rows) values << field(r);
  return values;
}

// The reply in two pieces, cut at `at`: as a long reply may come from the player, cut anywhere.
PiecedBytes CutAt(const QByteArray& reply, qsizetype at) { return PiecedBytes({reply.first(at), reply.sliced(at)}); }

QString Tag(const char* tag, const char* values) {
  return QStringLiteral("<%1>%2</%1>").arg(QString::fromUtf8(tag), QString::fromUtf8(values));
}

TEST(BrowserReplyRowsCategory, FoldsSortsAndLabelsEachCategory) {
  struct Case {
    const char* name;
    QString reply;
    const char* code;
    QStringList titles, tags, notes;
    bool addButtons;
  };
  const Case cases[] = {
      // One name per track without ids: folded and counted, no add buttons.
      {"albums without ids",
       Tag("alm", "Blue</>Abbey Road</>Blue</>Blue</>Abbey Road"),
       "alm",
       {"Abbey Road", "Blue"},
       {"", ""},
       {"2 songs", "3 songs"},
       false},
      // With ids every entry stays a row of its own, with its id and note, and can be added.
      {"albums with ids",
       Tag("alm", "Blue</>Blue") + Tag("tid", "7</>9") + Tag("sub", "Joni</>Other"),
       "alm",
       {"Blue", "Blue"},
       {"7", "9"},
       {"Joni", "Other"},
       true},
      // Sort keys: "The " and a leading quote are passed over, digits come after letters.
      {"artist sort keys",
       Tag("art", "The Zombies</>10cc</>\"Weird Al\"</>ABBA</>the beatles"),
       "art",
       {"ABBA", "the beatles", "\"Weird Al\"", "The Zombies", "10cc"},
       {"", "", "", "", ""},
       {"1 song", "1 song", "1 song", "1 song", "1 song"},
       false},
      // Years: newest first, "0" dropped; ids and notes stay with their year.
      {"years",
       Tag("yer", "1999</>0</>2004</>1971") + Tag("tid", "a</>b</>c</>d") + Tag("sub", "x</>y</>z</>w"),
       "yer",
       {"2004", "1999", "1971"},
       {"c", "a", "d"},
       {"z", "x", "w"},
       true},
      // One empty name is dropped; with ids a second one stays.
      {"empty names",
       Tag("gnr", "</>Rock</>") + Tag("tid", "1</>2</>3"),
       "gnr",
       {"", "Rock"},
       {"3", "2"},
       {"", ""},
       true},
      // Short id and note columns are padded: the row without an id offers no add.
      {"short columns",
       Tag("cmp", "Bach</>Arne</>Cage") + Tag("tid", "1</>2") + Tag("sub", "n1"),
       "cmp",
       {"Arne", "Bach", "Cage"},
       {"2", "1", ""},
       {"", "n1", ""},
       true},
      {"no field for the code", Tag("art", "Someone"), "alm", {}, {}, {}, false},
      {"error text", QStringLiteral("err"), "alm", {}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows =
        BrowserReplyRows::Category(c.reply.toUtf8(), QString::fromUtf8(c.code), CategoryRules{true, false});
    EXPECT_EQ(Titles(rows), c.titles);
    EXPECT_EQ(Column(rows, [](const auto& r) { return r.tag; }), c.tags);
    EXPECT_EQ(Column(rows, [](const auto& r) { return r.note; }), c.notes);
    for (const auto& r : rows) {
      EXPECT_EQ(r.kind, QString::fromUtf8(c.code));
      EXPECT_TRUE(r.buttonPlay);
      EXPECT_EQ(r.buttonAdd, c.addButtons && !r.tag.isEmpty() ? "add" : "") << r.title.toStdString();
    }
  }
}

TEST(BrowserReplyRowsCategory, KioskAndNotesUnderTitles) {
  const auto rows =
      BrowserReplyRows::Category((Tag("alm", "A</>B") + Tag("tid", "1</>2") + Tag("sub", "</>has")).toUtf8(),
                                 QStringLiteral("alm"), CategoryRules{false, true});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(rows[0].buttonPlay);
  EXPECT_EQ(rows[0].note, " ");
  EXPECT_EQ(rows[1].note, "has");
}

QString PlaylistReply() {
  return Tag("sng", "The Wall</>apple</>9 to 5</>Zebra") + Tag("trackid", "11</>12</>13</>14") +
         Tag("id", "1</>2</>3</>4") + Tag("sub", "s1</></>s3") + Tag("new", "true</>false</>false</>true") +
         Tag("enabled", "true</>true</>false</>");
}

TEST(BrowserReplyRowsPlaylist, KeepsEachTracksValuesTogetherWhenSorted) {
  const auto kept = BrowserReplyRows::PlaylistTracks(PlaylistReply().toUtf8(), PlaylistRules{false, true, true, false});
  EXPECT_EQ(Titles(kept), (QStringList{"The Wall", "apple", "9 to 5", "Zebra"}));
  const auto sorted =
      BrowserReplyRows::PlaylistTracks(PlaylistReply().toUtf8(), PlaylistRules{true, true, true, false});
  EXPECT_EQ(Titles(sorted), (QStringList{"apple", "The Wall", "Zebra", "9 to 5"}));
  EXPECT_EQ(Column(sorted, [](const auto& r) { return r.tag; }), (QStringList{"12", "11", "14", "13"}));
  EXPECT_EQ(Column(sorted, [](const auto& r) { return r.tag2; }), (QStringList{"2", "1", "4", "3"}));
  EXPECT_EQ(Column(sorted, [](const auto& r) { return r.note; }), (QStringList{"", "s1", "", "s3"}));
  const std::vector<bool> unplayed = {false, true, true, false};
  const std::vector<std::optional<bool>> checked = {true, true, false, false};
  for (size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(sorted[i].kind, "sng");
    EXPECT_EQ(sorted[i].unplayed, unplayed[i]) << i;
    EXPECT_EQ(sorted[i].checked, checked[i]) << i;
    EXPECT_TRUE(sorted[i].buttonPlay);
    EXPECT_EQ(sorted[i].buttonAdd, "add");
  }
}

// A large list repeats its notes album by album and every row's kind and button: each distinct
// text is kept once, the rows holding the same buffer, with the values they had as copies.
TEST(BrowserReplyRowsPlaylist, RowsShareEqualNotesKindsAndButtons) {
  const QString reply = Tag("sng", "a</>b</>c</>d") + Tag("trackid", "1</>2</>3</>4") +
                        Tag("sub", "Wren - Echoes</>Wren - Echoes</>Hale - Tides</>Wren - Echoes");
  const auto rows = BrowserReplyRows::PlaylistTracks(reply.toUtf8(), PlaylistRules{});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(Column(rows, [](const auto& r) { return r.note; }),
            (QStringList{"Wren - Echoes", "Wren - Echoes", "Hale - Tides", "Wren - Echoes"}));
  EXPECT_EQ(rows[0].note.constData(), rows[1].note.constData());
  EXPECT_EQ(rows[0].note.constData(), rows[3].note.constData());
  EXPECT_NE(rows[0].note.constData(), rows[2].note.constData());
  for (const auto& r : rows) {
    EXPECT_EQ(r.kind.constData(), rows[0].kind.constData());
    EXPECT_EQ(r.buttonAdd.constData(), rows[0].buttonAdd.constData());
  }
  EXPECT_EQ(rows[0].kind, "sng");
  EXPECT_EQ(rows[0].buttonAdd, "add");
}

TEST(BrowserReplyRowsPlaylist, UnevenColumnsArePaddedAndMarksNeedOnePerTitle) {
  struct Case {
    const char* name;
    QString reply;
    std::vector<bool> unplayed;
  };
  const Case cases[] = {
      {"one new value short",
       Tag("sng", "a</>b</>c") + Tag("trackid", "1</>2</>3") + Tag("new", "true</>true"),
       {false, false, false}},
      {"one new value more",
       Tag("sng", "a</>b") + Tag("trackid", "1</>2") + Tag("new", "true</>true</>true"),
       {false, false}},
      {"exactly one each", Tag("sng", "a</>b") + Tag("trackid", "1</>2") + Tag("new", "false</>true"), {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = BrowserReplyRows::PlaylistTracks(c.reply.toUtf8(), PlaylistRules{});
    ASSERT_EQ(rows.size(), c.unplayed.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].unplayed, c.unplayed[i]) << i;
  }
  // Ids, entry ids and check boxes shorter than the titles: empty and unchecked, and a track
  // without an id can be neither played nor added.
  const auto rows =
      BrowserReplyRows::PlaylistTracks((Tag("sng", "a</>b") + Tag("trackid", "1") + Tag("enabled", "true")).toUtf8(),
                                       PlaylistRules{false, true, true, true});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].tag, "");
  EXPECT_EQ(rows[1].tag2, "");
  EXPECT_EQ(rows[1].checked, false);
  EXPECT_FALSE(rows[1].buttonPlay);
  EXPECT_EQ(rows[1].buttonAdd, "");
  EXPECT_TRUE(rows[0].buttonPlay);
  EXPECT_EQ(rows[0].note, " ");  // notes under titles keep their room
  EXPECT_TRUE(BrowserReplyRows::PlaylistTracks(QByteArrayView(), PlaylistRules{}).empty());
}

// The tracks are read from the reply's bytes as they came from the player: every text as the
// UTF-8 says, empty values kept in their rows, and a reply cut short or damaged read as far as its
// fields are whole.
TEST(BrowserReplyRowsPlaylist, RowsComeFromTheRepliesBytes) {
  struct Row {
    const char* title;
    const char* tag;
    const char* tag2;
    const char* note;
    bool unplayed;
    bool checked;
  };
  struct Case {
    const char* name;
    QByteArray reply;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"non-ASCII texts",
       "<sng>Caf\xC3\xA9</>\xE6\x9D\xB1\xE4\xBA\xAC</>\xF0\x9F\x8E\xB5</sng><trackid>1</>2</>3</trackid>"
       "<sub>Bj\xC3\xB6rk - Post</></>Bj\xC3\xB6rk - Post</sub><new>true</>false</>TRUE</new>",
       {{"Caf\xC3\xA9", "1", "", "Bj\xC3\xB6rk - Post", true, false},
        {"\xE6\x9D\xB1\xE4\xBA\xAC", "2", "", "", false, false},
        {"\xF0\x9F\x8E\xB5", "3", "", "Bj\xC3\xB6rk - Post", true, false}}},
      {"empty values keep their rows",
       "<sng></>b</></sng><trackid>1</></>3</trackid><id></>8</>9</id><enabled>true</></>true</enabled>",
       {{"", "1", "", "", false, true}, {"b", "", "8", "", false, false}, {"", "3", "9", "", false, true}}},
      {"fields in another order and letter case",
       "<NEW>false</>true</NEW><SUB>x</SUB><ID>5</>6</ID><TrackID>7</>8</TrackID><Sng>a</>b</Sng>",
       {{"a", "7", "5", "x", false, false}, {"b", "8", "6", "", true, false}}},
      {"cut inside the ids: they are missing",
       "<sng>a</>b</sng><sub>n</>m</sub><trackid>1</>2",
       {{"a", "", "", "n", false, false}, {"b", "", "", "m", false, false}}},
      {"cut inside the titles: no rows", "<trackid>1</>2</trackid><sng>a</>b</s", {}},
      {"a character cut before a separator",
       "<sng>a\xC3</>b</sng><trackid>1</>2</trackid>",
       {{"a\xEF\xBF\xBD", "1", "", "", false, false}, {"b", "2", "", "", false, false}}},
      {"an error reply", "err", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = BrowserReplyRows::PlaylistTracks(c.reply, PlaylistRules{});
    for (qsizetype at = 1; at < c.reply.size(); ++at) {
      EXPECT_TRUE(BrowserReplyRows::PlaylistTracks(CutAt(c.reply, at), PlaylistRules{}) == rows) << "cut at " << at;
    }
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      const Row& want = c.rows[i];
      EXPECT_EQ(rows[i].title, QString::fromUtf8(want.title)) << i;
      EXPECT_EQ(rows[i].tag, QString::fromUtf8(want.tag)) << i;
      EXPECT_EQ(rows[i].tag2, QString::fromUtf8(want.tag2)) << i;
      EXPECT_EQ(rows[i].note, QString::fromUtf8(want.note)) << i;
      EXPECT_EQ(rows[i].unplayed, want.unplayed) << i;
      EXPECT_EQ(rows[i].checked, want.checked) << i;
      EXPECT_EQ(rows[i].kind, "sng");
      EXPECT_EQ(rows[i].buttonPlay, !rows[i].tag.isEmpty()) << i;
    }
  }
}

// A playlist's tracks put straight into the list's columns, a batch at a time, are the columns its
// rows give; the first rows are shown before any goes in, and decide the empty rows ahead.
TEST(BrowserReplyRowsPlaylist, ColumnsStraightFromTheReplyAreThoseOfItsRows) {
  QStringList titles, ids, notes, flags;
  for (int i = 0; i < 10000; ++i) {  // several batches
    titles << (i % 7 == 0 ? QString() : QStringLiteral("Chanson n\u00B0%1 \U0001F3B5").arg(i));
    ids << (i % 11 == 0 ? QString() : QString::number(500 + i));
    notes << (i % 5 == 0 ? QString() : QStringLiteral("Bj\u00F6rk - Album %1").arg(i / 12));
    flags << (i % 3 == 0 ? QStringLiteral("true") : QStringLiteral("false"));
  }
  const QByteArray reply =
      (Tag("sng", titles.join("</>").toUtf8().constData()) + Tag("trackid", ids.join("</>").toUtf8().constData()) +
       Tag("sub", notes.join("</>").toUtf8().constData()) + Tag("new", flags.join("</>").toUtf8().constData()) +
       Tag("enabled", flags.join("</>").toUtf8().constData()))
          .toUtf8();
  struct Case {
    const char* name;
    QByteArray reply;
    PlaylistRules rules;
    int leading;
  };
  const Case cases[] = {
      {"many rows", reply, PlaylistRules{false, true, true, false}, 0},
      {"notes under titles, empty rows ahead", reply, PlaylistRules{false, false, true, true}, 3},
      {"fewer rows than the first asked for", PlaylistReply().toUtf8(), PlaylistRules{}, 2},
      {"no rows", "err", PlaylistRules{}, 1},
  };
  // Each reply also in the pieces of a long one (here of 997 bytes): the columns are the same.
  for (const Case& c : cases) {
    for (const bool inPieces : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (inPieces ? ", in pieces" : ""));
      std::vector<QByteArray> pieces;
      for (qsizetype at = 0; at < c.reply.size(); at += 997) pieces.push_back(c.reply.mid(at, 997));
      const PiecedBytes reply = inPieces ? PiecedBytes(std::move(pieces)) : PiecedBytes(c.reply);
      const std::vector<BrowserRowRecord> records = BrowserReplyRows::PlaylistTracks(c.reply, c.rules);
      size_t shownFirst = 0;
      const LargeListRows columns =
          BrowserReplyRows::PlaylistTrackColumns(reply, c.rules, 400, [&](const std::vector<BrowserRowRecord>& first) {
            shownFirst = first.size();
            EXPECT_LE(first.size(), records.size());
            EXPECT_TRUE(first.size() <= records.size() && std::equal(first.begin(), first.end(), records.begin()));
            return c.leading;
          });
      EXPECT_GE(shownFirst, std::min<size_t>(records.size(), 400));
      const LargeListRows expected = BrowserReplyRows::ListRows(std::vector<BrowserRowRecord>(records), c.leading);
      ASSERT_EQ(columns.Count(), expected.Count());
      EXPECT_EQ(columns.Title, expected.Title);
      EXPECT_EQ(columns.Tag, expected.Tag);
      EXPECT_EQ(columns.Tag2, expected.Tag2);
      EXPECT_EQ(columns.Kind, expected.Kind);
      EXPECT_EQ(columns.Note, expected.Note);
      EXPECT_EQ(columns.ButtonPlay, expected.ButtonPlay);
      EXPECT_EQ(columns.ButtonAdd, expected.ButtonAdd);
      EXPECT_EQ(columns.Unplayed, expected.Unplayed);
      EXPECT_EQ(columns.RowChecked, expected.RowChecked);
      EXPECT_EQ(columns.Directory, expected.Directory);
    }
  }
  // Without a question about the first rows, none go ahead.
  EXPECT_EQ(BrowserReplyRows::PlaylistTrackColumns(reply, PlaylistRules{}, 0, nullptr).Count(), 10000);
}

TEST(BrowserReplyRowsSearch, GroupsFoldCountMarkAndDivide) {
  const QByteArray reply =
      (Tag("alm", "Blue</>Abbey Road</>Blue</>Blue</>Abbey Road") +
       Tag("pcount", "false</>false</>true</>false</>false") + Tag("sng", "The Wall</>Alpha</>Mid</>Beta</>Zed") +
       Tag("id", "1</>2</>3</>4</>5") + Tag("sub", "n1"))
          .toUtf8();
  const auto typed = BrowserReplyRows::Search(reply, SearchRules{true, false, true, true, false});
  EXPECT_EQ(Titles(typed), (QStringList{"Abbey Road", "Blue", "Alpha", "Beta", "Mid", "The Wall", "Zed"}));
  EXPECT_EQ(Column(typed, [](const auto& r) { return r.note; }),
            (QStringList{"2 songs", "3 songs", "", "", "", "n1", ""}));
  EXPECT_FALSE(typed[0].unplayed);
  EXPECT_TRUE(typed[1].unplayed);    // one of Blue's entries is unplayed
  EXPECT_TRUE(typed[1].hasDivider);  // no artists: the last album divides from the songs
  EXPECT_EQ(typed[0].kind, "alm");
  EXPECT_EQ(typed[2].kind, "sng");
  EXPECT_EQ(typed[5].tag, "1");
  EXPECT_TRUE(typed[4].unplayed);  // "Mid", third in the reply, keeps its flag

  // A search within a row's kind keeps the songs' order; a podcast scope counts shows.
  const auto album = BrowserReplyRows::Search(reply, SearchRules{false, true, false, true, false});
  EXPECT_EQ(Titles(album).mid(2), (QStringList{"The Wall", "Alpha", "Mid", "Beta", "Zed"}));
  EXPECT_EQ(album[0].note, "2 shows");
  // One of a kind is counted in the singular.
  const auto single = BrowserReplyRows::Search((Tag("art", "Amber Static") + Tag("sng", "Z") + Tag("id", "9")).toUtf8(),
                                               SearchRules{true, false, true, true, false});
  EXPECT_EQ(single[0].note, "1 song");
  EXPECT_EQ(BrowserReplyRows::Search(Tag("alm", "X").toUtf8(), SearchRules{false, true, false, true, false})[0].note,
            "1 show");
  for (size_t i = 2; i < album.size(); ++i) EXPECT_EQ(album[i].buttonAdd, "") << i;

  // Only songs: no divider anywhere; no "pcount": no marks.
  const auto songs = BrowserReplyRows::Search((Tag("sng", "a</>b") + Tag("id", "1")).toUtf8(), SearchRules{});
  ASSERT_EQ(songs.size(), 2u);
  EXPECT_FALSE(songs[0].hasDivider || songs[1].hasDivider);
  EXPECT_FALSE(songs[1].buttonPlay);  // no id to play
  EXPECT_EQ(songs[1].buttonAdd, "");

  // Albums and artists: the divider goes under the last album and the last artist.
  const auto both =
      BrowserReplyRows::Search((Tag("alm", "X") + Tag("art", "Y") + Tag("sng", "Z") + Tag("id", "9")).toUtf8(),
                               SearchRules{true, false, true, false, true});
  ASSERT_EQ(both.size(), 3u);
  EXPECT_TRUE(both[0].hasDivider);
  EXPECT_TRUE(both[1].hasDivider);
  EXPECT_FALSE(both[2].hasDivider);
  EXPECT_FALSE(both[0].buttonPlay);  // kiosk: no play buttons
  EXPECT_EQ(both[2].note, " ");

  EXPECT_TRUE(BrowserReplyRows::Search(QByteArrayView("err"), SearchRules{}).empty());
}

// What a category or search reply's rows hold, in order: enough to tell every row apart.
struct ExpectedRow {
  const char* title;
  const char* kind;
  const char* tag;
  const char* note;
  bool unplayed = false;
  bool divider = false;
};

void ExpectRows(const std::vector<BrowserRowRecord>& rows, const std::vector<ExpectedRow>& expected) {
  ASSERT_EQ(rows.size(), expected.size()) << Titles(rows).join(u'|').toStdString();
  for (size_t i = 0; i < rows.size(); ++i) {
    const ExpectedRow& want = expected[i];
    EXPECT_EQ(rows[i].title, QString::fromUtf8(want.title)) << i;
    EXPECT_EQ(rows[i].kind, QString::fromUtf8(want.kind)) << i;
    EXPECT_EQ(rows[i].tag, QString::fromUtf8(want.tag)) << i;
    EXPECT_EQ(rows[i].note, QString::fromUtf8(want.note)) << i;
    EXPECT_EQ(rows[i].unplayed, want.unplayed) << i;
    EXPECT_EQ(rows[i].hasDivider, want.divider) << i;
  }
}

// Category replies are read from their bytes as they came from the player: every text as the UTF-8
// says, equal names folded whatever their letters, and a reply cut short or damaged read as far as
// its fields are whole.
TEST(BrowserReplyRowsCategory, RowsComeFromTheRepliesBytes) {
  struct Case {
    const char* name;
    QByteArray reply;
    const char* code;
    std::vector<ExpectedRow> rows;
  };
  const Case cases[] = {
      {"non-ASCII names folded without ids",
       "<alm>Caf\xC3\xA9</>\xC3\x89t\xC3\xA9</>CAF\xC3\x89</>Zo\xC3\xAB \xF0\x9F\x8E\xB5</>\xC3\xA9t\xC3\xA9</alm>",
       "alm",
       {{"Caf\xC3\xA9", "alm", "", "2 songs"},
        {"Zo\xC3\xAB \xF0\x9F\x8E\xB5", "alm", "", "1 song"},
        {"\xC3\x89t\xC3\xA9", "alm", "", "2 songs"}}},
      {"non-ASCII ids and notes stay with their names",
       "<art>\xC3\x85se</>Bj\xC3\xB6rk</art><tid>7</>8</tid><sub>\xE6\x9D\xB1</>Isl\xC3\xA4nd</sub>",
       "art",
       {{"Bj\xC3\xB6rk", "art", "8", "Isl\xC3\xA4nd"}, {"\xC3\x85se", "art", "7", "\xE6\x9D\xB1"}}},
      {"an empty id field: names folded",
       "<gnr>Rock</>rock</>Jazz</gnr><tid></tid>",
       "gnr",
       {{"Jazz", "gnr", "", "1 song"}, {"Rock", "gnr", "", "2 songs"}}},
      {"years folded, the empty name and 0 dropped",
       "<yer>2001</></>0</>2001</>1999</yer>",
       "yer",
       {{"2001", "yer", "", "2 songs"}, {"1999", "yer", "", "1 song"}}},
      {"fields in another order and letter case",
       "<Sub>n</Sub><TID>5</TID><ALM>x</ALM>",
       "alm",
       {{"x", "alm", "5", "n"}}},
      {"cut inside the names: no rows", "<tid>1</>2</tid><alm>a</>b</al", "alm", {}},
      {"cut inside the ids: names folded as without",
       "<alm>a</>A</>b</alm><tid>1</>2</>3",
       "alm",
       {{"a", "alm", "", "2 songs"}, {"b", "alm", "", "1 song"}}},
      {"cut inside the notes: none",
       "<cmp>b</>a</cmp><tid>1</>2</tid><sub>x</>y",
       "cmp",
       {{"a", "cmp", "2", ""}, {"b", "cmp", "1", ""}}},
      {"a character cut before a separator",
       "<gnr>Rock\xC3</>Jazz</gnr><tid>1</>2</tid>",
       "gnr",
       {{"Jazz", "gnr", "2", ""}, {"Rock\xEF\xBF\xBD", "gnr", "1", ""}}},
      {"an empty reply", "", "alm", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = BrowserReplyRows::Category(c.reply, QString::fromUtf8(c.code), CategoryRules{true, false});
    ExpectRows(rows, c.rows);
    for (qsizetype at = 1; at < c.reply.size(); ++at) {
      EXPECT_TRUE(
          BrowserReplyRows::Category(CutAt(c.reply, at), QString::fromUtf8(c.code), CategoryRules{true, false}) == rows)
          << "cut at " << at;
    }
    for (const auto& r : rows) EXPECT_EQ(r.buttonAdd, r.tag.isEmpty() ? "" : "add") << r.title.toStdString();
  }
}

// The same for search replies: albums and artists folded and counted with their marks, songs
// sorted with their ids, notes and marks.
TEST(BrowserReplyRowsSearch, RowsComeFromTheRepliesBytes) {
  struct Case {
    const char* name;
    QByteArray reply;
    std::vector<ExpectedRow> rows;
  };
  const Case cases[] = {
      {"non-ASCII groups and songs",
       "<id>1</>2</>3</id><pcount>false</>true</>false</pcount><sng>\xE6\x9D\xB1</>b\xC3\xA9</>A</sng>"
       "<sub>s\xC3\xA9</></>s\xC3\xA9</sub><alm>Zo\xC3\xAB</>CAF\xC3\x89</>Caf\xC3\xA9</alm>"
       "<art>\xC3\x85se</>\xC3\xA5SE</>\xC3\x85se</art>",
       {{"CAF\xC3\x89", "alm", "", "2 songs", true},
        {"Zo\xC3\xAB", "alm", "", "1 song", false, true},
        {"\xC3\x85se", "art", "", "3 songs", true, true},
        {"A", "sng", "3", "s\xC3\xA9"},
        {"b\xC3\xA9", "sng", "2", "", true},
        {"\xE6\x9D\xB1", "sng", "1", "s\xC3\xA9"}}},
      {"marks short of the songs",
       "<pcount>true</pcount><sng>y</>x</sng><id>1</>2</id>",
       {{"x", "sng", "2", ""}, {"y", "sng", "1", "", true}}},
      {"cut inside the ids: songs without", "<sng>b</>a</sng><id>1</>2", {{"a", "sng", "", ""}, {"b", "sng", "", ""}}},
      {"cut inside the songs: the groups alone", "<alm>X</>x</alm><sng>a</>b</s", {{"X", "alm", "", "2 songs"}}},
      {"empty fields", "<alm></alm><art></art><sng></sng><id></id>", {}},
      {"a character cut before a separator",
       "<sng>b</>a\xC3</sng><id>1</>2</id>",
       {{"a\xEF\xBF\xBD", "sng", "2", ""}, {"b", "sng", "1", ""}}},
      {"an error reply in capitals", "ERR", {}},
      {"an empty reply", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = BrowserReplyRows::Search(c.reply, SearchRules{true, false, true, true, false});
    ExpectRows(rows, c.rows);
    for (qsizetype at = 1; at < c.reply.size(); ++at) {
      EXPECT_TRUE(BrowserReplyRows::Search(CutAt(c.reply, at), SearchRules{true, false, true, true, false}) == rows)
          << "cut at " << at;
    }
    for (const auto& r : rows) {
      if (r.kind == "sng") {
        EXPECT_EQ(r.buttonAdd, r.tag.isEmpty() ? "" : "add") << r.title.toStdString();
      }
      EXPECT_EQ(r.buttonPlay, r.kind != "sng" || !r.tag.isEmpty()) << r.title.toStdString();
    }
  }
}

}  // namespace
