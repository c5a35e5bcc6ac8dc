// Row kinds, the placeholder codes the list draws for rows without a picture, and the order
// helpers of the loaders.
#include "BrowserFixture.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserPlaceholder.h"
#include "browser/SourceManager.h"
#include "platform/Graphics.h"

#include <QImage>
#include <QPainter>

namespace {

using BrowserPlaceholder::CodeFor;

TEST(BrowserKinds, DirectoriesAreEveryKindButSongsAndStreamsInAnyCase) {
  for (const char* kind : {"", "pls", "list_art", "rad", "whatever"})
    EXPECT_TRUE(Browser::IsKindDirectory(kind)) << kind;
  for (const char* kind : {"sng", "SNG", "url", "Url"}) EXPECT_FALSE(Browser::IsKindDirectory(kind)) << kind;
  EXPECT_TRUE(BrowserKinds::BeginsWith("LIST_gnr", BrowserKinds::kCategoryPrefix));
  EXPECT_FALSE(BrowserKinds::BeginsWith("xlist_gnr", BrowserKinds::kCategoryPrefix));
  EXPECT_TRUE(BrowserKinds::IsFlagSet("TRUE"));
  EXPECT_FALSE(BrowserKinds::IsFlagSet("1"));
}

TEST(BrowserKinds, ReplyListsSplitAndPadToTheRowCount) {
  const QString reply = "<sng>A</>B</>C</sng><tid>1</>2</tid><sub></sub>";
  EXPECT_EQ(BrowserKinds::ReplyList(reply, "sng"), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(BrowserKinds::ReplyList(reply, "tid", 3), (QStringList{"1", "2", ""}));
  EXPECT_EQ(BrowserKinds::ReplyList(reply, "SUB"), QStringList());
  EXPECT_EQ(BrowserKinds::ReplyList(reply, "missing", 2), (QStringList{"", ""}));
  EXPECT_EQ(BrowserKinds::ReplyList(reply, "sng", 1), QStringList{"A"});
}

TEST(BrowserPlaceholder, CodesByRowKindAndTheLevelsPlaylist) {
  const struct {
    const char* kind;
    qint64 rowPlaylist, levelPlaylist;
    int code;
  } cases[] = {
      {"list_gnr", 0, 0, 17},  {"list_alm", 0, 0, 15}, {"LIST_ART", 0, 0, 101}, {"list_cmp", 0, 0, 16},
      {"list_yer", 0, 0, 100}, {"list_sng", 0, 0, 0},  {"pls", 12, 0, 12},      {"pls", 0, 0, 0},
      {"rad", 0, 0, 5},        {"url", 0, 0, 45},      {"yer", 0, 0, 100},      {"art", 0, 0, 110},
      {"cmp", 0, 0, 116},      {"gnr", 0, 0, 21},      {"", 0, 0, 0},           {"other", 0, 4, 0},
      {"alm", 0, 0, 15},       {"alm", 0, 23, 42},     {"alm", 0, 6, 46},       {"Alm", 0, 4, 44},
      {"alm", 0, 2, 15},       {"sng", 0, 0, 14},      {"sng", 0, 2, 41},       {"sng", 0, 3, 40},
      {"SNG", 0, 4, 14},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CodeFor(c.kind, c.rowPlaylist, c.levelPlaylist), c.code) << c.kind << c.levelPlaylist;
  EXPECT_TRUE(BrowserPlaceholder::PlainFor(false, 0));
  EXPECT_FALSE(BrowserPlaceholder::PlainFor(true, 0));
  EXPECT_FALSE(BrowserPlaceholder::PlainFor(false, 1));
  EXPECT_FALSE(BrowserPlaceholder::PlainFor(true, 2));
}

class BrowserPlaceholderRows : public BrowserFixture {};

// The list's rows read through the browser's level: a playlist row by its playlist, a song inside
// a movies playlist as a movie, and an id the playlist list no longer holds as none.
TEST_F(BrowserPlaceholderRows, RowsTakeTheirCodesFromThePlaylistListAndTheLevel) {
  GivePlaylists(SamplePlaylistReply());
  Browser::Open();
  EXPECT_EQ(BrowserPlaceholder::CodeForRow(*list, 0), 1);    // the library
  EXPECT_EQ(BrowserPlaceholder::CodeForRow(*list, 1), 101);  // Artists
  EXPECT_EQ(BrowserPlaceholder::CodeForRow(*list, 99), 0);
  EXPECT_TRUE(BrowserPlaceholder::PlainForRow(*list, 0));
  list->rows.Tag[0] = "gone";
  EXPECT_EQ(BrowserPlaceholder::CodeForRow(*list, 0), 0);
  Browser::sHistoryPullKind = "pls";
  Browser::sHistoryPullTarget = "P2";  // Movies
  list->DeleteAllRows();
  list->AddRow("Film", "T1", QStringLiteral("sng"), false, nullptr);
  Browser::AddHistory("Movies", QString(), QString());
  EXPECT_EQ(BrowserPlaceholder::CodeForRow(*list, 0), 41);
  EXPECT_FALSE(BrowserPlaceholder::PlainForRow(*list, 0));
  Browser::sHistoryTarget[1] = "gone";
  EXPECT_EQ(BrowserPlaceholder::CodeForRow(*list, 0), 14);
}

// A playlist's tracks paint their placeholder and the list's buttons at the list's next size: those
// are made before the tracks' first paint, for the playlist's kind of tracks. A list never painted
// has no size yet and makes nothing.
TEST_F(BrowserPlaceholderRows, ATracksLevelsPicturesAreMadeBeforeItsFirstPaint) {
  GivePlaylists(SamplePlaylistReply());
  Browser::Open();
  list->resize(300, 1600);
  SourceManager::ClearCache();
  BrowserPlaceholder::PrepareForTracks(*list, "P0");
  EXPECT_EQ(list->NextIconSize(), 0);
  {
    QImage image(300, 1600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Graphics g(&painter, 300, 1600);
    list->Draw(g, -1, -1, -1, -1);
  }
  const int homeSize = list->IconSize();
  list->resize(300, 400);     // the window was made smaller since: the rows' size follows
  list->AutofitRows = false;  // as a playlist's level has it
  const int size = list->NextIconSize();
  ASSERT_GT(size, 0);
  ASSERT_NE(size, homeSize) << "the case must change the size";
  EXPECT_FALSE(list->ButtonPicturesMadeFor(size));

  const struct {
    const char* playlist;
    int made, notMade;
  } cases[] = {{"P0", 14, 41}, {"P2", 41, 14}};  // the library's songs; a movies playlist's films
  for (const auto& c : cases) {
    SourceManager::ClearCache();
    BrowserPlaceholder::PrepareForTracks(*list, c.playlist);
    EXPECT_TRUE(list->ButtonPicturesMadeFor(size)) << c.playlist;
    EXPECT_NE(SourceManager::GetSourceImage(c.made, size, 0, true), nullptr) << c.playlist;
    EXPECT_EQ(SourceManager::GetSourceImage(c.notMade, size, 0, true), nullptr) << c.playlist;
  }
}

// Making both pictures the first time in a process is a long turn for the window; they are made in
// two turns, the buttons first.
TEST_F(BrowserPlaceholderRows, ATracksLevelsPicturesAreMadeInTwoTurnsOfTheirOwn) {
  GivePlaylists(SamplePlaylistReply());
  Browser::Open();
  list->resize(300, 1600);
  {
    QImage image(300, 1600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Graphics g(&painter, 300, 1600);
    list->Draw(g, -1, -1, -1, -1);
  }
  list->resize(300, 400);
  list->AutofitRows = false;
  const int size = list->NextIconSize();
  ASSERT_GT(size, 0);
  QCoreApplication::sendPostedEvents();
  SourceManager::ClearCache();
  list->ClearCache();

  BrowserPlaceholder::PrepareForTracksInTurns(list.get(), "P0");
  EXPECT_FALSE(list->ButtonPicturesMadeFor(size)) << "nothing is made before the loop turns";
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(list->ButtonPicturesMadeFor(size));
  EXPECT_EQ(SourceManager::GetSourceImage(14, size, 0, true), nullptr) << "the placeholder waits a turn";
  QCoreApplication::sendPostedEvents();
  EXPECT_NE(SourceManager::GetSourceImage(14, size, 0, true), nullptr);
}

TEST(BrowserOrder, StripDuplicatesKeepsFirstOccurrencesWithCounts) {
  const struct {
    QStringList titles;
    QStringList kept;
    std::vector<qint64> counts;
  } cases[] = {
      {{"A", "B", "A", "C", "B"}, {"A", "B", "C"}, {2, 2, 1}},
      {{"x", "X", "x", "X"}, {"x"}, {4}},
      {{"Abba", "abba ", "ABBA"}, {"Abba", "abba "}, {2, 1}},  // only letter case folds
      {{}, {}, {}},
  };
  for (const auto& c : cases) {
    QStringList titles = c.titles;
    std::vector<qint64> counts = {7, 7, 7, 7, 7, 7, 7};  // whatever it held is replaced
    Browser::StripDuplicates(titles, counts);
    EXPECT_EQ(titles, c.kept);
    EXPECT_EQ(counts, c.counts);
  }
}

TEST(BrowserOrder, StripDuplicatesMergesFlagsAndFitsTheFlagList) {
  const struct {
    QStringList titles;
    std::vector<bool> flags;
    QStringList kept;
    std::vector<bool> keptFlags;
  } cases[] = {
      {{"A", "B", "A"}, {false, true, false}, {"A", "B"}, {false, true}},
      {{"A", "B", "A"}, {false, false, true}, {"A", "B"}, {true, false}},
      {{"A", "B", "A"}, {false}, {"A", "B"}, {false, false}},  // missing flags are unset
      {{"A", "B", "C"}, {true, false, true, true, true}, {"A", "B", "C"}, {true, false, true}},  // surplus dropped
      {{}, {true, true}, {}, {}},
  };
  for (const auto& c : cases) {
    QStringList titles = c.titles;
    std::vector<qint64> counts;
    std::vector<bool> flags = c.flags;
    Browser::StripDuplicates(titles, counts, flags);
    EXPECT_EQ(titles, c.kept);
    EXPECT_EQ(flags, c.keptFlags);
  }
}

TEST(BrowserOrder, ReverseOrderTurnsListsAroundAndBack) {
  std::vector<qint64> numbers = {1, 2, 3};
  Browser::ReverseOrder(numbers);
  EXPECT_EQ(numbers, (std::vector<qint64>{3, 2, 1}));
  QStringList texts = {"a", "b", "c", "d"};
  Browser::ReverseOrder(texts);
  Browser::ReverseOrder(texts);
  EXPECT_EQ(texts, (QStringList{"a", "b", "c", "d"}));
  QStringList none;
  Browser::ReverseOrder(none);
  EXPECT_TRUE(none.isEmpty());
}

}  // namespace
