#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include "journeys/JourneyHarness.h"

// Where the browser's parts sit in the main window of a fresh profile (its first-start size, the
// browser pane on the right half), and what its list shows, read from screenshots.
namespace BrowserScreen {

// The list's rows, without the navigation bar above, the control bar below and the scroll bar.
QRect ListArea(const QRect& window);
// The centre of a cell of the grid view (column, row from the top-left cell), window coordinates.
QPoint GridCell(const QRect& window, int column, int row);
// The centre of a cell's picture, where the tile under the pointer shows its play button.
QPoint GridPlayButton(const QRect& window, int column, int row);
// The centre of a row of the list view (0 = the first row shown), window coordinates.
QPoint ListRow(const QRect& window, int row);
// The line of titles under a row of grid cells (0 = the top row), before any divider: neither a
// cell's picture arriving nor the selection's mark changes it.
QRect GridTitleLine(const QRect& window, int row);
// The navigation bar's strip (path buttons and the search field).
QRect NavigationBar(const QRect& window);

// The list shows rows (at least `bands` bands of drawing), not an empty page or a message.
bool ListShowsRows(JourneyHarness& journey, const QImage& shot, int bands = 4);

// The selected row of the list view, or the selected cell of the grid, in a picture of the list,
// found by the colour of the focused selection: the row's band, or the frame around the cell's
// picture. Empty when no row shows selected.
QRect SelectedRow(const QImage& list, bool grid);

// Two pictures of the list alike but for a small part: the selected row's cut title scrolling (a
// marquee that keeps moving for many seconds) or one cover arriving, never a slide or a fade,
// which move most of the list.
bool MostlyAlike(const QImage& a, const QImage& b);

}  // namespace BrowserScreen

namespace BrowserScreen {
// The box around what is drawn in `picture`: pixels far from the colour of its top-left corner.
QRect DrawnBox(const QImage& picture);
// Of `texts`, the one that drawn in the program's font has the proportions (width to height) of
// the message drawn in `picture`, at whatever size it was drawn.
QString ClosestText(const QImage& picture, const QStringList& texts);
}  // namespace BrowserScreen
