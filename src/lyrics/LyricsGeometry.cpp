/*
 * Pure arithmetic that turns the view's size, the text's measurements and a scroll share into
 * pixel positions, keeping no state. ComputeSizes gives the header height and thumb width that the
 * other functions take as arguments; ComputeTextBlock's content height feeds ComputeThumb, and its
 * scroll bar flag WrapWidth.
 */
#include "lyrics/LyricsGeometry.h"

#include <algorithm>
#include <cmath>

namespace LyricsGeometry {

Sizes ComputeSizes(int baseTextSize, double scale, int navHeight, int m) {
  Sizes s;
  s.textScaled = int(baseTextSize * scale);
  s.thumbWidth = int(std::max(s.textScaled / 2.0, 8.0));
  s.header = int(std::max(20.0, navHeight * scale) * m);
  return s;
}

int TextScaled(double widthPoints, double heightPoints, int m) { return int((widthPoints + heightPoints) * 0.015 * m); }

TextBlock ComputeTextBlock(int h, int header, double textHeight, double ascent, bool karaoke, double measuredHeight,
                           int footerSpace, double scroll) {
  TextBlock b;
  b.margin = karaoke ? int(5 * textHeight) : 0;
  b.contentHeight = int(measuredHeight) + 2 * b.margin + header;
  b.overflow = std::max(0, b.contentHeight - h);
  b.scrollBarVisible = b.overflow > 0;
  b.scrollMax = std::max(0, b.contentHeight + footerSpace - h);
  // The scroll share moves the text by the overflow alone, not by scrollMax: content 1000 in a
  // view of 400 overflows by 600, so a share of 0.5 lifts the baseline 300.
  b.firstBaseline = int(ascent - b.overflow * scroll + b.margin + header);
  return b;
}

double WrapWidth(int w, bool scrollBarVisible, int thumbWidth) {
  const double wrap = w - 10 - (scrollBarVisible ? thumbWidth : 0);
  return std::max(1.0, wrap);
}

Thumb ComputeThumb(int h, int header, int textScaled, int contentHeight, double scroll) {
  Thumb t;
  const double track = h - 4 - header;
  // A track of 300 over content of 900 gives a thumb of 100 and a travel of 200; empty content
  // would divide by zero.
  const double length = contentHeight > 0 ? track * track / contentHeight : track;
  t.length = int(std::max(length, double(textScaled)));
  t.travel = std::max(0, int(track) - t.length);
  t.top = int(std::clamp(t.travel * scroll, 0.0, double(t.travel)) + 2 + header);
  return t;
}

std::optional<int> KaraokeLine(int lineCount, double progress) {
  if (!std::isfinite(progress)) return std::nullopt;
  const double line = std::round((lineCount - 1) * progress);
  // Bounding the double first keeps the conversion to int defined.
  if (line < -2.0 || line > lineCount + 1.0) return std::nullopt;
  return int(line);
}

bool IsLit(int index, std::optional<int> karaokeLine) {
  return karaokeLine && index >= *karaokeLine - 1 && index <= *karaokeLine + 1;
}

}  // namespace LyricsGeometry
