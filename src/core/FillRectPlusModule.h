#pragma once
#include "platform/Color.h"
#include "platform/Picture.h"

class Graphics;

// Fills rectangles with a colour at a chosen opacity. The fill is prepared per use: a painter
// calls FillRectPlusSetup with its colour and opacity right before its FillRectPlus calls.
namespace FillRectPlusModule {

// The 1 x 1 fill picture: its pixel holds the colour, its mask pixel the opacity (grey, black
// opaque). Made by the first setup and kept for the life of the process.
inline PicturePtr DrawP;

// alpha runs from 0 (invisible) to 1 (opaque); the mask grey is trunc(255 x (1 - alpha)).
void FillRectPlusSetup(Color colour, double alpha);
// Lays the prepared colour over the rectangle at the prepared opacity. Before any setup there is
// nothing prepared, and nothing is drawn.
void FillRectPlus(Graphics& g, int x, int y, int w, int h);
// The same fill in one call, touching no shared state: for painters that may draw from several
// threads at once.
void FillRectPlusWith(Graphics& g, Color colour, double alpha, int x, int y, int w, int h);

}  // namespace FillRectPlusModule
