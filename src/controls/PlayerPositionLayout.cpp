#include "controls/PlayerPositionLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GlobalModule_Pictures.h"

namespace PlayerPositionLayout {

namespace {

// The whole part of a number, kept within what a coordinate can hold: a position the player
// reports as absurdly large (or not a number) must not wrap around.
int WholePart(double value) {
  if (std::isnan(value)) return 0;
  return int(std::clamp(value, -1e9, 1e9));
}

}  // namespace

QString SecondsToTime(qint64 seconds) {
  seconds = std::max<qint64>(0, seconds);
  // Written into a small buffer: the bar asks for its texts on every tick.
  char text[32];
  const long long h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
  const int n = h > 0 ? std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s)
                      : std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
  return QString::fromLatin1(text, n);
}

TextSeconds TimeTextSeconds(double position, double duration, bool asRemaining) {
  TextSeconds t;
  t.iPos = WholePart(std::min(std::max(position, 0.0), duration));
  if (duration > 0) {
    t.position = t.iPos;
    t.duration = asRemaining ? WholePart(duration - t.iPos) : WholePart(duration);
    t.remaining = asRemaining;
  } else if (position > 0) {
    t.position = WholePart(position);
  }
  return t;
}

Texts TimeTexts(const TextSeconds& seconds) {
  Texts t;
  t.iPos = seconds.iPos;
  if (seconds.position >= 0) t.position = SecondsToTime(seconds.position);
  if (seconds.duration >= 0)
    t.duration =
        seconds.remaining ? QStringLiteral("-") + SecondsToTime(seconds.duration) : SecondsToTime(seconds.duration);
  return t;
}

Geometry Compute(int width, int height, double position, double duration) {
  Geometry g;
  g.strip = WholePart(0.15 * height);
  g.sliderW = g.strip;
  g.sliderHeight = WholePart(0.33 * height);
  g.sliderMinX = WholePart(g.sliderW / 2.0);
  g.sliderMaxX = width - g.sliderW;
  // No length, no place on it: never divide by it.
  g.hasKnob = duration > 0;
  if (!g.hasKnob) return g;
  g.sliderX = WholePart(double(width - g.sliderW) * position / duration);
  g.knob = QRect(g.sliderX, WholePart(height - g.sliderHeight - g.sliderW / 2.0), g.sliderW,
                 WholePart(g.sliderHeight + g.sliderW / 2.0 + g.sliderW));
  return g;
}

Color StripColor(double progress, qint64 ticks, bool themeIsDark, Color subTitle) {
  if (progress == -1) {
    const double f = double(((ticks % 60) + 60) % 60) / 60.0;
    return GlobalModule::MixColors(kProgressBlue, subTitle, f);
  }
  return themeIsDark ? Color::FromHex(0x777777) : Color::FromHex(0xADADAD);
}

int ProgressWidth(int width, double progress) {
  if (!(progress > 0)) return 0;
  return WholePart(width * std::min(progress, 1.0));
}

TextSizes FindTextSizes(int height, int sliderHeight, int strip, const std::function<double(double)>& heightAt) {
  double small = 0, large = 0;
  // A line is always taller than its size is large, so the search ends by size `height` + 1 at
  // the latest; the bound only guards against a measure that never grows.
  for (double size = 1; size <= height + 1; size += 1) {
    const double h = heightAt(size);
    if (h < height - sliderHeight) {
      small = size;
    } else if (h < height - strip) {
      large = size;
    } else {
      break;
    }
  }
  TextSizes sizes;
  sizes.small = std::max(1.0, small);
  sizes.large = std::max(sizes.small, large);
  return sizes;
}

TextSizes TextSizeCache::Get(int height, int sliderHeight, int strip, const std::function<double(double)>& heightAt) {
  if (height != height_) {
    sizes_ = FindTextSizes(height, sliderHeight, strip, heightAt);
    height_ = height;
  }
  return sizes_;
}

double ShrinkToFit(double large, double small, const std::function<bool(double)>& tooWide) {
  if (!tooWide(large)) return large;
  // A text is never wider at a smaller size: too wide at the small size, it is so at each size
  // between, which then need not be measured (the knob standing over the text, each paint).
  if (large - 1 <= small || tooWide(small)) return small;
  for (double size = large - 1; size > small; size -= 1)
    if (!tooWide(size)) return size;
  return small;
}

KnobRange KnobRange::operator&(const KnobRange& other) const {
  return {std::max(from, other.from), std::min(to, other.to)};
}

namespace {

constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

// The range for a text that is too wide left of `edge` (the left text) or right of it (the right
// one), drawn at `size` with the knob at `knobX`.
KnobRange TextKeepsSize(double size, double large, double small, double edge, bool tooWideLeftOfEdge, int knobX) {
  // One size only: nothing the knob does changes it.
  if (large <= small) return {};
  const bool fits = tooWideLeftOfEdge ? knobX >= edge : knobX <= edge;
  // The knob stands on whole pixels: the first one at or right of `edge`, the last at or left of it.
  const int atOrRight = int(std::ceil(edge)), atOrLeft = int(std::floor(edge));
  if (size == large && fits) return tooWideLeftOfEdge ? KnobRange{atOrRight, kHighest} : KnobRange{kLowest, atOrLeft};
  if (size == small && !fits)
    return tooWideLeftOfEdge ? KnobRange{kLowest, atOrRight - 1} : KnobRange{atOrLeft + 1, kHighest};
  return {knobX, knobX};
}

}  // namespace

KnobRange LeftTextKeepsSize(double size, double large, double small, double width, int margin, int knobX) {
  // Too wide while width + margin > knobX.
  return TextKeepsSize(size, large, small, width + margin, true, knobX);
}

KnobRange RightTextKeepsSize(double size, double large, double small, double width, int margin, int knobX,
                             int knobWidth, int barWidth) {
  // Too wide while knobX + knobWidth > barWidth - width - margin.
  return TextKeepsSize(size, large, small, barWidth - width - margin - knobWidth, false, knobX);
}

QRect KnobMoveArea(int fromX, const Geometry& to, int width, int height) {
  const int left = std::min(fromX, to.sliderX) - 1;
  const int right = std::max(fromX, to.sliderX) + to.sliderW + 1;
  const int top = std::min(to.knob.y(), height - to.strip);
  return QRect(left, top, right - left, height - top) & QRect(0, 0, width, height);
}

double TextWidthMemo::Width(const QFont& font, const QString& text, const std::function<double()>& measure) {
  for (const Entry& entry : entries_)
    if (entry.text == text && entry.font == font) return entry.width;
  Entry& entry = entries_[next_];
  next_ = (next_ + 1) % entries_.size();
  entry = {font, text, measure()};
  return entry.width;
}

}  // namespace PlayerPositionLayout
