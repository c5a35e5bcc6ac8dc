#pragma once

class Graphics;

// Fitting a text size to a height, as the navigation bar's levels, its search box and the lyrics
// header do, so that their texts match.
namespace TextFit {

// Sets the text size of `g` to the first size whose text is as high as `height`, one size back
// when that one is higher, and returns it; at least 1, and 0 without a surface. The search stops at
// kMaxFittedTextSize, so a huge or bogus height cannot keep it climbing. The answer is kept per
// font, style, resolution and height: the bars repaint often at a few heights, and a repaint then
// measures nothing.
int FitTextSizeToHeight(Graphics* g, int height);
inline constexpr int kMaxFittedTextSize = 1000;

}  // namespace TextFit
