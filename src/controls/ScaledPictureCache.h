#pragma once
#include "platform/Picture.h"

// The scaled copy of a picture that the bar's buttons keep, so a repaint draws it without
// rescaling.
namespace ScaledPictureCache {

// The picture to draw into a w x h point rectangle at pixel multiple m: `cache` when it already
// holds w x m by h x m pixels, else a smooth copy of that size made now and kept in `cache`. While
// the window animates nothing is made: the kept copy if any, else the picture itself (drawn scaled).
const PicturePtr& ForDrawing(PicturePtr& cache, const PicturePtr& picture, int w, int h, int m, bool animating);

}  // namespace ScaledPictureCache
