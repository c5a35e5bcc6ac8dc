/*
 * Breaks text lines into display pieces and measures their height, keeping both results for later
 * paints. Use comes first: it stores the lines and font, measures each unwrapped line and drops
 * older breaks. Wrapped then breaks the lines when a width is first asked for, and MeasuredHeight
 * combines the stored widths with those pieces.
 */
#include "lyrics/LyricsTextLayout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

namespace {

QStringList Break(const QString& line, const QFont& font, double wrapWidth) {
  QStringList pieces;
  if (line.isEmpty()) return pieces;
  QTextLayout layout(line, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
    piece.setLineWidth(wrapWidth);
    pieces.append(line.mid(piece.textStart(), piece.textLength()));
  }
  layout.endLayout();
  return pieces;
}

}  // namespace

void LyricsTextLayout::Use(const QStringList& lines, const QFont& font) {
  if (valid_ && font == font_ && lines == lines_) return;
  lines_ = lines;
  font_ = font;
  valid_ = true;
  wrapped_.clear();
  widths_.clear();
  const QFontMetricsF metrics(font_);
  for (const QString& line : lines_) widths_.append(metrics.horizontalAdvance(line));
}

const QList<QStringList>& LyricsTextLayout::Wrapped(double wrapWidth) {
  // Widths are cut to whole numbers and broken at that number, so 300.2 and 300.7 share one entry.
  const int key = int(wrapWidth);
  auto it = wrapped_.find(key);
  if (it != wrapped_.end()) return *it;
  // A few widths at most are in use at once (with and without the scroll bar).
  if (wrapped_.size() > 8) wrapped_.clear();
  QList<QStringList> all;
  all.reserve(lines_.size());
  for (const QString& line : lines_) all.append(Break(line, font_, key));
  // The reference points into the cache, so it must not be kept across Use or a call with another
  // width.
  return *wrapped_.insert(key, all);
}

double LyricsTextLayout::MeasuredHeight(double wrapWidth, double textHeight) {
  double estimated = 0;
  for (const double width : widths_) estimated += std::max(1.0, std::ceil(width / wrapWidth));
  double real = 0;
  for (const QStringList& pieces : Wrapped(wrapWidth)) real += std::max<qsizetype>(1, pieces.size());
  return int(std::max(estimated, real) * textHeight);
}
