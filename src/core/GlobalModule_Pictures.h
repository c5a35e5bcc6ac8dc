#pragma once
#include <functional>

#include "platform/Color.h"
#include "platform/Picture.h"

// Safe picture creation and the small picture and colour helpers every painter shares.
namespace GlobalModule {

// The drop-down arrow, drawn once per theme (32 x 16 pixels) and cleared when a colour scheme loads.
inline PicturePtr pDropDownIndicator;
// ColorScheme.ThemeIsDark as it was when the cached arrow was drawn.
inline bool bDropDownIndicatorTheme = false;

// The one way to make a working picture: opaque white, 32 bits a pixel whatever `depth` says,
// each side raised to at least 1. No picture when the size is beyond what a picture may hold or
// memory runs out; callers then draw nothing.
PicturePtr NewPictureSafe(int width, int height, int depth);

// A new opaque width x height picture showing the source from (x, y); white where the source
// does not reach. No picture when there is no source.
PicturePtr Subrect(const PicturePtr& picture, int x, int y, int width, int height);

// Makes every pixel of exactly `color` transparent (through the mask, made if missing) or, with
// `useMask` off, white.
void MaskOut(const PicturePtr& picture, Color color, bool useMask);

// The product logo stretched to a new size x size alpha picture; -1 means the logo's smaller side.
PicturePtr GetLogo(int size);

// Fills pDropDownIndicator with a downward arrow in the theme's title colour, unless the cached
// arrow was drawn for the current theme.
void RenderDropDownIndicator();

// share * a + (1 - share) * b in each channel, truncated; always opaque.
Color MixColors(Color a, Color b, double share);

// The picture fitted and centred into width x height points, as an image set with a one- and a
// two-pixels-a-point representation.
PicturePtr RenderImageSet(const PicturePtr& picture, int width, int height);

// The logo is the bundle picture Logo_VarnoliteLarge; a test may put its own in its place, and an
// empty function restores the real one. The arrow takes the title colour and darkness of the
// loaded ColorScheme.
void SetLogoSource(std::function<PicturePtr()> source);

}  // namespace GlobalModule
