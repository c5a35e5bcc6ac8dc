/*
 * Draws a row of five rating marks from a kept buffer and changes the rating on a press. The
 * buffer is a flat layer in the title colour whose mask carries the marks, so PaintArea can
 * recolour, redraw or stretch it separately. Presses, hovering and the setters draw nothing
 * themselves: they change state that the next paint compares with what the buffer holds. GetPart
 * makes the pictures RenderMask places in the mask.
 */
#include "controls/RateControl.h"

#include <algorithm>

#include "controls/RatingStars.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "platform/Graphics.h"

namespace {

PicturePtr BundlePart(int kind) {
  switch (kind) {
    case RatingStars::kEmptyMark:
      return _x_RatingBullet::RatingBullet();
    case RatingStars::kHalfStar:
      return _x_RatingFraction::RatingFraction();
    case RatingStars::kStar:
      return _x_RatingStar::RatingStar();
    case RatingStars::kCalculatedStar:
      return _x_RatingStarCalculated::RatingStarCalculated();
    default:
      return nullptr;
  }
}

// The length is passed explicitly because a colour byte can be zero, as in black, and must not end
// the key early.
QByteArray PartKey(int kind, Color grey, Color title) {
  const char bytes[7] = {char(kind),      char(grey.red),    char(grey.green), char(grey.blue),
                         char(title.red), char(title.green), char(title.blue)};
  return QByteArray(bytes, 7);
}

Color Grey(int level) { return Color::Rgb(level, level, level); }

}  // namespace

RateControl::RateControl(QWidget* parent) : cDisplayCanvas(parent) {}

// The -1 makes the next paint run RenderMask although Rating is unchanged. No repaint is requested
// here; the caller does that, as Event_MouseEnter does through Refresh after SetCanEdit.
void RateControl::SetRatingIsCalculated(bool on) {
  if (on != bRatingIsCalculated) iLastRating = -1;
  bRatingIsCalculated = on;
}

void RateControl::SetCanEdit(bool on) {
  if (on != bCanEdit) iLastRating = -1;
  bCanEdit = on;
}

void RateControl::Refresh() {
  ++refreshes_;
  update();
}

void RateControl::ClickAt(int x, int y, bool force) {
  const int rating = RatingStars::ClickRating(x, DrawWidth, DrawHeight);
  if (rating < 0) return;
  const int old = Rating;
  Rating = rating;
  // Rating is already stored, so a handler of Changed reads the new value.
  if (Rating == old && !force) return;
  Refresh();
  Q_EMIT Changed();
}

void RateControl::enterEvent(QEnterEvent* e) {
  cDisplayCanvas::enterEvent(e);
  Event_MouseEnter();
}

void RateControl::leaveEvent(QEvent* e) {
  cDisplayCanvas::leaveEvent(e);
  Event_MouseExit();
}

void RateControl::Event_MouseEnter() {
  Q_EMIT MouseEnter();
  const bool allowed = AllowChange && AllowChange();
  if (allowed == bCanEdit) return;
  SetCanEdit(allowed);
  Refresh();
}

void RateControl::Event_MouseExit() {
  if (!bCanEdit) return;
  SetCanEdit(false);
  Refresh();
}

PicturePtr RateControl::GetPart(int kind, Color grey, Color titleColour) {
  const PicturePtr source = BundlePart(kind);
  if (!source) return nullptr;
  const QByteArray key = PartKey(kind, grey, titleColour);
  if (const auto found = dCache.constFind(key); found != dCache.constEnd()) return *found;
  int cw = source->Width(), ch = source->Height();
  // The mark sits centred on a canvas twice its size: a 10 x 10 source gets 20 x 20 and is drawn
  // at 5, 5.
  if (kind == RatingStars::kEmptyMark) cw *= 2, ch *= 2;
  // The half star shares the star's canvas, so it lines up with and scales like a full star.
  if (kind == RatingStars::kHalfStar) {
    const PicturePtr star = BundlePart(RatingStars::kStar);
    cw = star->Width(), ch = star->Height();
  }
  PicturePtr canvas = GlobalModule::NewPictureSafe(cw, ch, 32);
  if (!canvas) return nullptr;
  Graphics& mask = canvas->Mask()->Surface();
  if (kind == RatingStars::kEmptyMark) {
    mask.ClearRect(0, 0, cw, ch);
    mask.DrawPicture(source, cw / 2 - source->Width() / 2, ch / 2 - source->Height() / 2);
  } else if (kind == RatingStars::kHalfStar) {
    mask.ClearRect(0, 0, cw, ch);
    mask.DrawPicture(source, int(cw / 2.0 - source->Width() / 2.0), int(ch / 2.0 - source->Height() / 2.0));
  } else {
    mask.DrawPicture(source, 0, 0);
  }
  mask.End();
  canvas->MutableImage().fill(grey.ToQColor());
  const PicturePtr part = ImagePlayUtilityLibrary::ModernizePicture(canvas);
  dCache.insert(key, part);
  return part;
}

void RateControl::RenderMask() {
  iLastRating = Rating;
  const PicturePtr mask = pBuffer->Mask();
  const int bw = pBuffer->Width(), bh = pBuffer->Height();
  // Wipes the marks of the previous drawing, which would otherwise show through when the rating
  // drops.
  mask->MutableImage().fill(Qt::white);
  Graphics& g = mask->Surface();
  g.SetAntiAlias(true);
  const auto row = RatingStars::Row(Rating, bCanEdit, bRatingIsCalculated);
  for (int i = 1; i <= 5; ++i) {
    const RatingStars::Part& choice = row[size_t(i - 1)];
    const PicturePtr part = GetPart(choice.kind, Grey(choice.grey), ColorScheme::Title);
    if (!part) continue;  // a missing part leaves its place empty; the others still show
    const QRect r = RatingStars::PartRect(i, bw, bh, part->Width(), part->Height());
    g.DrawPicture(part, r.x(), r.y(), r.width(), r.height(), 0, 0, part->Width(), part->Height());
  }
  g.End();
}

void RateControl::PaintArea(Graphics& g, const QRect& area) {
  // Returns before the size is recorded, so ClickAt keeps measuring against the last paint that
  // drew.
  if (g.Width() < 2 || g.Height() < 2) return;
  Q_EMIT PaintBackground(g);
  DrawWidth = g.Width(), DrawHeight = g.Height();
  const int m = std::max(1, retinaMultiple);
  bool made = false;
  // With FastResize an existing buffer is kept at its old size and stretched below; the first
  // paint after it is switched off finds the size mismatch and makes a new one.
  if (!(FastResize && pBuffer)) {
    const int bw = g.Width() * m, bh = g.Height() * m;
    if (!pBuffer || pBuffer->Width() != bw || pBuffer->Height() != bh) {
      pBuffer = GlobalModule::NewPictureSafe(bw, bh, 32);
      made = true;
    }
  }
  if (!pBuffer) return;
  // A colour change alone refills the colour layer and leaves the mask as it is.
  if (made || cBufferColor != ColorScheme::Title) {
    cBufferColor = ColorScheme::Title;
    pBuffer->MutableImage().fill(cBufferColor.ToQColor());
  }
  // The first paint depends on made: Rating and iLastRating both start at 0, so comparing them
  // alone would leave the mask undrawn.
  if (made || iLastRating != Rating) RenderMask();
  g.SetAntiAlias(!FastResize);
  g.DrawPicture(pBuffer, 0, 0, g.Width(), g.Height(), 0, 0, pBuffer->Width(), pBuffer->Height());
  g.SetAntiAlias(true);
}
