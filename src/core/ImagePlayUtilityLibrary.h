#pragma once
#include "platform/Picture.h"

// Copies and scaled copies of pictures, in either of the program's two kinds: opaque 32-bit
// pictures (transparency flattened onto white) or alpha-channel pictures (transparency kept).
// Painters use them on pictures they did not make, and to turn a masked picture into an alpha one.
namespace ImagePlayUtilityLibrary {

// A new alpha picture scaled by `factor`, smoothly; each side trunc(max(1, side x factor)).
PicturePtr ScaleDeep(const PicturePtr& picture, double factor);
// A new alpha picture of the same size, content and transparency.
PicturePtr CopyPictureDeep(const PicturePtr& picture);
// A new opaque picture of the same size: the picture flattened onto white, without a mask.
PicturePtr CopyPicture(const PicturePtr& picture);
// A new opaque picture scaled by `factor` (each side truncated, at least 1), flattened onto
// white; the picture itself when the factor is exactly 1.
PicturePtr Scale(const PicturePtr& picture, double factor);
// The picture itself when it already has an alpha channel; else a new alpha picture in which
// its mask has become the alpha channel.
PicturePtr ModernizePicture(const PicturePtr& picture);

}  // namespace ImagePlayUtilityLibrary
