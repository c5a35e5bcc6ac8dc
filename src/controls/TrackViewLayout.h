#pragma once
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>

// The geometry of the now-playing view as plain functions of its size, its texts and a text
// measure, so that every figure can be checked without painting. The view (TrackInfoDisplay)
// gathers the inputs, asks these functions, records the rectangles and draws.
namespace TrackViewLayout {

// No text is drawn smaller: on a tiny or narrow view the size-fitting and the shrinking of the
// lines stop here and draw, rather than lowering the size without end.
constexpr double kSmallestTextSize = 6;
constexpr int kLineCount = 4;
// The fourth line: a smaller size, no outline, and it may be hidden when it carries a link.
constexpr int kLinkLine = 3;

// What the layout needs to know about text in the view's font family, sizes in pixels.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double Width(const QString& text, double size) const = 0;
  virtual double LineHeight(double size) const = 0;
  virtual double Ascent(double size) const = 0;
  // The text broken into lines no wider than `width` where it can be, at word boundaries first;
  // at least one (possibly empty) line.
  virtual QStringList Wrap(const QString& text, double size, double width) const = 0;
  // How many lines Wrap gives, counted up to `atMost`: whoever only asks whether a text fits a
  // height need not lay out the lines past it.
  virtual int WrappedLineCount(const QString& text, double size, double width, int atMost) const {
    return int(std::min<qsizetype>(Wrap(text, size, width).size(), atMost));
  }
};

// Outline width (1 or 2), margin and the size the fitting starts from, for a W x H view.
struct Metrics {
  int outline = 1;
  int margin = 3;
  double startSize = 13;
};
Metrics MetricsFor(int w, int h);

// A square view counts as vertical.
inline bool IsHorizontal(int w, int h) { return h < w; }

// The largest whole size from `startSize` down (at least kSmallestTextSize) at which the lines'
// estimated heights and margins fit in `h`; the title's estimate wraps at half the width in both
// layouts, the fourth line counts three quarters of a line. Here and in LayOutLines each text is
// taken to its first ShownLine::kMaxChars characters: no view shows more of one line.
double FitTextSize(const std::array<QString, kLineCount>& texts, double startSize, int w, int h, int margin,
                   const TextMeasure& measure);

// Where the artwork (pw x ph with its band) stands: the drawn rectangle, and the hit rectangle
// without the band (its lower fifth).
struct ArtPlacement {
  QRect drawn;
  QRect hit;
};
ArtPlacement PlaceArt(int w, int h, int margin, int textAlign, int pw, int ph);

// How a line's text is drawn.
enum class LineMode {
  Hidden,      // not drawn, zero rectangle
  Single,      // one line from (x, baseline), cut off with an ellipsis at `room`
  Wrapped,     // wrapped at `room`, left-aligned, the first line on `baseline`
  RightBlock,  // broken by RightWrap, each line right-aligned at x, the first on `baseline`
};

struct LineLayout {
  LineMode mode = LineMode::Hidden;
  double size = 0;
  double x = 0;         // left edge where the text starts (for RightBlock: the right edge)
  double baseline = 0;  // baseline of the first drawn line
  double room = 0;      // width available: the ellipsis or wrapping width
  QStringList lines;    // the text's lines as drawn (one for Single)
  QRect rect;           // the rectangle recorded for the hit tests
  bool operator==(const LineLayout&) const = default;
};

struct LinesInput {
  int w = 0, h = 0;
  int outline = 1, margin = 3;
  double baseSize = 13;
  int textAlign = 0;
  bool hideWebsite = false;
  std::array<QString, kLineCount> texts;
  std::array<QString, kLineCount> urls;
  bool operator==(const LinesInput&) const = default;
};
// The four lines laid out bottom-up: the last line just above the bottom edge, each one above it
// by its height and the outline.
std::array<LineLayout, kLineCount> LayOutLines(const LinesInput& in, const TextMeasure& measure);

// The right-aligned title's lines: broken after break characters (" -,()/", the break character
// starting the next line) or inside a word with a hyphen, each line at most `greatestWidth` wide
// where one character allows. Every line holds at least one character; a width below 1 gives the
// whole text as one line; an empty text gives none. The lines are not yet stripped of blanks.
QStringList RightWrap(const QString& text, double greatestWidth, double size, const TextMeasure& measure);

}  // namespace TrackViewLayout
