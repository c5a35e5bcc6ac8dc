// The faces of the display: pictures of the display area as it shows, which the transitions
// animate between, and the track view's look under an overlay control.
#include "controls/StartupOverlay.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_Menus.h"
#include "core/GlobalModule_Pictures.h"
#include "mainwindow/shared/WindowServices.h"
#include "mainwindow/transitions/FaceGeometry.h"
#include "mainwindow/transitions/Transitions.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/PixelReserve.h"

PicturePtr Transitions::RenderToPicture() {
  const int W = view()->width(), H = view()->height();
  const FrameState& frame = framePart.Layout();
  const int m = FaceGeometry::FaceMultiple(frame.lastRetinaMultiple);
  const QSize pixels = FaceGeometry::FacePixels(W, H, int(frame.ClipW), int(frame.ClipH), m);
  if (pixels.isEmpty() && (W <= 0 || H < 1)) {
    PicturePtr red = GlobalModule::NewPictureSafe(1, 1, 32);
    red->SetPixel(0, 0, Color::FromHex(0xFF0000));
    return red;
  }
  PicturePtr face;
  {
    // During a transition, from the pixels the last one left.
    const PixelReserve::Drawing drawing;
    face = Picture::Create(pixels.width(), pixels.height());
  }
  if (!face) return GlobalModule::NewPictureSafe(1, 1, 32);
  face->SetPixelRatio(m);
  Graphics& g = face->Surface();
  const int v = g.Width(), a = g.Height();
  g.SetForeColor(ColorScheme::Background);
  g.FillRect(0, 0, v, a);

  // The track view and the stars draw themselves, as their parts own them.
  peers.DrawDisplayOnto(g, view()->y(), m);
  if (!stStartupInfo()->isHidden() && GlobalModule::WithinRect(stStartupInfo(), 0, 0, v, a)) {
    stStartupInfo()->Draw(g, -1, -1, -1, -1);
  }
  g.End();
  return face;
}
