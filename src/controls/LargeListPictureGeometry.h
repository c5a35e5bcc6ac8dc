#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// The sizes and places of the list's cached button pictures, as plain arithmetic on pixel sizes:
// `size` is the icon edge in device pixels that the pictures are made for. Real divisions,
// truncated toward zero wherever a pixel size or place is kept.
namespace LargeListPictureGeometry {

// Edge of the circular buttons and the box the hearts fit in: half the icon, never below 20.
int ButtonEdge(int size);

// Which drawing of the missing-icon shape suits the placeholder's size.
enum class MissingIconArt { Small16, Medium32, Large };
MissingIconArt MissingIconFor(int size);

// A heart face fitted into b x b with its proportions kept.
QSize HeartSize(int b, QSize face);
// The outline is laid two pixels beyond the heart on every side.
QRect HeartOutlineRect(QSize heart);

// A symbol drawn on a larger canvas before it is scaled into a button.
struct SymbolCanvas {
  QSize canvas;
  QPoint at;  // where the symbol's artwork is drawn on it
};
// The gear in the middle of a canvas half as large again.
SymbolCanvas GearCanvas(QSize gear);
// The play triangle on a canvas twice its size, a little right of the middle so it looks centred
// in the circle.
SymbolCanvas PlayCanvas(QSize play);
// The canvas fitted into b x b, proportions kept, centred.
QRect FitCentred(int b, QSize canvas);

// The plus and minus are drawn on a square of this edge: a mid-grey ground with white bars.
inline constexpr int kSymbolEdge = 256;
QRect BarAcross(int edge);  // the minus, and the plus's horizontal bar
QRect BarDown(int edge);    // the plus's vertical bar

// Pen of the white ring round a circular button of that width.
int RingPen(int width);
// The ring's oval: one pixel beyond the picture on every side.
QRect RingOval(QSize picture);

// Whether a square icon picture of that edge can be made at all; beyond this a rebuild would fail
// at every paint.
bool IconFitsInPicture(int size);

// Whether the cached pictures are to be made again: at a new icon size, after a switch into or out
// of kiosk mode (the add button's symbol), and when the placeholder was dropped with the colours;
// never for a size below 1 or while the window is being resized live.
struct CacheCheck {
  int size = 0;
  int lastSize = 0;
  bool fastResize = false;
  bool kiosk = false;
  bool lastKiosk = false;
  bool hasPlaceholder = false;
};
bool CacheIsStale(const CacheCheck& check);

}  // namespace LargeListPictureGeometry
