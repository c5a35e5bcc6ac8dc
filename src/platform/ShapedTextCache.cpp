#include "platform/ShapedTextCache.h"

#include <QFontMetricsF>
#include <QTransform>
#include <algorithm>
#include <memory>
#include <vector>

// The fonts seen lately with their numbers, the newest first. A font equal to a known one gets that
// one's number and is kept as well: the painter's copy and the caller's copy of one font are then
// both found by their shared data alone, without comparing descriptions. A number is never given
// twice, so texts kept under a font dropped from this list simply age out of the caches.
int ShapedTextCache::FontNumber(const QFont& font) {
  struct Seen {
    QFont font;
    int number;
  };
  thread_local std::vector<Seen> seen;
  thread_local int lastNumber = 0;
  constexpr size_t kFontsKept = 32;
  for (const Seen& known : seen) {
    if (known.font.isCopyOf(font)) return known.number;
  }
  const auto equal = std::find_if(seen.begin(), seen.end(), [&font](const Seen& known) { return known.font == font; });
  const int number = equal != seen.end() ? equal->number : ++lastNumber;
  seen.insert(seen.begin(), Seen{font, number});
  if (seen.size() > kFontsKept) seen.pop_back();
  return number;
}

QCache<ShapedTextCache::Key, QStaticText>& ShapedTextCache::Cache() {
  thread_local QCache<Key, QStaticText> cache(kCapacity);
  return cache;
}

const QStaticText& ShapedTextCache::Shaped(const QString& text, const QFont& font) {
  QCache<Key, QStaticText>& cache = Cache();
  Key key{text, FontNumber(font)};
  if (const QStaticText* found = cache.object(key)) return *found;
  auto shaped = std::make_unique<QStaticText>(text);
  shaped->setTextFormat(Qt::PlainText);
  shaped->prepare(QTransform(), font);
  const qsizetype cost = CostOf(text);
  if (cost > cache.maxCost()) {
    // Too long to keep: held only until the next call, as the contract allows.
    thread_local std::unique_ptr<QStaticText> unkept;
    unkept = std::move(shaped);
    return *unkept;
  }
  const QStaticText* kept = shaped.get();
  cache.insert(std::move(key), shaped.release(), cost);
  return *kept;
}

int ShapedTextCache::Count() { return int(Cache().count()); }

QCache<ShapedTextCache::Key, double>& ShapedTextCache::Widths() {
  thread_local QCache<Key, double> widths(kCapacity * 2);
  return widths;
}

double ShapedTextCache::Width(const QString& text, const QFont& font) {
  QCache<Key, double>& widths = Widths();
  Key key{text, FontNumber(font)};
  if (const double* found = widths.object(key)) return *found;
  const double width = QFontMetricsF(font).horizontalAdvance(text);
  const qsizetype cost = CostOf(text);
  if (cost <= widths.maxCost()) widths.insert(std::move(key), new double(width), cost);
  return width;
}
