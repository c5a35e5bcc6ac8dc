// Song fields far longer than any display shows (16 KiB with no break, of one narrow letter, of CJK
// without spaces, of long words) through the now-playing view's layout with the real text measure:
// what is laid out stays within a shown line's bound, and what shows is what the whole field gives.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "controls/TrackViewLayout.h"
#include "controls/TrackViewTextMeasure.h"
#include "core/ShownLine.h"

namespace {

using TrackViewLayout::LineLayout;
using TrackViewLayout::LineMode;
using TrackViewLayout::LinesInput;

// The real measure, noting the longest text it was asked to measure or lay out.
class LongestTextMeasure : public TrackViewLayout::TextMeasure {
 public:
  double Width(const QString& text, double size) const override {
    Note(text);
    return real_.Width(text, size);
  }
  double LineHeight(double size) const override { return real_.LineHeight(size); }
  double Ascent(double size) const override { return real_.Ascent(size); }
  QStringList Wrap(const QString& text, double size, double width) const override {
    Note(text);
    return real_.Wrap(text, size, width);
  }
  int WrappedLineCount(const QString& text, double size, double width, int atMost) const override {
    Note(text);
    return real_.WrappedLineCount(text, size, width, atMost);
  }
  qsizetype Longest() const { return longest_; }

 private:
  void Note(const QString& text) const { longest_ = std::max(longest_, text.size()); }
  TrackViewTextMeasure real_{QString()};
  mutable qsizetype longest_ = 0;
};

QString RepeatedPiece(const QString& piece, qsizetype length) {
  QString out;
  while (out.size() < length) out += piece;
  out.truncate(length);
  return out;
}

struct LongField {
  const char* name;
  QString text;
};

std::vector<LongField> LongFields() {
  constexpr qsizetype k16KiB = 16 * 1024;
  return {
      {"unbroken letters and digits", RepeatedPiece(QStringLiteral("Unbroken0123456789"), k16KiB)},
      {"one narrow letter", RepeatedPiece(QStringLiteral("N"), k16KiB)},
      {"CJK without spaces",
       RepeatedPiece(QString::fromUtf8("\xE9\x9D\x92\xE3\x81\x84\xE5\x9C\xB0\xE5\xB9\xB3"), k16KiB)},
      {"long words mixed", RepeatedPiece(QStringLiteral("Longwordwithoutabreakoftwentyfive Harbour "), k16KiB)},
  };
}

LinesInput FieldInput(int w, int h, int align, const QString& field) {
  LinesInput in;
  in.w = w, in.h = h;
  const TrackViewLayout::Metrics m = TrackViewLayout::MetricsFor(w, h);
  in.outline = m.outline, in.margin = m.margin, in.textAlign = align;
  in.texts = {field, field, QStringLiteral("Songs For Long Evenings"), field};
  return in;
}

// Laid out as the view does: the size fitted to the height, then the lines.
std::array<LineLayout, TrackViewLayout::kLineCount> LayOutAsTheView(LinesInput in,
                                                                    const TrackViewLayout::TextMeasure& measure) {
  const TrackViewLayout::Metrics m = TrackViewLayout::MetricsFor(in.w, in.h);
  in.baseSize = TrackViewLayout::FitTextSize(in.texts, m.startSize, in.w, in.h, in.margin, measure);
  return TrackViewLayout::LayOutLines(in, measure);
}

TEST(LongFieldLayout, AFieldNoDisplayShowsWholeIsLaidOutOnlyAsFarAsALineShows) {
  for (const LongField& field : LongFields()) {
    for (const int align : {0, 1}) {
      SCOPED_TRACE(testing::Message() << field.name << ", align " << align);
      LongestTextMeasure measure;
      const auto lines = LayOutAsTheView(FieldInput(1920, 1080, align, field.text), measure);
      EXPECT_LE(measure.Longest(), ShownLine::kMaxChars);
      EXPECT_GT(measure.Longest(), 0);
      // The same as the field cut at the bound gives: nothing past it could show.
      LongestTextMeasure cutMeasure;
      const QString cut = ShownLine::Cut(field.text);
      EXPECT_EQ(lines, LayOutAsTheView(FieldInput(1920, 1080, align, cut), cutMeasure));
      // A line of the field is cut off at its room at the smallest size, as the whole field was.
      EXPECT_EQ(lines[1].mode, LineMode::Single);
      EXPECT_EQ(lines[1].size, TrackViewLayout::kSmallestTextSize);
      EXPECT_EQ(lines[1].rect.width(), int(lines[1].room));
      EXPECT_TRUE(field.text.startsWith(lines[1].lines.value(0)));
    }
  }
}

// A title that fits is laid out exactly as it was: the bound is far past anything a line shows.
TEST(LongFieldLayout, FieldsThatFitAreLaidOutAsBefore) {
  const QString fields[] = {QStringLiteral("Blue Horizon Over The Quiet Harbour"),
                            RepeatedPiece(QStringLiteral("Quiet Harbour "), 600),
                            RepeatedPiece(QStringLiteral("N"), 300)};
  for (const QString& field : fields) {
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{800, 1200}, std::pair{300, 120}}) {
      SCOPED_TRACE(testing::Message() << field.size() << " characters, " << w << " x " << h);
      const TrackViewTextMeasure real{QString()};
      LinesInput in = FieldInput(w, h, 0, field);
      const TrackViewLayout::Metrics m = TrackViewLayout::MetricsFor(w, h);
      // The fitting as it stood: every size wraps the whole title.
      double size = m.startSize;
      for (;; size -= 1) {
        double total = 0;
        for (int i = 0; i < TrackViewLayout::kLineCount; ++i) {
          if (i == 0)
            total += real.Wrap(field, size, int(w / 2.0 - in.margin)).size() * real.LineHeight(size);
          else if (i == TrackViewLayout::kLinkLine)
            total = int(total + 0.75 * real.LineHeight(size));
          else
            total += real.LineHeight(size);
          total += in.margin;
        }
        if (total <= h || size - 1 < TrackViewLayout::kSmallestTextSize) break;
      }
      EXPECT_EQ(TrackViewLayout::FitTextSize(in.texts, m.startSize, w, h, in.margin, real), size);
      in.baseSize = size;
      const auto lines = TrackViewLayout::LayOutLines(in, real);
      QStringList joined;
      for (const QString& line : lines[0].lines) joined << line;
      EXPECT_EQ(joined.join(QString()).remove(QLatin1Char(' ')), QString(field).remove(QLatin1Char(' ')));
    }
  }
}

// The right-aligned title's lines as they were found, measuring the line at every character.
QStringList RightWrapCharacterByCharacter(const QString& text, double greatestWidth, double size,
                                          const TrackViewLayout::TextMeasure& measure) {
  const QString breaks = QStringLiteral(" -,()/");
  QStringList lines;
  int d = 0, e = 0;
  for (int i = 0; i < text.size(); ++i) {
    if (breaks.contains(text[i])) e = i;
    if (measure.Width(text.mid(d, i - d + 1), size) <= greatestWidth) continue;
    if (e == d) {
      int j = 1;
      while (j <= i - d + 1 && measure.Width(text.mid(d, j) + QLatin1Char('-'), size) <= greatestWidth) ++j;
      lines << (j == 1 ? text.mid(d, 1) : text.mid(d, j - 1) + QLatin1Char('-'));
      e += std::max(1, j - 1);
    } else {
      lines << text.mid(d, e - d);
    }
    d = e;
  }
  if (d < text.size()) lines << text.mid(d);
  return lines;
}

TEST(LongFieldLayout, TheRightAlignedTitleBreaksWhereMeasuringEveryCharacterBrokeIt) {
  const TrackViewTextMeasure real{QString()};
  const QString titles[] = {QStringLiteral("Blue Horizon Over The Quiet Harbour"),
                            QStringLiteral("Concerto (for two violins), first movement - allegro/presto"),
                            RepeatedPiece(QStringLiteral("Unbroken0123456789"), 700),
                            RepeatedPiece(QStringLiteral("Longwordwithoutabreakoftwentyfive Harbour-side, "), 900),
                            RepeatedPiece(QString::fromUtf8("\xE9\x9D\x92\xE3\x81\x84\xE5\x9C\xB0"), 300)};
  for (const QString& title : titles) {
    for (const double width : {40.0, 180.0, 957.0}) {
      for (const double size : {6.0, 13.0, 40.0}) {
        SCOPED_TRACE(testing::Message() << title.left(20).toStdString() << ", width " << width << ", size " << size);
        EXPECT_EQ(TrackViewLayout::RightWrap(title, width, size, real),
                  RightWrapCharacterByCharacter(title, width, size, real));
      }
    }
  }
}

TEST(LongFieldLayout, TheCutKeepsSurrogatePairsWhole) {
  const QString pair = QString::fromUtf8("\xF0\x9F\x8E\xB5");  // one character in two halves
  const QString odd = QStringLiteral("x") + RepeatedPiece(pair, ShownLine::kMaxChars + 10);
  const QString cut = ShownLine::Cut(odd);
  EXPECT_EQ(cut.size(), ShownLine::kMaxChars - 1);
  EXPECT_FALSE(cut.back().isHighSurrogate());
  EXPECT_EQ(ShownLine::Cut(QStringLiteral("short")), QStringLiteral("short"));
}

}  // namespace
