#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "update/HTMLFieldCleanup.h"

TEST(HTMLFieldCleanup, ReplaceEntitiesFollowsTheTableOrderAndLetterCase) {
  using namespace HTMLFieldText;
  struct Case {
    QString in, out;
  } cases[] = {
      {"", ""},
      {"&Eacute;t&eacute;", QString::fromUtf8("Été")},
      {"&EACUTE; &eacute &Eacute", "&EACUTE; &eacute &Eacute"},  // other case or no semicolon: left alone
      {"&amp;eacute;", QString::fromUtf8("é")},                  // row 31 runs after row 9
      {"&amp;nbsp;", QString(QChar(0xA0))},                      // row 11 too
      {"&amp;copy; &amp;quot;", "&copy; &quot;"},                // rows 1 and 8 ran before row 9
      {"&amp;amp;", "&amp;"},                                    // what a row inserts is not searched again
      {"&lt;b&gt; &#233; &#x41;", "&lt;b&gt; &#233; &#x41;"},    // the renderer's, and numeric references
      {"<a href=\"x?a=1&amp;b=2\">", "<a href=\"x?a=1&b=2\">"},  // attribute values alike
      {"&euro;&trade;&Yuml;&szlig;&quot;", QString::fromUtf8("€™Ÿß\"")},
      {"& copy; &copy", "& copy; &copy"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceEntities(c.in), c.out) << c.in;
}

TEST(HTMLFieldCleanup, StripHTMLRemovesEachTagThroughItsFirstClosingBracket) {
  using namespace HTMLFieldText;
  struct Case {
    QString in, out;
  } cases[] = {
      {"", ""},
      {"a<b>bc</b>d", "abcd"},
      {"<>x", "x"},
      {"a<<b>c", "ac"},              // two "<" before one ">" go together
      {"a > b >> c", "a > b >> c"},  // no "<": unchanged
      {"x>y<i>z", "x>yz"},
      {"a<b>b<c", "ab<c"},  // a lone "<" and what follows stay literal
      {"<", "<"},
      {"a<", "a<"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StripHTML(c.in), c.out) << c.in;
    EXPECT_EQ(StrippedLength(c.in), c.out.size()) << c.in;
  }
}

TEST(HTMLFieldCleanup, RemoveExcessSpaceCollapsesOnlyBlanks) {
  using namespace HTMLFieldText;
  struct Case {
    QString in, out;
  } cases[] = {
      {"", ""},
      {"a    b", "a b"},
      {"  a", " a"},         // one stays at the start
      {"a \t b", "a \t b"},  // a tab between blanks is no blank
      {"a   ", "a "},
      {QString("a") + QChar(0xA0) + QChar(0xA0) + "b", QString("a") + QChar(0xA0) + QChar(0xA0) + "b"},
      {"a\n\nb  c", "a\n\nb c"},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveExcessSpace(c.in), c.out) << c.in;
}
