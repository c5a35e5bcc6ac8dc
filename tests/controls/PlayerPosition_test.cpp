#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>

#include "controls/PlayerPosition.h"
#include "controls/PlayerPositionLayout.h"
#include "core/ColorScheme.h"
#include "platform/Graphics.h"
#include "support/TestEnvironment.h"

namespace {

using PlayerPositionLayout::TimeTexts;

TEST(PlayerPosition, TimeTexts) {
  using namespace PlayerPositionLayout;
  struct Case {
    qint64 seconds;
    const char* text;
  } cases[] = {
      {0, "0:00"},     {5, "0:05"},       {59, "0:59"},      {60, "1:00"},        {754, "12:34"},
      {3599, "59:59"}, {3600, "1:00:00"}, {3661, "1:01:01"}, {36000, "10:00:00"}, {-5, "0:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(SecondsToTime(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
  EXPECT_EQ(PlayerPosition::SecondsToTime(754), QStringLiteral("12:34"));
}

TEST(PlayerPosition, LeftAndRightTextsFollowPositionLengthAndRemainingMode) {
  using namespace PlayerPositionLayout;
  struct Case {
    double position, duration;
    bool remaining;
    const char *left, *right;
    int iPos;
  } cases[] = {
      {0, 0, false, "", "", 0},         // nothing known
      {75.9, 0, false, "1:15", "", 0},  // a stream: elapsed time only
      {75.9, 0, true, "1:15", "", 0},
      {250, 200, false, "3:20", "3:20", 200},  // past the end: held at the length
      {250, 200, true, "3:20", "-0:00", 200},
      {-3, 200, false, "0:00", "3:20", 0},
      {45.5, 200, true, "0:45", "-2:35", 45},
      {std::nan(""), 200, false, "0:00", "3:20", 0},
  };
  for (const Case& c : cases) {
    const Texts t = TimeTexts(c.position, c.duration, c.remaining);
    EXPECT_EQ(t.position, QString::fromLatin1(c.left)) << c.position << " of " << c.duration;
    EXPECT_EQ(t.duration, QString::fromLatin1(c.right)) << c.position << " of " << c.duration;
    EXPECT_EQ(t.iPos, c.iPos) << c.position << " of " << c.duration;
  }
}

TEST(PlayerPosition, GeometryOfStripKnobAndSeekRange) {
  using namespace PlayerPositionLayout;
  // 200 x 40: strip and knob width 6, knob measure 13, seek range 3 .. 194.
  const Geometry g = Compute(200, 40, 100, 200);
  EXPECT_EQ(g.strip, 6);
  EXPECT_EQ(g.sliderW, 6);
  EXPECT_EQ(g.sliderHeight, 13);
  EXPECT_EQ(g.sliderMinX, 3);
  EXPECT_EQ(g.sliderMaxX, 194);
  ASSERT_TRUE(g.hasKnob);
  EXPECT_EQ(g.sliderX, 97);
  // Its top stands at 40 - 13 - 3 and it runs 22 down, past the bottom edge.
  EXPECT_EQ(g.knob, QRect(97, 24, 6, 22));

  struct Case {
    int w;
    double position, duration;
    int sliderX;
  } cases[] = {
      {200, 250, 200, 242},  // a quarter of the travel beyond the end
      {106, -3, 200, -1},    // just past the left edge
      {200, 0, 200, 0},
      {200, 1e300, 1, 1000000000},  // absurd reports stay within a coordinate
  };
  for (const Case& c : cases) {
    const Geometry k = Compute(c.w, 40, c.position, c.duration);
    EXPECT_TRUE(k.hasKnob);
    EXPECT_EQ(k.sliderX, c.sliderX) << c.position << " of " << c.duration;
  }
}

TEST(PlayerPosition, WithoutALengthThereIsNoKnob) {
  using namespace PlayerPositionLayout;
  for (const double position : {0.0, 75.9, -1.0}) {
    const Geometry g = Compute(200, 40, position, 0);
    EXPECT_FALSE(g.hasKnob) << position;
    EXPECT_EQ(g.sliderX, 0);
    EXPECT_TRUE(g.knob.isNull());
    EXPECT_EQ(g.sliderMaxX, 194);  // the seek range is there all the same
  }
}

TEST(PlayerPosition, StripColourPulsesOnlyWhileTheDownloadSizeIsUnknown) {
  using namespace PlayerPositionLayout;
  const Color sub = Color::Rgb(200, 100, 0);
  EXPECT_EQ(StripColor(0, 0, true, sub), Color::FromHex(0x777777));
  EXPECT_EQ(StripColor(0.5, 0, false, sub), Color::FromHex(0xADADAD));
  // At a whole second the pulse starts again at the subtitle colour ...
  EXPECT_EQ(StripColor(-1, 120, true, sub), sub);
  // ... and half a second later it is half way to blue.
  const Color half = StripColor(-1, 150, true, sub);
  EXPECT_EQ(half, Color::Rgb(int(0.5 * 0x08 + 0.5 * 200), int(0.5 * 0x50 + 0.5 * 100), int(0.5 * 0xCF)));
}

TEST(PlayerPosition, ProgressFillsItsShareOfTheStrip) {
  using namespace PlayerPositionLayout;
  EXPECT_EQ(ProgressWidth(200, 0.5), 100);
  EXPECT_EQ(ProgressWidth(200, 1), 200);
  EXPECT_EQ(ProgressWidth(200, 0), 0);
  EXPECT_EQ(ProgressWidth(200, -1), 0);  // pulsing, not filling
}

// A font whose lines are 1.2 times their size.
double Line(double size) { return size * 1.2; }

TEST(PlayerPosition, TextSizesFitAboveTheKnobAndAboveTheStrip) {
  using namespace PlayerPositionLayout;
  struct Case {
    int h, sliderHeight, strip;
    double small, large;
  } cases[] = {
      // lines below 12 fit above the knob (size 9), below 15 above the strip (size 12)
      {17, 5, 2, 9, 12},
      {40, 13, 6, 22, 28},
      // no size between the two limits: the large size is the small one, not the font's default
      {3, 0, 0, 2, 2},
      // not even size 1 fits: the smallest real size
      {1, 0, 0, 1, 1},
      {0, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    const TextSizes s = FindTextSizes(c.h, c.sliderHeight, c.strip, Line);
    EXPECT_EQ(s.small, c.small) << "height " << c.h;
    EXPECT_EQ(s.large, c.large) << "height " << c.h;
  }
  // A measure that never grows still ends the search.
  const TextSizes flat = FindTextSizes(50, 16, 7, [](double) { return 0.0; });
  EXPECT_EQ(flat.small, 51);
}

TEST(PlayerPosition, TheTextSizeSearchRunsOncePerHeight) {
  using namespace PlayerPositionLayout;
  TextSizeCache cache;
  int measured = 0;
  const auto counting = [&](double size) {
    ++measured;
    return Line(size);
  };
  EXPECT_EQ(cache.Get(17, 5, 2, counting).large, 12);
  const int first = measured;
  EXPECT_GT(first, 0);
  EXPECT_EQ(cache.Get(17, 5, 2, counting).large, 12);
  EXPECT_EQ(measured, first);
  EXPECT_EQ(cache.Get(40, 13, 6, counting).large, 28);
  EXPECT_GT(measured, first);
}

TEST(PlayerPosition, TextsShrinkDownToTheSmallSizeAndNoFurther) {
  using namespace PlayerPositionLayout;
  EXPECT_EQ(ShrinkToFit(12, 9, [](double) { return false; }), 12);
  EXPECT_EQ(ShrinkToFit(12, 9, [](double size) { return size > 10; }), 10);
  EXPECT_EQ(ShrinkToFit(12, 9, [](double) { return true; }), 9);
  EXPECT_EQ(ShrinkToFit(9, 9, [](double) { return true; }), 9);
}

// Each paint measures the time texts; the sizes between are measured only when the text fits at
// the small size (the answer is the same as stepping down size by size).
TEST(PlayerPosition, TheShrinkMeasuresOnlyTheSizesItNeeds) {
  using namespace PlayerPositionLayout;
  struct Case {
    const char* what;
    double fitsFrom;  // the text fits at this size and below
    double size;
    QList<double> measured;
  } cases[] = {
      {"fits at the large size", 12, 12, {12}},
      {"too wide even at the small size", 8, 9, {12, 9}},
      {"fits at a size between", 10, 10, {12, 9, 11, 10}},
      {"fits only at the small size", 9, 9, {12, 9, 11, 10}},
  };
  for (const Case& c : cases) {
    QList<double> measured;
    const double size = ShrinkToFit(12, 9, [&](double size) {
      measured.append(size);
      return size > c.fitsFrom;
    });
    EXPECT_EQ(size, c.size) << c.what;
    EXPECT_EQ(measured, c.measured) << c.what;
  }
}

TEST(PlayerPosition, ATextIsMeasuredOncePerFontAndText) {
  using namespace PlayerPositionLayout;
  TextWidthMemo memo;
  int measures = 0;
  auto width = [&](const QFont& font, const QString& text) {
    return memo.Width(font, text, [&] {
      ++measures;
      return QFontMetricsF(font).horizontalAdvance(text);
    });
  };
  QFont small, large, bold;
  small.setPixelSize(10);
  large.setPixelSize(14);
  bold.setPixelSize(10);
  bold.setBold(true);
  const double first = width(small, QStringLiteral("1:23"));
  EXPECT_EQ(width(small, QStringLiteral("1:23")), first);
  EXPECT_EQ(measures, 1);
  // Another text, size or weight is measured afresh, and each is then remembered beside the others.
  EXPECT_GT(width(large, QStringLiteral("1:23")), first);
  width(bold, QStringLiteral("1:23"));
  width(small, QStringLiteral("1:24"));
  EXPECT_EQ(measures, 4);
  width(small, QStringLiteral("1:23"));
  width(large, QStringLiteral("1:23"));
  EXPECT_EQ(measures, 4);
  // A long run of new texts pushes the oldest out; it is measured again when it comes back.
  for (int second = 0; second < 20; ++second) width(small, PlayerPositionLayout::SecondsToTime(100 + second));
  const int before = measures;
  EXPECT_EQ(width(small, QStringLiteral("1:23")), first);
  EXPECT_EQ(measures, before + 1);
}

// Wherever the range of a text's size lets the knob go, the shrink gives the text the size it had;
// and where a text fits at the large size, the range reaches the first place where it would not.
TEST(PlayerPosition, TheTextsKeepTheirSizesWhereverTheirRangeLetsTheKnobGo) {
  using namespace PlayerPositionLayout;
  constexpr double kLarge = 12, kSmall = 9;
  constexpr int kMargin = 4, kKnobW = 6, kBar = 200;
  for (const double perSize : {2.0, 3.3, 5.0, 7.1}) {  // text widths per unit of size
    const auto width = [perSize](double size) { return perSize * size; };
    const auto leftSize = [&](int x) {
      return ShrinkToFit(kLarge, kSmall, [&](double size) { return width(size) + kMargin > x; });
    };
    const auto rightSize = [&](int x) {
      return ShrinkToFit(kLarge, kSmall, [&](double size) { return x + kKnobW > kBar - width(size) - kMargin; });
    };
    for (int from = 0; from <= kBar - kKnobW; ++from) {
      const double left = leftSize(from), right = rightSize(from);
      const KnobRange leftKeeps = LeftTextKeepsSize(left, kLarge, kSmall, width(left), kMargin, from);
      const KnobRange rightKeeps = RightTextKeepsSize(right, kLarge, kSmall, width(right), kMargin, from, kKnobW, kBar);
      ASSERT_TRUE(leftKeeps.Holds(from) && rightKeeps.Holds(from)) << perSize << " " << from;
      for (int to = -10; to <= kBar + 10; ++to) {
        if (leftKeeps.Holds(to)) {
          ASSERT_EQ(leftSize(to), left) << perSize << " " << from << " -> " << to;
        }
        if (rightKeeps.Holds(to)) {
          ASSERT_EQ(rightSize(to), right) << perSize << " " << from << " -> " << to;
        }
      }
      if (left == kLarge) {
        EXPECT_EQ(leftKeeps.to, std::numeric_limits<int>::max());
        EXPECT_NE(leftSize(leftKeeps.from - 1), kLarge) << perSize << " " << from;
      }
      if (right == kLarge) {
        EXPECT_EQ(rightKeeps.from, std::numeric_limits<int>::min());
        EXPECT_NE(rightSize(rightKeeps.to + 1), kLarge) << perSize << " " << from;
      }
    }
  }
  // A bar with one text size: the knob can go anywhere.
  const KnobRange one = LeftTextKeepsSize(9, 9, 9, 50, kMargin, 3) & RightTextKeepsSize(9, 9, 9, 50, kMargin, 3, 6, 80);
  EXPECT_TRUE(one.Holds(std::numeric_limits<int>::min()) && one.Holds(std::numeric_limits<int>::max()));
}

// ---- The painted bar.

class PaintedBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ColorScheme::Background = Color::Rgb(0, 0, 0);
    ColorScheme::Title = Color::Rgb(255, 0, 0);
    ColorScheme::SubTitle = Color::Rgb(0, 255, 0);
    ColorScheme::ThemeIsDark = true;
    bar.resize(200, 40);
    bar.retinaMultiple = 1;
  }
  QImage Render() {
    QImage image(bar.width(), bar.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Graphics g(&painter, image.width(), image.height());
    bar.Draw(g, -1, -1, -1, -1);
    return image;
  }
  PlayerPosition bar;
};

TEST_F(PaintedBar, AStreamShowsItsElapsedTimeOnAPlainStrip) {
  bar.Position = 75.9;
  const QImage image = Render();
  EXPECT_EQ(bar.TimePositionText(), QStringLiteral("1:15"));
  EXPECT_TRUE(bar.TimeDurationText().isEmpty());
  EXPECT_EQ(bar.DurationTimeX, 200);  // no click toggles a right-hand text that is not there
  EXPECT_GT(bar.DurationTimeY, 0);
  // No knob and no elapsed part: the bottom row is strip grey from edge to edge.
  for (int x = 0; x < 200; ++x) ASSERT_EQ(image.pixel(x, 39), qRgb(0x77, 0x77, 0x77)) << x;
}

TEST_F(PaintedBar, ADownloadFillsTheStripFromTheLeft) {
  bar.Progress = 0.5;
  const QImage image = Render();
  EXPECT_EQ(image.pixel(0, 39), qRgb(0x08, 0x50, 0xCF));
  EXPECT_EQ(image.pixel(99, 39), qRgb(0x08, 0x50, 0xCF));
  EXPECT_EQ(image.pixel(100, 39), qRgb(0x77, 0x77, 0x77));
}

TEST_F(PaintedBar, TheKnobShowsWhetherSeekingIsAllowed) {
  bar.Duration = 200;
  bar.Position = 100;
  bar.SetAllowPositionChange(true);
  EXPECT_TRUE(bar.AllowPositionChange());
  QImage image = Render();
  EXPECT_EQ(bar.SliderX, 97);
  EXPECT_EQ(image.pixel(99, 30), qRgb(255, 0, 0));  // title colour: seekable
  // The elapsed part lightens the strip left of the knob.
  EXPECT_GT(qRed(image.pixel(50, 39)), 0x77);

  bar.SetAllowPositionChange(false);
  image = Render();
  EXPECT_EQ(image.pixel(99, 30), qRgb(0, 255, 0));
}

TEST_F(PaintedBar, ADisabledBarRefusesSeekingAndIsVeiled) {
  bar.Duration = 200;
  bar.Position = 100;
  bar.setEnabled(false);
  bar.SetAllowPositionChange(true);
  EXPECT_FALSE(bar.AllowPositionChange());
  EXPECT_TRUE(bar.bAllowPositionChange);
  const QImage image = Render();
  // The knob in the subtitle colour under half the background.
  const QRgb knob = image.pixel(99, 30);
  EXPECT_EQ(qRed(knob), 0);
  EXPECT_NEAR(qGreen(knob), 127, 2);
  // The strip right of the knob: half its grey.
  EXPECT_NEAR(qRed(image.pixel(150, 39)), 0x77 / 2, 2);
}

TEST_F(PaintedBar, TheTextsNeverDrawAtTheFontsDefaultSizeOnATinyBar) {
  bar.resize(60, 3);
  bar.Duration = 200;
  bar.Position = 100;
  Render();
  // The right-hand text's height is that of a real, tiny size.
  EXPECT_GT(bar.DurationTimeY, 0);
  EXPECT_LE(bar.DurationTimeY, 6);
}

}  // namespace

// The bar moves on twice a second; a move that changes no pixel asks for no paint.
TEST_F(PaintedBar, OnlyAChangeOfWhatIsShownAsksForAPaint) {
  EXPECT_TRUE(bar.ShowsSomethingNew());  // never painted
  struct Case {
    const char* change;
    std::function<void(PlayerPosition&)> apply;
    bool shows;
  } cases[] = {
      {"a fraction of a second, the knob on the same pixel", [](PlayerPosition& b) { b.Position = 100.4; }, false},
      {"the next second", [](PlayerPosition& b) { b.Position = 101.0; }, true},
      {"another length", [](PlayerPosition& b) { b.Duration = 300; }, true},
      {"the time remaining instead", [](PlayerPosition& b) { b.DurationAsRemaining = true; }, true},
      {"a download's share", [](PlayerPosition& b) { b.Progress = 0.25; }, true},
      {"seeking no longer allowed", [](PlayerPosition& b) { b.SetAllowPositionChange(false); }, true},
      {"disabled", [](PlayerPosition& b) { b.setEnabled(false); }, true},
  };
  for (const Case& c : cases) {
    bar.Duration = 200;
    bar.Position = 100.1;
    bar.DurationAsRemaining = false;
    bar.Progress = 0;
    bar.SetAllowPositionChange(true);
    bar.setEnabled(true);
    Render();
    EXPECT_FALSE(bar.ShowsSomethingNew()) << c.change;
    c.apply(bar);
    EXPECT_EQ(bar.ShowsSomethingNew(), c.shows) << c.change;
  }
  // A download of unknown size pulses with the clock: every move repaints.
  bar.Progress = -1;
  Render();
  EXPECT_TRUE(bar.ShowsSomethingNew());
}

// A bar kept on screen as a window keeps it: each tick the bar repaints what it says changed (the
// paint keeps to that area, as the window's clip would make it), and the picture must always be
// exactly a whole paint at the new position. Away from the texts, a knob move repaints the knob's
// few columns only.
TEST_F(PaintedBar, EachTickRepaintsWhatChangedAndTheBarLooksAsIfPaintedWhole) {
  struct Case {
    const char* what;
    int multiple;
    bool remaining;
    double duration;
    int knobOnlyAtLeast;  // of the ticks, four a second; 0: not counted
    double alsoAround;    // a position swept besides the first minutes
  } cases[] = {
      // A pixel each half second: one tick a second shows a new second, one moves the knob alone.
      {"length at the right", 1, false, 197, 150, 0},
      {"time remaining at the right", 1, true, 197, 150, 0},
      {"double density", 2, false, 197, 150, 0},
      {"a short track: the knob moves a few pixels a tick", 1, false, 40, 40, 0},
      // Longer texts: both change their length in the same second, the knob away from them.
      {"twenty minutes, at ten minutes", 1, true, 1200, 0, 600},
      {"two hours, at the hour", 1, true, 7200, 0, 3600},
  };
  for (const Case& c : cases) {
    const auto setUp = [&](PlayerPosition& b) {
      b.resize(400, 28);  // as high as at the window's first size
      b.retinaMultiple = c.multiple;
      b.Duration = c.duration;
      b.DurationAsRemaining = c.remaining;
      b.SetAllowPositionChange(true);
    };
    const auto blank = [&] {
      QImage image(400 * c.multiple, 28 * c.multiple, QImage::Format_RGB32);
      image.setDevicePixelRatio(c.multiple);
      image.fill(Qt::white);
      return image;
    };
    const auto paint = [](PlayerPosition& b, QImage& image, const QRect& area) {
      QPainter painter(&image);
      Graphics g(&painter, b.width(), b.height());
      b.Draw(g, area.x(), area.y(), area.width(), area.height());
    };
    PlayerPosition shownBar;
    setUp(shownBar);
    QImage shown = blank();
    paint(shownBar, shown, shownBar.rect());
    int knobOnly = 0, whole = 0, none = 0;
    QList<double> positions;
    for (double position = 0.1; position < std::min(c.duration, 197.0); position += 0.25) positions.append(position);
    // Over the mark and back (a report may set the bar back a little).
    for (double position = c.alsoAround - 4.9; c.alsoAround > 0 && position < c.alsoAround + 5; position += 0.25)
      positions.append(position);
    for (double position = c.alsoAround + 5.1; c.alsoAround > 0 && position > c.alsoAround - 5; position -= 0.25)
      positions.append(position);
    for (const double position : positions) {
      shownBar.Position = position;
      const QRegion changed = shownBar.ChangedArea();
      if (changed.isEmpty()) {
        ++none;
      } else if (changed == QRegion(shownBar.rect())) {
        ++whole;
      } else {
        ++knobOnly;
        ASSERT_LE(changed.boundingRect().width(), shownBar.SliderW + 6) << c.what << " at " << position;
      }
      for (const QRect& area : changed) paint(shownBar, shown, area);

      PlayerPosition reference;
      setUp(reference);
      reference.Position = position;
      QImage fresh = blank();
      paint(reference, fresh, reference.rect());
      ASSERT_EQ(shown, fresh) << c.what << " at " << position << " after painting " << changed.boundingRect().x() << ","
                              << changed.boundingRect().y() << " " << changed.boundingRect().width() << "x"
                              << changed.boundingRect().height() << " in " << changed.rectCount() << " rectangles";
    }
    EXPECT_GE(knobOnly, c.knobOnlyAtLeast) << c.what;
    EXPECT_GT(whole, 0) << c.what;
    EXPECT_GT(none, 0) << c.what;
  }
}

// On screen, the window is asked for the knob's few columns when the knob alone moves, and for
// nothing when a tick changes nothing.
TEST_F(PaintedBar, OnScreenAKnobMoveAsksTheWindowForItsColumnsOnly) {
  bar.resize(400, 28);
  bar.Duration = 300;  // 1.31 pixels a second
  bar.Position = 150.1;
  bar.SetAllowPositionChange(true);
  struct Recorder : QObject {
    QList<QRegion> regions;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) regions.append(static_cast<QPaintEvent*>(e)->region());
      return false;
    }
  } paints;
  bar.installEventFilter(&paints);
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !paints.regions.isEmpty(); }));
  paints.regions.clear();

  bar.Position = 150.2;  // the same second, the knob on the same pixel
  bar.RedrawWhenChanged();
  bar.Position = 150.8;  // the next pixel
  const QRegion knob = bar.ChangedArea();
  bar.RedrawWhenChanged();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !paints.regions.isEmpty(); }));
  EXPECT_EQ(paints.regions.size(), 1);
  EXPECT_EQ(paints.regions.value(0), knob);
  EXPECT_LT(knob.boundingRect().width(), bar.width() / 10);
  EXPECT_FALSE(bar.ShowsSomethingNew());

  // A tick may have it painted at once: the paint is done when the call returns, and nothing is
  // left queued for the window's next update.
  paints.regions.clear();
  bar.Position = 151.9;  // the next second: the whole bar
  const QRegion moved = bar.ChangedArea();
  bar.RedrawWhenChanged(true);
  ASSERT_EQ(paints.regions.size(), 1);
  EXPECT_EQ(paints.regions.value(0), moved);
  EXPECT_FALSE(bar.ShowsSomethingNew());
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(paints.regions.size(), 1);
}
