#include "journeys/BrowserScreen.h"

namespace BrowserScreen {

namespace {
// Measured on the first-start window: the navigation bar under the menu bar, the control bar at
// the bottom, the grid's cells.
constexpr int kListTop = 52;
constexpr int kControlBarHeight = 36;
constexpr int kScrollBarWidth = 14;
constexpr int kCellWidth = 95;
constexpr int kCellHeight = 85;
constexpr int kListRowHeight = 44;
}  // namespace

QRect ListArea(const QRect& window) {
  const int left = window.width() / 2 + 4;
  return QRect(QPoint(left, kListTop), QPoint(window.width() - kScrollBarWidth, window.height() - kControlBarHeight));
}

QPoint GridCell(const QRect& window, int column, int row) {
  const QRect area = ListArea(window);
  return {area.left() + kCellWidth * column + kCellWidth / 2, area.top() + kCellHeight * row + kCellHeight / 2};
}

QPoint ListRow(const QRect& window, int row) {
  const QRect area = ListArea(window);
  return {area.center().x(), area.top() + kListRowHeight * row + kListRowHeight / 2};
}

QRect NavigationBar(const QRect& window) {
  return QRect(QPoint(window.width() / 2 + 2, kListTop - 30), QPoint(window.width() - 2, kListTop - 3));
}

bool ListShowsRows(JourneyHarness& journey, const QImage& shot, int bands) {
  const QString main = journey.MainWindow();
  const QRect window = journey.Geometry(main);
  return JourneyHarness::DrawnBands(journey.Crop(shot, main, ListArea(window))) >= bands;
}

}  // namespace BrowserScreen
