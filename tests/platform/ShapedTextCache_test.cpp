// The shaped lines a list keeps for its repaints: a row's title is kept, and a line of thousands
// of characters drawn anew at every marquee tick (each tick a new rotation of it) neither fills
// the cache nor goes without being shaped.
#include <gtest/gtest.h>

#include <QFont>

#include "platform/ShapedTextCache.h"

namespace {

TEST(ShapedTextCache, LongLinesTakeTheirShareAndNoMore) {
  const QFont font;
  const QString title = QStringLiteral("A row's title");
  const QStaticText& shaped = ShapedTextCache::Shaped(title, font);
  EXPECT_EQ(shaped.text(), title);
  const int afterTitle = ShapedTextCache::Count();
  EXPECT_EQ(&ShapedTextCache::Shaped(title, font), &ShapedTextCache::Shaped(title, font));  // kept
  EXPECT_EQ(ShapedTextCache::Count(), afterTitle);

  // Rotations of a 16 KiB line, as a marquee draws them: a few are kept at a time, not hundreds.
  const QString line = QString(16 * 1024, QLatin1Char('x')) + QStringLiteral("yz");
  for (int offset = 1; offset <= 40; ++offset) {
    const QString rotated = line.mid(offset) + line.left(offset);
    EXPECT_EQ(ShapedTextCache::Shaped(rotated, font).text(), rotated);
    EXPECT_GT(ShapedTextCache::Width(rotated, font), 0.0);
  }
  const qsizetype cost = 1 + line.size() / ShapedTextCache::kCostChars;
  EXPECT_LE(ShapedTextCache::Count(), ShapedTextCache::kCapacity / cost + afterTitle);

  // A line longer than the whole cache is shaped and measured but not kept.
  const int before = ShapedTextCache::Count();
  const QString huge(ShapedTextCache::kCapacity * ShapedTextCache::kCostChars + 1, QLatin1Char('w'));
  const QStaticText& unkept = ShapedTextCache::Shaped(huge, font);
  EXPECT_EQ(unkept.text().size(), huge.size());
  EXPECT_GT(ShapedTextCache::Width(huge, font), ShapedTextCache::Width(title, font));
  EXPECT_LE(ShapedTextCache::Count(), before);
}

}  // namespace
