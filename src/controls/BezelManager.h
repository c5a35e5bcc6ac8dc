#pragma once
#include "platform/Picture.h"

// The bezels shown over the display for a moment after a player action or a refused command: a
// square, half-transparent box with rounded corners and a white rim, showing a glyph (and the
// volume's level bar) or any picture. Every call renders a new 578 x 578 picture, colour layer
// and grey mask, that the caller owns; the theme plays no part.
namespace BezelManager {

inline constexpr int kSize = 578;

// The bezel of a kind: 1 pause, 2 stop, 3 next, 4 previous (the next glyph mirrored), 5 play,
// 6 volume, 10 added, 11 position fixed, 13 add failed, 14 favourite added, 15 rating failed,
// 16 no rating in kiosk mode, 17 stream not ratable, 18 stream position fixed, 19 already in the
// playlist, 20 stream error; any other kind is the bare box. A level from 0 to 1 (more counts as
// 1, below 0 as 0) adds the level bar; -1 means none. No picture when one cannot be made.
PicturePtr GetBezel(int kind, double level);
// The bezel showing `picture` scaled to fit 530 x 530 (smaller pictures are enlarged too), fully
// opaque inside the box. No picture, or one without pixels, gives the bare black box.
PicturePtr GetBezel(const PicturePtr& picture);

// Width of the level bar's fill for a level; the bar is 478 pixels at full.
int LevelFillWidth(double level);

}  // namespace BezelManager
