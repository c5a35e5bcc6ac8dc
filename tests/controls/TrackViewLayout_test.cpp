// The now-playing view's geometry, driven with a measure of round numbers: every character is
// half the size wide, a line 1.25 sizes high with an ascent of one size.
#include <gtest/gtest.h>

#include "controls/TrackViewLayout.h"

namespace {

using TrackViewLayout::LinesInput;

class FakeMeasure : public TrackViewLayout::TextMeasure {
 public:
  double Width(const QString& text, double size) const override { return text.size() * size * 0.5; }
  double LineHeight(double size) const override { return size * 1.25; }
  double Ascent(double size) const override { return size; }
  QStringList Wrap(const QString& text, double size, double width) const override {
    if (width < 1) return {text};
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
      const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (!line.isEmpty() && Width(joined, size) > width) {
        lines << line;
        line = word;
      } else {
        line = joined;
      }
    }
    lines << line;
    return lines;
  }
};

const FakeMeasure kMeasure;

TEST(TrackViewLayout, OutlineMarginAndStartSizeFollowTheViewSize) {
  using namespace TrackViewLayout;
  struct Case {
    int w, h, outline, margin;
    double start;
  } cases[] = {
      {600, 300, 1, 3, 31},     // 900 x 0.035 = 31.5
      {800, 700, 2, 4, 52},     // 1500 x 0.035 = 52.5
      {499, 500, 1, 3, 34},     // 999: still the thin outline
      {100, 100, 1, 3, 13},     // never below 13
      {7680, 4320, 2, 4, 420},  // the outline stays at 2
  };
  for (const Case& c : cases) {
    const Metrics m = MetricsFor(c.w, c.h);
    EXPECT_EQ(m.outline, c.outline) << c.w << "x" << c.h;
    EXPECT_EQ(m.margin, c.margin) << c.w << "x" << c.h;
    EXPECT_EQ(m.startSize, c.start) << c.w << "x" << c.h;
  }
}

TEST(TrackViewLayout, TheSizeFitsTheHeightAndStopsAtTheSmallest) {
  using namespace TrackViewLayout;
  const std::array<QString, 4> shortTexts = {QStringLiteral("Song"), QStringLiteral("Artist"), QStringLiteral("Album"),
                                             QStringLiteral("2001")};
  // Lines of 1.25 s, margins of 3, the fourth line three quarters: trunc(4.6875 s + 9) + 3 <= h.
  EXPECT_EQ(FitTextSize(shortTexts, 31, 600, 300, 3, kMeasure), 31);
  EXPECT_EQ(FitTextSize(shortTexts, 31, 600, 100, 3, kMeasure), 18);
  // A title that wraps at half the width counts all its lines, in either layout.
  const std::array<QString, 4> longTitle = {QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh"), shortTexts[1],
                                            shortTexts[2], shortTexts[3]};
  EXPECT_LT(FitTextSize(longTitle, 31, 600, 100, 3, kMeasure), 18);
  // Too low for any size: the fitting stops at the smallest size instead of going on for ever.
  for (const int h : {0, 5, 20}) EXPECT_EQ(FitTextSize(shortTexts, 31, 600, h, 3, kMeasure), kSmallestTextSize) << h;
  EXPECT_EQ(FitTextSize(longTitle, 13, 1, 8, 3, kMeasure), kSmallestTextSize);
}

TEST(TrackViewLayout, WideViewsPutTheArtAtTheSideMarginAway) {
  using namespace TrackViewLayout;
  // 600 x 300, margin 3: the art 100 x 128 (band included) is fitted to the height less margins.
  const ArtPlacement right = PlaceArt(600, 300, 3, 0, 100, 128);
  EXPECT_EQ(right.drawn.width(), 229);  // s = min(3, 294 / 128)
  EXPECT_EQ(right.drawn.height(), 294);
  EXPECT_EQ(right.drawn.x() + right.drawn.width(), 600 - 3);
  EXPECT_EQ(right.drawn.y(), 6);  // centre trunc(150 + 3) = 153, top 153 - 147
  const ArtPlacement left = PlaceArt(600, 300, 3, 1, 100, 128);
  EXPECT_EQ(left.drawn.x(), 3);
  EXPECT_EQ(left.drawn.size(), right.drawn.size());
  // The hit rectangle leaves out the band, the lower fifth: a drawn height of 125 gives 100.
  const ArtPlacement square = PlaceArt(600, 131, 3, 0, 100, 100);
  EXPECT_EQ(square.drawn.height(), 125);
  EXPECT_EQ(square.hit, QRect(square.drawn.x(), square.drawn.y(), 125, 100));
}

TEST(TrackViewLayout, TallViewsCentreTheArtAcrossWithItsTopAtTheMargin) {
  using namespace TrackViewLayout;
  for (const int ph : {100, 111, 125, 127, 133, 150}) {
    const ArtPlacement p = PlaceArt(300, 300, 3, 0, 100, ph);
    const QRect& r = p.drawn;
    ASSERT_GT(r.height(), 0) << ph;
    EXPECT_LE(r.height(), 240) << ph;                     // at most 0.8 of the height
    EXPECT_EQ(r.y(), r.height() % 2 == 0 ? 3 : 2) << ph;  // one higher when the height is odd
    EXPECT_EQ(r.x(), int(150 - r.width() / 2.0)) << ph;
  }
  EXPECT_EQ(PlaceArt(300, 300, 3, 0, 0, 100).drawn, QRect());
  EXPECT_TRUE(PlaceArt(10, 4, 3, 0, 100, 125).drawn.isEmpty());  // lower than its margins: nothing
}

LinesInput Input(int w, int h, int align, const QString& title) {
  LinesInput in;
  in.w = w, in.h = h, in.outline = 1, in.margin = 3, in.baseSize = 20, in.textAlign = align;
  in.texts = {title, QStringLiteral("Artist"), QStringLiteral("Album"), QStringLiteral("2001")};
  return in;
}

// Size 20: characters 10 wide, lines 25 high, ascent 20; the fourth line at 15: 18.75 and 15.
TEST(TrackViewLayout, LinesStandBottomUpFromTheBottomEdge) {
  using namespace TrackViewLayout;
  const auto lines = LayOutLines(Input(600, 300, 0, QStringLiteral("Song")), kMeasure);
  EXPECT_EQ(lines[3].size, 15);
  EXPECT_DOUBLE_EQ(lines[3].baseline, 300 - 18.75 + 15 - 1);  // descent and outline above the edge
  EXPECT_DOUBLE_EQ(lines[2].baseline, lines[3].baseline - (1 + 18.75));
  EXPECT_DOUBLE_EQ(lines[1].baseline, lines[2].baseline - 26);
  EXPECT_DOUBLE_EQ(lines[0].baseline, lines[1].baseline - 26);
  EXPECT_EQ(lines[0].mode, LineMode::Single);
  EXPECT_EQ(lines[0].rect, QRect(3, int(lines[0].baseline - 20), 40, 25));
  EXPECT_EQ(lines[1].rect, QRect(3, int(lines[1].baseline - 20), 60, 25));
  EXPECT_EQ(lines[3].rect, QRect(3, int(lines[3].baseline - 15), 30, 18));
  EXPECT_EQ(lines[0].room, 297);  // side by side only the title keeps to half the width
  for (int i = 1; i < 4; ++i) EXPECT_EQ(lines[i].room, 597) << i;
}

TEST(TrackViewLayout, AWideTitleWrapsAtHalfTheWidthAndEndsWhereOneLineWould) {
  using namespace TrackViewLayout;
  const QString title = QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg");  // 340 wide
  const auto single = LayOutLines(Input(600, 300, 0, QStringLiteral("Song")), kMeasure);
  const auto lines = LayOutLines(Input(600, 300, 0, title), kMeasure);
  const LineLayout& t = lines[0];
  EXPECT_EQ(t.mode, LineMode::Wrapped);
  EXPECT_EQ(t.room, 297);  // trunc(600 / 2 - 3)
  ASSERT_EQ(t.lines.size(), 2);
  EXPECT_EQ(t.rect.width(), 297);
  EXPECT_EQ(t.rect.height(), 50);
  EXPECT_DOUBLE_EQ(t.baseline + 25, single[0].baseline);  // the last line on the single line's place
  EXPECT_EQ(t.rect.y(), int(t.baseline - 20));
  // Stacked, the title has the whole width less the margin, and fits.
  EXPECT_EQ(LayOutLines(Input(400, 600, 0, title), kMeasure)[0].mode, LineMode::Single);
}

TEST(TrackViewLayout, RightAlignedLinesEndAtTheRightMargin) {
  using namespace TrackViewLayout;
  const QString title = QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg");
  const auto lines = LayOutLines(Input(600, 300, 1, title), kMeasure);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(lines[i].rect.right() + 1, 597) << i;
  const LineLayout& t = lines[0];
  EXPECT_EQ(t.mode, LineMode::RightBlock);
  EXPECT_EQ(t.x, 597);
  EXPECT_EQ(t.rect.x(), 597 - 297);
  EXPECT_EQ(t.rect.width(), 297);
  EXPECT_EQ(t.rect.height(), t.lines.size() * 25);
  // The block ends on the title's baseline: its first line's top is the block height above.
  const double baseline = lines[1].baseline - 26;
  EXPECT_EQ(t.rect.y(), int(baseline + 25 - 20 - t.rect.height()));
  EXPECT_DOUBLE_EQ(t.baseline + (t.lines.size() - 1) * 25, baseline);
  // A title that fits is one right-aligned line.
  const auto shortTitle = LayOutLines(Input(600, 300, 1, QStringLiteral("Song")), kMeasure);
  EXPECT_EQ(shortTitle[0].rect, QRect(597 - 40, int(shortTitle[0].baseline - 20), 40, 25));
}

TEST(TrackViewLayout, LongLinesShrinkUntilTheyFitButNotBelowTheSmallestSize) {
  using namespace TrackViewLayout;
  LinesInput in = Input(300, 600, 0, QStringLiteral("Song"));
  in.texts[1] = QString(40, QLatin1Char('x'));  // 400 at size 20; room 297: fits at 14 (280)
  const auto lines = LayOutLines(in, kMeasure);
  EXPECT_EQ(lines[1].size, 14);
  EXPECT_EQ(lines[0].size, 20);  // the title never shrinks
  in.w = 20;                     // nothing fits a room of 17: the lines stop at the smallest size
  in.texts[2] = in.texts[3] = in.texts[1];
  const auto narrow = LayOutLines(in, kMeasure);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(narrow[i].size, kSmallestTextSize) << i;
    EXPECT_LE(narrow[i].rect.width(), 17) << i;
  }
}

TEST(TrackViewLayout, AHiddenLinkLineKeepsItsPlaceButHasNoRectangle) {
  using namespace TrackViewLayout;
  LinesInput in = Input(600, 300, 0, QStringLiteral("Song"));
  in.urls[3] = QStringLiteral("stream:");
  const auto shown = LayOutLines(in, kMeasure);
  in.hideWebsite = true;
  const auto hidden = LayOutLines(in, kMeasure);
  EXPECT_EQ(hidden[3].mode, LineMode::Hidden);
  EXPECT_EQ(hidden[3].rect, QRect(0, 0, 0, 0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(hidden[i], shown[i]) << i;
  in.urls[3].clear();  // without a link the line shows whatever the flag
  EXPECT_EQ(LayOutLines(in, kMeasure)[3], shown[3]);
}

// Size 2: every character is exactly 1 wide.
TEST(TrackViewLayout, RightWrapBreaksAfterBreakCharactersOrInsideWordsWithAHyphen) {
  using namespace TrackViewLayout;
  struct Case {
    QString text;
    double width;
    QStringList lines;
  } cases[] = {
      {QStringLiteral("Hello World"), 6, {QStringLiteral("Hello"), QStringLiteral(" World")}},
      {QStringLiteral("Foo-Barbaz"), 6, {QStringLiteral("Foo"), QStringLiteral("-Barb-"), QStringLiteral("az")}},
      {QStringLiteral("abcdefghij"), 4, {QStringLiteral("abc-"), QStringLiteral("def-"), QStringLiteral("ghij")}},
      {QStringLiteral("Hello World"), 20, {QStringLiteral("Hello World")}},
      {QStringLiteral("(Live, 1999)"), 6, {QStringLiteral("(Live,"), QStringLiteral(" 1999)")}},
      // Not even one character and a hyphen fit: one character a line, never an empty one.
      {QStringLiteral("abc"), 1, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
      // A width below 1 draws the text on one line.
      {QStringLiteral("Hello World"), 0.5, {QStringLiteral("Hello World")}},
      {QString(), 5, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RightWrap(c.text, c.width, 2, kMeasure), c.lines) << c.text.toStdString();
}

}  // namespace
