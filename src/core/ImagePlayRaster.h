#pragma once
#include <QImage>
#include <QRect>
#include <QRgb>
#include <vector>

#include "platform/Color.h"
#include "platform/Picture.h"

// Scanline work shared by the picture toolkit: compositing, scaled drawing, filling and the
// half-opacity blend, all on the raw rows of pictures, so no effect ever goes through the painter
// one pixel at a time. Opaque pictures are RGB32 (top byte always 0xFF), alpha pictures ARGB32
// (not premultiplied), as the platform keeps them.
namespace ImagePlayRaster {

// A real size or position as whole pixels: truncated toward zero. Values far beyond any picture
// are held just past the picture limit (so making such a picture is refused rather than
// overflowing), and NaN counts as 0.
int Whole(double value);

// x / 255 rounded, for x in 0 .. 255 * 255.
inline int Div255(int x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Opacity (0 transparent .. 255 opaque) of a grey mask pixel: black opaque, white transparent.
inline int MaskOpacity(QRgb maskPixel) { return 255 - (qRed(maskPixel) + qGreen(maskPixel) + qBlue(maskPixel)) / 3; }

// Draws `src` onto `dst` at (x, y) at its natural size, honouring its mask or alpha channel;
// whatever falls outside `dst` is dropped. Onto an opaque picture transparency blends with what is
// there; onto an alpha picture it carries over (a mask level m gives alpha 255 - m over a clear
// pixel).
void Draw(Picture& dst, const PicturePtr& src, int x, int y);

// Draws the `source` rectangle of `src` scaled into the `dest` rectangle of `dst`, with the
// framework's interpolation (smooth, or nearest pixel), honouring transparency as Draw does.
void DrawScaled(Picture& dst, const PicturePtr& src, const QRect& dest, const QRect& source, bool smooth);

// The `source` rectangle of `src` as it shows, scaled to `size` by the framework's interpolation:
// RGB32 for a picture without transparency, else premultiplied ARGB32. The rectangle must lie
// inside the picture (in points for an image set).
QImage Scaled(const PicturePtr& src, const QRect& source, const QSize& size, bool smooth);
// The listed rows of `src` as it shows, one under the other, each stretched to `width` alone: the
// very rows Scaled gives when it stretches the whole picture to `width` across and keeps its
// height, at the cost of the listed rows only. Rows are pixel rows of a picture that is not an
// image set; one outside the picture gives no image.
QImage StretchedRows(const PicturePtr& src, const std::vector<int>& rows, int width, bool smooth);

// A new picture of w x h with all of `src` scaled into it: opaque (transparency flattened onto
// white) or, with `alpha`, an alpha picture keeping it. No picture when it cannot be made.
PicturePtr ScaledPicture(const PicturePtr& src, int w, int h, bool smooth, bool alpha = false);

// Draws an RGB32 or premultiplied ARGB32 image (or its `part`) onto `dst` at (x, y), clipped.
void DrawImage(Picture& dst, const QImage& image, int x, int y);
void DrawImage(Picture& dst, const QImage& image, const QRect& part, int x, int y);

// Fills the rectangle (clipped to the picture) with the colour. An opaque colour replaces the
// pixels; a translucent one blends onto an opaque picture and replaces the pixels of an alpha one,
// as the drawing surface does.
void FillRect(Picture& dst, const QRect& rect, Color color);
void Fill(Picture& dst, Color color);

// own[i] = (128 * other[i] + 127 * own[i]) / 255 in each of the four bytes: a picture drawn
// through a mask of grey 0x7F7F7F. The two ranges must not overlap.
void BlendHalf(QRgb* own, const QRgb* other, int count);

// Draws `src` through a 0x7F7F7F mask onto `dst` at (dx, dy): every covered pixel becomes
// 128/255 of src's pixel plus 127/255 of its own. Both images are 32-bit and must be different.
void BlendHalfImage(QImage& dst, const QImage& src, int dx, int dy);

}  // namespace ImagePlayRaster
