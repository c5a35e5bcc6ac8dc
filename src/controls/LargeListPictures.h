#pragma once
#include "platform/Color.h"
#include "platform/Picture.h"

class Graphics;

// The finished pictures the list draws its row buttons and markers with, composed once per icon
// size so that a paint only scales them into place. Pictures are opaque with a grey mask (black
// shows, white hides, grey g shows at (255 - g) / 255) unless said; translucent washes go through
// FillRectPlusModule. Each builder gives no picture when one it needs cannot be made, and the
// painters then draw nothing in its place.
namespace LargeListPictures {

// The bundle artwork the pictures are made from; tests put their own in its place.
struct Art {
  PicturePtr iconMissing, iconMissing16, iconMissing32;  // shapes drawn into a mask
  PicturePtr heart;                                      // the plain heart, as a mask
  PicturePtr heartAdd, heartRemove;                      // the faces of the heart buttons
  PicturePtr heartOutline;                               // the outline, as a mask
  PicturePtr gear, play;                                 // the add and play symbols' artwork
  static Art Bundle();
  // The missing-icon drawing for a placeholder of that size.
  PicturePtr MissingIconFor(int size) const;
};

// The placeholder of a row without an icon: the missing-icon shape in `colour`.
PicturePtr NoIcon(int size, Color colour, const PicturePtr& shape);
// The sheen over the hover looks: 1 x size, lightening the upper half and darkening the lower,
// about half at the edges and not at all in the middle.
PicturePtr Sheen(int size);
// The white outline laid round the heart buttons.
PicturePtr OutlineHeart(const PicturePtr& outlineArt);
// A heart button fitted into b x b: the face washed half to white, shaped by the plain heart with
// `maskWash` of its opacity washed out, the sheen over it when given, and the outline round it.
PicturePtr HeartButton(int b, const PicturePtr& face, const PicturePtr& heart, const PicturePtr& outline,
                       double maskWash, const PicturePtr& sheen);

// The symbols the circular buttons are made from, at their own size.
PicturePtr PlusSymbol();
PicturePtr MinusSymbol();
// A light gear on a mid grey, as an alpha picture.
PicturePtr GearSymbol(const PicturePtr& gearArt);
// A light triangle on a light grey, a little right of the middle.
PicturePtr PlaySymbol(const PicturePtr& playArt);

// The opacities of the circular buttons' masks: plain and under the pointer.
inline constexpr int kButtonMaskGrey = 0x3F;
inline constexpr int kButtonDarkMaskGrey = 0x11;
// A circular button of edge b: the symbol scaled over it, the sheen when given, the white ring,
// and a round mask of grey `maskGrey`.
PicturePtr CircularButton(int b, const PicturePtr& symbol, int maskGrey, const PicturePtr& sheen);
// The play buttons: the symbol fitted into b x b, plain and with the sheen.
struct PlayButtons {
  PicturePtr plain, dark;
};
PlayButtons MakePlayButtons(int b, const PicturePtr& symbol, const PicturePtr& sheen);

// The white ring round a circular button, on the whole surface; leaves g's pen and colour changed.
void DrawCircleOutline(Graphics& g);

// The blue dot of an unplayed row, 64 x 64 with a dark rim, as an alpha picture.
PicturePtr UnplayedDot();
// The grey ramp the selection highlights are masked with: strongest at the top in the dark theme
// and at the bottom in the light one.
PicturePtr HighlightGradient(int width, int height, bool themeIsDark);

}  // namespace LargeListPictures
