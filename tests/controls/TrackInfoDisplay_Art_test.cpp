#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <future>

#include "controls/ArtRendering.h"
#include "controls/TrackInfoDisplay.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "core/Preferences.h"
#include "core/SourceManager_NoArt.h"
#include "platform/Graphics.h"

// The one door to the track view's private artwork operations.
struct TrackInfoDisplayTestAccess {
  static PicturePtr RenderArt(TrackInfoDisplay& v, const PicturePtr& s, int g) { return v.RenderArt(s, g); }
  static PicturePtr GetGenericAlbumArt(TrackInfoDisplay& v) { return v.GetGenericAlbumArt(); }
  static const PicturePtr& GradientCache(TrackInfoDisplay& v) { return v.pGradientCache; }
  static const QString& CustomRef(TrackInfoDisplay& v) { return v.sCustomArtRefCache; }
};

namespace {

using ArtAccess = TrackInfoDisplayTestAccess;

// A picture with a different colour in every row and column, so a misplaced row shows.
PicturePtr Ramp(int w, int h) {
  PicturePtr p = Picture::Create(w, h);
  QImage& image = p->MutableImage();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(y * 255 / h, x * 255 / w, (x + y) % 256));
  return p;
}

TEST(ArtRendering, TheResultIsTheFittedPictureAndAQuarterMore) {
  struct Case {
    int w, h, greatest;
    int rw, rh;
  } cases[] = {
      {400, 400, 300, 300, 375}, {400, 400, 600, 400, 500}, {400, 400, -1, 400, 500}, {300, 301, -1, 300, 376},
      {400, 400, 0, 1, 1},       {400, 3, -1, 400, 3},      {400, 4, -1, 400, 5},     {3, 3, 1, 1, 1},
  };
  for (const Case& c : cases) {
    PicturePtr layer;
    const PicturePtr art = ArtRendering::RenderArt(Ramp(c.w, c.h), c.greatest, layer, Color::Rgb(0, 0, 0));
    ASSERT_TRUE(art) << c.w << "x" << c.h << " at " << c.greatest;
    EXPECT_EQ(art->Width(), c.rw) << c.w << "x" << c.h << " at " << c.greatest;
    EXPECT_EQ(art->Height(), c.rh) << c.w << "x" << c.h << " at " << c.greatest;
    EXPECT_EQ(bool(layer), c.rh > c.h * c.rw / c.w) << "a layer only for a band";
  }
  PicturePtr layer;
  EXPECT_FALSE(ArtRendering::RenderArt(nullptr, 300, layer, Color::Rgb(0, 0, 0)));
}

// At its own size the artwork shows as a copy drawn over white would show it (an opaque picture as
// it is, one with transparency or a mask over white), and the source is left as it was.
TEST(ArtRendering, AtItsOwnSizeThePictureShowsAsDrawnOverWhiteAndTheSourceIsUntouched) {
  PicturePtr translucent = Picture::CreateAlpha(40, 40);
  translucent->MutableImage().fill(qRgba(200, 0, 0, 100));
  PicturePtr masked = Ramp(40, 40);
  masked->Mask()->MutableImage().fill(qRgb(128, 128, 128));
  const struct {
    const char* name;
    PicturePtr source;
  } cases[] = {{"opaque", Ramp(40, 40)}, {"translucent", translucent}, {"masked", masked}};
  for (const auto& c : cases) {
    const QImage before = c.source->Image().copy();
    const quint64 version = c.source->Version();
    const PicturePtr copy = ImagePlayUtilityLibrary::CopyPicture(c.source);
    PicturePtr layer;
    const PicturePtr art = ArtRendering::RenderArt(c.source, -1, layer, Color::Rgb(0, 0, 0));
    ASSERT_TRUE(art) << c.name;
    EXPECT_NE(art, c.source) << c.name;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(art->Pixel(x, y), copy->Pixel(x, y)) << c.name << " " << x << "," << y;
    EXPECT_EQ(c.source->Image(), before) << c.name;
    EXPECT_EQ(c.source->Version(), version) << c.name;
  }
}

// Band row y shows picture row 2h - 1 - y, covered by the background from about half at the top
// to almost wholly at the bottom.
TEST(ArtRendering, TheBandMirrorsTheBottomQuarterAndFadesIntoTheBackground) {
  const Color background = Color::Rgb(20, 40, 200);
  PicturePtr layer;
  const PicturePtr art = ArtRendering::RenderArt(Ramp(400, 400), 300, layer, background);
  ASSERT_TRUE(art);
  const int h = 300, band = 75;
  for (int y = h; y < h + band; ++y) {
    const int grey = int(127 * (1 - double(y - h) / band));  // the layer's mask: the picture's share
    for (const int x : {0, 150, 299}) {
      const Color shown = art->Pixel(x, y), mirrored = art->Pixel(x, 2 * h - 1 - y);
      const auto mix = [&](int picture, int ground) { return (picture * grey + ground * (255 - grey)) / 255; };
      EXPECT_NEAR(shown.red, mix(mirrored.red, background.red), 2) << x << "," << y;
      EXPECT_NEAR(shown.green, mix(mirrored.green, background.green), 2) << x << "," << y;
      EXPECT_NEAR(shown.blue, mix(mirrored.blue, background.blue), 2) << x << "," << y;
    }
  }
  // The scaled picture itself is untouched above the band, and the source's rows run downward.
  EXPECT_LT(art->Pixel(150, 10).red, art->Pixel(150, 290).red);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->Height(), band);
}

struct TrackArt : ::testing::Test {
  TrackInfoDisplay view;
  const Color savedBackground = ColorScheme::Background;
  void TearDown() override {
    ColorScheme::Background = savedBackground;
    Preferences::UseCustomBlankArt = false;
    Preferences::CustomBlankArtFileRef.clear();
  }
  // The colour of the art's last band row, nearly all background.
  Color LastBandRow(int side) {
    const PicturePtr art = ArtAccess::RenderArt(view, Ramp(side, side), -1);
    return art->Pixel(side / 2, art->Height() - 1);
  }
};

TEST_F(TrackArt, TheFadingLayerIsKeptUntilTheCacheIsCleared) {
  ColorScheme::Background = Color::Rgb(255, 0, 0);
  EXPECT_GT(LastBandRow(400).red, 240);
  const PicturePtr layer = ArtAccess::GradientCache(view);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->Height(), 100);

  // A lower band reuses the higher layer; a theme change alone does not reach it.
  ColorScheme::Background = Color::Rgb(0, 0, 255);
  EXPECT_GT(LastBandRow(200).red, 240);
  EXPECT_EQ(ArtAccess::GradientCache(view), layer);

  view.ClearCache();
  const Color after = LastBandRow(200);
  EXPECT_GT(after.blue, 240);
  EXPECT_LT(after.red, 15);
  EXPECT_EQ(ArtAccess::GradientCache(view)->Height(), 50);
}

TEST_F(TrackArt, WithoutACustomPictureTheGenericPlaceholderIsShown) {
  const PicturePtr bundle = _x_MusicGenericBlack::MusicGenericBlack();
  const bool savedDark = ColorScheme::ThemeIsDark;
  for (const bool dark : {false, true}) {
    ColorScheme::ThemeIsDark = dark;
    const PicturePtr inTheTheme = SourceManager::RenderNoArtImage(bundle);
    ASSERT_TRUE(inTheTheme);
    for (const bool on : {false, true}) {
      Preferences::UseCustomBlankArt = on;  // on, but with no file named
      const PicturePtr art = ArtAccess::GetGenericAlbumArt(view);
      ASSERT_TRUE(art);
      EXPECT_NE(art, bundle);  // a new picture: callers may change it
      // The bundle's placeholder in the theme's look.
      EXPECT_EQ(art->Image(), inTheTheme->Image()) << dark << on;
      EXPECT_NE(art->Image(), bundle->Image()) << dark << on;
    }
  }
  ColorScheme::ThemeIsDark = savedDark;
}

// A placeholder made ahead is taken once, by the first call that needs it, and only for the theme it
// was made for; a user's own picture that opens comes first.
TEST_F(TrackArt, APlaceholderMadeAheadIsTakenOnceForItsTheme) {
  QTemporaryDir folder;
  const QString customPath = folder.filePath(QStringLiteral("blank.png"));
  ASSERT_TRUE(Ramp(64, 48)->SaveAsPng(customPath));
  const bool savedDark = ColorScheme::ThemeIsDark;
  const int anew = _x_MusicGenericBlack::MusicGenericBlack()->Width();  // made at the call
  ASSERT_NE(anew, 3);
  const struct {
    bool offeredDark, custom;
    int firstWidth, secondWidth;
  } cases[] = {
      {savedDark, false, 3, anew},      // the same theme: the picture made ahead, once
      {!savedDark, false, anew, anew},  // the theme changed since: made anew, the other dropped
      {savedDark, true, 64, 3},         // the user's own picture; the one made ahead waits for its turn
  };
  for (const auto& c : cases) {
    TrackInfoDisplay v;
    Preferences::UseCustomBlankArt = c.custom;
    Preferences::CustomBlankArtFileRef = c.custom ? customPath : QString();
    std::promise<PicturePtr> made;
    made.set_value(Picture::Create(3, 3));
    v.OfferGenericArt(made.get_future().share(), c.offeredDark);
    EXPECT_EQ(ArtAccess::GetGenericAlbumArt(v)->Width(), c.firstWidth) << c.offeredDark << c.custom;
    Preferences::UseCustomBlankArt = false;
    EXPECT_EQ(ArtAccess::GetGenericAlbumArt(v)->Width(), c.secondWidth) << c.offeredDark << c.custom;
  }
}

TEST_F(TrackArt, TheUsersPlaceholderIsLoadedOnceAndAMissingFileIsTriedAgain) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("blank.png"));
  int loads = 0;
  QObject::connect(&view, &TrackInfoDisplay::CustomArtLoaded, [&] { ++loads; });
  Preferences::UseCustomBlankArt = true;
  Preferences::CustomBlankArtFileRef = path;

  // Missing: the generic placeholder, the reference noted all the same.
  const int genericWidth = _x_MusicGenericBlack::MusicGenericBlack()->Width();
  EXPECT_EQ(ArtAccess::GetGenericAlbumArt(view)->Width(), genericWidth);
  EXPECT_EQ(ArtAccess::CustomRef(view), path);
  EXPECT_EQ(loads, 0);

  // Put in place, it is found at the next call, and kept after that.
  ASSERT_TRUE(Ramp(64, 48)->SaveAsPng(path));
  const PicturePtr custom = ArtAccess::GetGenericAlbumArt(view);
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->Width(), 64);
  EXPECT_EQ(ArtAccess::GetGenericAlbumArt(view), custom);
  EXPECT_EQ(loads, 1);  // the window's loader is told once, when it is first loaded

  // Rendered without a limit, it keeps its own size plus the band.
  const PicturePtr art = ArtAccess::RenderArt(view, custom, -1);
  EXPECT_EQ(art->Width(), 64);
  EXPECT_EQ(art->Height(), 60);

  // Switched off, the picture goes; switched on again it is read anew.
  Preferences::UseCustomBlankArt = false;
  EXPECT_EQ(ArtAccess::GetGenericAlbumArt(view)->Width(), genericWidth);
  Preferences::UseCustomBlankArt = true;
  EXPECT_EQ(ArtAccess::GetGenericAlbumArt(view)->Width(), 64);
  EXPECT_EQ(loads, 2);
}

}  // namespace
