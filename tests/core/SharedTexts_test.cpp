#include <gtest/gtest.h>

#include <QStringList>

#include "core/SharedTexts.h"

namespace {

// Splitting gives exactly the parts QString::split gives, empty ones included and not null.
TEST(SharedTexts, SplitGivesThePartsOfAPlainSplit) {
  const char* cases[] = {"a</>b</>c", "only", "", "</>", "a</></>b", "</>lead", "trail</>", "a</b>c</>d<>"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    SharedTexts texts;
    const QString whole = QString::fromUtf8(text);
    const QStringList parts = texts.Split(whole, QLatin1StringView("</>"));
    EXPECT_EQ(parts, whole.split(QStringLiteral("</>")));
    for (const QString& part : parts) EXPECT_FALSE(part.isNull());
  }
}

// Equal texts come back as one buffer, however they were given; different ones stay apart.
TEST(SharedTexts, EqualTextsShareOneBuffer) {
  SharedTexts texts;
  const QStringList parts = texts.Split(u"x - y</>z</>x - y</>x - y", QLatin1StringView("</>"));
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[0].constData(), parts[2].constData());
  EXPECT_EQ(parts[0].constData(), parts[3].constData());
  EXPECT_NE(parts[0].constData(), parts[1].constData());
  const QString again = texts.Get(QStringLiteral("x - y"));
  EXPECT_EQ(again.constData(), parts[0].constData());
  EXPECT_EQ(texts.Count(), 2);
  // The shared copy outlives the text it was made from.
  QString source = QStringLiteral("made here");
  const QString kept = texts.Get(source);
  source.clear();
  EXPECT_EQ(kept, "made here");
  EXPECT_EQ(texts.Get(u"made here").constData(), kept.constData());
}

}  // namespace
