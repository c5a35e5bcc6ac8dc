#pragma once
#include <optional>

// The lyrics pane's painted geometry as plain arithmetic, in back-buffer pixels. Painting applies
// it; the mouse, wheel and keys read what painting left behind.
namespace LyricsGeometry {

// The sizes every paint starts from.
struct Sizes {
  int textScaled = 0;  // T: the window-following text size times the user scale
  int thumbWidth = 0;  // f
  int header = 0;      // H
};
// `baseTextSize` is GetTextScaled's window-following size; m the pixel multiple.
Sizes ComputeSizes(int baseTextSize, double scale, int navHeight, int m);

// The window-following base text size: (width + height) in points x 0.015 x m, truncated.
int TextScaled(double widthPoints, double heightPoints, int m);

// Text block and scroll range for a view w x h with header H.
struct TextBlock {
  int margin = 0;  // e: karaoke space above the first line and below the last
  int contentHeight = 0;
  int overflow = 0;  // how far the drawn text overflows; 0 when it fits
  bool scrollBarVisible = false;
  int scrollMax = 0;  // overflow plus the space the player bar covers
  int firstBaseline = 0;
};
TextBlock ComputeTextBlock(int h, int header, double textHeight, double ascent, bool karaoke, double measuredHeight,
                           int footerSpace, double scroll);

// The wrap width of the text lines; never below 1, narrowed by the thumb when the bar shows.
double WrapWidth(int w, bool scrollBarVisible, int thumbWidth);

// The thumb of the scroll bar.
struct Thumb {
  int length = 0;  // at least T
  int travel = 0;  // never negative
  int top = 0;     // within the track whatever the scroll
};
Thumb ComputeThumb(int h, int header, int textScaled, int contentHeight, double scroll);

// The karaoke line for a progress over `lineCount` lines: the line at the played share; none for
// a progress that is not a finite number.
std::optional<int> KaraokeLine(int lineCount, double progress);
// Whether line `index` is lit: the karaoke line and its two neighbours.
bool IsLit(int index, std::optional<int> karaokeLine);

}  // namespace LyricsGeometry
