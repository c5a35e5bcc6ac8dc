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
// A cell's picture, centred on this line, and its title below it.
constexpr int kPictureMiddle = 24;
constexpr int kTitleTop = 52;
constexpr int kTitleHeight = 16;
}  // namespace

QRect ListArea(const QRect& window) {
  const int left = window.width() / 2 + 4;
  return QRect(QPoint(left, kListTop), QPoint(window.width() - kScrollBarWidth, window.height() - kControlBarHeight));
}

QPoint GridCell(const QRect& window, int column, int row) {
  const QRect area = ListArea(window);
  return {area.left() + kCellWidth * column + kCellWidth / 2, area.top() + kCellHeight * row + kCellHeight / 2};
}

QPoint GridPlayButton(const QRect& window, int column, int row) {
  const QRect area = ListArea(window);
  return {area.left() + kCellWidth * column + kCellWidth / 2, area.top() + kCellHeight * row + kPictureMiddle};
}

QPoint ListRow(const QRect& window, int row) {
  const QRect area = ListArea(window);
  return {area.center().x(), area.top() + kListRowHeight * row + kListRowHeight / 2};
}

QRect GridTitleLine(const QRect& window, int row) {
  const QRect area = ListArea(window);
  return QRect(area.left(), area.top() + kCellHeight * row + kTitleTop, area.width(), kTitleHeight);
}

QRect NavigationBar(const QRect& window) {
  return QRect(QPoint(window.width() / 2 + 2, kListTop - 30), QPoint(window.width() - 2, kListTop - 3));
}

bool MostlyAlike(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return false;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  qint64 differing = 0;
  for (int row = 0; row < x.height(); ++row) {
    const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int column = 0; column < x.width(); ++column) differing += p[column] != q[column];
  }
  // A title line of one cell is under 2 % of the list; a slide or fade changes far more.
  return differing * 100 < qint64(x.width()) * x.height() * 3;
}

QRect SelectedRow(const QImage& list, bool grid) {
  // The selection's blue, lightened by the highlight drawn over it: clearly blue, whatever the
  // covers beside it. Its band in the list, and the top and bottom edges of its frame in the grid,
  // are long runs of it; a cover's blue never is.
  const auto selectionBlue = [](QRgb c) {
    return qBlue(c) >= 180 && qBlue(c) - qRed(c) >= 70 && qBlue(c) - qGreen(c) >= 40;
  };
  constexpr int kLongRun = 30;
  const QImage image = list.convertToFormat(QImage::Format_RGB32);
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      run = selectionBlue(line[x]) ? run + 1 : 0;
      if (run >= kLongRun) box |= QRect(x - run + 1, y, run, 1);
    }
  }
  if (box.isEmpty() || !grid) return box;
  // The frame is around the cell's picture, whose middle is that far below the cell's top.
  return QRect(box.left(), box.center().y() - kPictureMiddle, box.width(), kCellHeight);
}

bool ListShowsRows(JourneyHarness& journey, const QImage& shot, int bands) {
  const QString main = journey.MainWindow();
  const QRect window = journey.Geometry(main);
  return JourneyHarness::DrawnBands(journey.Crop(shot, main, ListArea(window))) >= bands;
}

}  // namespace BrowserScreen

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <cmath>

namespace BrowserScreen {

QRect DrawnBox(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return {};
  const QRgb background = image.pixel(0, 0);
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = line[x];
      if (qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background)) + qAbs(qBlue(c) - qBlue(background)) >
          90)
        box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

QString ClosestText(const QImage& picture, const QStringList& texts) {
  const QRect drawn = DrawnBox(picture);
  if (drawn.isEmpty()) return {};
  const double shown = double(drawn.width()) / drawn.height();
  QString best;
  double bestError = 1e9;
  for (const QString& text : texts) {
    QImage sample(3000, 200, QImage::Format_RGB32);
    sample.fill(Qt::black);
    {
      QPainter painter(&sample);
      QFont font = QGuiApplication::font();
      font.setPixelSize(100);
      painter.setFont(font);
      painter.setPen(Qt::white);
      painter.drawText(10, 150, text);
    }
    const QRect box = DrawnBox(sample);
    const double error = std::abs(std::log(shown / (double(box.width()) / box.height())));
    if (error < bestError) bestError = error, best = text;
  }
  return best;
}

}  // namespace BrowserScreen
