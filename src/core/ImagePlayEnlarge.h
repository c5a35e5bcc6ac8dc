#pragma once
#include "platform/Picture.h"

namespace ImagePlayRaster {

// An opaque picture enlarged to w x h (each side at least the picture's) by bilinear interpolation
// on its raw rows: each result pixel is weighed from the four source pixels around its centre, and
// the edges repeat the edge pixels. The same smoothing as the framework's smooth scaling, at a
// fraction of its cost, for the fast blur that enlarges every frame. No picture for a picture with
// transparency, an image set, a size below the picture's or a size no picture can have.
PicturePtr Enlarged(const PicturePtr& src, int w, int h);

}  // namespace ImagePlayRaster
