#include "core/ImagePlayUtilityLibrary.h"

#include <algorithm>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayRaster.h"

namespace ImagePlayUtilityLibrary {

using ImagePlayRaster::Whole;

PicturePtr ScaleDeep(const PicturePtr& picture, double factor) {
  if (!picture) return nullptr;
  // max(1.0, NaN) is 1.0, so no factor can make a side below one pixel.
  const int w = Whole(std::max(1.0, picture->Width() * factor));
  const int h = Whole(std::max(1.0, picture->Height() * factor));
  return ImagePlayRaster::ScaledPicture(picture, w, h, /*smooth=*/true, /*alpha=*/true);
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
  // Sides below one pixel are raised to one, as for every new picture; a new drawing surface smooths.
  const int w = std::max(1, Whole(picture->Width() * factor)), h = std::max(1, Whole(picture->Height() * factor));
  return ImagePlayRaster::ScaledPicture(picture, w, h, /*smooth=*/true);
}

PicturePtr ModernizePicture(const PicturePtr& picture) {
  if (!picture || picture->HasAlphaChannel()) return picture;
  PicturePtr result = Picture::CreateAlpha(picture->Width(), picture->Height());
  if (result) ImagePlayRaster::Draw(*result, picture, 0, 0);
  return result;
}

}  // namespace ImagePlayUtilityLibrary
