// The scroll animation's steps: a step by less than the list's height moves the pixels already on
// screen and paints only what they uncover, and what the user sees after each turn must be exactly
// the whole paint of the list at its new position.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "LargeListPaintedList.h"
#include "controls/LargeListScrolling.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace {

// Keeps one frame, as a shown control's window does: whole repaints and areas (clipped to
// themselves) paint into it, and a scroll step moves its pixels before the uncovered band is painted.
// Deferred, the areas asked for wait for Flush, as a window's wait for the event loop, and a move
// carries the areas waiting inside it along with the pixels.
class FramedList : public LargeListPaintedList {
 public:
  FramedList(int w, int h, int multiple)
      : image(w * multiple, h * multiple, QImage::Format_ARGB32_Premultiplied), w_(w), h_(h) {
    image.setDevicePixelRatio(multiple);
    image.fill(Qt::transparent);
    retinaMultiple = multiple;
  }
  using LargeList::HandleMouseDrag;
  using LargeList::HandleMouseWheel;
  using LargeList::RowAtXY;

  void PaintArea(const QRect& area) {
    QPainter painter(&image);
    Graphics g(&painter, w_, h_);
    if (area.isNull()) {
      Draw(g, -1, -1, -1, -1);
      return;
    }
    g.SetClip(area.x(), area.y(), area.width(), area.height());
    Draw(g, area.x(), area.y(), area.width(), area.height());
  }
  // Paints the areas waiting, as the paint event does with its region.
  void Flush() {
    const QRegion region = pending_;
    pending_ = QRegion();
    if (region.isEmpty()) return;
    const std::vector<QRect> areas = PaintAreas(region, QSize(w_, h_));
    if (areas.empty()) PaintArea(QRect());
    for (const QRect& area : areas) PaintArea(area);
  }
  QImage image;
  int moves = 0;
  bool deferred = false;

 protected:
  void Refresh() override { Ask(QRect(0, 0, w_, h_)); }
  void RefreshRect(const QRect& area) override { Ask(area); }
  void MoveRows(const QRect& area, int dy) override {
    ++moves;
    const QImage before = image.copy();
    {
      QPainter painter(&image);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.setClipRect(area);
      painter.drawImage(QPoint(0, dy), before);
    }
    const QRegion inside = pending_ & area;
    pending_ = (pending_ - area) + (inside.translated(0, dy) & area);
    Ask(dy < 0 ? QRect(area.x(), area.bottom() + 1 + dy, area.width(), -dy)
               : QRect(area.x(), area.y(), area.width(), dy));
  }

 private:
  void Ask(const QRect& area) {
    if (deferred) {
      pending_ += area;
    } else {
      PaintArea(area == QRect(0, 0, w_, h_) ? QRect() : area);
    }
  }
  QRegion pending_;
  int w_, h_;
};

struct Look {
  const char* name;
  bool grid;
  int multiple;
};

class LargeListScrollStepTest : public ::testing::TestWithParam<Look> {
 protected:
  void SetUp() override { Clock::UseManualClock(true); }
  void TearDown() override { Clock::UseManualClock(false); }
};

constexpr int kW = 420, kH = 300;

// A list with everything a row can show: icons, subtitles, stripes, a selected row, highlighted rows,
// dividers, the hovered row's buttons, rows filtered out.
void Fill(FramedList& list, const Look& look) {
  list.AlternatingRows = true;
  list.ScaleMultiplier = (24 + 0.01) / int((kW + kH) * 0.015);
  // A picture with detail: a copy scaled one way and drawn scaled another way differ in its pixels.
  const PicturePtr icon = Picture::Create(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) icon->MutableImage().setPixel(x, y, qRgb(x * 4, y * 4, (x + y) % 3 == 0 ? 255 : 0));
  }
  for (int row = 0; row < 400; ++row) {
    list.AddRow(QStringLiteral("Title of row %1, long enough to be cut at the right edge").arg(row), QVariant(),
                QStringLiteral("sng"), true, icon);
    list.rows.SubTitle[size_t(row)] = row % 3 == 0 ? QString() : QStringLiteral("Artist %1").arg(row);
    list.rows.RowVisible[size_t(row)] = row % 7 != 6;
    list.rows.Highlighted[size_t(row)] = row % 11 == 4;
    list.rows.HasDivider[size_t(row)] = row % 13 == 12;
    list.rows.ButtonPlay[size_t(row)] = true;
  }
  list.SetGridView(look.grid);
  list.SetListIndex(5, false, false);
  list.PaintArea(QRect());
}

// The pixels in which what the list shows differs from a whole paint at its position (which it
// then shows).
int DifferingFromWholePaint(FramedList& list) {
  const QImage shown = list.image;
  list.PaintArea(QRect());
  const QImage whole = list.image;
  if (shown.size() != whole.size()) return -1;
  int differing = 0;
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) differing += shown.pixel(x, y) != whole.pixel(x, y);
  }
  return differing;
}

// Turns of every kind, each compared with a whole paint at the same place.
TEST_P(LargeListScrollStepTest, EveryTurnShowsExactlyTheWholePaintAtItsPosition) {
  const Look look = GetParam();
  FramedList list(kW, kH, look.multiple);
  Fill(list, look);
  list.HandleMouseMove(60, 40);  // the pointer rests over a row while the list scrolls under it
  list.PaintArea(QRect());

  const double page = LargeListScrolling::AfterPage(0, 1, kH, list.metrics.itemHeight, list.metrics.iScrollMax).value();
  const struct {
    const char* turn;
    double target;
  } turns[] = {
      {"page down", page},
      {"page down again", 2 * page},
      {"a few rows", 2 * page + 0.002},
      {"page up", page + 0.002},
      {"to a far row (whole paints)", 0.6},
      {"end", 1},
      {"home", 0},
  };
  for (const auto& turn : turns) {
    const int drawsBefore = list.didDraw;
    list.ScrollWithAnimation(turn.target);
    // Each step's frame is news for the row loader, moved or painted whole.
    EXPECT_EQ(list.didDraw - drawsBefore, LargeListScrolling::kAnimationTicks + 1) << look.name << ": " << turn.turn;
    EXPECT_EQ(DifferingFromWholePaint(list), 0) << look.name << ": after " << turn.turn;
  }
  // The list view moved its pixels on the short turns; the grid paints every step whole.
  if (look.grid) {
    EXPECT_EQ(list.moves, 0);
  } else {
    EXPECT_GT(list.moves, 0);
  }
}

// The wheel under a resting pointer and the scroll bar's thumb dragged, with paints waiting for the
// event loop as on screen: after each the list shows exactly its whole paint, and the hover (the
// row showing its buttons) is the row now under the pointer.
TEST_P(LargeListScrollStepTest, WheelAndThumbDragShowExactlyTheWholePaintAtTheirPosition) {
  const Look look = GetParam();
  FramedList list(kW, kH, look.multiple);
  Fill(list, look);
  list.deferred = true;
  const QPoint pointer(60, 100);
  list.HandleMouseMove(pointer.x(), pointer.y());
  list.Flush();
  const struct {
    const char* what;
    double deltaY;
  } wheels[] = {
      {"a notch down", 7}, {"another notch down", 7},        {"two notches down", 14},
      {"a notch up", -7},  {"a touchpad's few pixels", 1.5}, {"a flick of a page and more (whole paint)", 19},
      {"back up", -14},
  };
  for (const auto& wheel : wheels) {
    list.HandleMouseWheel(pointer.x(), pointer.y(), 0, wheel.deltaY);
    list.Flush();
    EXPECT_EQ(DifferingFromWholePaint(list), 0) << look.name << ": after " << wheel.what;
    if (!look.grid) {
      EXPECT_EQ(list.input.iMouseInRow, list.RowAtXY(pointer.x(), pointer.y(), false))
          << look.name << ": " << wheel.what;
    }
  }
  const int wheelMoves = list.moves;

  // The pointer goes to the thumb, presses it and drags it down and up, a little and a lot.
  const int thumbX = list.metrics.iScrollbarX + 4;
  int thumbY = list.metrics.iScrollPositionY + 4;
  list.HandleMouseMove(thumbX, thumbY);
  list.Flush();
  list.HandleMouseDown(thumbX, thumbY);
  for (const int by : {2, 3, -4, 60, -30}) {
    thumbY += by;
    list.HandleMouseDrag(thumbX, thumbY);
    list.Flush();
    EXPECT_EQ(DifferingFromWholePaint(list), 0) << look.name << ": after the thumb moved by " << by;
  }
  // The list view moved its pixels for the small steps of both; the grid paints every step whole.
  if (look.grid) {
    EXPECT_EQ(list.moves, 0);
  } else {
    EXPECT_GT(wheelMoves, 0);
    EXPECT_GT(list.moves, wheelMoves);
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, LargeListScrollStepTest,
                         ::testing::Values(Look{"list, multiple 1", false, 1}, Look{"list, multiple 2", false, 2},
                                           Look{"grid, multiple 1", true, 1}, Look{"grid, multiple 2", true, 2}),
                         [](const ::testing::TestParamInfo<Look>& info) {
                           return std::string(info.param.grid ? "Grid" : "List") + "AtMultiple" +
                                  std::to_string(info.param.multiple);
                         });

}  // namespace
