#include <gtest/gtest.h>

#include "ScreenSurface.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <stdexcept>
#include <vector>

#include "controls/cDisplayCanvas.h"
#include "core/RetinaSupport.h"
#include "platform/Graphics.h"

namespace {

struct PaintCall {
  int gw, gh;  // the size of the context Paint was given
  QRect area;
  bool operator==(const PaintCall&) const = default;
};

// Records every Paint the control raises; the multiple measured by a paint is a module value,
// put back afterwards so other tests start from none.
struct Recorder : ::testing::Test {
  cDisplayCanvas canvas;
  std::vector<PaintCall> calls;
  void SetUp() override {
    QObject::connect(&canvas, &cDisplayCanvas::Paint, [this](Graphics& g, int x, int y, int w, int h) {
      calls.push_back({g.Width(), g.Height(), QRect(x, y, w, h)});
    });
  }
  void TearDown() override { RetinaSupport::lastRetinaMultiple = 0; }
};

using cDisplayCanvasTest = Recorder;

TEST_F(cDisplayCanvasTest, APaintRequestRaisesOnePaintPerRectangleInOrder) {
  ScreenSurface s(300, 40, 1);
  canvas.Event_Paint(s.g, {QRect(0, 0, 10, 10), QRect(50, 5, 20, 30), QRect(5, 5, 1, 1)});
  const std::vector<PaintCall> expected = {
      {300, 40, QRect(0, 0, 10, 10)}, {300, 40, QRect(50, 5, 20, 30)}, {300, 40, QRect(5, 5, 1, 1)}};
  EXPECT_EQ(calls, expected);

  calls.clear();
  canvas.Event_Paint(s.g, {});  // no rectangle named: the whole control once
  EXPECT_EQ(calls, (std::vector<PaintCall>{{300, 40, QRect(0, 0, 300, 40)}}));
}

TEST_F(cDisplayCanvasTest, PaintingSwitchedOffStillMeasuresTheMultiple) {
  canvas.AllowPaint = false;
  ScreenSurface dense(100, 20, 2);
  canvas.Event_Paint(dense.g, {QRect(0, 0, 100, 20)});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(canvas.retinaMultiple, 2);
  EXPECT_EQ(RetinaSupport::lastRetinaMultiple, 2);
}

TEST_F(cDisplayCanvasTest, DrawTakesFourMinusOnesAsTheWholeContextOnly) {
  struct Case {
    int gw, gh;
    QRect given;  // x, y, w, h as passed to Draw
    std::vector<PaintCall> expected;
  } cases[] = {
      {300, 40, QRect(-1, -1, -1, -1), {{300, 40, QRect(0, 0, 300, 40)}}},
      {300, 40, QRect(-1, -1, -1, 5), {{300, 40, QRect(-1, -1, -1, 5)}}},
      {300, 40, QRect(20, 4, 30, 10), {{300, 40, QRect(20, 4, 30, 10)}}},
      {0, 40, QRect(-1, -1, -1, -1), {}},
      {300, 0, QRect(0, 0, 10, 10), {}},
  };
  for (const Case& c : cases) {
    calls.clear();
    QImage image(qMax(1, c.gw), qMax(1, c.gh), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Graphics g(&painter, c.gw, c.gh);
    canvas.Draw(g, c.given.x(), c.given.y(), c.given.width(), c.given.height());
    EXPECT_EQ(calls, c.expected) << c.gw << "x" << c.gh << " " << c.given.x() << "," << c.given.height();
  }
}

// The faces that transitions draw are tagged pictures: Draw lays a control out on their view size.
TEST_F(cDisplayCanvasTest, DrawIntoATaggedFaceWorksInViewUnits) {
  PicturePtr face = Picture::Create(200, 80);
  face->SetPixelRatio(2);
  QObject::connect(&canvas, &cDisplayCanvas::Paint, [](Graphics& g, int x, int y, int w, int h) {
    g.SetForeColor(Color::Rgb(0, 0, 255));
    g.FillRect(x, y, w, h);
  });
  canvas.Draw(face->Surface(), -1, -1, -1, -1);
  EXPECT_EQ(calls, (std::vector<PaintCall>{{100, 40, QRect(0, 0, 100, 40)}}));
  EXPECT_EQ(face->Pixel(0, 0), Color::Rgb(0, 0, 255));
  EXPECT_EQ(face->Pixel(199, 79), Color::Rgb(0, 0, 255));
}

// Buffered mode at m = 2 on a 100 x 20 control: Paint works in device pixels on the kept buffer,
// which is then drawn into the control.
TEST_F(cDisplayCanvasTest, BufferedModePaintsInDevicePixelsAndShowsTheBuffer) {
  canvas.useRetinaBuffer = true;
  QObject::connect(&canvas, &cDisplayCanvas::Paint, [](Graphics& g, int x, int y, int w, int h) {
    g.SetForeColor(Color::Rgb(255, 0, 0));
    g.FillRect(x, y, w, h);
  });
  ScreenSurface first(100, 20, 2);
  canvas.Event_Paint(first.g, {});
  ScreenSurface second(100, 20, 2);
  canvas.Event_Paint(second.g, {QRect(10, 4, 20, 6)});
  const std::vector<PaintCall> expected = {{200, 40, QRect(0, 0, 200, 40)}, {200, 40, QRect(20, 8, 40, 12)}};
  EXPECT_EQ(calls, expected);
  ASSERT_TRUE(canvas.retinaBuffer);
  EXPECT_EQ(canvas.retinaBuffer->Width(), 200);
  EXPECT_EQ(canvas.retinaBuffer->Height(), 40);
  // The whole buffer reaches the control, also outside the rectangle just painted: it kept the
  // first paint.
  second.painter.end();
  EXPECT_EQ(second.image.pixel(1, 1), qRgb(255, 0, 0));
  EXPECT_EQ(second.image.pixel(198, 38), qRgb(255, 0, 0));

  // The same buffer serves the next paint of that size; another size replaces it.
  const PicturePtr kept = canvas.retinaBuffer;
  ScreenSurface third(100, 20, 2);
  canvas.Event_Paint(third.g, {});
  EXPECT_EQ(canvas.retinaBuffer, kept);
  ScreenSurface wider(120, 20, 2);
  canvas.Event_Paint(wider.g, {});
  EXPECT_EQ(canvas.retinaBuffer->Width(), 240);

  // At m = 1 the control paints directly and lets the buffer go.
  calls.clear();
  ScreenSurface plain(100, 20, 1);
  canvas.Event_Paint(plain.g, {QRect(10, 4, 20, 6)});
  EXPECT_EQ(calls, (std::vector<PaintCall>{{100, 20, QRect(10, 4, 20, 6)}}));
  EXPECT_FALSE(canvas.retinaBuffer);
}

// Draw into a picture is not an on-screen paint: it keeps the multiple measured last, even when
// the window has since moved to another display.
TEST_F(cDisplayCanvasTest, DrawIntoAPictureUsesTheMultipleOfTheLastScreenPaint) {
  canvas.useRetinaBuffer = true;
  ScreenSurface dense(100, 20, 2);
  canvas.Event_Paint(dense.g, {});
  calls.clear();
  PicturePtr picture = Picture::Create(50, 10);
  canvas.Draw(picture->Surface(), -1, -1, -1, -1);
  EXPECT_EQ(canvas.retinaMultiple, 2);
  EXPECT_EQ(calls, (std::vector<PaintCall>{{100, 20, QRect(0, 0, 100, 20)}}));
}

TEST_F(cDisplayCanvasTest, OpenSeesTheMultipleOneBeforeAnyPaint) {
  EXPECT_EQ(canvas.retinaMultiple, 0);
  int seen = -1;
  QObject::connect(&canvas, &Canvas::Open, [&] { seen = canvas.retinaMultiple; });
  canvas.OpenControl();
  EXPECT_EQ(seen, 1);
}

TEST_F(cDisplayCanvasTest, ReDrawPaintsAVisibleControlAtOnceAndLeavesAHiddenOneAlone) {
  canvas.resize(60, 30);
  canvas.ReDraw();
  EXPECT_TRUE(calls.empty());
  canvas.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
  calls.clear();
  canvas.ReDraw();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().area, QRect(0, 0, 60, 30));
  canvas.hide();
  calls.clear();
  canvas.ReDraw();
  EXPECT_TRUE(calls.empty());
}

// A control whose painting fails partway.
class FailingCanvas : public cDisplayCanvas {
 public:
  std::vector<QRect> painted;

 protected:
  void PaintArea(Graphics& g, const QRect& area) override {
    if (area.x() == 50) throw std::runtime_error("no picture");
    painted.push_back(area);
    cDisplayCanvas::PaintArea(g, area);
  }
};

TEST(cDisplayCanvas, AFailingPaintEndsTheRequestAndNeverLeavesThePaintEvent) {
  FailingCanvas canvas;
  ScreenSurface s(100, 20, 1);
  EXPECT_THROW(canvas.Event_Paint(s.g, {QRect(0, 0, 10, 10), QRect(50, 0, 10, 10), QRect(70, 0, 10, 10)}),
               std::runtime_error);
  EXPECT_EQ(canvas.painted, (std::vector<QRect>{QRect(0, 0, 10, 10)}));  // the third is not drawn

  // On screen the failure is caught at the paint event (and logged): the grab completes.
  canvas.resize(100, 20);
  canvas.painted.clear();
  const QImage shot = canvas.grab(QRect(50, 0, 10, 10)).toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(canvas.painted.empty());
  RetinaSupport::lastRetinaMultiple = 0;
}

}  // namespace
