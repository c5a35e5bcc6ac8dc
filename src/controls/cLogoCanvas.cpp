/*
 * Keeps one square picture as wide as the control's shorter side in device pixels and draws it
 * scaled down to that side, centred. Later paints reuse it while its width still fits.
 */
#include "controls/cLogoCanvas.h"

#include <QPainter>
#include <algorithm>

#include "core/GlobalModule_Pictures.h"
#include "core/RetinaSupport.h"
#include "platform/Graphics.h"

cLogoCanvas::cLogoCanvas(QWidget* parent) : Canvas(parent) { setFocusPolicy(Qt::NoFocus); }

void cLogoCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  PaintLogo(g);
}

void cLogoCanvas::PaintLogo(Graphics& g) {
  const int gW = g.Width(), gH = g.Height();
  const int m = RetinaSupport::GetRetinaMultiple(g);
  const int d = std::min(gW, gH);
  if (d <= 0) return;
  // At a multiple of 2, a 300 x 200 surface asks for a 400-pixel logo, drawn 200 wide at x = 50, y
  // = 0.
  if (!pLogo || pLogo->Width() != m * d) pLogo = GlobalModule::GetLogo(m * d);
  if (!pLogo) return;
  g.DrawPicture(pLogo, int(gW / 2.0 - d / 2.0), int(gH / 2.0 - d / 2.0), d, d, 0, 0, pLogo->Width(), pLogo->Height());
}
