// The pane's paint: background, the text or the empty message, the scroll bar, the drop frame,
// the header and the border lines. Each paint leaves its geometry for the input handlers.
#include <QWidget>

#include "browser/BrowserGlobal.h"
#include "controls/TextFit.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_Pictures.h"
#include "lyrics/LyricsGeometry.h"
#include "lyrics/cLyricsView.h"
#include "platform/Graphics.h"

namespace {
// Draws the whole pane on every paint, back to front: background, empty message or wrapped lyrics,
// scroll bar, drop frame, header, borders. Event_Paint works out the sizes first and stores them
// in geo, which the later steps and the mouse handlers read. PaintText must run before
// PaintScrollBar, because it decides whether a bar is needed and sets the content height and bar
// width that the thumb is computed from. The wrapped layout and the two scroll bar pictures are
// kept between paints.
constexpr int kMinMessageSize = 13;
constexpr int kSmallestMessageSize = 11;
}  // namespace

void cLyricsView::PaintArea(Graphics& g, const QRect&) {
  // Every position depends on the whole view, so each paint draws all of it.
  Event_Paint(g, 0, 0, g.Width(), g.Height());
}

// Scales from the size of the enclosing window, so the text size follows the window and not just
// this pane. Without an enclosing window it uses the surface, divided back to logical units: 600
// pixels at a multiple of 2 count as 300.
int cLyricsView::GetTextScaled(const Graphics& g) const {
  const int m = retinaMultiple;
  if (const QWidget* top = window(); top && top != this)
    return LyricsGeometry::TextScaled(top->width(), top->height(), m);
  if (m <= 0) return 0;
  return LyricsGeometry::TextScaled(double(g.Width()) / m, double(g.Height()) / m, m);
}

void cLyricsView::Event_Paint(Graphics& g, int x, int y, int w, int h) {
  const int m = std::max(1, retinaMultiple);
  g.SetAntiAlias(!FastResize);
  g.SetForeColor(ColorScheme::SidebarBackgroundLighter);
  g.FillRect(x, y, w, h);
  const LyricsGeometry::Sizes sizes = LyricsGeometry::ComputeSizes(GetTextScaled(g), ScaleMultiplier, NavHeight, m);
  geo.headerHeight = sizes.header;
  const int fitted = TextFit::FitTextSizeToHeight(&g, BrowserGlobal::GetNavBarButtonHeight(sizes.header));
  geo.textHeight = int(g.TextHeight());
  if (sText.isEmpty()) PaintEmpty(g, x, y, w, h, sizes.header, fitted);
  // Starts just past the right edge, where no pointer position reaches it. PaintScrollBar moves it
  // inside when a bar is drawn, so this must come before that call.
  geo.scrollbarX = x + w + 1;
  litLines.clear();
  if (sText.isEmpty()) {
    geo.scrollBarVisible = false;
  } else {
    PaintText(g, x, w, h, sizes.thumbWidth);
    if (geo.scrollBarVisible) PaintScrollBar(g, w, h, sizes.textScaled);
  }
  if (bDragOverHighlight) {
    g.SetForeColor(ColorScheme::SidebarTitle);
    g.SetPenSize(2);
    g.DrawRect(x, y + sizes.header, geo.scrollbarX, h - sizes.header);
    // Back to 1, or the border lines below would be drawn with the thicker pen.
    g.SetPenSize(1);
  }
  // Comes after the text because lines scrolled upwards are drawn right to the top of the view,
  // and the header has to lie over them.
  PaintHeader(g, w, sizes.header, fitted);
  g.SetForeColor(ColorScheme::GetBorderColor());
  if (BorderLeft) g.DrawLine(x, y, x, y + h);
  // One less than the height keeps the line on the last visible row.
  if (BorderBottom) g.DrawLine(x, y + h - 1, x + w, y + h - 1);
}

void cLyricsView::PaintEmpty(Graphics& g, int x, int y, int w, int h, int header, int fitted) {
  g.SetForeColor(ColorScheme::SidebarSubTitle2);
  const QString message = EmptyMessage.isEmpty() ? QStringLiteral("No Content") : EmptyMessage;
  // Starts at 13 or larger and shrinks one step at a time while the message is too wide, but never
  // below 11, even if it still does not fit. A scaled size of 9 therefore tries 13, 12, then 11.
  int size = std::max(kMinMessageSize, GetTextScaled(g));
  g.SetTextSize(size);
  while (g.StringWidth(message) > g.Width() && size > kSmallestMessageSize) g.SetTextSize(--size);
  paintedMessage = message;
  paintedMessageSize = size;
  const QStringList lines = message.split(QLatin1Char('\n'));
  double baseline = int(y + (h - header) / 2.0 - lines.size() * g.TextHeight() / 2 + g.TextAscent() + header);
  for (const QString& line : lines) {
    g.DrawString(line, int(x + w / 2.0 - g.StringWidth(line) / 2), baseline);
    baseline += g.TextHeight();
  }
  // The header is painted next on the same surface and expects the fitted size.
  g.SetTextSize(fitted);
}

void cLyricsView::PaintText(Graphics& g, int x, int w, int h, int thumbWidth) {
  const double textHeight = g.TextHeight();
  layout.Use(textLines, g.Font());
  // Wrapping depends on the bar and the bar depends on the wrapped height. The text is therefore
  // measured at the width without a bar, and that height decides whether the final wrap must leave
  // room for one.
  const double fullWrap = LyricsGeometry::WrapWidth(w, false, thumbWidth);
  const double measured = layout.MeasuredHeight(fullWrap, textHeight);
  const LyricsGeometry::TextBlock block = LyricsGeometry::ComputeTextBlock(
      h, geo.headerHeight, textHeight, g.TextAscent(), KaraokeMode, measured, FooterSpace, dScroll);
  geo.scrollBarVisible = block.scrollBarVisible;
  geo.scrollerWidth = thumbWidth;
  geo.scrollMax = block.scrollMax;
  contentHeight = block.contentHeight;
  const double wrap = LyricsGeometry::WrapWidth(w, block.scrollBarVisible, thumbWidth);
  const Color title = ColorScheme::SidebarTitle;
  const Color normal =
      GlobalModule::MixColors(title, ColorScheme::SidebarSubTitle, ColorScheme::ThemeIsDark ? 0.3 : 0.5);
  const std::optional<int> karaoke = LyricsGeometry::KaraokeLine(textLines.size(), playbackProgress);
  g.SetForeColor(normal);
  double baseline = block.firstBaseline;
  const QList<QStringList>& wrapped = layout.Wrapped(wrap);
  // Here i counts the original lines, not the wrapped pieces, so a lit line lights all of its
  // pieces.
  for (int i = 0; i < wrapped.size(); ++i) {
    const bool lit = KaraokeMode && LyricsGeometry::IsLit(i, karaoke);
    if (lit) litLines.append(i);
    if (KaraokeMode) g.SetForeColor(lit ? title : normal);
    // A blank line has no pieces but must still take up one line of height.
    if (wrapped[i].isEmpty()) {
      baseline += textHeight;
      continue;
    }
    // Only the pieces inside the view are drawn; the baseline still advances over the others.
    for (const QString& piece : wrapped[i]) {
      // The margin of one line on each side keeps partly visible pieces: with h 400 and a height
      // of 16, baselines from -16 to 416 are drawn.
      if (baseline + textHeight >= 0 && baseline - textHeight <= h) g.DrawString(piece, x + 6, baseline);
      baseline += textHeight;
    }
  }
}

void cLyricsView::PaintScrollBar(Graphics& g, int w, int h, int textScaled) {
  const int f = geo.scrollerWidth;
  const LyricsGeometry::Thumb thumb =
      LyricsGeometry::ComputeThumb(h, geo.headerHeight, textScaled, contentHeight, dScroll);
  geo.thumbLength = thumb.length;
  geo.thumbTravel = thumb.travel;
  geo.thumbTop = thumb.top;
  // A single grey pixel with a grey mask, stretched below into the one-pixel track.
  if (!pScrollback) {
    pScrollback = GlobalModule::NewPictureSafe(1, 1, 32);
    pScrollback->SetPixel(0, 0, Color::FromHex(0x7F7F7F));
    pScrollback->Mask()->SetPixel(0, 0, Color::FromHex(0x7F7F7F));
  }
  // No picture can be made with a zero side, so the old one is dropped and no thumb is drawn.
  if (f < 1 || thumb.length < 1) {
    pScroller.reset();
  } else if (!pScroller || pScroller->Width() != f || pScroller->Height() != thumb.length) {
    pScroller = GlobalModule::NewPictureSafe(f, thumb.length, 32);
    Graphics& mask = pScroller->Mask()->Surface();
    mask.SetForeColor(Color::FromHex(0xFFFFFF));
    // The mask is filled white, then given a grey rounded body; the corners left white give the
    // flat face its rounded shape.
    mask.FillRect(0, 0, f, thumb.length);
    mask.SetForeColor(Color::FromHex(0x7F7F7F));
    mask.FillRoundRect(0, 0, f, thumb.length, f, f);
    Graphics& face = pScroller->Surface();
    face.SetForeColor(ColorScheme::SidebarTitle);
    face.FillRect(0, 0, f, thumb.length);
  }
  // The track sits two pixels left of the thumb, and presses count as scroll bar from here on.
  // With w 300 and f 10 the track is at 286 and the thumb starts at 288.
  geo.scrollbarX = w - f - 4;
  g.DrawPicture(pScrollback, geo.scrollbarX, geo.headerHeight, 1, h, 0, 0, 1, 1);
  if (pScroller) g.DrawPicture(pScroller, w - f - 2, geo.thumbTop);
}
