/*
 * Measures, wraps and counts lines of text from one font of size 100 and scales the results to the
 * size asked for. The last text's width and shaped layout are kept, so asking about it again at
 * another size is cheap; fonts for drawing are made on request in Font and kept by size and
 * underline. The const methods write these caches, so threads must not share one object without
 * locking.
 */
#include "controls/TrackViewTextMeasure.h"

#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/Graphics.h"

namespace {

constexpr double kReferenceSize = 100;

// Sizes are whole or three quarters of a whole size: hundredths tell them apart.
qint64 MeasureKey(double size, bool underline) { return qint64(std::llround(size * 100)) * 2 + (underline ? 1 : 0); }

QFont MakeFont(Graphics& g, const QString& family, double size, bool underline) {
  g.SetTextFont(family.isEmpty() ? QStringLiteral("System") : family);
  g.SetTextSize(std::max(1.0, size));
  g.SetUnderline(underline);
  return g.Font();
}

}  // namespace

// Members are initialised in declaration order, so surface_ must stay declared before reference_,
// and reference_ before referenceMetrics_.
TrackViewTextMeasure::TrackViewTextMeasure(const QString& family)
    : family_(family),
      surface_(Picture::Create(1, 1)),
      reference_(MakeFont(surface_->Surface(), family, kReferenceSize, false)),
      referenceMetrics_(reference_) {}

// Size 9.75 rounds to 10 and gives 0.1; sizes under 1 count as 1, so ForEachLine never divides by
// 0.
double TrackViewTextMeasure::Factor(double size) { return std::max(1.0, std::round(size)) / kReferenceSize; }

QFont TrackViewTextMeasure::Font(double size, bool underline) const {
  const qint64 key = MeasureKey(size, underline);
  auto found = fonts_.constFind(key);
  if (found != fonts_.constEnd()) return *found;
  return *fonts_.insert(key, MakeFont(surface_->Surface(), family_, size, underline));
}

double TrackViewTextMeasure::Width(const QString& text, double size) const {
  // The shared-data test spares comparing characters when the same string comes back. An empty
  // text equals the initial lastMeasured_ and gets the initial width of 0.
  if (!text.isSharedWith(lastMeasured_) && text != lastMeasured_) {
    lastMeasured_ = text;
    lastWidth_ = referenceMetrics_.horizontalAdvance(text);
  }
  return lastWidth_ * Factor(size);
}

double TrackViewTextMeasure::LineHeight(double size) const {
  return (referenceMetrics_.ascent() + referenceMetrics_.descent() + referenceMetrics_.leading()) * Factor(size);
}

double TrackViewTextMeasure::Ascent(double size) const { return referenceMetrics_.ascent() * Factor(size); }

void TrackViewTextMeasure::ForEachLine(const QString& text, double size, double width,
                                       const std::function<bool(int start, int length)>& take) const {
  // The fitting wraps one title at several sizes: the layout keeps its shaped text between them.
  if (!lastLayout_ || lastLayout_->text() != text) {
    lastLayout_ = std::make_unique<QTextLayout>(text, reference_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    lastLayout_->setTextOption(option);
  }
  QTextLayout& layout = *lastLayout_;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The layout works in reference units: a width of 200 at size 20 becomes 200 / 0.2 = 1000.
    line.setLineWidth(width / Factor(size));
    if (!take(line.textStart(), line.textLength())) break;
  }
  layout.endLayout();
}

QStringList TrackViewTextMeasure::Wrap(const QString& text, double size, double width) const {
  if (width < 1 || text.isEmpty()) return {text};
  QStringList lines;
  ForEachLine(text, size, width, [&](int start, int length) {
    lines << text.mid(start, length).trimmed();
    return true;
  });
  if (lines.isEmpty()) lines << QString();
  return lines;
}

int TrackViewTextMeasure::WrappedLineCount(const QString& text, double size, double width, int atMost) const {
  if (width < 1 || text.isEmpty()) return std::min(1, atMost);
  int count = 0;
  // With atMost 3, the third line makes this false and the layout stops there.
  ForEachLine(text, size, width, [&](int, int) { return ++count < atMost; });
  return std::min(std::max(count, 1), atMost);
}
