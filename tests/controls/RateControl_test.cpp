#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>

#include "controls/RateControl.h"
#include "controls/RatingStars.h"
#include "core/ColorScheme.h"
#include "platform/Graphics.h"

struct RateControlTestAccess {
  static int Refreshes(const RateControl& r) { return r.refreshes_; }
  static const PicturePtr& Buffer(const RateControl& r) { return r.pBuffer; }
  static int CacheSize(const RateControl& r) { return int(r.dCache.size()); }
};

namespace {

using Access = RateControlTestAccess;

QString Kinds(int rating, bool calculated = false) {
  using namespace RatingStars;
  QString s;
  for (const Part& p : Row(rating, false, calculated))
    s += QLatin1Char(p.kind == kEmptyMark ? '.' : p.kind == kHalfStar ? '/' : p.kind == kStar ? '*' : 'c');
  return s;
}

TEST(RatingStars, TheRowShowsStarsHalfStarsAndEmptyMarks) {
  struct Case {
    int rating;
    const char* row;
  } cases[] = {{0, "....."},  {100, "*****"}, {50, "**/.."}, {70, "***/."},
               {45, "**..."}, {150, "*****"}, {10, "/...."}, {-20, "....."}};
  for (const Case& c : cases) EXPECT_EQ(Kinds(c.rating), QLatin1String(c.row)) << c.rating;
  // A calculated rating swaps only the full stars.
  EXPECT_EQ(Kinds(70, true), QStringLiteral("ccc/."));
}

TEST(RatingStars, TheEditableLookIsBrighter) {
  using namespace RatingStars;
  struct Case {
    int halfSteps;
    bool canEdit;
    int grey;
  } cases[] = {{0, true, 0x7F}, {0, false, 0xCF}, {1, true, 0x00}, {1, false, 0x7F}, {4, true, 0x00}, {4, false, 0x7F}};
  for (const Case& c : cases) EXPECT_EQ(PartAt(c.halfSteps, c.canEdit, false).grey, c.grey) << c.halfSteps << c.canEdit;
}

TEST(RatingStars, APressGivesWholeStarsFromTheMiddleOfEachFifthLessAQuarterOfTheHeight) {
  using namespace RatingStars;
  struct Range {
    int from, to, rating;
  } ranges[] = {{-50, 5, 0}, {6, 29, 20}, {30, 52, 40}, {53, 76, 60}, {77, 100, 80}, {101, 500, 100}};
  for (const Range& r : ranges)
    for (int x = r.from; x <= r.to; ++x) EXPECT_EQ(ClickRating(x, 118, 24), r.rating) << x;
  EXPECT_EQ(ClickRating(50, 0, 24), -1);    // not drawn yet: nothing to point at
  EXPECT_EQ(ClickRating(40, 40, 40), 100);  // a tall row never reaches past five stars
}

TEST(RatingStars, PartsAreFittedAndCentredInTheirFifth) {
  using namespace RatingStars;
  // 118 x 24 at multiple 1: cells of 23.6; a 32 x 32 part is drawn 23 x 23.
  EXPECT_EQ(PartRect(1, 118, 24, 32, 32), QRect(11 - 11, 12 - 11, 23, 23));
  EXPECT_EQ(PartRect(5, 118, 24, 32, 32), QRect(106 - 11, 1, 23, 23));
  // An empty mark's canvas is twice its picture: 64 x 64 fitted to the height.
  EXPECT_EQ(PartRect(3, 236, 48, 64, 64), QRect(118 - 23, 24 - 23, 47, 47));
  EXPECT_EQ(PartRect(2, 118, 24, 0, 32), QRect());
}

// The mask grey at a point of the drawn row: 255 where nothing shows.
int MaskAt(RateControl& r, int x, int y) { return Access::Buffer(r)->Mask()->Pixel(x, y).red; }

void Paint(RateControl& r, int w = 118, int h = 24) {
  PicturePtr target = Picture::Create(w, h);
  r.Draw(target->Surface(), -1, -1, -1, -1);
}

TEST(RateControl, PaintsTheRowIntoTheMaskInTheTitleColour) {
  ColorScheme::Title = Color::Rgb(250, 240, 10);
  RateControl rating;
  rating.OpenControl();
  rating.Rating = 50;
  Paint(rating);
  ASSERT_TRUE(Access::Buffer(rating));
  EXPECT_EQ(rating.DrawWidth, 118);
  EXPECT_EQ(rating.DrawHeight, 24);
  EXPECT_EQ(Access::Buffer(rating)->Pixel(60, 12), ColorScheme::Title);
  // Centres of the five cells: two stars and a half star at half strength, empty marks fainter.
  const int star = MaskAt(rating, 12, 12), mark = MaskAt(rating, 83, 12);
  EXPECT_NEAR(star, 0x7F, 2);
  EXPECT_GT(mark, 0x7F);
  EXPECT_LT(mark, 255);
  EXPECT_EQ(MaskAt(rating, 1, 1), 255);  // between the parts nothing shows
  // A new title colour refills the colour layer and keeps the mask.
  ColorScheme::Title = Color::Rgb(10, 20, 30);
  Paint(rating);
  EXPECT_EQ(Access::Buffer(rating)->Pixel(60, 12), ColorScheme::Title);
  // Four kinds at most, each once per grey and title colour.
  EXPECT_LE(Access::CacheSize(rating), 8);
}

TEST(RateControl, APressSetsTheRatingAndReportsOnlyAChangeUnlessForced) {
  RateControl rating;
  rating.OpenControl();
  int changes = 0;
  QObject::connect(&rating, &RateControl::Changed, [&] { ++changes; });
  rating.Rating = 60;
  rating.ClickAt(50, 0, false);  // before the first paint: ignored, the rating stays
  EXPECT_EQ(rating.Rating, 60);
  EXPECT_EQ(changes, 0);
  Paint(rating);
  rating.ClickAt(60, 0, false);  // 60 again: nothing
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Access::Refreshes(rating), 0);
  rating.ClickAt(60, 0, true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Access::Refreshes(rating), 1);
  rating.ClickAt(200, 0, false);
  EXPECT_EQ(rating.Rating, 100);
  EXPECT_EQ(changes, 2);
}

TEST(RateControl, TheRowBrightensOnlyWhenTheOwnerAllowsAChange) {
  RateControl rating;
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QEvent leave(QEvent::Leave);
  int entered = 0;
  QObject::connect(&rating, &RateControl::MouseEnter, [&] { ++entered; });
  QApplication::sendEvent(&rating, &enter);  // no owner answer: never brightens
  EXPECT_FALSE(rating.CanEdit());
  EXPECT_EQ(entered, 1);
  rating.AllowChange = [] { return true; };
  QApplication::sendEvent(&rating, &enter);
  EXPECT_TRUE(rating.CanEdit());
  QApplication::sendEvent(&rating, &leave);
  EXPECT_FALSE(rating.CanEdit());
  EXPECT_EQ(Access::Refreshes(rating), 2);
  // A bright row left on is cleared at the next entry when the owner no longer allows it.
  rating.SetCanEdit(true);
  rating.AllowChange = nullptr;
  QApplication::sendEvent(&rating, &enter);
  EXPECT_FALSE(rating.CanEdit());
}

TEST(RateControl, TheLookAndTheCalculatedStarRenderTheMaskAgain) {
  ColorScheme::Title = Color::Rgb(255, 255, 255);
  RateControl rating;
  rating.OpenControl();
  rating.Rating = 100;
  Paint(rating);
  const int dim = MaskAt(rating, 12, 12);
  rating.SetCanEdit(true);
  Paint(rating);
  EXPECT_LT(MaskAt(rating, 12, 12), dim);  // brighter: more opaque
  // The calculated star is an outline: its centre shows less than the full star's.
  rating.SetRatingIsCalculated(true);
  Paint(rating);
  EXPECT_GT(MaskAt(rating, 12, 12), 100);
}

TEST(RateControl, TheBufferFollowsTheSizeExceptDuringALiveResize) {
  RateControl rating;
  rating.OpenControl();
  Paint(rating);
  const PicturePtr first = Access::Buffer(rating);
  rating.FastResize = true;
  Paint(rating, 236, 48);
  EXPECT_EQ(Access::Buffer(rating), first);  // stretched, not rebuilt
  rating.FastResize = false;
  Paint(rating, 236, 48);
  EXPECT_EQ(Access::Buffer(rating)->Width(), 236);
  rating.ClearCache();
  EXPECT_FALSE(Access::Buffer(rating));
  // Too small to draw: nothing happens, the last size stays.
  Paint(rating, 1, 24);
  EXPECT_EQ(rating.DrawWidth, 236);
}

TEST(RateControl, OnlyTheFourKindsHavePictures) {
  RateControl rating;
  for (const int kind : {1, 2, 3, 4})
    EXPECT_TRUE(rating.GetPart(kind, Color::Rgb(0, 0, 0), Color::Rgb(1, 2, 3))) << kind;
  for (const int kind : {0, 5, -1})
    EXPECT_FALSE(rating.GetPart(kind, Color::Rgb(0, 0, 0), Color::Rgb(1, 2, 3))) << kind;
  // The same key gives the same picture.
  EXPECT_EQ(rating.GetPart(3, Color::Rgb(0, 0, 0), Color::Rgb(1, 2, 3)),
            rating.GetPart(3, Color::Rgb(0, 0, 0), Color::Rgb(1, 2, 3)));
}

}  // namespace
