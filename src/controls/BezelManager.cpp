#include "controls/BezelManager.h"

#include <algorithm>

#include "core/BundlePictures.h"
#include "core/FillRectPlusModule.h"
#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/ImagePlayRaster.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "platform/Graphics.h"

namespace BezelManager {

namespace {

constexpr int W = kSize, H = kSize;
constexpr int kCorner = 96;
constexpr int kVolumeGlyphSide = 289;
constexpr int kPictureSide = 530;
const Color kWhite = Color::Rgb(255, 255, 255);
const Color kBoxGrey = Color::FromHex(0x7F7F7F);

// The glyph of a kind, as a copy the bezel may change; a blank pixel for kinds without one.
PicturePtr GlyphFor(int kind) {
  using namespace ImagePlayUtilityLibrary;
  switch (kind) {
    case 1:
      return CopyPicture(_x_ControlPause::ControlPause());
    case 2:
      return CopyPicture(_x_ControlStop::ControlStop());
    case 3:
      return CopyPicture(_x_ControlFF::ControlFF());
    case 4: {
      PicturePtr glyph = CopyPicture(_x_ControlFF::ControlFF());
      ImagePlayEffectsLibrary::Flip(glyph, 1, 0);
      return glyph;
    }
    case 5:
      return CopyPicture(_x_ControlPlay::ControlPlay());
    case 6:
      return CopyPicture(ImagePlayEffectsLibrary::Resize(_x_ControlVolume::ControlVolume(), kVolumeGlyphSide,
                                                         kVolumeGlyphSide,
                                                         ImagePlayEffectsLibrary::kResizeModeRestrictToSize));
    case 10:
      return CopyPicture(_x_ControlAdded::ControlAdded());
    case 11:
      return CopyPicture(_x_ControlNoPositionMove::ControlNoPositionMove());
    case 13:
      return CopyPicture(_x_ControlAddSongErr::ControlAddSongErr());
    case 14:
      return CopyPicture(_x_ControlFavoriteAdd::ControlFavoriteAdd());
    case 15:
      return CopyPicture(_x_ControlRatingErr::ControlRatingErr());
    case 16:
      return CopyPicture(_x_ControlRatingKiosk::ControlRatingKiosk());
    case 17:
      return CopyPicture(_x_ControlRatingStream::ControlRatingStream());
    case 18:
      return CopyPicture(_x_ControlNoPositionMoveStream::ControlNoPositionMoveStream());
    case 19:
      return CopyPicture(_x_ControlAddSongDuplicate::ControlAddSongDuplicate());
    case 20:
      return CopyPicture(_x_ControlStreamErr::ControlStreamErr());
    default:
      return GlobalModule::NewPictureSafe(1, 1, 32);
  }
}

// The rim: a 10-pixel pen around a rectangle 4 pixels larger than the picture on every side, so
// about 6 pixels of white stay inside.
void DrawRim(Graphics& g) {
  g.SetPenSize(10);
  g.SetForeColor(kWhite);
  g.DrawRoundRect(-4, -4, W + 8, H + 8, kCorner, kCorner);
  g.SetPenSize(1);
}

// The box's opacity: about half inside the rounded rectangle, nothing in the corners outside it.
void MaskBox(Picture& bezel) {
  Graphics& m = bezel.Mask()->Surface();
  m.ClearRect(0, 0, W, H);
  m.SetForeColor(kBoxGrey);
  m.FillRoundRect(0, 0, W, H, kCorner, kCorner);
  m.End();
}

void DrawLevelBar(Graphics& g, double level) {
  g.SetPenSize(1);
  g.SetForeColor(kWhite);
  g.DrawRect(48, H - 96, W - 96, 48);
  g.FillRect(50, H - 94, LevelFillWidth(level), 44);
}

// The glyph's shape into the mask: its white surround ends as the box's own grey, a black glyph
// pixel at about three quarters opacity, so the glyph stands out more solid than the box.
void MaskGlyph(Picture& bezel, const PicturePtr& glyph) {
  ImagePlayEffectsLibrary::Contrast(glyph, -50, 0);
  Graphics& gg = glyph->Surface();
  FillRectPlusModule::FillRectPlusSetup(kBoxGrey, 0.5);
  FillRectPlusModule::FillRectPlus(gg, 0, 0, glyph->Width(), glyph->Height());
  gg.End();
  Graphics& m = bezel.Mask()->Surface();
  m.DrawPicture(glyph, int(W / 2.0 - glyph->Width() / 2.0), int(H / 2.0 - glyph->Height() / 2.0 + 1));
  m.End();
}

}  // namespace

int LevelFillWidth(double level) {
  // Below 0 (other than the -1 for none) fills nothing rather than reaching back over the outline.
  return ImagePlayRaster::Whole((W - 100) * std::clamp(level, 0.0, 1.0));
}

PicturePtr GetBezel(int kind, double level) {
  PicturePtr bezel = GlobalModule::NewPictureSafe(W, H, 32);
  PicturePtr glyph = GlyphFor(kind);
  if (!bezel || !glyph) return nullptr;
  Graphics& g = bezel->Surface();
  g.DrawPicture(glyph, int(W / 2.0 - glyph->Width() / 2.0), int(H / 2.0 - glyph->Height() / 2.0));
  g.End();
  // The white ground turns dark grey and a dark glyph light, both toward the middle.
  ImagePlayEffectsLibrary::Invert(bezel);
  ImagePlayEffectsLibrary::Contrast(bezel, -25, 127);
  if (level != -1) DrawLevelBar(g, level);
  DrawRim(g);
  g.End();
  MaskBox(*bezel);
  MaskGlyph(*bezel, glyph);
  return bezel;
}

PicturePtr GetBezel(const PicturePtr& picture) {
  PicturePtr bezel = GlobalModule::NewPictureSafe(W, H, 32);
  if (!bezel) return nullptr;
  Graphics& g = bezel->Surface();
  g.SetForeColor(Color::Rgb(0, 0, 0));
  g.FillRect(0, 0, W, H);
  DrawRim(g);
  g.End();
  MaskBox(*bezel);
  // A picture without pixels has no proportions to fit: it counts as none.
  if (!picture || picture->Width() < 1 || picture->Height() < 1) return bezel;
  const double scale = std::min(double(kPictureSide) / picture->Width(), double(kPictureSide) / picture->Height());
  const int dw = int(picture->Width() * scale), dh = int(picture->Height() * scale);
  const int x = int(W / 2.0 - dw / 2.0), y = int(H / 2.0 - dh / 2.0);
  g.DrawPicture(picture, x, y, dw, dh, 0, 0, picture->Width(), picture->Height());
  g.End();
  Graphics& m = bezel->Mask()->Surface();
  m.SetForeColor(Color::Rgb(0, 0, 0));
  m.FillRect(x, y, dw, dh);
  m.End();
  return bezel;
}

}  // namespace BezelManager
