// The list's cached button pictures: when they are made, what they are made from, and the
// pictures that are made once.
#include <gtest/gtest.h>

#include <functional>

#include "LargeListTestList.h"
#include "controls/LargeListPictures.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_System.h"
#include "core/ShellState.h"

namespace {

// Compares two pictures by what they show, not by which object holds them, so a rebuilt picture
// can equal a separately made one. Two nulls count as the same, and a null against a picture does
// not. The mask flags are compared before Mask() is followed, so by then either both pictures have
// a mask or neither has.
bool SameImage(const PicturePtr& a, const PicturePtr& b) {
  if (!a || !b) return a == b;
  if (a->Image() != b->Image() || a->HasMask() != b->HasMask()) return false;
  return !a->HasMask() || a->Mask()->Image() == b->Mask()->Image();
}

// Opens a list under known global settings without painting it, so each test decides when pictures
// are made. Kiosk mode and the colour scheme are shared by the whole process: the two colour
// values are saved and put back, while kiosk mode is simply switched off at both ends.
class LargeListCachedPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    kiosk = false;
    savedTitle = ColorScheme::SidebarTitle;
    savedDark = ColorScheme::ThemeIsDark;
    // The old title colour must be saved before this. A fixed colour lets tests compare the
    // placeholder's pixels with a known value.
    ColorScheme::SidebarTitle = Color::Rgb(0x40, 0x80, 0xC0);
    list.OpenControl();
  }
  void TearDown() override {
    kiosk = false;
    ColorScheme::SidebarTitle = savedTitle;
    ColorScheme::ThemeIsDark = savedDark;
  }

  // Every picture the rebuild replaces, in its order.
  std::vector<PicturePtr> Cached() const {
    // The order matters: tests compare two sets index by index, and index 6 is taken to be
    // pButtonAdd.
    return {list.pNoIcon,
            list.pButtonGradientOverlay,
            list.pButtonFavoriteAdd,
            list.pButtonFavoriteAddDown,
            list.pButtonFavoriteRemove,
            list.pButtonFavoriteRemoveDown,
            list.pButtonAdd,
            list.pButtonAddDark,
            list.pButtonRemove,
            list.pButtonRemoveDark,
            list.pButtonPlay,
            list.pButtonPlayDark};
  }

  LargeListTestList list;
  // Kiosk mode as the program reads it, off at the start and end of each test.
  bool& kiosk = ShellState::KioskMode;
  Color savedTitle;
  bool savedDark = false;
};

TEST_F(LargeListCachedPictures, TheFirstPaintMakesEveryPictureAtTheIconSize) {
  // Opening the control makes none of these pictures; the first DrawCheckCaches does.
  for (const PicturePtr& p : Cached()) EXPECT_EQ(p, nullptr);
  list.DrawCheckCaches(48);
  EXPECT_EQ(list.lastCacheIconSize, 48);
  EXPECT_FALSE(list.LastDrawWasKiosk);
  for (const PicturePtr& p : Cached()) ASSERT_NE(p, nullptr);
  EXPECT_EQ(list.pNoIcon->Width(), 48);
  EXPECT_EQ(list.pNoIcon->Height(), 48);
  // The overlay is one pixel wide and as tall as the icon, not as the half-size button.
  EXPECT_EQ(list.pButtonGradientOverlay->Width(), 1);
  EXPECT_EQ(list.pButtonGradientOverlay->Height(), 48);
  // The bundle's hearts are square: fitted into the button edge 24.
  for (const PicturePtr& p : {list.pButtonFavoriteAdd, list.pButtonFavoriteAddDown, list.pButtonFavoriteRemove,
                              list.pButtonFavoriteRemoveDown, list.pButtonAdd, list.pButtonAddDark, list.pButtonRemove,
                              list.pButtonRemoveDark, list.pButtonPlay, list.pButtonPlayDark}) {
    // The button edge is half the icon size: 48 gives 24.
    EXPECT_EQ(p->Width(), 24);
    EXPECT_EQ(p->Height(), 24);
  }
  // The placeholder takes the sidebar's title colour.
  EXPECT_EQ(list.pNoIcon->Pixel(24, 24), ColorScheme::SidebarTitle);
}

TEST_F(LargeListCachedPictures, ThePlaceholderUsesTheMissingShapeDrawnForItsSize) {
  using namespace LargeListPictures;
  const Art art = Art::Bundle();
  // The sizes sit on both sides of each limit: up to 16 takes the small shape, 17 to 32 the middle
  // one, and 33 already the large one.
  const std::pair<int, PicturePtr> cases[] = {
      {16, _x_IconMissing16::IconMissing16()},
      {17, _x_IconMissing32::IconMissing32()},
      {32, _x_IconMissing32::IconMissing32()},
      {33, _x_IconMissing::IconMissing()},
  };
  for (const auto& [size, shape] : cases) {
    EXPECT_EQ(art.MissingIconFor(size), shape) << size;
    list.DrawCheckCaches(size);
    EXPECT_TRUE(SameImage(list.pNoIcon, NoIcon(size, ColorScheme::SidebarTitle, shape))) << size;
  }
}

TEST_F(LargeListCachedPictures, OnlyANewSizeOutsideALiveResizeMakesThemAgain) {
  list.DrawCheckCaches(48);
  const std::vector<PicturePtr> first = Cached();
  list.DrawCheckCaches(48);
  EXPECT_EQ(Cached(), first);
  // A size of zero or less is ignored: the pictures stay, and so does the remembered size of 48.
  for (const int size : {0, -1}) {
    list.DrawCheckCaches(size);
    EXPECT_EQ(Cached(), first);
    EXPECT_EQ(list.lastCacheIconSize, 48);
  }
  // During a live resize the pictures for 48 are kept although 64 is asked for. The remembered
  // size stays 48 too, so the first call after the resize still sees a difference and makes the
  // new set.
  list.FastResize = true;
  list.DrawCheckCaches(64);
  EXPECT_EQ(Cached(), first);
  EXPECT_EQ(list.lastCacheIconSize, 48);
  list.FastResize = false;
  list.DrawCheckCaches(64);
  const std::vector<PicturePtr> second = Cached();
  // Both vectors hold the pointers themselves, so this checks that each picture was replaced, not
  // just that some look different.
  for (size_t i = 0; i < second.size(); ++i) EXPECT_NE(second[i], first[i]) << i;
  EXPECT_EQ(list.pNoIcon->Width(), 64);
  EXPECT_EQ(list.pButtonAdd->Width(), 32);
}

TEST_F(LargeListCachedPictures, TheAddButtonsShowAPlusInKioskModeAndFollowASwitchAtTheSameSize) {
  using namespace LargeListPictures;
  const PicturePtr gear = GearSymbol(_x_LargeGearSimple::LargeGearSimple());
  const PicturePtr plus = PlusSymbol();
  kiosk = true;
  list.DrawCheckCaches(48);
  EXPECT_TRUE(list.LastDrawWasKiosk);
  EXPECT_TRUE(SameImage(list.pButtonAdd, CircularButton(24, plus, kButtonMaskGrey, nullptr)));
  // The dark button is composed with the list's own gradient overlay, so the expected picture can
  // be built only after DrawCheckCaches has made that overlay.
  EXPECT_TRUE(
      SameImage(list.pButtonAddDark, CircularButton(24, plus, kButtonDarkMaskGrey, list.pButtonGradientOverlay)));

  kiosk = false;  // left kiosk mode: the same icon size, but the gear now
  list.DrawCheckCaches(48);
  EXPECT_FALSE(list.LastDrawWasKiosk);
  EXPECT_TRUE(SameImage(list.pButtonAdd, CircularButton(24, gear, kButtonMaskGrey, nullptr)));
  // Shows that gear and plus give different images; otherwise the match above would prove nothing.
  EXPECT_FALSE(SameImage(list.pButtonAdd, CircularButton(24, plus, kButtonMaskGrey, nullptr)));
  // The minus is the same in and out of kiosk mode.
  EXPECT_TRUE(SameImage(list.pButtonRemove, CircularButton(24, MinusSymbol(), kButtonMaskGrey, nullptr)));
}

TEST_F(LargeListCachedPictures, AColourChangeBringsThePlaceholderBackAtTheSameSize) {
  list.DrawCheckCaches(48);
  // Clearing drops the placeholder, so the next call makes it again although the size is still 48.
  // The colour is read at that call, which is why it may be set after the clearing.
  list.ClearCache();
  EXPECT_EQ(list.pNoIcon, nullptr);
  ColorScheme::SidebarTitle = Color::Rgb(0xE0, 0xE0, 0xE0);
  list.DrawCheckCaches(48);
  ASSERT_NE(list.pNoIcon, nullptr);
  EXPECT_EQ(list.pNoIcon->Pixel(24, 24), ColorScheme::SidebarTitle);
}

TEST_F(LargeListCachedPictures, PicturesTooLargeToMakeLeaveTheirCachesEmpty) {
  // At 40000 no picture can be made, yet the size is remembered. The following call at 48 is then
  // a new size and fills all the caches again.
  list.DrawCheckCaches(40000);
  EXPECT_EQ(list.lastCacheIconSize, 40000);
  for (const PicturePtr& p : Cached()) EXPECT_EQ(p, nullptr);
  list.DrawCheckCaches(48);
  for (const PicturePtr& p : Cached()) EXPECT_NE(p, nullptr);
}

// The dot is not part of the set in Cached(). A theme switch, a cleared cache and a new icon size
// all leave the same object in place.
TEST_F(LargeListCachedPictures, TheUnplayedDotIsMadeOnceForTheControl) {
  list.CheckUnplayedGraphic();
  const PicturePtr dot = list.pUnplayed;
  ASSERT_NE(dot, nullptr);
  list.CheckUnplayedGraphic();
  ColorScheme::ThemeIsDark = !ColorScheme::ThemeIsDark;
  list.ClearCache();
  list.DrawCheckCaches(64);
  list.CheckUnplayedGraphic();
  EXPECT_EQ(list.pUnplayed, dot);
}

// The home list and a long list paint at different icon sizes: going back and forth, or a set made
// ahead of a list's first paint at a size, is taken as made, and is what a paint would have made.
TEST_F(LargeListCachedPictures, ASetMadeAheadOrForAnEarlierSizeIsTheOneTheNextPaintTakes) {
  list.DrawCheckCaches(48);
  const std::vector<PicturePtr> at48 = Cached();
  EXPECT_FALSE(list.ButtonPicturesMadeFor(12));
  list.PrepareButtonPictures(12);
  EXPECT_TRUE(list.ButtonPicturesMadeFor(12));
  EXPECT_EQ(Cached(), at48) << "made ahead, not shown yet";
  EXPECT_EQ(list.lastCacheIconSize, 48);

  list.DrawCheckCaches(12);
  const std::vector<PicturePtr> at12 = Cached();
  // A second control that had nothing prepared shows what a plain paint makes at 12. Its pictures
  // are separate objects, so they are compared by image.
  LargeListTestList fresh;
  fresh.OpenControl();
  fresh.DrawCheckCaches(12);
  // Must list the pictures in the same order as Cached(), since the loop below pairs them by
  // index.
  const std::vector<PicturePtr> made = {fresh.pNoIcon,
                                        fresh.pButtonGradientOverlay,
                                        fresh.pButtonFavoriteAdd,
                                        fresh.pButtonFavoriteAddDown,
                                        fresh.pButtonFavoriteRemove,
                                        fresh.pButtonFavoriteRemoveDown,
                                        fresh.pButtonAdd,
                                        fresh.pButtonAddDark,
                                        fresh.pButtonRemove,
                                        fresh.pButtonRemoveDark,
                                        fresh.pButtonPlay,
                                        fresh.pButtonPlayDark};
  for (size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(SameImage(at12[i], made[i])) << i;

  list.DrawCheckCaches(48);
  // Pointer equality here means the set for 48 was kept while 12 was shown, not made again.
  EXPECT_EQ(Cached(), at48);
  list.DrawCheckCaches(12);
  EXPECT_EQ(Cached(), at12);

  // What keys a set: kiosk mode and the placeholder's colour as well as the size.
  kiosk = true;
  EXPECT_FALSE(list.ButtonPicturesMadeFor(12));
  list.DrawCheckCaches(12);
  EXPECT_NE(list.pButtonAdd, at12[6]);
  kiosk = false;
  ColorScheme::SidebarTitle = Color::Rgb(0xE0, 0x10, 0x10);
  // Kiosk mode is off again and the size is 12 as before, so the new title colour alone makes the
  // earlier set unusable, even before the cache is cleared.
  EXPECT_FALSE(list.ButtonPicturesMadeFor(12));
  list.ClearCache();
  list.DrawCheckCaches(12);
  EXPECT_EQ(list.pNoIcon->Pixel(6, 6), ColorScheme::SidebarTitle);
  // The colours changed: sets of other sizes went with them.
  EXPECT_FALSE(list.ButtonPicturesMadeFor(48));
}

TEST_F(LargeListCachedPictures, TheHighlightRampFollowsTheTheme) {
  // Both calls ask for the same 1 by 30 ramp with no clearing between them, so a ramp kept from
  // the dark theme would fail the second check.
  ColorScheme::ThemeIsDark = true;
  EXPECT_EQ(list.GetHighlightGradient(1, 30)->Pixel(0, 0), Color::FromHex(0x9D9D9D));
  ColorScheme::ThemeIsDark = false;
  EXPECT_EQ(list.GetHighlightGradient(1, 30)->Pixel(0, 0), Color::FromHex(0xDFDFDF));
}

}  // namespace
