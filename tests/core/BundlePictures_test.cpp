#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>

#include "core/BundlePictures.h"
#include "platform/Bundle.h"
#include "support/TestEnvironment.h"

namespace {

int Luma(const Color& c) { return (c.red + c.green + c.blue) / 3; }
bool Dark(const PicturePtr& p, int x, int y) { return Luma(p->Pixel(x, y)) < 96; }

TEST(BundlePictures, TheTableNamesEveryPictureOnceWithItsFileName) {
  const auto entries = BundlePictures::Entries();
  ASSERT_EQ(entries.size(), 149u);
  // The ".png" ending belongs to these prefixes and two placeholders, and to nothing else.
  static const QRegularExpression pngNames(
      QStringLiteral("^(Control|Button|Large|Rating|StarRating|Toolbar).*$|^MusicGenericBlack$|^noart_internet$"));
  QSet<QString> names, files;
  int png = 0;
  for (const BundlePictures::Entry& e : entries) {
    const QString name = QString::fromLatin1(e.name), file = QString::fromLatin1(e.fileName);
    EXPECT_FALSE(names.contains(name)) << e.name;
    names.insert(name);
    files.insert(file);
    const bool wantsPng = pngNames.match(name).hasMatch();
    EXPECT_EQ(file, wantsPng ? name + QStringLiteral(".png") : name) << e.name;
    png += wantsPng;
    EXPECT_EQ(BundlePictures::Find(name), &e);
  }
  EXPECT_EQ(png, 44);
  EXPECT_EQ(files.size(), 149);
  EXPECT_EQ(BundlePictures::Find(u"controlrr"), nullptr);  // letter case is part of the name
  EXPECT_STREQ(BundlePictures::Find(u"ControlRR")->fileName, "ControlRR.png");
  EXPECT_STREQ(BundlePictures::Find(u"BrowserArtist")->fileName, "BrowserArtist");
  EXPECT_STREQ(BundlePictures::Find(u"noart_internet")->fileName, "noart_internet.png");
}

TEST(BundlePictures, EveryFileIsInTheBundleAndEveryAccessorKeepsOnePicture) {
  for (const BundlePictures::Entry& e : BundlePictures::Entries()) {
    EXPECT_TRUE(QFile::exists(Bundle::ResourcePath(QString::fromLatin1(e.fileName)))) << e.fileName;
    const PicturePtr first = e.accessor();
    ASSERT_TRUE(first) << e.name;
    EXPECT_EQ(first->Width(), e.width) << e.name;
    EXPECT_EQ(first->Height(), e.height) << e.name;
    EXPECT_GE(qMin(first->Width(), first->Height()), 16) << e.name;
    EXPECT_EQ(e.accessor(), first) << e.name;
  }
  // The accessors under their own names reach the same slots.
  EXPECT_EQ(_x_BrowserHeart::BrowserHeart(), BundlePictures::Find(u"BrowserHeart")->accessor());
  EXPECT_EQ(_x_Logo_VarnoliteLarge::Logo_VarnoliteLarge(), _x_Logo_VarnoliteLarge::Logo_VarnoliteLarge());
  EXPECT_NE(_x_ControlRR::ControlRR(), _x_ControlFF::ControlFF());
}

TEST(BundlePictures, TintedGlyphsAreOpaqueDarkShapesOnWhite) {
  // Painters draw these into masks, where white is transparent whatever the mask held before.
  const char* masks[] = {"ControlRR",           "ControlPlay",   "ButtonInfo",  "LargeGearSimple",   "BrowserHeart",
                         "ControlStreamErr",    "RatingStar",    "LargeSearch", "BrowserMusic",      "LargeGenius",
                         "BrowserHeartOutline", "IconMissing16", "checkbox_on", "BrowserResultArrow"};
  for (const char* name : masks) {
    const PicturePtr p = BundlePictures::Find(QString::fromLatin1(name))->accessor();
    EXPECT_FALSE(p->HasAlphaChannel()) << name;
    EXPECT_EQ(Luma(p->Pixel(0, p->Height() - 1)), 255) << name;
    int inked = 0;  // the missing-icon shapes are grey on purpose: they show only faintly
    for (int y = 0; y < p->Height(); ++y)
      for (int x = 0; x < p->Width(); ++x) inked += Luma(p->Pixel(x, y)) < 200;
    EXPECT_GT(inked, p->Width() * p->Height() / 40) << name;
  }
  // The heart masks and faces share one size, as the list cuts one with the other.
  const PicturePtr heart = _x_BrowserHeart::BrowserHeart();
  for (const PicturePtr& p : {_x_BrowserHeartAdd::BrowserHeartAdd(), _x_BrowserHeartRemove::BrowserHeartRemove(),
                              _x_BrowserHeartOutline::BrowserHeartOutline()}) {
    EXPECT_EQ(p->Width(), heart->Width());
    EXPECT_EQ(p->Height(), heart->Height());
  }
}

TEST(BundlePictures, StarRatingIsSixElevenPixelBandsFromNoStarsToFive) {
  const PicturePtr p = _x_StarRating::StarRating();
  ASSERT_EQ(p->Height(), 6 * 11);
  const double pitch = (p->Width() + 2) / 5.0;
  for (int r = 0; r <= 5; ++r) {
    for (int i = 0; i < 5; ++i) {
      // A star reaches up to its point; a dot for a position not reached does not.
      const int x = int(i * pitch + 5.5), pointY = r * 11 + 2;
      EXPECT_EQ(Dark(p, x, pointY), i < r) << "rating " << r << " position " << i;
      EXPECT_TRUE(Dark(p, x, r * 11 + 5)) << "rating " << r << " position " << i;
    }
    // Bands do not bleed into each other: the boundary row is light.
    for (int x = 0; x < p->Width(); ++x) EXPECT_GE(Luma(p->Pixel(x, r * 11)), 128) << r << "," << x;
  }
}

TEST(BundlePictures, SourcesStripIsFiveSquareCellsThatCutApartCleanly) {
  const PicturePtr p = _x_SourcesLarge12::SourcesLarge12();
  const int side = p->Width();
  ASSERT_EQ(p->Height(), 5 * side);
  for (int cell = 0; cell < 5; ++cell) {
    int dark = 0;
    for (int y = cell * side; y < (cell + 1) * side; ++y)
      for (int x = 0; x < side; ++x) dark += Dark(p, x, y);
    EXPECT_GT(dark, side * side / 20) << "cell " << cell;
    for (int x = 0; x < side; ++x) {
      EXPECT_EQ(Luma(p->Pixel(x, cell * side)), 255) << cell;
      EXPECT_EQ(Luma(p->Pixel(x, (cell + 1) * side - 1)), 255) << cell;
    }
  }
}

TEST(BundlePictures, SearchFieldBandsStretchInTheirMiddleHalfAndTheMaskMatches) {
  const PicturePtr field = _x_BrowserSearchField::BrowserSearchField();
  const PicturePtr mask = _x_BrowserSearchFieldMask::BrowserSearchFieldMask();
  ASSERT_EQ(field->Height() % 3, 0);
  EXPECT_EQ(mask->Width(), field->Width());
  EXPECT_EQ(mask->Height(), field->Height());
  const int w = field->Width(), band = field->Height() / 3, cap = w / 4;
  for (int b = 1; b <= 2; ++b) {
    // Every column of the middle half is the same, so stretching it changes nothing but length.
    for (int y = b * band; y < (b + 1) * band; ++y)
      for (int x = cap; x < w - cap; x += 7) {
        EXPECT_EQ(field->Pixel(x, y), field->Pixel(cap, y)) << b << ":" << x << "," << y;
        EXPECT_EQ(mask->Pixel(x, y), mask->Pixel(cap, y)) << b << ":" << x << "," << y;
      }
    const int mid = b * band + band / 2;
    EXPECT_TRUE(Dark(mask, w / 2, mid)) << b;             // the field shows
    EXPECT_EQ(Luma(mask->Pixel(0, b * band)), 255) << b;  // the corners do not
    EXPECT_EQ(Luma(field->Pixel(w / 2, mid)), 255) << b;  // a white field
  }
  // The focused band draws a ring the unfocused one lacks.
  EXPECT_NE(field->Pixel(w / 2, band + 8), field->Pixel(w / 2, 2 * band + 8));
}

// The window lays its search field over the box 0.45 bar heights in from the box's left end (a
// band is drawn one bar high): the magnifier in the left cap ends before that, or the first letter
// of the text is drawn over it.
TEST(BundlePictures, TheSearchFieldsMagnifierEndsWhereTheFieldsTextBegins) {
  const PicturePtr field = _x_BrowserSearchField::BrowserSearchField();
  const int band = field->Height() / 3, cap = field->Width() / 4;
  const int textStart = int(band * 0.45);
  for (int b = 1; b <= 2; ++b) {
    // The rows of the field's middle, where its rounded edge stays at the far left.
    const int mid = b * band + band / 2, reach = int(band * 0.2);
    int right = -1;
    for (int y = mid - reach; y <= mid + reach; ++y)
      for (int x = 10; x < cap; ++x) {
        // The magnifier is mid grey on the white field.
        if (Luma(field->Pixel(x, y)) < 200) right = std::max(right, x);
      }
    ASSERT_GE(right, 0) << b << ": no magnifier";
    EXPECT_LT(right, textStart - 2) << b;
  }
}

TEST(BundlePictures, AFileThatCannotBeReadGivesAPlaceholderOfTheAskedSize) {
  QTemporaryDir dir;
  QFile garbage(dir.filePath(QStringLiteral("Broken")));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write("not a picture at all");
  garbage.close();
  Bundle::SetResourcesFolderOverride(dir.path());
  const PicturePtr missing = BundlePictures::LoadOrPlaceholder(QStringLiteral("Absent.png"), 40, 24);
  const PicturePtr broken = BundlePictures::LoadOrPlaceholder(QStringLiteral("Broken"), 12, 30);
  Bundle::SetResourcesFolderOverride(TestEnvironment::BundleResourcesFolder());
  ASSERT_TRUE(missing);
  ASSERT_TRUE(broken);
  EXPECT_EQ(missing->Width(), 40);
  EXPECT_EQ(missing->Height(), 24);
  EXPECT_EQ(broken->Width(), 12);
  EXPECT_EQ(broken->Height(), 30);
  // Visible both ways: a grey box drawn as it is, and partly opaque where it serves as a mask.
  EXPECT_FALSE(missing->HasAlphaChannel());
  EXPECT_LT(Luma(missing->Pixel(20, 5)), 255);
  EXPECT_LT(Luma(missing->Pixel(0, 0)), 160);
}

}  // namespace
