#include "controls/ScaledPictureCache.h"

#include <algorithm>

#include "core/ImagePlayRaster.h"

namespace ScaledPictureCache {

const PicturePtr& ForDrawing(PicturePtr& cache, const PicturePtr& picture, int w, int h, int m, bool animating) {
  if (animating) return cache ? cache : picture;
  // Made at exactly the size it is compared with: scaling by a factor could truncate to a pixel
  // less (16 x 0.9375 gives 15, not 2 x 7), and the copy would be made again on every paint.
  m = std::max(1, m);
  if (!cache || cache->Width() != w * m || cache->Height() != h * m)
    cache = ImagePlayRaster::ScaledPicture(picture, w * m, h * m, /*smooth=*/true, /*alpha=*/true);
  return cache ? cache : picture;
}

}  // namespace ScaledPictureCache
