// The now-playing view's painter: background, artwork and the four lines, every drawing from
// scratch but from kept pictures (the rendered artwork, the artwork at the display's size, each
// line with its outline), so an unchanged view costs a fill and five picture draws.
#include <algorithm>
#include <cmath>

#include "controls/TrackInfoDisplay.h"
#include "controls/TrackViewTextMeasure.h"
#include "core/ColorScheme.h"
#include "core/ImagePlayRaster.h"
#include "core/Preferences.h"
#include "platform/Graphics.h"

namespace TL = TrackViewLayout;

void TrackInfoDisplay::PaintArea(Graphics& g, const QRect& area) {
  if (IsFlipAnimationInProgress && IsFlipAnimationInProgress()) return;
  RePaint(&g, area.x(), area.y(), area.width(), area.height());
}

void TrackInfoDisplay::RePaint(Graphics* g, int x, int y, int width, int height) {
  if (!g) {
    RequestRedraw();
    return;
  }
  const int W = g->Width(), H = g->Height();
  // Four times -1 stands for the whole surface, as the mouse handlers pass it.
  if (x == -1 && y == -1 && width == -1 && height == -1) x = 0, y = 0, width = W, height = H;
  if (W <= 0 || H <= 0) return;
  BufferDirty = false;
  g->SetForeColor(ColorScheme::Background);
  g->FillRect(x, y, width, height);
  const TL::Metrics metrics = TL::MetricsFor(W, H);
  // Too low for four lines of any size: the background only.
  if (metrics.startSize <= 1 || H / 4 <= 1) return;
  // The artwork goes first, so that the lines lie over it where they meet.
  DrawArt(*g, metrics.margin);
  DrawLines(*g, metrics);
  Q_EMIT PaintPostBuffer(*g);
}

// Works in three stages: a rendering of the artwork with its band, a copy of that at exactly the
// drawn size, then the draw itself. Each stage's picture is kept in a member, so a repaint at the
// same size only draws.
void TrackInfoDisplay::DrawArt(Graphics& g, int margin) {
  const int W = g.Width(), H = g.Height();
  const int m = std::max(1, retinaMultiple);
  // The width limits follow the control's own shape; the placement follows the context's.
  const bool horizontal = IsHorizontalLayout();
  const int fitWidth = horizontal ? W / 2 : W;
  const int renderWidth = horizontal ? int(W * 0.75 * m) : W * m;
  // A rendering is kept until it is narrower than fitWidth. At multiple 1, an 800 wide horizontal
  // view renders wide artwork at 600, which lasts until half the view's width is above 600.
  if (AlbumArt && (!AlbumArtRendered || AlbumArtRendered->Width() < fitWidth)) {
    // A live resize keeps what it has; so does a rendering already as wide as the artwork allows.
    const bool keep =
        AlbumArtRendered && (mFastResize || (renderWidth <= AlbumArtRendered->Width() && AlbumArt->Width() < fitWidth));
    if (!keep) AlbumArtRendered = RenderArt(AlbumArt, renderWidth * m);
  }
  PicturePtr shown = AlbumArtRendered;
  if (!shown) {
    // The placeholder is rendered once without a width limit and kept until ClearCache drops it.
    if (!GenericArtRendered && CanRenderGenericArt) GenericArtRendered = RenderArt(GetGenericAlbumArt(), -1);
    shown = GenericArtRendered;
  }
  if (!shown) return;
  const TL::ArtPlacement place = TL::PlaceArt(W, H, margin, mTextAlign, shown->Width(), shown->Height());
  const QRect& r = place.drawn;
  if (!mFastResize) {
    // Sizes are compared in pixels: a 200 x 150 rectangle at multiple 2 needs a 400 x 300 copy.
    if (r.width() > 0 && r.height() > 0 &&
        (!BufferRender || BufferRender->Width() != r.width() * m || BufferRender->Height() != r.height() * m)) {
      BufferRender = ImagePlayRaster::ScaledPicture(shown, r.width() * m, r.height() * m, /*smooth=*/true);
      if (BufferRender) BufferRender->SetPixelRatio(m);
    }
    g.SetAntiAlias(true);
  } else {
    g.SetAntiAlias(false);
  }
  // During a fast resize this may be a copy of another size, stretched into the rectangle; with no
  // copy the rendering itself is drawn.
  const PicturePtr& picture = BufferRender ? BufferRender : shown;
  g.DrawPicture(picture, r.x(), r.y(), r.width(), r.height(), 0, 0, picture->Width(), picture->Height());
  // MouseInAlbumArt tests against this rectangle, which the placement gives separately from the
  // drawn one.
  iArtX = place.hit.x(), iArtY = place.hit.y(), iArtW = place.hit.width(), iArtH = place.hit.height();
  g.SetAntiAlias(true);
}

const std::array<TL::LineLayout, TL::kLineCount>& TrackInfoDisplay::Layout(int w, int h, const TL::Metrics& metrics) {
  TL::LinesInput input;
  input.w = w, input.h = h;
  input.outline = metrics.outline, input.margin = metrics.margin;
  input.textAlign = mTextAlign;
  input.hideWebsite = mHideWebsite;
  for (int i = 0; i < TL::kLineCount && size_t(i) < dLine.size(); ++i)
    input.texts[size_t(i)] = dLine[size_t(i)].text, input.urls[size_t(i)] = dLine[size_t(i)].url;
  // Sizes measured in another font family no longer hold, so a new measurer also drops the kept
  // layout.
  if (!measure_ || measure_->Family() != mTextFont) {
    measure_ = std::make_unique<TrackViewTextMeasure>(mTextFont);
    layoutCache_.valid = false;
  }
  LayoutCache& cache = layoutCache_;
  if (cache.valid && cache.input == input) return cache.lines;
  // Stored before baseSize is filled in, because the next call compares an input whose baseSize is
  // still at its default. Stored afterwards, the two could differ on every paint and the text
  // would be fitted again.
  cache.input = input;
  input.baseSize = TL::FitTextSize(input.texts, metrics.startSize, w, h, metrics.margin, *measure_);
  cache.lines = TL::LayOutLines(input, *measure_);
  cache.valid = true;
  return cache.lines;
}

void TrackInfoDisplay::DrawLines(Graphics& g, const TL::Metrics& metrics) {
  // Layout has to run before the loop: it also creates measure_, which the loop uses for the
  // fonts.
  const auto& lines = Layout(g.Width(), g.Height(), metrics);
  const int m = std::max(1, retinaMultiple);
  // Goes from the last line up to the title, so where two overlap the upper one ends on top.
  for (int i = TL::kLineCount - 1; i >= 0; --i) {
    if (size_t(i) >= dLine.size()) continue;
    const TL::LineLayout& layout = lines[size_t(i)];
    Line& line = dLine[size_t(i)];
    // Recorded before the Hidden check, so a line that becomes hidden does not keep its old
    // rectangle for MouseInLine.
    line.x = layout.rect.x(), line.y = layout.rect.y(), line.w = layout.rect.width(), line.h = layout.rect.height();
    if (layout.mode == TL::LineMode::Hidden) continue;
    TrackLinePicture::Style style;
    // The line under the mouse gets its own font variant and the title colour; -1 and -2 match no
    // line.
    style.font = measure_->Font(layout.size, i == iHighlightLine);
    const bool titleColour = i == 0 || i == iHighlightLine || Preferences::SolidTags;
    style.text =
        titleColour ? ColorScheme::Title : (i == TL::kLinkLine ? ColorScheme::SubTitle2 : ColorScheme::SubTitle);
    style.outline = ColorScheme::TextOutline;
    style.outlineWidth = i == TL::kLinkLine ? 0 : metrics.outline;
    linePictures_[size_t(i)].Draw(g, layout, style, m, *measure_);
  }
}
