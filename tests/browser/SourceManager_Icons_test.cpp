// Kind icons: the code table rendered from the bundle, fitting and indenting, tinting, the cache.
#include "bridge/GlobalModule_iTunes.h"
#include "browser/SourceManagerFixture.h"

namespace {

namespace SM = SourceManager;
using IconTest = SourceManagerTest;

constexpr Color kRed = Color::Rgb(200, 20, 20);
constexpr Color kIconBlack = Color::Rgb(0, 0, 0);
constexpr Color kIconWhite = Color::Rgb(255, 255, 255);

bool Transparent(const PicturePtr& p, int x, int y) { return p->Pixel(x, y).transparency == 255; }

// How many fully opaque pixels there are, and whether each of them has the colour.
struct Opaque {
  int count = 0;
  bool allOf = true;
};
Opaque OpaquePixels(const PicturePtr& p, Color color) {
  Opaque result;
  for (int y = 0; y < p->Height(); ++y)
    for (int x = 0; x < p->Width(); ++x) {
      const Color c = p->Pixel(x, y);
      if (c.transparency != 0) continue;
      ++result.count;
      if (c != color) result.allOf = false;
    }
  return result;
}

TEST_F(IconTest, EveryCodeOfTheTableRendersFromTheBundle) {
  enum Look { Tinted, Untinted };
  struct Case {
    int code;
    Look look;
  } cases[] = {{1, Tinted},    {2, Tinted},    {3, Tinted},    {4, Tinted},    {5, Tinted},     {6, Tinted},
               {8, Tinted},    {9, Tinted},    {10, Tinted},   {11, Tinted},   {12, Tinted},    {13, Tinted},
               {14, Tinted},   {15, Untinted}, {16, Tinted},   {17, Tinted},   {19, Tinted},    {21, Untinted},
               {23, Tinted},   {40, Untinted}, {41, Untinted}, {42, Untinted}, {43, Untinted},  {44, Untinted},
               {45, Untinted}, {46, Untinted}, {100, Tinted},  {101, Tinted},  {110, Untinted}, {116, Untinted}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const PicturePtr icon = SM::GetSourceImage(c.code, 32, 0, false, kRed);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(std::max(icon->Width(), icon->Height()), 32);  // the bundle's pictures are square
    const Opaque opaque = OpaquePixels(icon, kRed);
    EXPECT_GT(opaque.count, 0);
    if (c.look == Tinted) {
      EXPECT_TRUE(opaque.allOf);                                    // the glyph's shape in the tint, nothing else
      EXPECT_GT(icon->Width() * icon->Height() - opaque.count, 0);  // and transparent around it
    } else {
      EXPECT_FALSE(opaque.allOf);  // placeholders keep their own colours
      const PicturePtr natural = SM::GetSourceImage(c.code, 0, 0, false, kRed);
      ASSERT_NE(natural, nullptr);
      EXPECT_EQ(natural->Pixel(1, natural->Height() / 2), Color::FromHex(0x888888));  // the no-artwork frame
    }
  }
}

TEST_F(IconTest, CodesWithoutAPictureGiveNoneAndStoreNothing) {
  for (int code : {0, 7, 18, 20, 22, 999, -1}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(SM::GetSourceImage(code, 32, 0, false), nullptr);
    EXPECT_EQ(SM::GetSourceImage(code, 0, 0, false), nullptr);
  }
  EXPECT_TRUE(SM::IconCache.empty());
}

TEST_F(IconTest, TheIconIsFittedIntoTheSizeAndIndentedByHalfAnIconPerLevel) {
  Replace("BrowserPlaylist", Solid(64, 48, kIconBlack));
  Replace("BrowserMusic", Solid(40, 40, kIconBlack));
  struct Case {
    int kind, size, level;
    int width, height, iconX;
  } cases[] = {
      {9, 32, 1, 48, 24, 16},   // 64 x 48 at half size, plus half an icon
      {9, 32, 0, 32, 24, 0},    //
      {9, 0, 3, 64, 48, 0},     // natural size ignores the level
      {9, 128, 0, 128, 96, 0},  // enlarges too
      {1, 32, 2, 64, 32, 32},   // square glyph, level 2: icon in the right half
      {1, 33, 1, 49, 33, 16},   // half of an odd width, then truncated
      {1, 1, 0, 1, 1, 0},       // never below 1 x 1
      {9, 1, 0, 1, 1, 0},       //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " at " << c.size << " level " << c.level);
    const PicturePtr icon = SM::GetSourceImage(c.kind, c.size, c.level, false, kRed);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), c.width);
    EXPECT_EQ(icon->Height(), c.height);
    EXPECT_TRUE(icon->HasAlphaChannel());
    const int midY = icon->Height() / 2;
    if (c.iconX > 0) {
      EXPECT_TRUE(Transparent(icon, c.iconX - 1, midY));
    }
    EXPECT_EQ(icon->Pixel(c.iconX, midY), kRed);
    EXPECT_EQ(icon->Pixel(c.width - 1, midY), kRed);
  }
}

TEST_F(IconTest, TheTintKeepsTheGlyphsShapeAndTheSongIconAddsAHalfOpaqueRing) {
  PicturePtr glyph = Solid(128, 128, kIconWhite);
  Graphics& g = glyph->Surface();
  g.SetForeColor(kIconBlack);
  g.FillRect(40, 40, 48, 48);
  g.End();
  Replace("BrowserMusic", glyph);
  Replace("BrowserSong", glyph);

  const PicturePtr music = SM::GetSourceImage(1, 0, 0, false, kRed);
  const PicturePtr song = SM::GetSourceImage(14, 0, 0, false, kRed);
  ASSERT_NE(music, nullptr);
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(music->Pixel(64, 64), kRed);
  EXPECT_EQ(song->Pixel(64, 64), kRed);
  EXPECT_TRUE(Transparent(music, 10, 10));
  EXPECT_TRUE(Transparent(song, 10, 10));
  // On the ring (the middle of its left side): the tint at half opacity, only in the song icon.
  EXPECT_TRUE(Transparent(music, 2, 64));
  const Color ring = song->Pixel(2, 64);
  EXPECT_NEAR(ring.transparency, 128, 2);
  EXPECT_NEAR(ring.red, kRed.red, 2);
  EXPECT_TRUE(Transparent(song, 1, 1));  // the corners lie outside the ring
}

TEST_F(IconTest, SheetCodesTakeTheirTileOfTheStripAtTwiceItsSize) {
  // A strip of five 10-pixel tiles, only the fourth (iTunes U) drawn.
  PicturePtr strip = Solid(10, 50, kIconWhite);
  Graphics& g = strip->Surface();
  g.SetForeColor(kIconBlack);
  g.FillRect(0, 30, 10, 10);
  g.End();
  Replace("SourcesLarge12", strip);

  const PicturePtr itunesU = SM::GetSourceImage(23, 0, 0, false, kRed);
  ASSERT_NE(itunesU, nullptr);
  EXPECT_EQ(itunesU->Width(), 20);
  EXPECT_EQ(itunesU->Height(), 20);
  EXPECT_EQ(OpaquePixels(itunesU, kRed).count, 400);
  for (int code : {2, 3, 4, 6}) {
    SCOPED_TRACE(code);
    const PicturePtr other = SM::GetSourceImage(code, 0, 0, false, kRed);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(OpaquePixels(other, kRed).count, 0);
  }
}

TEST_F(IconTest, TheCacheHandsOutOnePictureForEachKindSizeLevelAndTint) {
  ColorScheme::Title = kRed;
  const PicturePtr themed = SM::GetSourceImage(9, 32, 1, false);
  EXPECT_EQ(SM::GetSourceImage(9, 32, 1, false), themed);
  EXPECT_EQ(SM::GetSourceImage(9, 32, 1, false, kRed), themed);  // the theme's colour given outright
  EXPECT_EQ(SM::GetSourceImage(9, 0, 0, false), SM::GetSourceImage(9, 0, 3, false));
  EXPECT_EQ(SM::IconCache.size(), 2u);

  // A black menu icon of the same kind, size and level is its own entry; the themed one stays red.
  const PicturePtr menu = SM::GetSourceImage(9, 32, 1, false, kIconBlack);
  ASSERT_NE(menu, themed);
  EXPECT_EQ(OpaquePixels(menu, kIconBlack).allOf, true);
  EXPECT_EQ(SM::GetSourceImage(9, 32, 1, false), themed);
  EXPECT_EQ(OpaquePixels(themed, kRed).allOf, true);
  EXPECT_EQ(SM::IconCache.size(), 3u);
  EXPECT_NE(SM::GetSourceImage(9, 32, 2, false), themed);
  EXPECT_NE(SM::GetSourceImage(9, 16, 1, false), themed);
}

TEST_F(IconTest, CachedOnlyReturnsWhatIsCachedAndRefreshesItsTick) {
  EXPECT_EQ(SM::GetSourceImage(12, 32, 0, true), nullptr);
  EXPECT_TRUE(SM::IconCache.empty());
  const PicturePtr folder = SM::GetSourceImage(12, 32, 0, false);
  Clock::AdvanceTicks(1000);
  EXPECT_EQ(SM::GetSourceImage(12, 32, 0, true), folder);
  EXPECT_EQ(SM::IconCache.front().accessed, Ticks());
}

TEST_F(IconTest, APictureThatCannotBeHadGivesNoneAndIsAskedForAgain) {
  Replace("BrowserFolder", nullptr);
  Replace("BrowserArtistNoArt", nullptr);
  EXPECT_EQ(SM::GetSourceImage(12, 32, 0, false), nullptr);
  EXPECT_EQ(SM::GetSourceImage(110, 32, 0, false), nullptr);
  EXPECT_TRUE(SM::IconCache.empty());
  Replace("BrowserFolder", Solid(8, 8, kIconBlack));
  EXPECT_NE(SM::GetSourceImage(12, 32, 0, false), nullptr);
}

TEST_F(IconTest, TrimDropsWhatWasNotUsedForAnHourInEveryCache) {
  const PicturePtr old = SM::GetSourceImage(9, 32, 0, false);
  ASSERT_NE(SM::GetGenreImage("Rock", 32, true), nullptr);
  AdvanceExactly(100);
  const PicturePtr recent = SM::GetSourceImage(10, 32, 0, false);
  ASSERT_NE(SM::GetGenreImage("Jazz", 32, true), nullptr);
  SM::fGenreRoot.clear();
  EXPECT_EQ(SM::GetGenreImage("BBC", 32, true), nullptr);  // a file lookup, remembered as missing
  ASSERT_EQ(SM::GenreDirect.size(), 1u);

  AdvanceExactly(SM::kCacheLifeTicks - 100);
  SM::TrimCache();  // the oldest entries are exactly an hour old: they stay
  EXPECT_EQ(SM::IconCache.size(), 2u);
  EXPECT_EQ(SM::GenreCache.size(), 3u);

  AdvanceExactly(1);
  SM::TrimCache();
  ASSERT_EQ(SM::IconCache.size(), 1u);
  EXPECT_EQ(SM::IconCache[0].picture, recent);
  EXPECT_EQ(SM::IconCache[0].kind, 10);
  ASSERT_EQ(SM::GenreCache.size(), 2u);
  EXPECT_EQ(SM::GenreCache[0].key, "jazz_rounded_32");
  EXPECT_EQ(SM::GenreDirect.size(), 1u);
  EXPECT_NE(SM::GetSourceImage(9, 32, 0, false), old);  // built afresh
}

TEST_F(IconTest, ClearForgetsEverythingAndTheTableIsBuiltAgainOnTheNextRequest) {
  GlobalModule::sRunningiTunesVersion = "12.9.0";
  GlobalModule::bRunningiTunes9 = true;
  SM::GetSourceImage(9, 32, 0, false);
  SM::GetGenreImage("Rock", 32, true);
  SM::GetGenreImage("Polka", 32, true);
  ASSERT_EQ(SM::GenreTable.size(), 317u);

  SM::ClearCache();
  EXPECT_TRUE(SM::IconCache.empty());
  EXPECT_TRUE(SM::GenreCache.empty());
  EXPECT_TRUE(SM::GenreTable.empty());
  EXPECT_FALSE(SM::bGenreListLoaded);
  EXPECT_EQ(GlobalModule::sRunningiTunesVersion, "");
  EXPECT_FALSE(GlobalModule::bRunningiTunes9);

  ASSERT_NE(SM::GetGenreImage("Rock", 32, true), nullptr);
  EXPECT_EQ(SM::GenreTable.size(), 316u);  // the remembered text is forgotten
}

}  // namespace
