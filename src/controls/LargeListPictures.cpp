/*
 * Composes the list's button, placeholder and marker pictures by drawing on a picture's colour
 * plane and on its mask. Symbols are made first at their own size, and CircularButton and
 * MakePlayButtons then scale them to the button's edge; the hearts and the placeholder are built
 * straight from artwork. Sizes and places come from LargeListPictureGeometry. No result is kept
 * here, so reuse is up to the caller. A null picture is the sign of failure, though a missing
 * sheen or heart outline only leaves that layer out.
 */
#include "controls/LargeListPictures.h"

#include "controls/LargeListPictureGeometry.h"
#include "core/BundlePictures.h"
#include "core/FillRectPlusModule.h"
#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "platform/Graphics.h"

namespace LargeListPictures {

namespace geometry = LargeListPictureGeometry;

namespace {

constexpr Color kWhite = Color::Rgb(255, 255, 255);
constexpr Color kBlack = Color::Rgb(0, 0, 0);

Color Grey(int level) { return Color::Rgb(level, level, level); }

QSize SizeOf(const PicturePtr& p) { return {p->Width(), p->Height()}; }

// The whole of `source` scaled into the rectangle.
void DrawInto(Graphics& g, const PicturePtr& source, const QRect& r) {
  g.DrawPicture(source, r.x(), r.y(), r.width(), r.height(), 0, 0, source->Width(), source->Height());
}

// Blends the rectangle toward white by `opacity`: on a colour plane a wash, on a mask more
// transparency.
void CoverWithWhite(Graphics& g, const QRect& r, double opacity) {
  FillRectPlusModule::FillRectPlusSetup(kWhite, opacity);
  FillRectPlusModule::FillRectPlus(g, r.x(), r.y(), r.width(), r.height());
}

// Everything outside the picture's inscribed circle hidden, the circle shown at grey `level`.
void RoundMask(const PicturePtr& p, int level) {
  const PicturePtr mask = p->Mask();
  if (!mask) return;
  Graphics& m = mask->Surface();
  m.ClearRect(0, 0, mask->Width(), mask->Height());
  // Black shows on a mask, so a lower level is more opaque: 0x3F is 63 and shows (255 - 63) / 255,
  // about 75%, while 0x11 shows about 93%.
  m.SetForeColor(Grey(level));
  m.FillOval(0, 0, mask->Width(), mask->Height());
}

// A mid-grey square of the symbols' edge with white bars.
PicturePtr BarSymbol(bool withDownBar) {
  const int edge = geometry::kSymbolEdge;
  PicturePtr p = GlobalModule::NewPictureSafe(edge, edge, 32);
  if (!p) return nullptr;
  Graphics& g = p->Surface();
  g.SetForeColor(Color::FromHex(0x7F7F7F));
  g.FillRect(0, 0, edge, edge);
  g.SetForeColor(kWhite);
  const QRect across = geometry::BarAcross(edge);
  g.FillRect(across.x(), across.y(), across.width(), across.height());
  if (withDownBar) {
    const QRect down = geometry::BarDown(edge);
    g.FillRect(down.x(), down.y(), down.width(), down.height());
  }
  return p;
}

// A new canvas with the artwork at its place, turned light on dark.
PicturePtr InvertedCanvas(const PicturePtr& art, const geometry::SymbolCanvas& layout) {
  PicturePtr canvas = GlobalModule::NewPictureSafe(layout.canvas.width(), layout.canvas.height(), 32);
  if (!canvas) return nullptr;
  // The artwork keeps its own size, so the layout alone decides the margins. Inverting comes after
  // drawing so that the ground turns along with the artwork.
  DrawInto(canvas->Surface(), art, QRect(layout.at, SizeOf(art)));
  ImagePlayEffectsLibrary::Invert(canvas);
  return canvas;
}

}  // namespace

Art Art::Bundle() {
  // These values fill Art's fields by position, and all are PicturePtr: two swapped lines would
  // still compile and put the wrong artwork on a button.
  return {_x_IconMissing::IconMissing(),
          _x_IconMissing16::IconMissing16(),
          _x_IconMissing32::IconMissing32(),
          _x_BrowserHeart::BrowserHeart(),
          _x_BrowserHeartAdd::BrowserHeartAdd(),
          _x_BrowserHeartRemove::BrowserHeartRemove(),
          _x_BrowserHeartOutline::BrowserHeartOutline(),
          _x_LargeGearSimple::LargeGearSimple(),
          _x_ControlPlay::ControlPlay()};
}

PicturePtr Art::MissingIconFor(int size) const {
  switch (geometry::MissingIconFor(size)) {
    case geometry::MissingIconArt::Small16:
      return iconMissing16;
    case geometry::MissingIconArt::Medium32:
      return iconMissing32;
    case geometry::MissingIconArt::Large:
      return iconMissing;
  }
  return iconMissing;
}

PicturePtr NoIcon(int size, Color colour, const PicturePtr& shape) {
  PicturePtr p = GlobalModule::NewPictureSafe(size, size, 32);
  if (!p || !shape) return nullptr;
  Graphics& g = p->Surface();
  g.SetForeColor(colour);
  // The colour plane is one flat colour and the shape lives only in the mask, so another colour
  // needs a new picture.
  g.FillRect(0, 0, p->Width(), p->Height());
  const PicturePtr mask = p->Mask();
  if (!mask) return nullptr;
  DrawInto(mask->Surface(), shape, QRect(0, 0, p->Width(), p->Height()));
  return p;
}

PicturePtr Sheen(int size) {
  PicturePtr p = ImagePlayEffectsLibrary::GradientWipe(
      1, size, true, {Color::FromHex(0x7F7F7F), Color::FromHex(0xFFFFFF), Color::FromHex(0x7F7F7F)});
  if (!p) return nullptr;
  const PicturePtr mask = p->Mask();
  if (!mask) return nullptr;
  // The ramp becomes the mask: half shown at the edges, hidden in the middle.
  mask->Surface().DrawPicture(p, 0, 0);
  Graphics& g = p->Surface();
  const int w = p->Width(), h = p->Height();
  // The colours may be overwritten only now that the ramp has been copied to the mask. The upper
  // half is cleared and the lower filled black: at h = 21 the split falls at row 10, and the
  // fill's surplus height runs off the picture.
  g.ClearRect(0, 0, w, int(h / 2.0));
  g.SetForeColor(kBlack);
  g.FillRect(0, int(h / 2.0), w, h);
  return p;
}

PicturePtr OutlineHeart(const PicturePtr& outlineArt) {
  if (!outlineArt) return nullptr;
  // The colour plane stays the white a new picture starts with: the outline is white.
  PicturePtr p = GlobalModule::NewPictureSafe(outlineArt->Width(), outlineArt->Height(), 32);
  const PicturePtr mask = p ? p->Mask() : nullptr;
  if (!mask) return nullptr;
  DrawInto(mask->Surface(), outlineArt, QRect(0, 0, p->Width(), p->Height()));
  return p;
}

PicturePtr HeartButton(int b, const PicturePtr& face, const PicturePtr& heart, const PicturePtr& outline,
                       double maskWash, const PicturePtr& sheen) {
  if (!face || !heart) return nullptr;
  const QSize size = geometry::HeartSize(b, SizeOf(face));
  // Also catches a side truncated to nothing: a 100 x 2 face with b = 20 scales by 0.2 to 20 x 0.
  if (size.isEmpty()) return nullptr;
  PicturePtr p = GlobalModule::NewPictureSafe(size.width(), size.height(), 32);
  if (!p) return nullptr;
  const QRect all(QPoint(0, 0), size);
  Graphics& g = p->Surface();
  DrawInto(g, face, all);
  // Washed before the sheen and outline are drawn, so that only the face is paled.
  CoverWithWhite(g, all, 0.5);
  const PicturePtr mask = p->Mask();
  if (!mask) return nullptr;
  // The plain heart is taken over the face's size: the heart pictures share one size.
  mask->Surface().DrawPicture(heart, 0, 0, size.width(), size.height(), 0, 0, face->Width(), face->Height());
  // Black in the heart's mask turns grey by this share: a maskWash of 0.25 leaves the heart about
  // 75% opaque.
  CoverWithWhite(mask->Surface(), all, maskWash);
  if (sheen) DrawInto(g, sheen, all);
  if (outline) DrawInto(g, outline, geometry::HeartOutlineRect(size));
  return p;
}

PicturePtr PlusSymbol() { return BarSymbol(true); }

PicturePtr MinusSymbol() { return BarSymbol(false); }

PicturePtr GearSymbol(const PicturePtr& gearArt) {
  if (!gearArt) return nullptr;
  PicturePtr canvas = InvertedCanvas(gearArt, geometry::GearCanvas(SizeOf(gearArt)));
  if (!canvas) return nullptr;
  // Half a wash lifts the black ground left by the inversion to mid grey, while the light gear
  // stays light.
  CoverWithWhite(canvas->Surface(), QRect(0, 0, canvas->Width(), canvas->Height()), 0.5);
  PicturePtr symbol = Picture::CreateAlpha(canvas->Width(), canvas->Height());
  if (!symbol) return nullptr;
  symbol->Surface().DrawPicture(canvas, 0, 0);
  return symbol;
}

PicturePtr PlaySymbol(const PicturePtr& playArt) {
  if (!playArt) return nullptr;
  PicturePtr canvas = InvertedCanvas(playArt, geometry::PlayCanvas(SizeOf(playArt)));
  // Every channel halfway toward white.
  ImagePlayEffectsLibrary::Contrast(canvas, -50, 255);
  return canvas;
}

PicturePtr CircularButton(int b, const PicturePtr& symbol, int maskGrey, const PicturePtr& sheen) {
  if (!symbol) return nullptr;
  PicturePtr p = GlobalModule::NewPictureSafe(b, b, 32);
  if (!p) return nullptr;
  const QRect all(0, 0, p->Width(), p->Height());
  Graphics& g = p->Surface();
  // The symbol is stretched over the square whatever its proportions, where MakePlayButtons fits
  // its symbol instead. The ring is drawn after the sheen, which therefore does not tint it.
  DrawInto(g, symbol, all);
  if (sheen) DrawInto(g, sheen, all);
  DrawCircleOutline(g);
  RoundMask(p, maskGrey);
  return p;
}

PlayButtons MakePlayButtons(int b, const PicturePtr& symbol, const PicturePtr& sheen) {
  if (!symbol) return {};
  PicturePtr plain = GlobalModule::NewPictureSafe(b, b, 32);
  if (!plain) return {};
  // Proportions are kept: a 200 x 100 symbol with b = 40 becomes 40 x 20 at y = 10, and the strips
  // above and below stay as the new picture had them.
  DrawInto(plain->Surface(), symbol, geometry::FitCentred(plain->Width(), SizeOf(symbol)));
  // The dark look starts as a copy of the plain one, before either has a mask.
  PicturePtr dark = GlobalModule::NewPictureSafe(plain->Width(), plain->Height(), 32);
  // A failure here costs only the dark look: the plain button is still finished and returned, with
  // dark null.
  if (dark) {
    dark->Surface().DrawPicture(plain, 0, 0);
    RoundMask(dark, kButtonDarkMaskGrey);
    if (sheen) DrawInto(dark->Surface(), sheen, QRect(0, 0, dark->Width(), dark->Height()));
    DrawCircleOutline(dark->Surface());
  }
  RoundMask(plain, kButtonMaskGrey);
  DrawCircleOutline(plain->Surface());
  return {plain, dark};
}

void DrawCircleOutline(Graphics& g) {
  g.SetForeColor(kWhite);
  // The surface's width sets the pen, 6% of it but at least 2: a 60 x 60 button gets a pen of 3
  // and a 62 x 62 oval starting at -1, -1.
  const int pen = geometry::RingPen(g.Width());
  g.SetPenWidth(pen);
  g.SetPenHeight(pen);
  const QRect oval = geometry::RingOval(QSize(g.Width(), g.Height()));
  g.DrawOval(oval.x(), oval.y(), oval.width(), oval.height());
}

PicturePtr UnplayedDot() {
  PicturePtr p =
      ImagePlayEffectsLibrary::GradientWipe(64, 64, true, {Color::FromHex(0x93AAD0), Color::FromHex(0x255AB2)});
  if (!p) return nullptr;
  const int w = p->Width(), h = p->Height();
  Graphics& g = p->Surface();
  g.SetForeColor(kBlack);
  g.SetPenSize(1);
  // Two one-pixel ovals: a dark rim two pixels wide.
  g.DrawOval(0, 0, w, h);
  g.DrawOval(1, 1, w - 2, h - 2);
  // Level 0 is black, so the dot is fully opaque inside the circle. The mask has to be set before
  // the picture goes to ModernizePicture, whose result is what the caller gets.
  RoundMask(p, 0);
  return ImagePlayUtilityLibrary::ModernizePicture(p);
}

PicturePtr HighlightGradient(int width, int height, bool themeIsDark) {
  const Color strong = Color::FromHex(0x9D9D9D), faint = Color::FromHex(0xDFDFDF);
  // Read as mask greys, 0x9D shows about 38% and 0xDF about 13%. The first colour is the top one,
  // so the theme only swaps the order.
  return ImagePlayEffectsLibrary::GradientWipe(
      width, height, true, themeIsDark ? std::vector<Color>{strong, faint} : std::vector<Color>{faint, strong});
}

}  // namespace LargeListPictures
