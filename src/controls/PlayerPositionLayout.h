#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <limits>

#include "platform/Color.h"

// What the position bar shows, worked out from plain values: its two time texts, where the strip,
// the knob and the elapsed part go, the strip's colour and the text sizes. The bar itself only
// measures text and draws what these return.
namespace PlayerPositionLayout {

// Knob positions (the knob's left edge) from `from` to `to`, both included.
struct KnobRange {
  int from = std::numeric_limits<int>::min();
  int to = std::numeric_limits<int>::max();
  bool Holds(int x) const { return from <= x && x <= to; }
  KnobRange operator&(const KnobRange& other) const;
};

// The blue of a running download and of the pulse's far end.
inline constexpr Color kProgressBlue = Color::FromHex(0x0850CF);

// "m:ss", or "h:mm:ss" from an hour on. Negative seconds (a position reported before the track's
// start) read as 0:00.
QString SecondsToTime(qint64 seconds);

// The whole seconds the two texts show, worked out without writing them: the bar compares these
// on every tick and writes the texts only when it paints.
struct TextSeconds {
  qint64 position = -1;  // -1: no left text
  qint64 duration = -1;  // -1: no right text
  bool remaining = false;
  int iPos = 0;  // the position limited to 0 .. duration, in whole seconds
  bool operator==(const TextSeconds&) const = default;
};
TextSeconds TimeTextSeconds(double position, double duration, bool asRemaining);

struct Texts {
  QString position;  // left: the elapsed time; empty when nothing is known
  QString duration;  // right: the length, or "-" and the time remaining; empty without a length
  int iPos = 0;      // the position limited to 0 .. duration, in whole seconds
};
Texts TimeTexts(const TextSeconds& seconds);
inline Texts TimeTexts(double position, double duration, bool asRemaining) {
  return TimeTexts(TimeTextSeconds(position, duration, asRemaining));
}

struct Geometry {
  int strip = 0;  // height of the strip along the bottom, also the knob's width
  int sliderW = 0;
  int sliderHeight = 0;
  int sliderMinX = 0;  // a seek drag at this x means position 0 ...
  int sliderMaxX = 0;  // ... and at this x the full length
  // Without a length there is no knob: no elapsed part, the left text never fits beside it and
  // the right one always does.
  bool hasKnob = false;
  int sliderX = 0;  // the knob's left edge, from the unlimited position
  QRect knob;       // runs past the bottom edge, so it shows as a bar standing on the strip
};
Geometry Compute(int width, int height, double position, double duration);

// The strip's colour: grey for the theme, or while a download of unknown size runs (progress -1)
// a pulse from the subtitle colour towards blue once a second.
Color StripColor(double progress, qint64 ticks, bool themeIsDark, Color subTitle);
// Columns of the strip filled blue for a known download share; 0 when none runs.
int ProgressWidth(int width, double progress);

// The largest text size whose line is lower than height - sliderHeight (small: it fits above the
// knob) and the largest lower than height - strip (large: it fits above the strip), measured with
// `heightAt(size)` from size 1 up. Each is at least 1, and large at least small, so a bar too low
// for any size still draws its texts at a real size rather than the font's default.
struct TextSizes {
  double small = 1;
  double large = 1;
};
TextSizes FindTextSizes(int height, int sliderHeight, int strip, const std::function<double(double)>& heightAt);

// The sizes depend only on the bar's height: the search runs again only when the height changes.
class TextSizeCache {
 public:
  TextSizes Get(int height, int sliderHeight, int strip, const std::function<double(double)>& heightAt);

 private:
  int height_ = -1;
  TextSizes sizes_;
};

// Steps down from `large` while `tooWide(size)` holds, stopping at `small`. Measures `large`, then
// `small`, then the sizes between only when the text fits at the small size.
double ShrinkToFit(double large, double small, const std::function<bool(double)>& tooWide);

// Where the knob may stand while a time text keeps the size ShrinkToFit gave it with the knob at
// `knobX` (`width` being the text's width at that size): drawn large because it fit, it keeps
// fitting; drawn small because it did not fit there, it keeps not fitting. A size between (or the
// small one though the text fit) holds at `knobX` alone. A paint of the knob alone leaves the texts
// as they are only within this range.
KnobRange LeftTextKeepsSize(double size, double large, double small, double width, int margin, int knobX);
KnobRange RightTextKeepsSize(double size, double large, double small, double width, int margin, int knobX,
                             int knobWidth, int barWidth);

// What the knob changes moving from `fromX` to where `to` puts it, on a bar of width x height: its
// old and new places and the strip between them (with a pixel to spare on each side), within the bar.
QRect KnobMoveArea(int fromX, const Geometry& to, int width, int height);

// The widths of the last few texts measured, by font (size included) and text: measuring shapes
// the text, and the bar repaints the same time texts at the same sizes again and again (the knob
// moves between seconds; the length stays). `measure` runs only for a pair not remembered.
class TextWidthMemo {
 public:
  double Width(const QFont& font, const QString& text, const std::function<double()>& measure);

 private:
  struct Entry {
    QFont font;
    QString text;
    double width = 0;
  };
  std::array<Entry, 12> entries_;
  size_t next_ = 0;
};

}  // namespace PlayerPositionLayout
