#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/ColorScheme.h"
#include "lyrics/cLyricsView.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace {

class LyricsView : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseManualClock(true);
    Clock::AdvanceTicks(1000);  // a record of 0 means "never": start the clock well past it
    view.retinaMultiple = 1;
    view.KioskMode = [this] { return kiosk; };
    view.resize(400, 300);
    ColorScheme::LoadCurrentScheme();
  }
  void TearDown() override { Clock::UseManualClock(false); }

  // Paints the whole view into a picture of its size, as the screen would.
  PicturePtr Paint(int w = 400, int h = 300) {
    PicturePtr picture = Picture::Create(w, h);
    view.Draw(picture->Surface(), -1, -1, -1, -1);
    picture->Surface().End();
    return picture;
  }
  static QString NumberedLines(int n) {
    QStringList lines;
    for (int i = 0; i < n; ++i) lines << QStringLiteral("line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
  }
  const LyricsHeaderLayout::Record* Record(const char* tag) const {
    for (const auto& r : view.ButtonRecords())
      if (r.tag == QLatin1String(tag)) return &r;
    return nullptr;
  }

  cLyricsView view;
  bool kiosk = false;
};

TEST_F(LyricsView, TextKeepsTheRawAndShowsTheCleaned) {
  view.SetText(QStringLiteral("<b>Hi</b>"));
  EXPECT_EQ(view.Text(), QStringLiteral("<b>Hi</b>"));
  EXPECT_EQ(view.DisplayText(), QStringLiteral("Hi"));
  EXPECT_TRUE(view.HasHTML());
  view.SetText(QStringLiteral("<p>Hello<p>World"));
  EXPECT_EQ(view.Lines(), (QStringList{"Hello", "World"}));
  EXPECT_FALSE(view.HasHTML());
}

// The same text again keeps the reader's place; the same words in another letter case are a new
// text (a lyric corrected in the player must show).
TEST_F(LyricsView, SameTextKeepsPlaceAndOtherCaseReplaces) {
  view.SetText(NumberedLines(40));
  Paint();
  view.SetScroll(0.6);
  view.playbackProgress = 0.6;
  view.SetText(NumberedLines(40));
  EXPECT_DOUBLE_EQ(view.Scroll(), 0.6);
  EXPECT_DOUBLE_EQ(view.playbackProgress, 0.6);
  view.SetText(NumberedLines(40).toUpper());
  EXPECT_EQ(view.DisplayText(), NumberedLines(40).toUpper());
  EXPECT_DOUBLE_EQ(view.Scroll(), 0.0);
  EXPECT_DOUBLE_EQ(view.playbackProgress, -1.0);
}

TEST_F(LyricsView, ScrollIsClampedAndIgnoresNotANumber) {
  view.SetScroll(2.0);
  EXPECT_DOUBLE_EQ(view.Scroll(), 1.0);
  view.SetScroll(std::nan(""));
  EXPECT_DOUBLE_EQ(view.Scroll(), 1.0);
  view.SetScroll(-0.5);
  EXPECT_DOUBLE_EQ(view.Scroll(), 0.0);
}

TEST_F(LyricsView, EmptyViewShowsItsMessage) {
  Paint();
  EXPECT_EQ(view.PaintedMessage(), QStringLiteral("No Content"));
  EXPECT_GE(view.PaintedMessageSize(), 13);
  EXPECT_FALSE(view.geometry().scrollBarVisible);
  EXPECT_EQ(view.geometry().scrollbarX, 401);
  // A message far wider than the view shrinks to 11 and no further.
  view.EmptyMessage = QString(300, QLatin1Char('W'));
  Paint();
  EXPECT_EQ(view.PaintedMessageSize(), 11);
  // The message is drawn in the subtitle colour somewhere below the header.
  view.EmptyMessage = QStringLiteral("No Lyrics\nDrop Text Here to Add");
  const PicturePtr picture = Paint();
  const Color back = ColorScheme::SidebarBackgroundLighter;
  bool drawn = false;
  for (int y = view.geometry().headerHeight; y < 300 && !drawn; ++y)
    for (int x = 0; x < 400 && !drawn; ++x) drawn = picture->Pixel(x, y) != back;
  EXPECT_TRUE(drawn);
}

TEST_F(LyricsView, ScrollBarAndRangeFollowTheText) {
  view.SetText(QStringLiteral("short"));
  Paint();
  EXPECT_FALSE(view.geometry().scrollBarVisible);
  EXPECT_EQ(view.geometry().scrollMax, 0);
  view.SetText(NumberedLines(60));
  Paint();
  const cLyricsView::Geometry plain = view.geometry();
  EXPECT_TRUE(plain.scrollBarVisible);
  EXPECT_EQ(plain.scrollbarX, 400 - plain.scrollerWidth - 4);
  EXPECT_GE(plain.thumbLength, 1);
  EXPECT_NEAR(plain.scrollMax, 60 * plain.textHeight + plain.headerHeight - 300, 60);
  view.FooterSpace = 40;
  Paint();
  EXPECT_EQ(view.geometry().scrollMax, plain.scrollMax + 40);
}

TEST_F(LyricsView, KaraokeLightsTheCurrentLineAndItsNeighbours) {
  view.KaraokeMode = true;
  view.SetText(NumberedLines(11));
  Paint();
  EXPECT_TRUE(view.LitLines().isEmpty());  // a fresh text has no karaoke line yet
  view.playbackProgress = 0.5;
  Paint();
  EXPECT_EQ(view.LitLines(), (QList<int>{4, 5, 6}));
  view.playbackProgress = std::nan("");
  Paint();
  EXPECT_TRUE(view.LitLines().isEmpty());
  // Karaoke's margins make even a short text scroll.
  view.SetText(QStringLiteral("one line"));
  Paint(400, 200);
  const bool overflowsWithMargins = view.geometry().textHeight * 11 + view.geometry().headerHeight > 200;
  ASSERT_TRUE(overflowsWithMargins);
  EXPECT_TRUE(view.geometry().scrollBarVisible);
}

TEST_F(LyricsView, HeaderRecordsAndClearOnlyWithText) {
  Paint();
  ASSERT_TRUE(Record("clr"));
  EXPECT_FALSE(Record("clr")->enabled);
  view.SetText(QStringLiteral("words"));
  Paint();
  EXPECT_TRUE(Record("lyr"));
  EXPECT_TRUE(Record("ggl")->shown);
  EXPECT_TRUE(Record("clr")->enabled);
  EXPECT_LT(Record("clr")->rect.right(), Record("ggl")->rect.left());
  // Kiosk: the buttons' records are reset, the tabs' records keep the last ordinary paint.
  const QRect tab = Record("lyr")->rect;
  kiosk = true;
  Paint();
  EXPECT_EQ(Record("ggl")->rect, QRect(-1, -1, -1, -1));
  EXPECT_EQ(Record("lyr")->rect, tab);
}

// The header's text grows with the interface scale, the pane does not: its text shrinks until the
// tabs and both buttons fit, so the buttons stay within reach at every scale.
TEST_F(LyricsView, EveryButtonStaysInTheHeaderAtLargeScales) {
  view.SetText(QStringLiteral("words"));
  for (const double scale : {1.0, 1.5, 2.0, 3.0}) {
    SCOPED_TRACE(scale);
    view.ScaleMultiplier = scale;
    Paint(300, 500);
    ASSERT_TRUE(Record("lyr") && Record("desc") && Record("ggl") && Record("clr"));
    EXPECT_TRUE(Record("ggl")->shown);
    EXPECT_TRUE(Record("clr")->shown);
    EXPECT_TRUE(Record("clr")->enabled);
    EXPECT_LT(Record("desc")->rect.right(), Record("clr")->rect.left());  // the tabs are not squeezed under it
    EXPECT_LT(Record("clr")->rect.right(), Record("ggl")->rect.left());
    EXPECT_LE(Record("ggl")->rect.right(), 300);
  }
}

// A press on a button, a drag off it and back, then the release: pressed, released, pressed, and
// one click. A release elsewhere clicks nothing.
TEST_F(LyricsView, ButtonPressFollowsThePointer) {
  view.SetText(QStringLiteral("words"));
  Paint();
  const QPoint on = Record("clr")->rect.center();
  QSignalSpy clicks(&view, &cLyricsView::ButtonClicked);
  view.Event_MouseDown(on.x(), on.y(), false);
  EXPECT_EQ(view.PressedButton(), QStringLiteral("clr"));
  view.Event_MouseDrag(on.x(), 250);
  EXPECT_EQ(view.PressedButton(), QString());
  view.Event_MouseDrag(on.x(), on.y());
  EXPECT_EQ(view.PressedButton(), QStringLiteral("clr"));
  view.Event_MouseUp(on.x(), on.y());
  ASSERT_EQ(clicks.size(), 1);
  EXPECT_EQ(clicks[0][0].toString(), QStringLiteral("clr"));
  EXPECT_EQ(clicks[0][1].toInt(), Record("clr")->rect.x());
  EXPECT_EQ(clicks[0][2].toInt(), Record("clr")->rect.bottom() + 1);
  EXPECT_EQ(view.PressedButton(), QString());
  view.Event_MouseDown(on.x(), on.y(), false);
  view.Event_MouseUp(on.x(), 250);
  EXPECT_EQ(clicks.size(), 1);
}

TEST_F(LyricsView, KioskScrollsButShowsNoHeaderOrMenu) {
  view.SetText(NumberedLines(80));
  Paint();
  kiosk = true;
  Paint();
  int menus = 0;
  view.ChooseMenuItem = [&](const auto&, int, int) { return ++menus, QString(); };
  QSignalSpy clicks(&view, &cLyricsView::ButtonClicked);
  view.Event_MouseDown(100, 150, true);
  view.Event_MouseUp(100, 150);
  view.Event_MouseMove(100, 150);
  EXPECT_EQ(menus, 0);
  EXPECT_FALSE(view.HeaderShown);
  EXPECT_TRUE(view.Event_MouseWheel(0, 0, 0, 3));
  EXPECT_GT(view.Scroll(), 0.0);
  EXPECT_TRUE(view.Event_KeyDown(QString(QChar(4))));
  EXPECT_DOUBLE_EQ(view.Scroll(), 1.0);
  EXPECT_FALSE(view.Event_KeyDown(QStringLiteral("a")));
  EXPECT_EQ(clicks.size(), 0);
}

// What the view asks its owner answers False while the owner set nothing.
TEST(LyricsViewOwner, UnsetAnswersAreFalse) {
  cLyricsView lyrics;
  EXPECT_FALSE(lyrics.DropText);
  EXPECT_FALSE(lyrics.PreventButton);
  EXPECT_FALSE(lyrics.PreventEdit);
}

TEST_F(LyricsView, ContextMenuRespectsPreventEdit) {
  view.SetText(QStringLiteral("words"));
  Paint();
  QList<QPair<QString, bool>> offered;
  QString choice = QStringLiteral("clr");
  view.ChooseMenuItem = [&](const auto& items, int, int) { return offered = items, choice; };
  view.PreventEdit = [] { return true; };
  QSignalSpy clicks(&view, &cLyricsView::ButtonClicked);
  view.Event_MouseDown(100, 200, true);
  ASSERT_EQ(offered.size(), 3);
  EXPECT_TRUE(offered[0].second);   // Copy
  EXPECT_FALSE(offered[1].second);  // Paste
  EXPECT_FALSE(offered[2].second);  // Clear
  EXPECT_EQ(clicks.size(), 0);      // a disabled item does nothing
  view.PreventEdit = nullptr;
  view.Event_MouseDown(100, 200, true);
  ASSERT_EQ(clicks.size(), 1);
  EXPECT_EQ(clicks[0][0].toString(), QStringLiteral("clr"));
  // In the header a contextual click is an ordinary click.
  offered.clear();
  view.Event_MouseDown(100, 2, true);
  EXPECT_TRUE(offered.isEmpty());
}

// The manual-scroll record that holds the karaoke tick back: renewed by the wheel, dropped when
// the thumb is let go.
TEST_F(LyricsView, ManualScrollRecord) {
  view.SetText(NumberedLines(80));
  Paint();
  EXPECT_EQ(view.LastManualScrollTime(), 0);
  view.Event_MouseWheel(0, 0, 0, 1);
  EXPECT_EQ(view.TimeSinceManualScroll(), 0);
  EXPECT_NE(view.LastManualScrollTime(), 0);
  Clock::AdvanceTicks(120);
  EXPECT_EQ(view.TimeSinceManualScroll(), 120);
  Paint();
  const cLyricsView::Geometry g = view.geometry();
  const int onThumb = g.thumbTop + g.thumbLength / 2;
  view.Event_MouseDown(g.scrollbarX + 2, onThumb, false);
  EXPECT_TRUE(view.IsScrolling());
  const double before = view.Scroll();
  view.Event_MouseDrag(g.scrollbarX + 2, onThumb + 10);
  EXPECT_NEAR(view.Scroll() - before, 10.0 / g.thumbTravel, 1.0 / g.thumbTravel);
  view.Event_MouseUp(g.scrollbarX + 2, onThumb + 10);
  EXPECT_FALSE(view.IsScrolling());
  EXPECT_EQ(view.LastManualScrollTime(), 0);
  EXPECT_EQ(view.TimeSinceManualScroll(), 0);
}

TEST_F(LyricsView, ClickInTrackGlidesThumbToPointer) {
  view.SetText(NumberedLines(80));
  Paint();
  const cLyricsView::Geometry g = view.geometry();
  const int y = g.thumbTop + g.thumbLength + 60;
  const qint64 before = Ticks();
  view.Event_MouseDown(g.scrollbarX + 2, y, false);
  EXPECT_EQ(Ticks() - before, 7);  // the glide takes seven ticks
  EXPECT_NEAR(view.Scroll(), double(y - 2 - g.headerHeight - g.thumbLength / 2) / g.thumbTravel, 1e-9);
  view.Event_MouseUp(g.scrollbarX + 2, y);
}

}  // namespace
