// The rows of directory levels and station lists, built from the fixture directory.
#include <gtest/gtest.h>

#include <QFile>

#include "radio/RadioListingRows.h"
#include "support/TestEnvironment.h"

namespace {

using RadioListingRows::Row;

// Records a failure with EXPECT_TRUE rather than ASSERT_TRUE, because the ASSERT macros return
// without a value and do not compile in a function that returns a Level. After a failed open,
// parsing goes on with the empty bytes readAll gives, so the caller's own checks fail as well.
RadioListing::Level Fixture(const char* name) {
  QFile file(TestEnvironment::FixturePath(QStringLiteral("radio/") + QLatin1String(name)));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return RadioListing::ParseLevel(file.readAll());
}

QStringList Titles(const std::vector<Row>& rows) {
  QStringList titles;
  for (const Row& row : rows) titles.append(row.title);
  return titles;
}

// Returns a pointer into the caller's vector, so the rows must outlive it and stay unmoved. The
// first match wins, and nullptr means no row has the tag, which lets a test check absence too.
const Row* ByTag(const std::vector<Row>& rows, const QString& tag) {
  for (const Row& row : rows) {
    if (row.tag == tag) return &row;
  }
  return nullptr;
}

TEST(RadioListingRowsTest, TheRootListsOwnRowsThenSpecialCategoriesThenTheOthersByKey) {
  using namespace RadioListingRows;
  const Level level = BuildLevel(Fixture("level_1.xml"), {.topLevel = true, .infoUnderTitle = true});
  // "The Blues" stands between "Ambient" and "Jazz", so its leading article plays no part in the
  // order. "Staffing" and "Pictures" stay among the ordinary categories although they begin much
  // like the special ones.
  EXPECT_EQ(Titles(level.rows), QStringList({"My Favorites", "Last 10 Stations", "Staff Picks", "Listener Favorites",
                                             "Ambient", "The Blues", "Jazz", "Pictures", "Staffing"}));
  std::vector<bool> dividers;
  for (const Row& row : level.rows) dividers.push_back(row.hasDivider);
  // The dividers sit on rows 1 and 3, the last of the root's own rows and the last special
  // category. They close a group, so they move when a group grows or shrinks.
  EXPECT_EQ(dividers, std::vector<bool>({false, true, false, true, false, false, false, false, false}));
  // The root's own rows count as categories here: 2 own, 2 special and 5 others make 9.
  EXPECT_EQ(level.countText, QStringLiteral("9 categories"));
  EXPECT_EQ(level.rows[0].tag, QStringLiteral("radio_favs"));
  EXPECT_EQ(level.rows[1].tag, QStringLiteral("radio_recent"));
  const Row* blues = ByTag(level.rows, QStringLiteral("radio_102"));
  ASSERT_NE(blues, nullptr);
  EXPECT_EQ(blues->kind, QStringLiteral("rad"));
  EXPECT_EQ(blues->subTitle, QStringLiteral(" "));  // the row loader writes the count there
  EXPECT_EQ(blues->iconID, IconKey(QStringLiteral("102")));
  EXPECT_EQ(ByTag(level.rows, QStringLiteral("radio_9999999")), nullptr);
}

TEST(RadioListingRowsTest, SpecialCategoryNames) {
  using namespace RadioListingRows;
  // Letter case does not matter. "favorite" is found even inside a longer word, as in
  // "Unfavorited", while "staff" followed by more letters, as in "Staffing", does not match.
  const struct {
    const char* name;
    bool special;
  } cases[] = {{"Staff Picks", true}, {"My favorite hits", true}, {"Top Pics", true},
               {"Pictures", false},   {"Staffing", false},        {"staff", true},
               {"Unfavorited", true}};
  for (const auto& c : cases) EXPECT_EQ(IsSpecialCategory(QString::fromLatin1(c.name)), c.special) << c.name;
}

TEST(RadioListingRowsTest, ARootWhoseOnlyCategoryIsHiddenCountsItsTwoOwnRows) {
  using namespace RadioListingRows;
  // The id 9999999 marks the one category that gets no row. The root still has its own two rows,
  // so it needs no message row and the hidden category adds nothing to the count.
  const Level level =
      BuildLevel(RadioListing::ParseLevel(
                     "<kb:menu_record><kb:name>Gone</kb:name><kb:menu_id>9999999</kb:menu_id></kb:menu_record>"),
                 {.topLevel = true});
  EXPECT_EQ(Titles(level.rows), QStringList({"My Favorites", "Last 10 Stations"}));
  EXPECT_EQ(level.countText, QStringLiteral("2 categories"));
  // The same record below the root leaves no rows at all, so a message row takes their place. This
  // is a different message from the one for text without records, which MessageRows checks.
  const Level below =
      BuildLevel(RadioListing::ParseLevel(
                     "<kb:menu_record><kb:name>Gone</kb:name><kb:menu_id>9999999</kb:menu_id></kb:menu_record>"),
                 {});
  EXPECT_EQ(Titles(below.rows), QStringList({"Empty Listing"}));
}

TEST(RadioListingRowsTest, StationsTakeTheirFirstQualifyingWebStream) {
  using namespace RadioListingRows;
  // The stream chosen is the first in the listing to reach the minimum, not the fastest. With 32,
  // /delta24 falls short and /delta64 is taken; with 0, /delta24 already qualifies.
  const struct {
    qint64 minBitrate;
    const char* deltaStream;
  } cases[] = {{32, "/delta64"}, {0, "/delta24"}};
  for (const auto& c : cases) {
    // 5002 is the id of "Harbour Blues", so that row alone offers fav_rem and the others offer
    // fav_add.
    const Level level = BuildLevel(Fixture("level_102.xml"), {.minBitrate = c.minBitrate, .favoriteIDs = {"5002"}});
    SCOPED_TRACE(c.minBitrate);
    // Sorted by cleaned title; the station with only a 0 kbit/s stream has no row.
    EXPECT_EQ(Titles(level.rows),
              QStringList({"Blue Lounge ", QString::fromUtf16(u"Caf\u00e9 \u201cQuiet\u201d \u20ac Hour"),
                           "Delta Night & Day", "Harbour Blues"}));
    // The count covers the stations of the level, not the rows: four rows are shown, and the
    // station without a usable stream is the fifth.
    EXPECT_EQ(level.countText, QStringLiteral("5 stations"));
    const Row& delta = level.rows[2];
    EXPECT_EQ(delta.tag, QStringLiteral("http://stream.radio.example.net") + QLatin1String(c.deltaStream));
    EXPECT_EQ(delta.kind, QStringLiteral("url"));
    EXPECT_EQ(delta.note, QStringLiteral("Blues from the delta, \"all night\""));
    // Without infoUnderTitle the description goes to the note and the line under the title stays
    // empty.
    EXPECT_EQ(delta.subTitle, QString());
    EXPECT_EQ(delta.buttonAdd, QStringLiteral("fav_add"));
    EXPECT_EQ(level.rows[3].tag, QStringLiteral("http://stream.radio.example.net/harbour96"));  // index.ram passed over
    EXPECT_EQ(level.rows[3].buttonAdd, QStringLiteral("fav_rem"));
    // The row's tag is the address to play, so it must hold a plain & where the listing writes an
    // escaped one.
    EXPECT_EQ(level.rows[0].tag, QStringLiteral("http://stream.radio.example.net/play?id=7&fmt=mp3"));
    EXPECT_EQ(level.rows[0].note, QStringLiteral(" "));  // no description
    EXPECT_EQ(level.rows[1].tag,
              QStringLiteral("http://stream.radio.example.net/cafe56"));  // the file address is not played
    EXPECT_EQ(level.rows[1].note, QStringLiteral("Soft blues"));
  }
}

TEST(RadioListingRowsTest, InfoUnderTitleMovesTheDescriptionAndShowsTheBitRate) {
  using namespace RadioListingRows;
  const Level level = BuildLevel(Fixture("level_107.xml"), {.infoUnderTitle = true});
  ASSERT_EQ(level.rows.size(), 1u);
  // With infoUnderTitle the two texts change places: the note, which otherwise holds the
  // description, now shows the bit rate, and the description moves to subTitle.
  EXPECT_EQ(level.rows[0].note, QStringLiteral("128k"));
  EXPECT_EQ(level.rows[0].subTitle, QStringLiteral("Slow ambient"));
  // A station's icon key is made from a string that begins with its stream address, whereas a
  // category's is made from its bare id.
  EXPECT_EQ(level.rows[0].iconID, IconKey(QStringLiteral("http://stream.radio.example.net/drift1287001")));
  EXPECT_EQ(level.countText, QStringLiteral("1 station"));
}

TEST(RadioListingRowsTest, MessageRows) {
  using namespace RadioListingRows;
  // None of the three stations reaches 32, so one message row stands in for them and points to the
  // setting that hid them. The count still says 3, which tells this case from an empty level.
  const Level lowRates = BuildLevel(Fixture("level_103.xml"), {.minBitrate = 32});
  ASSERT_EQ(lowRates.rows.size(), 1u);
  EXPECT_EQ(lowRates.rows[0].title, QStringLiteral("0 Stations Found"));
  EXPECT_EQ(lowRates.rows[0].subTitle, QStringLiteral("Lower the \"Radio Bitrate\" in Preferences>Browser"));
  EXPECT_EQ(lowRates.countText, QStringLiteral("3 stations"));

  // Text without a single record is treated as a failed answer: one error row, and no count text.
  const Level nothing = BuildLevel(RadioListing::ParseLevel("<html>error</html>"), {});
  ASSERT_EQ(nothing.rows.size(), 1u);
  EXPECT_EQ(nothing.rows[0].title, QStringLiteral("Content Error 4"));
  EXPECT_EQ(nothing.rows[0].subTitle, QStringLiteral("Please try another section"));
  EXPECT_EQ(nothing.countText, QString());
}

TEST(RadioListingRowsTest, ACategoryLevelWithStationsJoinsBothCounts) {
  using namespace RadioListingRows;
  // One category and one station in the same level; 64 kbit/s is enough under the default options,
  // so the station gets a row behind the category.
  const QByteArray text =
      "<kb:menu_record><kb:name>A</kb:name><kb:menu_id>1</kb:menu_id></kb:menu_record>"
      "<kb:station_record><kb:esid>1</kb:esid><kb:station>S</kb:station><kb:station_url_record>"
      "<kb:bandwidth_kbps>64</kb:bandwidth_kbps><kb:url>http://s.example.net/</kb:url></kb:station_url_record></"
      "kb:station_record>";
  const Level level = BuildLevel(RadioListing::ParseLevel(text), {});
  EXPECT_EQ(Titles(level.rows), QStringList({"A", "S"}));
  EXPECT_EQ(level.countText, QStringLiteral("1 category / 1 station"));
}

TEST(RadioListingRowsTest, StationListsSortByNameAndSkipStationsWithoutAPlayableStream) {
  using namespace RadioListingRows;
  // These are the insides of station records, without the enclosing tags, in the form the
  // favourite and recent lists store. They are deliberately out of order, and the third has just a
  // file address.
  const QStringList records = {
      "<kb:esid>2</kb:esid><kb:station>zebra "
      "FM</kb:station><kb:station_url_record><kb:bandwidth_kbps>64</kb:bandwidth_kbps>"
      "<kb:url>http://z.example.net/a&b</kb:url></kb:station_url_record>",
      "<kb:esid>1</kb:esid><kb:station>Alpha ### x</kb:station><kb:description>&quot;Hi&quot;</kb:description>"
      "<kb:station_url_record><kb:bandwidth_kbps>0</kb:bandwidth_kbps><kb:url>http://a.example.net/0</kb:url></"
      "kb:station_url_record>"
      "<kb:station_url_record><kb:bandwidth_kbps>32</kb:bandwidth_kbps><kb:url>http://a.example.net/32</kb:url></"
      "kb:station_url_record>",
      "<kb:esid>3</kb:esid><kb:station>Local</kb:station><kb:station_url_record><kb:bandwidth_kbps>64</"
      "kb:bandwidth_kbps>"
      "<kb:url>file:///tmp/x.pls</kb:url></kb:station_url_record>",
  };
  // The second argument says whether the list is the favourites: true gives fav_rem buttons
  // although no favoriteIDs are passed.
  const std::vector<Row> favorites = BuildStationList(records, true, {.minBitrate = 128});
  // "Local" drops out because a file address is not played, and "Alpha ### x" is cut at the marks,
  // keeping the blank before them.
  EXPECT_EQ(Titles(favorites), QStringList({"Alpha ", "zebra FM"}));
  // Even without a minimum, a 0 kbit/s stream is passed over, so /32 is taken and not the /0
  // listed before it.
  EXPECT_EQ(favorites[0].tag, QStringLiteral("http://a.example.net/32"));  // the minimum does not apply here
  EXPECT_EQ(favorites[0].note, QStringLiteral("\"Hi\""));
  EXPECT_EQ(favorites[0].buttonAdd, QStringLiteral("fav_rem"));
  EXPECT_EQ(favorites[1].tag, QStringLiteral("http://z.example.net/a&b"));
  EXPECT_EQ(favorites[1].note, QStringLiteral(" "));
  const std::vector<Row> recent = BuildStationList(records, false, {.infoUnderTitle = true});
  EXPECT_EQ(recent[0].buttonAdd, QStringLiteral("fav_add"));
  EXPECT_EQ(recent[0].note, QStringLiteral("32k"));
  EXPECT_EQ(recent[0].subTitle, QStringLiteral("\"Hi\""));
  // With no playable station the result is simply empty. Unlike BuildLevel, no message row is
  // added, so the caller has to supply the text for an empty list.
  EXPECT_TRUE(BuildStationList({records[2]}, true, {}).empty());
}

}  // namespace
