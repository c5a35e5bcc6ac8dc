#include <gtest/gtest.h>

#include "lyrics/LyricsText.h"
#include "lyrics/TagManager.h"

namespace {

struct CleanupCase {
  const char* raw;
  const char16_t* shown;
  bool hasHTML;
};

TEST(LyricsText, CleanupTable) {
  const CleanupCase cases[] = {
      {"<b>Hi</b>", u"Hi", true},
      {"<p>Hello<p>World", u"Hello\nWorld", false},
      {"<P>Hello", u"Hello", false},
      {"<b>Love</b> &amp; <i>Peace</i>", u"Love & Peace", true},
      {"&#x41;&#66;", u"AB", false},
      {"&#X41;", u"A", false},
      {"&amp;lt;", u"&lt;", false},
      {"&amp;#65;", u"&#65;", false},
      {"&lt;b&gt;", u"<b>", false},
      {"&ndash;", u"\u2014", false},
      {"&LT;", u"<", false},
      {"&quot;&copy;&reg;&nbsp;&apos;", u"\"\u00A9\u00AE&nbsp;&apos;", false},
      {"x < y and y > z", u"x z", true},
      {"<<b>i>text", u"text", true},
      {"a < b", u"a < b", false},
      {"a <> b", u"a <> b", false},
      {"<>x>tail", u"tail", true},
      {"a     b", u"a b", false},
      {"a\t\tb", u"a\t\tb", false},
      {"\r\n\n   first\r\nsecond\rthird  \n\n", u"first\nsecond\nthird", false},
      // A reference that names no character becomes the replacement character, and the clean-up ends.
      {"&#0;", u"\uFFFD", false},
      {"&#xzz;", u"\uFFFD", false},
      {"&#xD800;", u"\uFFFD", false},
      {"&#x110000;", u"\uFFFD", false},
      {"&#99999999999999999999;", u"\uFFFD", false},
      {"&#x1F600;", u"\U0001F600", false},
      // A decoded character that completes a reference is decoded in turn.
      {"&#x26;#x41;", u"A", false},
      {"&#x41&#x3b;", u"A", false},
      {"&#38;#66;", u"B", false},
      {"&#;&#x;", u"&#;&#x;", false},
  };
  for (const CleanupCase& c : cases) {
    const LyricsText::Cleaned cleaned = LyricsText::CleanupText(QString::fromUtf8(c.raw));
    EXPECT_EQ(cleaned.text, QString::fromUtf16(c.shown)) << c.raw;
    EXPECT_EQ(cleaned.hasHTML, c.hasHTML) << c.raw;
  }
}

TEST(LyricsText, LinesKeepEmptyOnes) {
  EXPECT_EQ(LyricsText::Lines(QStringLiteral("a\n\nb")), (QStringList{"a", "", "b"}));
}

// Text outside the reference and tag syntax passes through whole, characters beyond the basic
// plane included.
TEST(LyricsText, PlainTextPassesThrough) {
  const QString text = QStringLiteral("caf\u00E9 \U0001F3B5 & friends; 100% <3");
  EXPECT_EQ(TagManager::ReplaceHTMLcharacters(text), text);
  EXPECT_EQ(TagManager::StripTags(text), text);
}

// The one-pass forms must agree with the search-from-the-start loops they replace.
QString StripByRestart(QString t) {
  for (;;) {
    qsizetype best = -1, end = -1;
    for (qsizetype i = 0; i < t.size() && best < 0; ++i) {
      if (t[i] != u'<') continue;
      for (qsizetype j = i + 1; j < t.size() && t[j] != u'<'; ++j)
        if (t[j] == u'>' && j >= i + 2) {
          best = i, end = j;
          break;
        }
    }
    if (best < 0) return t;
    t.remove(best, end - best + 1);
  }
}

TEST(LyricsText, StripTagsMatchesRestartingSearch) {
  const QString alphabet = QStringLiteral("<>a");
  // Every string of up to 7 characters over "<", ">" and "a".
  for (int length = 0; length <= 7; ++length) {
    int total = 1;
    for (int i = 0; i < length; ++i) total *= 3;
    for (int n = 0; n < total; ++n) {
      QString s;
      for (int i = 0, k = n; i < length; ++i, k /= 3) s += alphabet[k % 3];
      ASSERT_EQ(TagManager::StripTags(s), StripByRestart(s)) << s.toStdString();
    }
  }
}

}  // namespace
