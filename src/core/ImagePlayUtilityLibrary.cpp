#include "core/ImagePlayUtilityLibrary.h"

#include <algorithm>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayRaster.h"
#include "platform/Graphics.h"

namespace ImagePlayUtilityLibrary {

using ImagePlayRaster::Whole;

namespace {

QRect Area(const Picture& picture) { return QRect(0, 0, picture.Width(), picture.Height()); }

}  // namespace

PicturePtr ScaleDeep(const PicturePtr& picture, double factor) {
  if (!picture) return nullptr;
  // max(1.0, NaN) is 1.0, so no factor can make a side below one pixel.
  const int w = Whole(std::max(1.0, picture->Width() * factor));
  const int h = Whole(std::max(1.0, picture->Height() * factor));
  PicturePtr result = Picture::CreateAlpha(w, h);
  if (!result) return nullptr;
  result->Surface().SetAntiAlias(true);
  ImagePlayRaster::DrawScaled(*result, picture, Area(*result), Area(*picture), result->Surface().AntiAlias());
  return result;
}

PicturePtr CopyPictureDeep(const PicturePtr& picture) { return ScaleDeep(picture, 1.0); }

PicturePtr CopyPicture(const PicturePtr& picture) {
  if (!picture) return nullptr;
  PicturePtr result = GlobalModule::NewPictureSafe(picture->Width(), picture->Height(), 32);
  if (result) ImagePlayRaster::Draw(*result, picture, 0, 0);
  return result;
}

PicturePtr Scale(const PicturePtr& picture, double factor) {
  if (!picture || factor == 1.0) return picture;
  PicturePtr result =
      GlobalModule::NewPictureSafe(Whole(picture->Width() * factor), Whole(picture->Height() * factor), 32);
  if (!result) return nullptr;
  ImagePlayRaster::DrawScaled(*result, picture, Area(*result), Area(*picture), result->Surface().AntiAlias());
  return result;
}

PicturePtr ModernizePicture(const PicturePtr& picture) {
  if (!picture || picture->HasAlphaChannel()) return picture;
  PicturePtr result = Picture::CreateAlpha(picture->Width(), picture->Height());
  if (result) ImagePlayRaster::Draw(*result, picture, 0, 0);
  return result;
}

}  // namespace ImagePlayUtilityLibrary
