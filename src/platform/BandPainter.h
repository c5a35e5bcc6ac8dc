#pragma once
#include <QImage>
#include <QPainter>
#include <functional>

// Paints a large image in horizontal bands on several threads at once, each band through its own
// painter, with the same pixels as one painter over the whole image.
//
// Qt's own painter already splits every large fill or picture draw into pieces for its worker
// threads, and waits for them before the next call: a frame of a few such calls wakes and waits
// for workers dozens of times, and on a busy machine one late worker holds up the frame. Bands
// lower than Qt's splitting size are painted whole by one thread, so a frame wakes the helpers
// once; the calling thread paints bands too and never waits for a helper that has not started.
// A picture drawn scaled or turned may differ from one painter's in a few rows: Qt steps through
// the picture's rows from the top of each band, and where its fixed-point step rounds the other
// way a row takes its neighbour's pixels.
namespace BandPainter {

// The highest band in pixel rows: Qt leaves a fill of fewer rows than this to the calling thread.
constexpr int kMostRows = 64;

// Draws band `band` (0 at the top) of the image. The painter draws in the image's units (its
// pixels over its device pixel ratio) and is set up as it would be over the whole image: only
// its clip, the band, differs. It may be called on any thread, several bands at once.
using PaintBand = std::function<void(QPainter& painter, int band)>;

// The number of bands the image is painted in.
int BandCount(const QImage& image);

// Paints every band and returns when all are done. Each band starts on a whole unit (a multiple
// of the device pixel ratio), so no unit is shared by two bands. With `helped` false the calling
// thread paints every band itself: the same pixels, in the same bands.
void Paint(QImage& image, const PaintBand& paint, bool helped = true);

// Rows [first, first + count) of some work over `rows` rows in all, each row's result its own.
using RowsWork = std::function<void(int first, int count)>;

// Does `rows` rows of work in bands of at most kMostRows on the same helper threads, this thread
// too, and returns when all are done: for pixel work Qt does not draw (a picture halved, a face
// keyed), which then takes a fraction of the time on the window's thread.
void ForEachRows(int rows, const RowsWork& work);

}  // namespace BandPainter
