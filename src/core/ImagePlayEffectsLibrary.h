#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/Picture.h"

// The picture effects every painter uses: flip, rotate, resize, blur, colour adjustments, frame,
// gradient and drop shadow. Each either changes the picture it is given in place, or returns a new
// picture (or, in the stated cases, the very picture it was given). An absent picture is no error,
// and a picture that cannot be made gives no picture: callers then draw nothing.
namespace ImagePlayEffectsLibrary {

// Methods of resizing by percent.
inline constexpr int kResizeMethodDraw = 0;     // the framework's scaled drawing
inline constexpr int kResizeMethodAuto = 1;     // by the factor: pixels below 0.11, rows below 0.5, else drawing
inline constexpr int kResizeMethodAverage = 2;  // ScalePicture, the four-sample average
inline constexpr int kResizeMethodRows = 3;     // nearest source row, each row stretched
inline constexpr int kResizeMethodPixels = 4;   // nearest source pixel

// Modes of resizing to a size.
inline constexpr int kResizeModeExact = 0;
inline constexpr int kResizeModePercent = 1;
inline constexpr int kResizeModeRestrictToSize = 2;
inline constexpr int kResizeModeRestrictToPercent = 4;  // not offered: beeps and says so

inline constexpr int kBlurMethodExact = 0;
inline constexpr int kBlurMethodFast = 1;
inline constexpr int kBlurMethodFastest = 2;
inline constexpr int kBlurPatternDiagonal = 0;
inline constexpr int kBlurPatternCross = 1;

// Mirrors, reflects or blends the picture with its mirror image, in place: first the columns by
// `horizontalMode`, then the rows by `verticalMode` (0 nothing, 1 mirror, 2 reflect the first
// half onto the second, 3 blend with the mirror image at about half opacity).
void Flip(const PicturePtr& picture, int horizontalMode, int verticalMode);

// The picture turned clockwise by `angle` degrees on a canvas grown to hold it, `background` in
// the corners; methods 0 to 4 trade speed for smoothness. Angles 0 and 360 give the picture itself.
PicturePtr Rotate(const PicturePtr& picture, double angle, Color background, int method);

// Resize by percent with a resampling method; `keepSize` keeps the picture's size when
// enlarging, showing the centre of the enlargement.
PicturePtr Resize(const PicturePtr& picture, double percent, int method = kResizeMethodDraw, bool keepSize = false);
// Resize to a size, by one of the kResizeMode values.
PicturePtr Resize(const PicturePtr& picture, int width, int height, int mode);
// A new opaque width x height picture, each pixel the average of four source samples.
PicturePtr ScalePicture(const PicturePtr& picture, int width, int height);

// A blurred copy: copies displaced by 1 .. radius blended over the picture at half opacity
// (at half or quarter size for the fast methods); `growCanvas` adds a margin of
// trunc(3.3 x radius) on every side; `blendSource` lays the picture itself over the result.
PicturePtr Blur(const PicturePtr& picture, double radius, int method, int pattern = kBlurPatternDiagonal,
                bool blendSource = false, bool growCanvas = false);

// Colour plane adjustments in place, through one 256-entry table; masks and alpha stay as they are.
void Invert(const PicturePtr& picture);
void Brightness(const PicturePtr& picture, int amount);
void Contrast(const PicturePtr& picture, double percent, int pivot);

// A new opaque copy with a border of `color`, `border` pixels wide; border 0 gives the picture itself.
PicturePtr Frame(const PicturePtr& picture, int border, Color color);

// A new opaque picture filled with an even ramp through the colours, top to bottom or left to
// right; none for fewer than two colours or a zero size.
PicturePtr GradientWipe(int width, int height, bool vertical, const std::vector<Color>& colors);

// The picture over a soft shadow of its own shape, offset by a share (per cent) of its size, on a
// canvas grown by the blur margin and the offset; the result's mask holds shadow and silhouette.
PicturePtr ShadowDeep(const PicturePtr& picture, int radius, double offsetX, double offsetY, int brightness,
                      int contrast, Color color);

}  // namespace ImagePlayEffectsLibrary
