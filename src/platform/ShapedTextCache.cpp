#include "platform/ShapedTextCache.h"

#include <QFontMetricsF>
#include <QTransform>
#include <memory>

QCache<ShapedTextCache::Key, QStaticText>& ShapedTextCache::Cache() {
  thread_local QCache<Key, QStaticText> cache(kCapacity);
  return cache;
}

const QStaticText& ShapedTextCache::Shaped(const QString& text, const QFont& font) {
  QCache<Key, QStaticText>& cache = Cache();
  Key key{text, font};
  if (const QStaticText* found = cache.object(key)) return *found;
  auto shaped = std::make_unique<QStaticText>(text);
  shaped->setTextFormat(Qt::PlainText);
  shaped->prepare(QTransform(), font);
  const QStaticText* kept = shaped.get();
  cache.insert(std::move(key), shaped.release());
  return *kept;
}

int ShapedTextCache::Count() { return int(Cache().count()); }

QCache<ShapedTextCache::Key, double>& ShapedTextCache::Widths() {
  thread_local QCache<Key, double> widths(kCapacity * 2);
  return widths;
}

double ShapedTextCache::Width(const QString& text, const QFont& font) {
  QCache<Key, double>& widths = Widths();
  Key key{text, font};
  if (const double* found = widths.object(key)) return *found;
  const double width = QFontMetricsF(font).horizontalAdvance(text);
  widths.insert(std::move(key), new double(width));
  return width;
}
