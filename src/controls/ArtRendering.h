#pragma once
#include "platform/Color.h"
#include "platform/Picture.h"

// The artwork as the track view shows it: scaled down to a greatest width, with a band below it,
// a quarter of its height, that mirrors its bottom part and fades into the background.
namespace ArtRendering {

// A new opaque picture: `source` scaled down to `greatestWidth` pixels when it is wider (below 0:
// no limit; 0 gives a single pixel), then its bottom quarter mirrored below it under
// `fadingLayer`. A source less than 4 pixels high gets no band. None for none.
// `fadingLayer` is the caller's kept layer: made (or made higher) here when the band needs it,
// otherwise reused and squeezed into the band.
PicturePtr RenderArt(const PicturePtr& source, int greatestWidth, PicturePtr& fadingLayer, Color background);

// The fading layer for a band `height` rows high: 1 pixel wide, filled with `background`, its
// mask running from grey 127 in the top row (about half covering) to 0 in the bottom row
// (covering). None for a height below 1.
PicturePtr FadingLayer(int height, Color background);

}  // namespace ArtRendering
