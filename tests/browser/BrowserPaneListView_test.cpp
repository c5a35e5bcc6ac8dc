// The main window's browser list switched between its list and grid views inside a fade, as the
// browser does it: what shows afterwards is the new view alone.
#include <gtest/gtest.h>

#include "controls/LargeList.h"
#include "controls/ScreenSurface.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/Clock.h"

namespace {

class BrowserPaneListViewTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The list alone: no status poll whose first track would open the browser over the test's rows.
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    Clock::UseManualClock(true);
    list = window->list();
    list->resize(400, 300);
    for (int row = 0; row < 500; ++row) list->AddRow(QStringLiteral("Row %1").arg(row));
  }
  void TearDown() override {
    Clock::UseManualClock(false);
    MainWindowTest::TearDown();
  }
  // The control's look painted directly, without any transition; the border column is left out, as
  // its line is blended with whatever lay below.
  QImage Painted() {
    ScreenSurface s(list->width(), list->height(), 1);
    list->Draw(s.g, -1, -1, -1, -1);
    s.painter.end();
    return Inside(s.image);
  }
  QImage Inside(const QImage& image) const {
    return image.convertToFormat(QImage::Format_RGB32).copy(1, 0, list->width() - 1, list->height());
  }
  void SwitchInFade(bool grid) {
    list->AnimationSetStartFrame();
    list->AnimIsFade = true;
    list->SetGridView(grid);
    list->AnimationDoAnimation(true);
  }

  LargeList* list = nullptr;
};

TEST_F(BrowserPaneListViewTest, AFadedSwitchToTheGridAndBackShowsOnlyTheNewView) {
  const QImage asList = Painted();
  for (bool grid : {true, false}) {
    SwitchInFade(grid);
    EXPECT_FALSE(list->isAnimating()) << grid;
    EXPECT_TRUE(list->pAnimFrame1.isNull()) << grid;
    const QImage shown = Inside(list->grab().toImage());
    EXPECT_EQ(shown, Painted()) << grid;
    // Back in the list the rows may have been loaded meanwhile; the grid is another look altogether.
    if (grid) {
      EXPECT_NE(shown, asList);
      EXPECT_EQ(list->rows.ColumnRow[1], 1002);
    }
  }
}

}  // namespace
