#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lyrics/LyricsGeometry.h"
#include "lyrics/LyricsHeaderFit.h"
#include "lyrics/LyricsHeaderLayout.h"
#include "lyrics/LyricsScrollMath.h"

namespace G = LyricsGeometry;
namespace H = LyricsHeaderLayout;
namespace S = LyricsScrollMath;

namespace {

TEST(LyricsGeometry, SizesFollowWindowAndScale) {
  EXPECT_EQ(G::TextScaled(1000, 700, 2), 51);
  EXPECT_EQ(G::TextScaled(1000, 700, 1), 25);
  const G::Sizes s = G::ComputeSizes(25, 1.0, 30, 2);
  EXPECT_EQ(s.textScaled, 25);
  EXPECT_EQ(s.thumbWidth, 12);
  EXPECT_EQ(s.header, 60);
  // A small header is raised to 20 before the multiple; a small text still gets an 8 px thumb.
  const G::Sizes small = G::ComputeSizes(10, 0.5, 30, 1);
  EXPECT_EQ(small.header, 20);
  EXPECT_EQ(small.thumbWidth, 8);
}

TEST(LyricsGeometry, ScrollBarAppearsOnOnePixelOfOverflow) {
  // 10 lines of 20 px under a 30 px header in a view 230 high: it fits exactly.
  G::TextBlock fits = G::ComputeTextBlock(230, 30, 20, 15, false, 200, 0, 0);
  EXPECT_EQ(fits.overflow, 0);
  EXPECT_FALSE(fits.scrollBarVisible);
  G::TextBlock over = G::ComputeTextBlock(229, 30, 20, 15, false, 200, 0, 0);
  EXPECT_EQ(over.overflow, 1);
  EXPECT_TRUE(over.scrollBarVisible);
  EXPECT_EQ(G::WrapWidth(400, false, 12), 390);
  EXPECT_EQ(G::WrapWidth(400, true, 12), 378);
  // A view too narrow for any text still wraps at 1 pixel.
  EXPECT_EQ(G::WrapWidth(4, true, 12), 1);
}

TEST(LyricsGeometry, KaraokeMarginAndFooterSpace) {
  // Karaoke adds five lines above and below: a text that fits scrolls.
  const G::TextBlock karaoke = G::ComputeTextBlock(230, 30, 20, 15, true, 100, 0, 0);
  EXPECT_EQ(karaoke.margin, 100);
  EXPECT_EQ(karaoke.contentHeight, 330);
  EXPECT_EQ(karaoke.overflow, 100);
  EXPECT_EQ(karaoke.firstBaseline, 15 + 100 + 30);
  // The player bar's space lengthens the scroll range but not the drawn offset.
  const G::TextBlock footer = G::ComputeTextBlock(200, 30, 20, 15, false, 400, 50, 1.0);
  EXPECT_EQ(footer.overflow, 230);
  EXPECT_EQ(footer.scrollMax, 280);
  EXPECT_EQ(footer.firstBaseline, 15 - 230 + 30);
}

TEST(LyricsGeometry, ThumbStaysInTrack) {
  // Track 200 - 4 - 30 = 166 over 10000 px of content: the thumb is no shorter than T.
  const G::Thumb longText = G::ComputeThumb(200, 30, 25, 10000, 0.5);
  EXPECT_EQ(longText.length, 25);
  EXPECT_EQ(longText.travel, 141);
  for (double scroll : {-3.0, 0.0, 1.0, 7.0}) {
    const G::Thumb t = G::ComputeThumb(200, 30, 25, 10000, scroll);
    EXPECT_GE(t.top, 2 + 30) << scroll;
    EXPECT_LE(t.top, 2 + 30 + t.travel) << scroll;
  }
  // A view shorter than its header leaves no travel rather than a negative one.
  EXPECT_EQ(G::ComputeThumb(20, 30, 25, 1000, 0.5).travel, 0);
}

TEST(LyricsGeometry, KaraokeLines) {
  struct Case {
    int lines;
    double progress;
    QList<int> lit;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {11, 0.5, {4, 5, 6}}, {11, 0.0, {0, 1}}, {11, 1.0, {9, 10}}, {3, -1, {}},
      {2, -1, {0}},         {1, -1, {0}},      {11, nan, {}},      {11, std::numeric_limits<double>::infinity(), {}},
  };
  for (const Case& c : cases) {
    QList<int> lit;
    const std::optional<int> line = G::KaraokeLine(c.lines, c.progress);
    for (int i = 0; i < c.lines; ++i)
      if (G::IsLit(i, line)) lit.append(i);
    EXPECT_EQ(lit, c.lit) << c.lines << " " << c.progress;
  }
}

H::Input HeaderInput(int width) {
  H::Input in;
  in.width = width;
  in.header = 30;
  in.m = 1;
  in.stripWidth = 150;
  in.stripHeight = 20;
  in.tabWidths = {60, 90};
  in.googleWidth = 60;
  in.wikiWidth = 90;
  in.clearWidth = 50;
  in.textEmpty = false;
  return in;
}

const H::Record& Find(const QList<H::Record>& records, const char* tag) {
  for (const H::Record& r : records)
    if (r.tag == QLatin1String(tag)) return r;
  static H::Record none;
  return none;
}

TEST(LyricsHeaderLayout, LyricsHeader) {
  const H::Output out = H::Compute(HeaderInput(600));
  ASSERT_EQ(out.tabs.size(), 2);
  EXPECT_EQ(out.strip, QRect(6, 5, 150, 20));
  EXPECT_EQ(out.tabs[0].rect, QRect(6, 5, 60, 20));
  EXPECT_EQ(out.tabs[1].rect, QRect(66, 5, 90, 20));
  const H::Record& google = Find(out.buttons, "ggl");
  const H::Record& clear = Find(out.buttons, "clr");
  EXPECT_EQ(google.rect, QRect(600 - 60 - 2, 5, 60, 20));
  EXPECT_EQ(clear.rect, QRect(538 - 50 - 2, 5, 50, 20));
  EXPECT_TRUE(clear.enabled);
  EXPECT_FALSE(Find(out.buttons, "wiki").shown);
  EXPECT_EQ(H::SelectedTab(QStringLiteral("lyr")), 0);
  EXPECT_EQ(H::SelectedTab(QStringLiteral("DES")), 1);
  EXPECT_EQ(H::SelectedTab(QStringLiteral("cmt")), -1);
}

TEST(LyricsHeaderLayout, WithheldGoogleGivesWikipedia) {
  H::Input in = HeaderInput(600);
  QStringList asked;
  in.preventButton = [&](const QString& tag) {
    asked << tag;
    return tag == QLatin1String("ggl");
  };
  const H::Output out = H::Compute(in);
  EXPECT_FALSE(Find(out.buttons, "ggl").shown);
  EXPECT_EQ(Find(out.buttons, "wiki").rect, QRect(600 - 90 - 2, 5, 90, 20));
  EXPECT_EQ(Find(out.buttons, "clr").rect.x(), 508 - 50 - 2);
  EXPECT_EQ(asked, (QStringList{"ggl", "wiki", "clr"}));
}

TEST(LyricsHeaderLayout, EmptyTextNeverHitsClear) {
  H::Input in = HeaderInput(600);
  in.textEmpty = true;
  QStringList asked;
  in.preventButton = [&](const QString& tag) { return asked << tag, false; };
  const H::Output out = H::Compute(in);
  const H::Record& clear = Find(out.buttons, "clr");
  EXPECT_TRUE(clear.shown);
  EXPECT_FALSE(clear.enabled);
  EXPECT_FALSE(asked.contains(QStringLiteral("clr")));
  EXPECT_EQ(H::Hit(out.tabs + out.buttons, clear.rect.center().x(), clear.rect.center().y()), QString());
}

TEST(LyricsHeaderLayout, KioskShowsNoTabsOrButtons) {
  H::Input in = HeaderInput(600);
  in.kiosk = true;
  bool asked = false;
  in.preventButton = [&](const QString&) { return asked = true; };
  const H::Output out = H::Compute(in);
  EXPECT_TRUE(out.tabs.isEmpty());
  ASSERT_EQ(out.buttons.size(), 3);
  for (const H::Record& b : out.buttons) {
    EXPECT_EQ(b.rect, QRect(-1, -1, -1, -1)) << b.tag.toStdString();
    EXPECT_FALSE(b.enabled);
  }
  EXPECT_FALSE(asked);
}

TEST(LyricsHeaderLayout, NarrowPaneSqueezesStripAndDropsButtons) {
  // 6 + 150 > 250 - 6 - 150 would not hold at 250: the strip keeps its width; the buttons left of
  // Google no longer fit beside it.
  const H::Output mid = H::Compute(HeaderInput(250));
  EXPECT_TRUE(Find(mid.buttons, "ggl").shown);
  EXPECT_FALSE(Find(mid.buttons, "clr").shown);
  EXPECT_EQ(Find(mid.buttons, "clr").rect, QRect(-1, -1, -1, -1));
  // Narrower than the strip: it is squeezed to w - left and the tabs shrink by the same ratio.
  const H::Output narrow = H::Compute(HeaderInput(81));
  EXPECT_EQ(narrow.strip.width(), 75);
  EXPECT_EQ(narrow.tabs[0].rect.width(), 30);
  EXPECT_EQ(narrow.tabs[1].rect, QRect(36, 5, 45, 20));
  for (const H::Record& b : narrow.buttons) EXPECT_FALSE(b.shown) << b.tag.toStdString();
}

// A button answers only on its own picture: clicks on the empty header around it reach nothing.
TEST(LyricsHeaderLayout, HitTestIsTheButtonsOwnRectangle) {
  const H::Output out = H::Compute(HeaderInput(600));
  const QList<H::Record> records = out.tabs + out.buttons;
  const QRect clear = Find(out.buttons, "clr").rect;
  struct Case {
    QPoint at;
    const char* tag;
  };
  const Case cases[] = {
      {clear.topLeft(), "clr"},
      {clear.topLeft() + QPoint(clear.width(), clear.height()), "clr"},  // far edges included
      {clear.topLeft() + QPoint(clear.width() + 1, 0), ""},              // just right of it
      {QPoint(clear.x() + 5, 5 + 20 + 3), ""},                           // below it, still in the header
      {QPoint(10, 10), "lyr"},
      {QPoint(70, 10), "desc"},
      {QPoint(570, 10), "ggl"},
      {QPoint(300, 10), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(H::Hit(records, c.at.x(), c.at.y()), QLatin1String(c.tag)) << c.at.x() << "," << c.at.y();
}

TEST(LyricsScrollMath, WheelKeysAndThumb) {
  EXPECT_DOUBLE_EQ(*S::Wheel(0.2, 3, 40, 1200), 0.3);
  EXPECT_DOUBLE_EQ(*S::Wheel(0.2, -3, 40, 1200), 0.1);
  EXPECT_DOUBLE_EQ(*S::Wheel(0.99, 3, 40, 1200), 1.0);
  EXPECT_FALSE(S::Wheel(0.5, 3, 40, 0));  // nothing to scroll: nothing moves
  EXPECT_DOUBLE_EQ(*S::Key(12, 0.0, 300, 20, 130), 1.0);
  EXPECT_DOUBLE_EQ(*S::Key(11, 1.0, 300, 20, 520), 0.5);
  EXPECT_DOUBLE_EQ(*S::Key(31, 0.0, 400, 20, 130), 0.1);
  EXPECT_DOUBLE_EQ(*S::Key(30, 0.5, 400, 20, 130), 0.4);
  EXPECT_DOUBLE_EQ(*S::Key(1, 0.7, 400, 20, 130), 0.0);
  EXPECT_DOUBLE_EQ(*S::Key(4, 0.2, 400, 20, 130), 1.0);
  EXPECT_FALSE(S::Key(12, 0.0, 300, 20, 0));
  EXPECT_FALSE(S::Key(65, 0.0, 300, 20, 130));
  // Two drag positions 10 px apart over a travel of 200 differ by 0.05.
  EXPECT_NEAR(*S::FromThumbY(110, 30, 5, 200) - *S::FromThumbY(100, 30, 5, 200), 0.05, 1e-12);
  EXPECT_FALSE(S::FromThumbY(100, 30, 5, 0));
  EXPECT_DOUBLE_EQ(S::Glide(0, 1, 0), 0);
  EXPECT_DOUBLE_EQ(S::Glide(0.2, 0.9, 7), 0.9);
  EXPECT_DOUBLE_EQ(S::Glide(0.2, 0.9, 30), 0.9);
}

}  // namespace

// The header's text shrinks until the tabs keep their width and every button the owner lets show
// fits beside them; a pane too narrow at the smallest size keeps the smallest.
TEST(LyricsHeaderLayout, TheHeaderTextShrinksUntilEveryButtonFits) {
  // Widths grow with the text size, as measured titles do.
  const auto inputAt = [](int width, bool googleWithheld, bool kiosk) {
    return [=](int size) {
      H::Input in;
      in.width = width;
      in.header = 3 * size;
      in.kiosk = kiosk;
      in.stripHeight = 2 * size;
      in.tabWidths = {4 * size, 6 * size};
      in.stripWidth = 10 * size;
      in.googleWidth = 4 * size;
      in.wikiWidth = 7 * size;
      in.clearWidth = 3 * size;
      in.textEmpty = false;
      in.preventButton = [=](const QString& tag) { return googleWithheld && tag == QLatin1String("ggl"); };
      return in;
    };
  };
  const struct {
    const char* name;
    int width;
    bool googleWithheld, kiosk;
    int expected;
  } cases[] = {
      {"a wide pane keeps the largest", 2000, false, false, 30},
      // At 22 the strip ends at 232, Google takes 310..398 and Clear 242..308; at 23 Clear would
      // start left of the strip's end.
      {"a narrow pane shrinks", 400, false, false, 22},
      {"the wider Wikipedia button shrinks it further", 400, true, false, 19},
      {"too narrow at any size keeps the smallest", 60, false, false, 9},
      {"kiosk mode has no buttons to fit", 60, false, true, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LyricsHeaderFit::FittingTextSize(30, 9, inputAt(c.width, c.googleWithheld, c.kiosk)), c.expected);
  }
}
