// The theme's no-artwork pictures.
#include "core/SourceManager_NoArt.h"

#include "core/ColorScheme.h"
#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "platform/Graphics.h"

namespace SourceManager {

namespace {

// The frame of a no-artwork picture: 3 pixels wide at the sides, 1 high at top and bottom.
void DrawNoArtFrame(Graphics& g, int width, int height) {
  g.SetForeColor(Color::FromHex(0x888888));
  g.SetPenWidth(3);
  g.SetPenHeight(1);
  g.DrawRect(0, 0, width, height);
}

PicturePtr LightNoArt(const PicturePtr& picture) {
  PicturePtr result = ImagePlayUtilityLibrary::CopyPicture(picture);
  if (!result) return nullptr;
  Graphics& g = result->Surface();
  DrawNoArtFrame(g, result->Width(), result->Height());
  g.End();
  return result;
}

// The placeholder becomes the mask of a white picture (white shows where the placeholder is
// dark), which is then laid on black. The frame, drawn into the mask in grey, shows a little
// under half opaque.
PicturePtr DarkNoArt(const PicturePtr& picture) {
  PicturePtr white = GlobalModule::NewPictureSafe(picture->Width(), picture->Height(), 32);
  if (!white) return nullptr;
  Graphics& m = white->Mask()->Surface();
  // Transparent parts of the placeholder count as its light ground.
  m.SetForeColor(Color::FromHex(0xFFFFFF));
  m.FillRect(0, 0, white->Width(), white->Height());
  m.DrawPicture(picture, 0, 0);
  DrawNoArtFrame(m, white->Width(), white->Height());
  m.End();
  white->Touch();
  PicturePtr result = GlobalModule::NewPictureSafe(white->Width(), white->Height(), 32);
  if (!result) return nullptr;
  Graphics& g = result->Surface();
  g.SetForeColor(Color::FromHex(0x000000));
  g.FillRect(0, 0, result->Width(), result->Height());
  g.DrawPicture(white, 0, 0);
  g.End();
  return result;
}

}  // namespace

PicturePtr RenderNoArtImage(const PicturePtr& picture) {
  return RenderNoArtImageInTheme(picture, ColorScheme::ThemeIsDark);
}

PicturePtr RenderNoArtImageInTheme(const PicturePtr& picture, bool darkTheme) {
  if (!picture) return nullptr;
  return darkTheme ? DarkNoArt(picture) : LightNoArt(picture);
}

}  // namespace SourceManager
