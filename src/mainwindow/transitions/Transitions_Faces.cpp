// The faces of the display: pictures of the display area as it shows, which the transitions
// animate between, and the track view's look under an overlay control.
#include "core/ColorScheme.h"
#include "core/GlobalModule_Menus.h"
#include "core/GlobalModule_Pictures.h"
#include "mainwindow/transitions/FaceGeometry.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMainBase.h"
#include "platform/Graphics.h"
#include "platform/PixelReserve.h"

namespace {

// Draws a control over the whole of a picture of its own size, which then goes into the face at
// the control's place: the control lays itself out on the surface it is given.
void DrawControlAt(cDisplayCanvas* control, Graphics& face, int x, int y, int m) {
  PicturePtr part = Picture::CreateAlpha(control->width() * m, control->height() * m);
  if (!part) return;
  part->SetPixelRatio(m);
  control->Draw(part->Surface(), -1, -1, -1, -1);
  part->Surface().End();
  face.DrawPicture(part, x, y);
}

}  // namespace

PicturePtr Transitions::RenderToPicture() {
  const int W = w.view()->width(), H = w.view()->height();
  const FrameState& frame = peers.Layout();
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

  // Both faces show the artwork at full quality, whatever the display is doing meanwhile.
  TrackInfoDisplay* track = w.trackView();
  const bool fast = track->FastResize();
  track->SetFastResize(false);
  if (!track->isHidden() && GlobalModule::WithinRect(track, 0, 0, v, a)) track->Draw(g, -1, -1, -1, -1);
  RateControl* rating = w.cRating();
  if (!rating->isHidden() && GlobalModule::WithinRect(rating, 0, 0, v, a)) {
    DrawControlAt(rating, g, rating->x(), rating->y() - w.view()->y(), m);
  }
  if (!w.stStartupInfo()->isHidden() && GlobalModule::WithinRect(w.stStartupInfo(), 0, 0, v, a)) {
    w.stStartupInfo()->Draw(g, -1, -1, -1, -1);
  }
  track->SetFastResize(fast);
  g.End();
  return face;
}

void Transitions::DrawTrackViewBufferIntoBackground(QWidget* control, Graphics& g) {
  const PicturePtr& buffer = w.trackView()->retinaBuffer;
  if (!buffer || !control) return;
  g.SetForeColor(ColorScheme::Background);
  g.FillRect(0, 0, g.Width(), g.Height());
  const QRect source = FaceGeometry::BufferSourceRect(control->geometry(), w.trackView()->geometry(),
                                                      QSize(buffer->Width(), buffer->Height()));
  // A track view without a size has nothing to show under the control.
  if (source.isEmpty()) return;
  g.DrawPicture(buffer, 0, 0, g.Width(), g.Height(), source.x(), source.y(), source.width(), source.height());
}
