// The plain decisions of a row's details: which road a kind takes, the album key, station counts.
#include <gtest/gtest.h>

#include "browser/BrowserRowDetails.h"

namespace {

using BrowserRowDetails::Road;

TEST(BrowserRowDetails, RoadsByKind) {
  const std::pair<const char*, Road> cases[] = {
      {"gnr", Road::Genre}, {"RAD", Road::Genre},     {"url", Road::Station},   {"alm", Road::Album},
      {"sng", Road::Song},  {"list_alm", Road::None}, {"list_sng", Road::None}, {"art", Road::None},
      {"cmp", Road::None},  {"yer", Road::None},      {"pls", Road::None},      {"", Road::None},
  };
  for (const auto& [kind, road] : cases) EXPECT_EQ(BrowserRowDetails::RoadFor(kind), road) << kind;
}

TEST(BrowserRowDetails, AnAlbumsKeyNamesThePlaylistItIsShownIn) {
  EXPECT_EQ(BrowserRowDetails::AlbumSongKey("pls", "P7", "Blue"), "almsngP7:Blue");
  EXPECT_EQ(BrowserRowDetails::AlbumSongKey("list_alm", "", "Blue"), "almsngBlue");
  EXPECT_EQ(BrowserRowDetails::AlbumSongKey("search_all", "X", "Blue"), "almsngBlue");
}

TEST(BrowserRowDetails, StationCounts) {
  const BrowserRowDetails::RadioCounts counts{1, 0, {"12", "34", "56"}, {"7", "3 categories", ""}};
  const std::pair<const char*, std::optional<QString>> cases[] = {
      {"radio_favs", QStringLiteral("1 station")},   // one is singular
      {"radio_recent", std::nullopt},                // none yet
      {"radio_12", QStringLiteral("7 stations")},    // a bare number
      {"radio_34", QStringLiteral("3 categories")},  // already says what it counts
      {"radio_56", std::nullopt},                    // an empty count
      {"radio_99", std::nullopt},                    // not in the cache
  };
  for (const auto& [tag, text] : cases) EXPECT_EQ(BrowserRowDetails::StationCountText(tag, counts), text) << tag;
}

TEST(BrowserRowDetails, OnlyMovieAndTVPlaylistsKeepPostersSquare) {
  EXPECT_TRUE(BrowserRowDetails::ShowsPostersUnrounded(2));
  EXPECT_TRUE(BrowserRowDetails::ShowsPostersUnrounded(3));
  EXPECT_FALSE(BrowserRowDetails::ShowsPostersUnrounded(9));
  EXPECT_FALSE(BrowserRowDetails::ShowsPostersUnrounded(std::nullopt));
}

}  // namespace
