#include "core/FillRectPlusModule.h"

#include <algorithm>

#include "core/GlobalModule_Pictures.h"
#include "platform/Graphics.h"

namespace FillRectPlusModule {

namespace {

int MaskGrey(double alpha) { return std::clamp(int(255 * (1 - alpha)), 0, 255); }

// A translucent fill of the rectangle does what stretching the 1 x 1 picture over it would,
// without the edge softening of a smoothed stretch.
void Lay(Graphics& g, Color c, int opacity, int x, int y, int w, int h) {
  if (opacity <= 0 || w <= 0 || h <= 0) return;
  QPainter& p = g.Painter();
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.fillRect(QRect(x, y, w, h), QColor(c.red, c.green, c.blue, opacity));
  p.restore();
}

}  // namespace

void FillRectPlusSetup(Color colour, double alpha) {
  if (!DrawP) DrawP = GlobalModule::NewPictureSafe(1, 1, 32);
  if (!DrawP) return;
  colour.transparency = 0;
  DrawP->SetPixel(0, 0, colour);
  const int grey = MaskGrey(alpha);
  DrawP->Mask()->SetPixel(0, 0, Color::Rgb(grey, grey, grey));
}

void FillRectPlus(Graphics& g, int x, int y, int w, int h) {
  if (!DrawP) return;
  Lay(g, DrawP->Pixel(0, 0), 255 - DrawP->Mask()->Pixel(0, 0).red, x, y, w, h);
}

void FillRectPlusWith(Graphics& g, Color colour, double alpha, int x, int y, int w, int h) {
  Lay(g, colour, 255 - MaskGrey(alpha), x, y, w, h);
}

}  // namespace FillRectPlusModule
