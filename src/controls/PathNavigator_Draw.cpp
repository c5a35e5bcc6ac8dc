// The navigation bar's drawing: everything at device pixels into a buffer kept between paints,
// every picture cached until its size changes or the theme does, the band asked for copied out.
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "controls/PathNavigator.h"
#include "controls/TextFit.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/DrawStringTruncated.h"
#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "core/RetinaSupport.h"
#include "platform/Graphics.h"

using PathNavigatorGeometry::Bar;

namespace {

// A missing picture counts as the wrong size, so a failed or dropped picture is built again at the
// next draw.
bool SizeIs(const PicturePtr& p, qint64 w, qint64 h) { return p && p->Width() == w && p->Height() == h; }

}  // namespace

void PathNavigator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  PaintBar(g);
}

int PathNavigator::FitTextSize(Graphics& g, int height) const { return TextFit::FitTextSizeToHeight(&g, height); }

// The pixel multiple has to be known before DoDraw, which scales by it. The signal goes out last,
// once the search box's edge and text size have been renewed.
void PathNavigator::PaintBar(Graphics& g) {
  using namespace PathNavigatorGeometry;
  retinaMultiple = RetinaSupport::GetRetinaMultiple(g);
  DoDraw(&g, 0, g.Width());
  iSearchBoxTextSize = FitTextSize(g, SearchBoxHeight());
  Q_EMIT UpdateSearchBoxPosition();
}

void PathNavigator::UpdateSearchX(Graphics& buffer) {
  using namespace PathNavigatorGeometry;
  // Qualified because the member of the same name hides the namespace's function.
  SearchX = PathNavigatorGeometry::SearchX(buffer.Width(), buffer.Height(), SearchField);
}

void PathNavigator::EnsureBack(qint64 H) {
  // Height alone decides, since StretchBack reads only the first column; that is also why the dark
  // line needs just one pixel.
  if (pBack && pBack->Height() == H) return;
  pBack = ColorScheme::GetBarBack(int(H));
  // The bar ends in a dark line.
  if (pBack) pBack->SetPixel(0, int(H - 1), Color::FromHex(0x191919));
}

// The bar's background is one column stretched across: nothing to smooth, and smoothing a
// one-pixel source across a wide bar is slow.
void PathNavigator::StretchBack(Graphics& g, int x, int width, int height) {
  // The caller goes on drawing on this surface, so its smoothing setting is put back afterwards.
  const bool smooth = g.AntiAlias();
  g.SetAntiAlias(false);
  g.DrawPicture(pBack, x, 0, width, height, 0, 0, 1, pBack->Height());
  g.SetAntiAlias(smooth);
}

// Draws a band given in points; a negative width means up to the right edge. At multiple 2, left
// 100 and width 50 become pixels 200 to 300, copied back to points 100 to 150. The steps depend on
// each other: the background column comes before the button faces painted over it, and the level
// pictures before the strip that takes its widths from them.
void PathNavigator::DoDraw(Graphics* g, int left, int width) {
  using namespace PathNavigatorGeometry;
  if (IgnoreRedrawRequest || !g) return;
  const qint64 r = retinaMultiple;
  const Bar bar = LayOut(g->Width(), g->Height(), int(r), SearchField);
  const qint64 x = std::max<qint64>(0, qint64(left) * r);
  const qint64 w = width < 0 ? bar.W - x : qint64(width) * r;
  // Cleared after the early return, so an ignored redraw leaves the last table answering clicks.
  // The action button is registered first and the levels after it, left to right.
  buttons.clear();
  if (!SizeIs(pBuffer, bar.W, bar.H)) pBuffer = GlobalModule::NewPictureSafe(int(bar.W), int(bar.H), 32);
  if (!pBuffer) return;
  Graphics& B = pBuffer->Surface();
  EnsureBack(bar.H);
  if (HasBackground && pBack) StretchBack(B, int(x), int(w), int(bar.H));
  if (BorderLeft) {
    B.SetForeColor(ColorScheme::GetBorderColor());
    B.DrawLine(0, 0, 0, int(bar.H));
  }
  iButtonHeight = bar.h;
  const int s = iButtonDown == kActionButton ? 1 : 0;
  const PicturePtr action = ActionButtonPicture(s, bar.h);
  // Without a picture the button still gets a square rectangle, so it can be pressed.
  const qint64 actionW = action ? action->Width() : bar.h;
  UpdateButton(buttons, kActionButton, bar.A, bar.y, actionW, action ? action->Height() : bar.h);
  if (action && !(x + w < bar.A || bar.A + actionW < x)) B.DrawPicture(action, int(bar.A), int(bar.y));
  UpdateSearchX(B);
  Bar placed = bar;
  // LayOut assumed a square action button; the strip's start and room are worked out again from
  // the real picture width and the stored search edge.
  placed.L = bar.A + actionW + 3 * r;
  placed.searchX = SearchX;
  placed.avail = SearchX - 2 * r - placed.L;
  RenderPathButtons(placed.avail);
  DrawStrip(B, placed, x, w);
  B.End();
  g->DrawPicture(pBuffer, int(x / r), 0, int(w / r), g->Height(), int(x), 0, int(w), pBuffer->Height());
}

void PathNavigator::DrawStrip(Graphics& B, const Bar& bar, qint64 x, qint64 w) {
  using namespace PathNavigatorGeometry;
  std::vector<qint64> widths(sPathList.size(), 0);
  // A level whose picture could not be made counts as width 0, which LayOutStrip leaves out.
  for (size_t i = 0; i < widths.size() && i < pPath.size(); ++i) widths[i] = pPath[i] ? pPath[i]->Width() : 0;
  const Strip strip = LayOutStrip(widths, bar.h, retinaMultiple, bar.L, bar.y, bar.avail);
  for (const ButtonRect& rect : strip.rects) UpdateButton(buttons, rect.code, rect.x, rect.y, rect.w, rect.h);
  // With no room for the path the strip is left out; the search box frame is still drawn.
  if (strip.f > 0) {
    // The strip is put together unsqueezed and scaled in one go, so overlaps and notches shrink
    // together: S 400 with f 0.5 lands 200 pixels wide.
    if (!SizeIs(pNav, strip.S, bar.H)) pNav = GlobalModule::NewPictureSafe(int(strip.S), int(bar.H), 32);
    if (pNav) {
      Graphics& N = pNav->Surface();
      // The buffer is reused while its size fits, so the background both wipes the previous path
      // and shows through the cut-away parts of the levels.
      if (pBack) StretchBack(N, 0, pNav->Width(), pNav->Height());
      for (size_t i = 0; i < strip.lefts.size(); ++i) {
        if (strip.lefts[i] < 0) continue;
        // The selected level wears the pressed face permanently, any other only while it is held
        // down.
        const bool down = int(i) == iSelected || int(i) == iButtonDown;
        const PicturePtr& picture = down ? pPathDown[i] : pPath[i];
        if (picture)
          N.DrawPicture(picture, int(strip.lefts[i]), int(bar.y), int(widths[i]), int(bar.h), 0, 0, picture->Width(),
                        picture->Height());
      }
      N.End();
      B.DrawPicture(pNav, int(bar.L), 0, int(strip.S * strip.f), int(bar.H), 0, 0, pNav->Width(), pNav->Height());
    }
  }
  DrawSearchFrame(B, bar, x, w, strip.end);
}

void PathNavigator::DrawSearchFrame(Graphics& B, const Bar& bar, qint64 x, qint64 w, qint64 stripEnd) {
  using namespace PathNavigatorGeometry;
  if (SearchField == 0 || x + w < bar.L || stripEnd < x) return;
  // Built at the first draw that needs it; the mask goes onto the copy once, so later draws use it
  // as it is.
  if (!pSearch) {
    pSearch = ImagePlayUtilityLibrary::CopyPicture(_x_BrowserSearchField::BrowserSearchField());
    const PicturePtr mask = _x_BrowserSearchFieldMask::BrowserSearchFieldMask();
    if (pSearch && mask) pSearch->Mask()->Surface().DrawPicture(mask, 0, 0);
  }
  if (!pSearch) return;
  const qint64 pw = pSearch->Width();
  const qint64 d = qint64(0.25 * double(pw));
  // The picture is read as three rows, SearchField choosing one, with a quarter of the width as
  // each end piece. An 80 x 90 picture in a bar 60 high gives d 20, c 30 and k 2, so the ends are
  // drawn 40 x 60.
  const qint64 c = pSearch->Height() / 3;
  // A picture under three pixels high would otherwise divide by zero below.
  if (c <= 0) return;
  const qint64 row = c * std::clamp(SearchField, 0, 2);
  const double k = double(bar.H) / double(c);
  const qint64 cw = qint64(double(d) * k), ch = qint64(double(c) * k);
  if (x + w < SearchX || SearchX + cw < x) return;
  B.DrawPicture(pSearch, int(SearchX), 0, int(cw), int(ch), 0, int(row), int(d), int(c));
  B.DrawPicture(pSearch, int(bar.W - cw), 0, int(cw), int(ch), int(pw - d), int(row), int(d), int(c));
  // Only the middle is stretched, which keeps the ends in proportion; in a box no wider than its
  // two ends nothing is left for it.
  const qint64 middle = bar.W - 2 * cw - SearchX;
  if (middle > 0)
    B.DrawPicture(pSearch, int(SearchX + cw), 0, int(middle), int(ch), int(d), int(row), int(pw - 2 * d), int(c));
}

// ---- Pictures.

PicturePtr PathNavigator::ActionButtonPicture(int s, qint64 h) {
  // A reference into the cache, so assigning `face` fills the slot for state `s` (0 up, 1
  // pressed). Faces are square, so comparing the height is enough.
  PicturePtr& face = pButtonAction[size_t(s)];
  if (face && face->Height() == h) return face;
  face = GlobalModule::NewPictureSafe(int(h), int(h), 32);
  if (!face) return face;
  RenderButton(face, s == 1, -1);
  const PicturePtr gear = _x_LargeGearSimple::LargeGearSimple();
  // The gear serves as the mask of a plain fill in the title colour, which gives it the theme's
  // colour. The result is kept, so a new theme shows only after pAction and both faces are
  // dropped.
  if (!pAction && gear) {
    PicturePtr tinted = GlobalModule::NewPictureSafe(gear->Width(), gear->Height(), 32);
    if (tinted) {
      Graphics& t = tinted->Surface();
      t.SetForeColor(ColorScheme::Title);
      t.FillRect(0, 0, tinted->Width(), tinted->Height());
      tinted->Mask()->Surface().DrawPicture(gear, 0, 0);
      pAction = ImagePlayUtilityLibrary::ModernizePicture(tinted);
    }
  }
  Graphics& f = face->Surface();
  const int bw = face->Width(), bh = face->Height();
  if (pAction) {
    // The smaller ratio keeps the gear's proportions within half the button: at h 30 a 60 x 40
    // gear scales by 0.25 to 15 x 10.
    const double k = std::min(0.5 * double(h) / pAction->Width(), 0.5 * double(h) / pAction->Height());
    const int gw = int(pAction->Width() * k), gh = int(pAction->Height() * k);
    if (!SizeIs(pActionCache, gw, gh)) pActionCache = ImagePlayUtilityLibrary::ScaleDeep(pAction, k);
    if (pActionCache) f.DrawPicture(pActionCache, int(bw / 2.0 - gw / 2), int(bh / 2.0 - gh / 2));
  }
  GlobalModule::RenderDropDownIndicator();
  const PicturePtr& arrow = GlobalModule::pDropDownIndicator;
  if (arrow && arrow->Width() > 0 && arrow->Height() > 0) {
    // The arrow gets a fifth of the face but at least 4 pixels each way. On a 30-pixel face a 12 x
    // 8 arrow becomes 6 x 4 and sits at 21, 22.
    const double dw = std::max(0.2 * bw, 4.0), dh = std::max(0.2 * bh, 4.0);
    const double q = std::min(dw / arrow->Width(), dh / arrow->Height());
    const int iw = int(arrow->Width() * q), ih = int(arrow->Height() * q);
    f.DrawPicture(arrow, int(bw - 1.5 * iw), bh - 2 * ih, iw, ih, 0, 0, arrow->Width(), arrow->Height());
  }
  f.End();
  return face;
}

// Paints a button face and then its shape into the mask, where white is cut away and black stays.
// An arc of -1 stands for half the height, so 15 for a 30-pixel button. Pressed and raised faces
// differ only in the alpha of the black laid over the background.
void PathNavigator::RenderButton(const PicturePtr& picture, bool pressed, int arc) {
  if (!picture) return;
  if (arc == -1) arc = int(0.5 * picture->Height());
  Graphics& g = picture->Surface();
  const int w = picture->Width(), h = picture->Height();
  if (pBack) g.DrawPicture(pBack, 0, 0, w, h, 0, 0, 1, pBack->Height());
  g.SetForeColor(Color::Rgb(0, 0, 0, pressed ? 191 : 242));
  g.FillRect(0, 0, w, h);
  ColorScheme::DrawBevel(g, arc);
  g.End();
  Graphics& m = picture->Mask()->Surface();
  m.SetForeColor(Color::Rgb(255, 255, 255));
  m.FillRect(0, 0, w, h);
  m.SetForeColor(Color::Rgb(0, 0, 0));
  m.FillRoundRect(0, 0, w, h, arc, arc);
  m.End();
}

void PathNavigator::RenderPathButtons(qint64 maxWidth) {
  using namespace PathNavigatorGeometry;
  const qint64 h = iButtonHeight;
  // Older pictures are left in place here; when there is no room, LayOutStrip's factor of 0 keeps
  // them off the bar.
  if (h <= 0 || maxWidth <= 0 || sPathList.isEmpty()) return;
  // Labels are measured on a scratch picture, dropped after the call.
  const PicturePtr scratch = GlobalModule::NewPictureSafe(1, 1, 32);
  if (!scratch) return;
  Graphics& m = scratch->Surface();
  // LevelPictureBuilt sets the same font and size; if the two differed, the widths measured here
  // would not suit the text drawn there.
  m.SetTextFont(QStringLiteral("System"));
  const double textSize = FitTextSize(m, int(h - 3));
  m.SetTextSize(textSize);
  const std::vector<qint64> widths =
      LevelWidths(sPathList, iSelected, h, maxWidth, [&m](const QString& label) { return m.StringWidth(label); });
  // pPathDown is indexed along with pPath and must be at least as long.
  for (size_t i = 0; i < widths.size() && i < pPath.size() && i < pathPictureLabels_.size(); ++i) {
    const QString& label = sPathList[qsizetype(i)];
    // Size alone is not enough: two labels can come out equally wide, and the old text would stay.
    const bool relabelled = pathPictureLabels_[i] != label;
    for (const bool pressed : {false, true}) {
      PicturePtr& picture = pressed ? pPathDown[i] : pPath[i];
      if (relabelled || !SizeIs(picture, widths[i], h))
        picture = LevelPictureBuilt(int(i), widths[i], h, pressed, textSize);
    }
    pathPictureLabels_[i] = label;
  }
}

PicturePtr PathNavigator::LevelPictureBuilt(int level, qint64 w, qint64 h, bool pressed, double textSize) {
  using namespace PathNavigatorGeometry;
  PicturePtr picture = GlobalModule::NewPictureSafe(int(w), int(h), 32);
  if (!picture) return picture;
  RenderButton(picture, pressed, -1);
  Graphics& g = picture->Surface();
  g.SetTextFont(QStringLiteral("System"));
  g.SetTextSize(textSize);
  g.SetForeColor(ColorScheme::Title);
  // Takes the margin back out of the width LevelWidths gave. At h 20 the first level has 15, split
  // evenly: in a width of 95 the text starts at 7 and has 80 left. Later levels have 20 and put 13
  // on the left, clear of the notch.
  const qint64 J = LevelMargin(level, h);
  const double S = level == 0 ? 0.5 : 0.65;
  const int x0 = int(J * S);
  const int y0 = int((h - 2) / 2.0 - g.TextHeight() / 2.0 + g.TextAscent());
  // A label too wide is first set with its characters a pixel closer, then cut.
  DrawStringTruncated::DrawStringTruncCompression(1);
  DrawStringTruncated::DrawStringTrunc(g, sPathList[level], x0, y0, int(w - x0 - J * (1 - S)));
  DrawStringTruncated::DrawStringTruncCompressionPrevious();
  if (level > 0) {
    // The black triangle is one pixel further right than the white one in the mask, so a dark rim
    // remains along the notch. At h 30 the tips are at 17 and 16. The columns left of it are cut
    // as well, letting the previous level's right end show through the overlap.
    const int l = int(0.18 * h), hh = int(h);
    g.SetForeColor(Color::Rgb(0, 0, 0));
    g.FillPolygon(QPolygon({QPoint(l, 0), QPoint(l, hh - 1), QPoint(hh / 2 + 2, hh / 2)}));
    g.End();
    Graphics& m = picture->Mask()->Surface();
    m.SetForeColor(Color::Rgb(255, 255, 255));
    m.FillPolygon(QPolygon({QPoint(l - 1, 0), QPoint(l - 1, hh - 1), QPoint(hh / 2 + 1, hh / 2)}));
    m.FillRect(0, 0, l, hh - 1);
    m.End();
  }
  g.End();
  return picture;
}
