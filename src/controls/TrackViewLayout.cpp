#include "controls/TrackViewLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/ShownLine.h"

namespace TrackViewLayout {

namespace {

int Whole(double v) { return int(std::trunc(v)); }

double WrappedHeight(const QString& text, double size, double width, const TextMeasure& measure) {
  return measure.Wrap(text, size, width).size() * measure.LineHeight(size);
}

bool IsBreakCharacter(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char(',') || c == QLatin1Char('(') ||
         c == QLatin1Char(')') || c == QLatin1Char('/');
}

// The smallest index in [lo, hi) at which `over` holds, or `hi` when it holds at none; `over` must
// hold at every index after one where it holds. Searched from `guess` outward by doubling steps, then
// by halving: a guess near the answer costs a few calls of `over`, a poor one a few more.
template <typename Over>
int FirstOver(int lo, int hi, int guess, const Over& over) {
  if (lo >= hi) return hi;
  guess = std::clamp(guess, lo, hi - 1);
  int below = lo - 1, above = hi;  // `over` fails at `below` (or it is before lo), holds at `above` (or it is hi)
  if (over(guess)) {
    above = guess;
    for (int step = 1; above - step >= lo; step *= 2) {
      if (!over(above - step)) {
        below = above - step;
        break;
      }
      above -= step;
    }
  } else {
    below = guess;
    for (int step = 1; below + step < hi; step *= 2) {
      if (over(below + step)) {
        above = below + step;
        break;
      }
      below += step;
    }
    if (above == hi) {
      if (below == hi - 1 || !over(hi - 1)) return hi;
      above = hi - 1;
    }
  }
  while (above - below > 1) {
    const int middle = below + (above - below) / 2;
    if (over(middle))
      above = middle;
    else
      below = middle;
  }
  return above;
}

// The first piece of `piece` that fits `greatestWidth` with a hyphen after it, and how many of its
// characters it takes: at least one, even when that one does not fit. A piece only widens as it
// takes characters, so its length is searched for, from all but its last character, the most it
// can be.
std::pair<QString, int> HyphenatedPiece(const QString& piece, double greatestWidth, double size,
                                        const TextMeasure& measure) {
  const int length = int(piece.size());
  const int first = FirstOver(1, length + 1, length - 1, [&](int j) {
    return measure.Width(piece.left(j) + QLatin1Char('-'), size) > greatestWidth;
  });
  if (first > length) return {piece, length};  // not reached: the whole piece is too wide
  if (first == 1) return {piece.left(1), 1};
  return {piece.left(first - 1) + QLatin1Char('-'), first - 1};
}

// The first index from `from` on at which the line starting at `start` and ending there is wider
// than `greatestWidth`, or the text's length when none is. A line only widens as it takes
// characters, so the index is searched for around where a line of `guessLength` characters ends
// (the length of the line before): a title of thousands of characters is measured a few times a
// line, not once a character.
int FirstTooWide(const QString& text, int start, int from, int guessLength, double greatestWidth, double size,
                 const TextMeasure& measure) {
  return FirstOver(from, int(text.size()), start + guessLength - 1,
                   [&](int i) { return measure.Width(text.mid(start, i - start + 1), size) > greatestWidth; });
}

}  // namespace

Metrics MetricsFor(int w, int h) {
  Metrics m;
  m.outline = std::clamp((w + h) / 500, 1, 2);
  m.margin = m.outline + 2;
  m.startSize = std::max(13, Whole((w + h) * 0.035));
  return m;
}

double FitTextSize(const std::array<QString, kLineCount>& texts, double startSize, int w, int h, int margin,
                   const TextMeasure& measure) {
  const double titleWidth = Whole(w / 2.0 - margin);
  const QString title = ShownLine::Cut(texts[0]);
  auto fits = [&](double size) {
    // A title of more lines than the whole height holds does not fit, however many more it has.
    const double lineHeight = measure.LineHeight(size);
    const int mostLines = lineHeight > 0 ? int(std::min(std::max(0.0, h / lineHeight), 1e6)) + 1 : INT_MAX;
    double total = 0;
    for (int i = 0; i < kLineCount; ++i) {
      if (i == 0)
        total += measure.WrappedLineCount(title, size, titleWidth, mostLines) * lineHeight;
      else if (i == kLinkLine)
        total = Whole(total + 0.75 * measure.LineHeight(size));
      else
        total += measure.LineHeight(size);
      total += margin;
    }
    return total <= h;
  };
  // The sizes tried go down a whole size at a time from the start to the smallest; the height they
  // take only grows with the size (a larger size wraps the title into as many lines or more, each
  // higher), so the largest that fits is found by halving rather than by trying each: a long title
  // is laid out a few times, not a hundred.
  const double largest = std::max(kSmallestTextSize, startSize);
  int fewest = 0, most = int(std::floor(largest - kSmallestTextSize));  // whole sizes below the largest
  while (fewest < most) {
    const int middle = fewest + (most - fewest) / 2;
    if (fits(largest - middle))
      most = middle;
    else
      fewest = middle + 1;
  }
  return Whole(largest - fewest);
}

ArtPlacement PlaceArt(int w, int h, int margin, int textAlign, int pw, int ph) {
  if (pw <= 0 || ph <= 0) return {};
  double s;
  int aw, ah, a, c;
  if (IsHorizontal(w, h)) {
    s = std::min((w / 2.0) / pw, double(h - 2 * margin) / ph);
    s = std::max(0.0, s);
    aw = Whole(pw * s), ah = Whole(ph * s);
    c = Whole(h * 0.5 + margin);
    a = textAlign == 1 ? margin : w - (aw + margin);
  } else {
    s = std::min(double(w - 2 * margin) / pw, (h * 0.6) / (ph * 0.75));
    s = std::max(0.0, s);
    aw = Whole(pw * s), ah = Whole(ph * s);
    a = Whole(w / 2.0 - aw / 2.0);
    c = Whole(margin + ah / 2.0);
  }
  const int t = Whole(c - ah / 2.0);
  return {QRect(a, t, aw, ah), QRect(a, t, aw, Whole(ah * 0.8))};
}

std::array<LineLayout, kLineCount> LayOutLines(const LinesInput& in, const TextMeasure& measure) {
  std::array<LineLayout, kLineCount> out;
  const int W = in.w, M = in.margin, o = in.outline;
  const bool horizontal = IsHorizontal(in.w, in.h);
  double y = 0;
  for (int i = kLineCount - 1; i >= 0; --i) {
    LineLayout& line = out[i];
    const QString text = ShownLine::Cut(in.texts[i]);
    double x = in.textAlign == 1 ? W - M : M;
    double room = W - M;
    double w, height;
    LineMode mode = LineMode::Single;
    double size = in.baseSize;
    if (i == 0) {
      height = measure.LineHeight(size);
      w = std::min(Whole(measure.Width(text, size)), W);
      if (horizontal) room = Whole(W / 2.0 - M);
      if (w > room) {
        mode = LineMode::Wrapped;
        w = room;
        height = WrappedHeight(text, size, room, measure);
        if (in.textAlign != 1) y = y - height + measure.LineHeight(size);
      }
      if (in.textAlign == 1) mode = LineMode::RightBlock;
    } else {
      if (i == kLinkLine) size = in.baseSize * 0.75;
      while (Whole(measure.Width(text, size)) > room && size - 1 >= kSmallestTextSize) size -= 1;
      if (i == kLineCount - 1) y = in.h - measure.LineHeight(size) + measure.Ascent(size) - o;
      height = measure.LineHeight(size);
      // At the smallest size a line may still be too wide: it is cut off at the room.
      w = std::min(double(Whole(measure.Width(text, size))), room);
      if (in.textAlign == 1) x -= w;
    }
    line.size = size;
    line.room = room;
    if (i == kLinkLine && in.hideWebsite && !in.urls[i].isEmpty()) {
      line.mode = LineMode::Hidden;
      line.rect = QRect();
    } else if (mode == LineMode::RightBlock) {
      // A greatest width of 0 stands for the whole width.
      line.lines = RightWrap(text, room == 0 ? W : room, size, measure);
      const double k = line.lines.size() * measure.LineHeight(size);
      line.mode = mode;
      line.x = W - M;
      line.baseline = y - k + measure.LineHeight(size);
      line.rect =
          QRect(Whole((W - M) - w), Whole(y + measure.LineHeight(size) - measure.Ascent(size) - k), Whole(w), Whole(k));
    } else {
      line.mode = mode;
      line.lines = mode == LineMode::Wrapped ? measure.Wrap(text, size, room) : QStringList{text};
      line.x = x;
      line.baseline = y;
      line.rect = QRect(Whole(x), Whole(y - measure.Ascent(size)), Whole(w), Whole(height));
    }
    y -= o + measure.LineHeight(size);
  }
  return out;
}

QStringList RightWrap(const QString& text, double greatestWidth, double size, const TextMeasure& measure) {
  if (text.isEmpty()) return {};
  if (greatestWidth < 1) return {text};
  QStringList lines;
  const int length = int(text.size());
  // 0-based: d is the current line's first character, e the last break position, i the character
  // that made the line too wide.
  int d = 0, e = 0, lastLength = 1;
  // Each line is measured from where the last one broke on, as far as `from`, the character after
  // the one that broke it.
  for (int from = 0;;) {
    const int i = FirstTooWide(text, d, from, lastLength, greatestWidth, size, measure);
    if (i >= length) break;
    lastLength = i - d + 1;
    for (int k = i; k >= from; --k) {
      if (IsBreakCharacter(text[k])) {
        e = std::max(e, k);
        break;
      }
    }
    if (e == d) {
      // No break since the line began: the word is broken with a hyphen.
      const auto [piece, taken] = HyphenatedPiece(text.mid(d, i - d + 1), greatestWidth, size, measure);
      lines << piece;
      e += taken;
    } else {
      lines << text.mid(d, e - d);
    }
    d = e;
    from = i + 1;
  }
  if (d < length) lines << text.mid(d);
  return lines;
}

}  // namespace TrackViewLayout
