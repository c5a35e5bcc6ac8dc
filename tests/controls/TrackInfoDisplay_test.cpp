// The now-playing view as a whole: its lines and setters, hover and clicks, and what a paint
// draws and records. The layout's figures are checked by table in TrackViewLayout_test.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include "controls/TrackInfoDisplay.h"
#include "core/ColorScheme.h"
#include "core/Preferences.h"
#include "platform/Graphics.h"

#include "MouseEvents.h"

// Reads the view's internal records for the tests and changes none of them. The line and artwork
// rectangles are those a paint has stored, so a test paints before it relies on them.
struct TrackInfoDisplayPaintAccess {
  static int Highlight(const TrackInfoDisplay& v) { return v.iHighlightLine; }
  static QRect LineRect(const TrackInfoDisplay& v, int i) {
    const auto& l = v.dLine[size_t(i)];
    return QRect(l.x, l.y, l.w, l.h);
  }
  static QRect ArtRect(const TrackInfoDisplay& v) { return QRect(v.iArtX, v.iArtY, v.iArtW, v.iArtH); }
  static int Redraws(const TrackInfoDisplay& v) { return v.redrawRequests_; }
  static int Renders(const TrackInfoDisplay& v, int i) { return v.linePictures_[size_t(i)].Renders(); }
  static bool CanRenderGenericArt(const TrackInfoDisplay& v) { return v.CanRenderGenericArt; }
  static bool Dirty(const TrackInfoDisplay& v) { return v.BufferDirty; }
  static PicturePtr BufferRender(const TrackInfoDisplay& v) { return v.BufferRender; }
  static PicturePtr Rendered(const TrackInfoDisplay& v) { return v.AlbumArtRendered; }
  static PicturePtr GenericRendered(const TrackInfoDisplay& v) { return v.GenericArtRendered; }
};

namespace {

using Access = TrackInfoDisplayPaintAccess;

// Each part of the view has a pure colour of its own, so an exact match tells which part drew a
// pixel. Blended edge pixels match none of them, which is why the tests ask for a minimum count
// and not for an exact one.
const Color kBackground = Color::Rgb(0, 0, 0), kTitle = Color::Rgb(255, 255, 255), kOutline = Color::Rgb(255, 0, 0),
            kSub = Color::Rgb(0, 255, 0), kSub2 = Color::Rgb(0, 0, 255);

QPoint Centre(const QRect& r) { return QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2); }

// Counts the pixels of exactly this colour in the rectangle, clipped to the picture so that a
// widened rectangle may reach over its edge. QRect's right() and bottom() are the last column and
// row inside it, hence the <= in both loops.
int Count(const PicturePtr& p, const QRect& r, Color c) {
  int n = 0;
  for (int y = std::max(0, r.top()); y <= std::min(p->Height() - 1, r.bottom()); ++y)
    for (int x = std::max(0, r.left()); x <= std::min(p->Width() - 1, r.right()); ++x) n += p->Pixel(x, y) == c;
  return n;
}

// An opened 600 x 300 view in a larger window, with known colours. The post-buffer signal is
// counted in posts, which shows whether a paint ran through to its end or stopped early.
struct TrackView : ::testing::Test {
  QWidget window;
  // The window is the parent, so it deletes the view and receives the mouse presses the view does
  // not take.
  TrackInfoDisplay* view = new TrackInfoDisplay(&window);
  int posts = 0;

  void SetUp() override {
    ColorScheme::Background = kBackground, ColorScheme::Title = kTitle, ColorScheme::TextOutline = kOutline;
    ColorScheme::SubTitle = kSub, ColorScheme::SubTitle2 = kSub2;
    Preferences::SolidTags = false;
    window.resize(800, 800);
    view->resize(600, 300);
    // The four lines exist only from here on; text set before opening is dropped.
    view->OpenControl();
    QObject::connect(view, &TrackInfoDisplay::PaintPostBuffer, [this](Graphics&) { ++posts; });
  }
  void TearDown() override { Preferences::SolidTags = false; }

  void Fill(const QString& title = QStringLiteral("Blue Horizon")) {
    view->SetText(0, title);
    view->SetText(1, QStringLiteral("The Artists"));
    view->SetText(2, QStringLiteral("Album Name"));
    view->SetText(3, QStringLiteral("radio.example.com"));
    view->SetTextURL(3, QStringLiteral("stream:"));
  }
  // Draws into a picture of the given size, which may differ from the widget's own: the layout
  // follows the picture. The surface is ended before the caller reads any pixels.
  PicturePtr Paint(int w = 600, int h = 300) {
    PicturePtr target = Picture::Create(w, h);
    view->Draw(target->Surface(), -1, -1, -1, -1);
    target->Surface().End();
    return target;
  }
};

TEST_F(TrackView, OpensWithFourEmptyLinesAndIgnoresLinesThatDoNotExist) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(view->Text(i).isEmpty());
    EXPECT_TRUE(view->TextURL(i).isEmpty());
  }
  EXPECT_FALSE(view->Image());
  EXPECT_EQ(Access::Highlight(*view), -1);
  view->SetText(4, QStringLiteral("x"));
  view->SetText(-1, QStringLiteral("x"));
  view->SetTextURL(7, QStringLiteral("x"));
  // A write that was dropped must not count as text either: the flag that permits the placeholder
  // artwork stays off.
  EXPECT_FALSE(Access::CanRenderGenericArt(*view));
  EXPECT_TRUE(view->Text(4).isEmpty());  // a bad index reads as empty
  EXPECT_TRUE(view->TextURL(-1).isEmpty());
  TrackInfoDisplay unopened;  // no lines before opening: nothing to write to
  unopened.SetText(0, QStringLiteral("x"));
  EXPECT_TRUE(unopened.Text(0).isEmpty());
}

// Side by side needs a width strictly greater than the height, so 300 x 300 is stacked and 301 x
// 300 is not.
TEST_F(TrackView, ASquareViewIsVertical) {
  view->resize(300, 300);
  EXPECT_FALSE(view->IsHorizontalLayout());
  view->resize(301, 300);
  EXPECT_TRUE(view->IsHorizontalLayout());
}

TEST_F(TrackView, ATooLowViewGetsTheBackgroundOnly) {
  Fill();
  const QRect before = Access::LineRect(*view, 1);
  const PicturePtr p = Paint(100, 7);
  // All 100 x 7 = 700 pixels are background, the post-buffer signal is not sent, and the recorded
  // rectangles stay as they were.
  EXPECT_EQ(Count(p, QRect(0, 0, 100, 7), kBackground), 700);
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(Access::LineRect(*view, 1), before);
  // A redraw request draws and records nothing itself.
  view->RePaint(nullptr, -1, -1, -1, -1);
  EXPECT_EQ(Access::Redraws(*view), 1);
  EXPECT_EQ(Access::LineRect(*view, 1), before);
}

TEST_F(TrackView, PaintsOutlinedLinesInTheSchemesColours) {
  Fill();
  const PicturePtr p = Paint();
  EXPECT_EQ(posts, 1);
  EXPECT_FALSE(Access::Dirty(*view));
  const QRect title = Access::LineRect(*view, 0), artist = Access::LineRect(*view, 1),
              link = Access::LineRect(*view, 3);
  EXPECT_GT(Count(p, title, kTitle), 30);
  // The outline lies around the letters and can reach past the text's own rectangle, so the search
  // area grows by 2 pixels on each side.
  EXPECT_GT(Count(p, title.adjusted(-2, -2, 2, 2), kOutline), 30);
  EXPECT_GT(Count(p, artist, kSub), 20);
  EXPECT_GT(Count(p, artist.adjusted(-2, -2, 2, 2), kOutline), 20);
  EXPECT_GT(Count(p, link, kSub2), 10);
  EXPECT_EQ(Count(p, link, kOutline), 0);  // the fourth line has no outline
  // Lines stand bottom-up in order, the fourth just above the bottom edge.
  EXPECT_LT(title.bottom(), artist.top() + 2);
  EXPECT_LE(link.bottom(), 300);
  EXPECT_GT(link.bottom(), 285);
  // Solid tags give the artist line the title's colour in place of its own. The rectangle from the
  // first paint still applies, because neither the texts nor the size have changed.
  Preferences::SolidTags = true;
  const PicturePtr solid = Paint();
  EXPECT_GT(Count(solid, artist, kTitle), 20);
  EXPECT_EQ(Count(solid, artist, kSub), 0);
}

TEST_F(TrackView, LinePicturesAreMadeOnlyWhenTheirLineChanges) {
  Fill();
  Paint();
  Paint();
  // The second paint found nothing changed and reused the pictures, so each count is still 1.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Access::Renders(*view, i), 1) << i;
  view->SetText(1, QStringLiteral("Another Artist"));
  Paint();
  // Only the line whose text was set is made again; its neighbours keep their pictures even though
  // they are painted along with it.
  EXPECT_EQ(Access::Renders(*view, 1), 2);
  EXPECT_EQ(Access::Renders(*view, 0), 1);
  EXPECT_EQ(Access::Renders(*view, 2), 1);
}

TEST_F(TrackView, HoveringALinkUnderlinesItOnceWithAPointingHand) {
  Fill();
  // Mouse positions are in widget coordinates while the rectangles come from the painted picture,
  // so the two must have the same size.
  view->resize(600, 300);
  Paint();
  const QRect link = Access::LineRect(*view, 3), artist = Access::LineRect(*view, 1), art = Access::ArtRect(*view);
  ASSERT_GT(link.width(), 0);
  ASSERT_GT(art.width(), 0);
  MouseEvents::Hover(*view, link.x(), Centre(link).y());  // on the left edge: not inside
  // The highlight is the index of the hovered link, -1 for nothing and -2 for the artwork.
  EXPECT_EQ(Access::Highlight(*view), -1);
  MouseEvents::Hover(*view, Centre(link).x(), Centre(link).y());
  EXPECT_EQ(Access::Highlight(*view), 3);
  EXPECT_EQ(Access::Redraws(*view), 1);
  EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
  MouseEvents::Hover(*view, Centre(link).x() + 1, Centre(link).y());  // inside the same line: nothing
  EXPECT_EQ(Access::Redraws(*view), 1);
  Paint();
  EXPECT_EQ(Access::Renders(*view, 3), 2);                            // drawn again, underlined
  MouseEvents::Hover(*view, Centre(artist).x(), Centre(artist).y());  // plain text does not react
  EXPECT_EQ(Access::Highlight(*view), -1);
  EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
  MouseEvents::Hover(*view, Centre(art).x(), Centre(art).y());
  EXPECT_EQ(Access::Highlight(*view), -2);
  EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
  const int redraws = Access::Redraws(*view);
  MouseEvents::Leave(*view);  // over the artwork the state stays, without a redraw
  EXPECT_EQ(Access::Highlight(*view), -2);
  EXPECT_EQ(Access::Redraws(*view), redraws);
  MouseEvents::Hover(*view, Centre(link).x(), Centre(link).y());
  MouseEvents::Leave(*view);
  EXPECT_EQ(Access::Highlight(*view), -1);
  // One redraw for moving from the artwork onto the link, which underlines it, and one for
  // leaving, which removes the line again.
  EXPECT_EQ(Access::Redraws(*view), redraws + 2);
  // Hidden, the link line has no rectangle: hovering its old place finds nothing.
  view->SetHideWebsite(true);
  Paint();
  // The flag hides this line because it has a link address; the layout shows a fourth line without
  // one whatever the flag says.
  EXPECT_EQ(Access::LineRect(*view, 3), QRect(0, 0, 0, 0));
  MouseEvents::Hover(*view, Centre(link).x(), Centre(link).y());
  EXPECT_EQ(Access::Highlight(*view), -1);
}

TEST_F(TrackView, OnlyAPressOnAHoveredLinkIsConsumed) {
  int windowPresses = 0;
  // Counts the presses that arrive at the window. Returning false lets them continue, so the
  // counting does not alter what is being tested.
  struct PressCounter : QObject {
    int* count;
    explicit PressCounter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonPress) ++*count;
      return false;
    }
  } counter(&windowPresses);
  window.installEventFilter(&counter);
  Fill();
  Paint();
  QList<QPoint> downs;
  // Returning false says the press was not taken, so the view passes it on to the window.
  view->MouseDown = [&](int x, int y) {
    downs << QPoint(x, y);
    return false;
  };
  const QRect art = Access::ArtRect(*view), link = Access::LineRect(*view, 3);
  MouseEvents::Hover(*view, Centre(art).x(), Centre(art).y());
  MouseEvents::Press(*view, Centre(art).x(), Centre(art).y());  // the artwork is the window's business
  EXPECT_EQ(windowPresses, 1);
  EXPECT_TRUE(downs.isEmpty());
  // The hover state decides what a press does, not the position of the press: the point (11, 12)
  // used below is far above the link, yet both presses are handled as presses on it.
  MouseEvents::Hover(*view, Centre(link).x(), Centre(link).y());
  MouseEvents::Press(*view, 11, 12);  // no OpenLink: MouseDown with the position itself; not taken, so on it goes
  EXPECT_EQ(downs, QList<QPoint>{QPoint(11, 12)});
  EXPECT_EQ(windowPresses, 2);
  QString opened;
  view->OpenLink = [&](int line, const QString& text, const QString& url) {
    opened = QString::number(line) + text + url;
    return true;
  };
  MouseEvents::Press(*view, 11, 12);
  // The handler got the line index, the text and the address, joined here into one string. Because
  // it returned true, neither MouseDown nor the window saw this press, and both counts stay where
  // they were.
  EXPECT_EQ(opened, QStringLiteral("3radio.example.comstream:"));
  EXPECT_EQ(downs.size(), 1);
  EXPECT_EQ(windowPresses, 2);
  // A new side forgets the hover state until the mouse moves again.
  view->SetTextAlign(view->TextAlign());
  // Setting the alignment clears the hover state even when the value is the one already in use.
  EXPECT_EQ(Access::Highlight(*view), -1);
  EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TrackView, ARightAlignedWrappedTitleRecordsItsBlock) {
  Fill(QStringLiteral("A Rather Long Title That Cannot Fit In Half The View"));
  view->SetTextAlign(1);
  Paint();
  const QRect title = Access::LineRect(*view, 0);
  // The margin is 3 at this size, so the right edge is 600 - 3 = 597 and the title's room is 600 /
  // 2 - 3 = 297. The block therefore starts at 300.
  EXPECT_EQ(title.x(), 597 - 297);
  EXPECT_EQ(title.width(), 297);
  EXPECT_GT(title.height(), 60);  // at least two lines
  // QRect's right() is x + width - 1, so one is added to get the edge itself.
  EXPECT_EQ(Access::LineRect(*view, 1).right() + 1, 597);
  // Text on the right sends the artwork to the left margin.
  EXPECT_EQ(Access::ArtRect(*view).x(), 3);
}

TEST_F(TrackView, NothingIsDrawnWhileATransitionIsShown) {
  Fill();
  // The view asks this while painting; a true answer ends the paint before the post-buffer signal.
  view->IsFlipAnimationInProgress = [] { return true; };
  Paint();
  EXPECT_EQ(posts, 0);
}

TEST_F(TrackView, TheArtworkIsRenderedOnceAndStretchedDuringALiveResize) {
  Fill();
  PicturePtr cover = Picture::Create(1000, 1000);
  cover->MutableImage().fill(qRgb(200, 100, 50));
  view->SetImage(cover);
  const PicturePtr p = Paint();
  // Holding both pictures keeps them alive, so a new picture cannot be given an old one's address
  // and pass for it in the pointer comparisons below.
  const PicturePtr rendered = Access::Rendered(*view), buffer = Access::BufferRender(*view);
  ASSERT_TRUE(rendered);
  EXPECT_EQ(rendered->Width(), 450);  // 600 x 0.75
  const QRect art = Access::ArtRect(*view);
  EXPECT_EQ(art.x() + art.width(), 597);
  // The centre lies above the fading band, which takes the lowest fifth of the artwork, so the
  // cover's colour shows there unmixed.
  EXPECT_EQ(p->Pixel(Centre(art).x(), Centre(art).y()), Color::Rgb(200, 100, 50));
  Paint();
  EXPECT_EQ(Access::Rendered(*view), rendered);
  EXPECT_EQ(Access::BufferRender(*view), buffer);
  view->SetFastResize(true);
  Paint(700, 350);
  EXPECT_EQ(Access::BufferRender(*view), buffer);  // out of date, stretched
  // With the fast mode off, the same 700 x 350 paint may no longer stretch the 600 x 300 buffer
  // and has to make a new one.
  view->SetFastResize(false);
  Paint(700, 350);
  EXPECT_NE(Access::BufferRender(*view), buffer);
  view->ClearCache();
  Paint(700, 350);
  EXPECT_NE(Access::Rendered(*view), rendered);
  // Without artwork and before any text there is no placeholder.
  TrackInfoDisplay empty;
  empty.resize(600, 300);
  empty.OpenControl();
  PicturePtr target = Picture::Create(600, 300);
  empty.Draw(target->Surface(), -1, -1, -1, -1);
  // Opening alone does not permit the placeholder, so nothing is rendered and the artwork's
  // rectangle stays empty.
  EXPECT_FALSE(Access::GenericRendered(empty));
  EXPECT_EQ(Access::ArtRect(empty), QRect(0, 0, 0, 0));
}

// Every size paints and ends: the fitting and the shrinking stop at the smallest text size.
TEST_F(TrackView, EverySizeFromOnePixelToEightKPaints) {
  Fill(QStringLiteral("An Extraordinarily Long Title With Many Words In It, And (Brackets) Too"));
  // 200 wide letters are far too long for the narrow views and drive the shrinking down to its
  // lower limit.
  view->SetText(1, QString(200, QLatin1Char('W')));
  const QSize sizes[] = {{1, 1},     {1, 100},   {100, 1},   {7, 100},     {100, 8},    {20, 20},
                         {5000, 10}, {10, 3000}, {300, 300}, {1920, 1080}, {7680, 4320}};
  for (const QSize s : sizes) {
    view->resize(s);
    // Both sides where it is cheap; the largest views draw 400-pixel text, once is enough.
    for (const int align : {0, 1}) {
      // Only 7680 x 4320, about 33 million pixels, is over this limit; 1920 x 1080 is about 2
      // million and is painted with both alignments.
      if (align == 1 && s.width() * s.height() > 4000000) continue;
      view->SetTextAlign(align);
      Paint(s.width(), s.height());
    }
  }
  // There is nothing to compare: the test passes when each paint returns.
  SUCCEED();
}

}  // namespace

// Titles in other scripts need a font that has their characters (the package recommends a wide set;
// the tests' machine installs a small one). Without one, each character draws nothing or the same
// empty box: each must leave ink of its own.
TEST(TrackViewScripts, AJapaneseTitleDrawsEachOfItsCharacters) {
  // This test does without the fixture, so it sets the colours it needs and opens a view of its
  // own.
  ColorScheme::Background = kBackground, ColorScheme::Title = kTitle, ColorScheme::TextOutline = kOutline;
  QWidget window;
  window.resize(800, 800);
  TrackInfoDisplay* view = new TrackInfoDisplay(&window);
  view->resize(600, 300);
  view->OpenControl();
  view->SetTextFont(QStringLiteral("Times"));  // the display's default font
  QList<QImage> drawn;
  for (const char* utf8 : {"東", "京", "の", "夜"}) {
    const QString character = QString::fromUtf8(utf8);
    view->SetText(0, character);
    PicturePtr target = Picture::Create(600, 300);
    view->Draw(target->Surface(), -1, -1, -1, -1);
    target->Surface().End();
    // Read after the draw, since each character has its own width and the rectangle changes with
    // it.
    const QRect line = Access::LineRect(*view, 0);
    EXPECT_GT(Count(target, line, kTitle), 20) << character.toStdString();
    const QImage glyph = target->Image().copy(line);
    // QImage compares size and pixels. The empty box a font draws for characters it lacks could
    // pass the ink count above, but it looks the same each time and is caught here from the second
    // character on.
    EXPECT_FALSE(drawn.contains(glyph)) << character.toStdString() << " draws as another character does";
    drawn << glyph;
  }
}
