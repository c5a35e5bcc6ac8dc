#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/Picture.h"

class Graphics;

// The drawing steps the transition kinds are made of, in view units.
namespace TransitionDrawing {

// Truncation toward zero, as every position and size of a frame is computed.
inline int Int(double x) { return int(x); }
// A picture's own size in view units.
inline int ViewW(const PicturePtr& p) { return p ? int(p->ViewWidth()) : 0; }
inline int ViewH(const PicturePtr& p) { return p ? int(p->ViewHeight()) : 0; }

// A work picture made from a face (the effects make untagged pictures) takes the face's multiple,
// so it measures in view units as the face does.
inline PicturePtr LikeFace(PicturePtr work, const PicturePtr& face) {
  if (work && face && work != face) work->SetPixelRatio(face->PixelRatio());
  return work;
}

// The picture at half its size, opaque, each pixel the average of two by two (an odd last column
// or row paired with itself), so that drawn at twice its size it lies exactly over the picture.
// Untagged, as the effects' pictures are: it is drawn by its pixels. None below two pixels a side.
PicturePtr Half(const PicturePtr& picture);

// The picture, then each time half the one before (four pixels averaged into one), down to a few
// pixels: a picture drawn smaller than half its size is best drawn from the nearest of them.
std::vector<PicturePtr> Halvings(const PicturePtr& picture);

// The whole picture scaled into (x, y, w, h).
void DrawInto(Graphics& g, const PicturePtr& picture, int x, int y, int w, int h);
// The same at an opacity from 0 (nothing) to 1.
void DrawIntoFaded(Graphics& g, const PicturePtr& picture, int x, int y, int w, int h, double opacity);
// The picture at its own size with its top left at (x, y).
void DrawAt(Graphics& g, const PicturePtr& picture, int x, int y);
// The rectangle (rx, ry, rw, rh) of the picture, in its view units, unscaled at (x, y); the part
// of the rectangle outside the picture draws nothing.
void DrawPart(Graphics& g, const PicturePtr& picture, int rx, int ry, int rw, int rh, int x, int y);
// A solid fill in the colour.
void Fill(Graphics& g, Color colour, int x, int y, int w, int h);
// The colour laid over the rectangle at `amount` (0 invisible, 1 solid; kept within those).
void Veil(Graphics& g, Color colour, double amount, int x, int y, int w, int h);
// Shows the frame picture at (x, y) at its own size. It draws the picture's pixels as they are,
// keeping no second reference to them, so drawing the next frame into the picture copies nothing.
void Present(Graphics& g, const PicturePtr& frame, int x, int y);
// The opacity a mask of the grey with hue 0, saturation 0 and value `value` gives.
double OpacityOfGreyValue(double value);

}  // namespace TransitionDrawing
