#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "update/HTMLFieldRender.h"
#include "update/HTMLTagLoop.h"

namespace {

// Elements with "/" between their fields, easier to read in a table than tabs.
QStringList Slashed(QStringList list) {
  for (QString& e : list) e.replace(u'\t', u'/');
  return list;
}

struct Expected {
  QStringList bolds, italics, headers, fonts, colors, sizes, links, anchors;
};

void ExpectRuns(const HTMLRunLists& runs, const Expected& e, const QString& html) {
  EXPECT_EQ(Slashed(runs.bolds), e.bolds) << html;
  EXPECT_EQ(Slashed(runs.italics), e.italics) << html;
  EXPECT_EQ(Slashed(runs.headers), e.headers) << html;
  EXPECT_EQ(Slashed(runs.fonts), e.fonts) << html;
  EXPECT_EQ(Slashed(runs.colors), e.colors) << html;
  EXPECT_EQ(Slashed(runs.sizes), e.sizes) << html;
  EXPECT_EQ(Slashed(runs.links), e.links) << html;
  EXPECT_EQ(Slashed(runs.anchors), e.anchors) << html;
}

const QString kBullet = QStringLiteral("   \u2022 ");

}  // namespace

TEST(HTMLFieldRender, TextAndRunsOfTheNotesCases) {
  using namespace HTMLFieldText;
  struct Case {
    QString html;
    QString text;
    Expected runs;
  } cases[] = {
      {"", "", {}},
      {"<b>bold</b> text", "bold text", {.bolds = {"0/4"}}},
      {"<B>Bold</B>", "Bold", {.bolds = {"0/4"}}},
      {"<b>a<i>b</i>c</b>", "abc", {.bolds = {"0/3"}, .italics = {"1/2"}}},
      // The outer element ends at the first closing tag.
      {"<b>a<b>b</b>c</b>", "abc", {.bolds = {"0/2", "1/3"}}},
      {"<b>x", "x", {}},
      {"</b>x", "x", {}},
      {"<>x", "x", {}},
      {"<b>x</body>", "x", {.bolds = {"0/1"}}},  // closing tags match by prefix
      {"&lt;b&gt;", "<b>", {}},
      {"&LT;i&GT;", "<i>", {}},
      {"x><b>y</b>", "x>y", {.bolds = {"2/3"}}},
      {"<ul><li>One<li>Two</ul>", "\r\r" + kBullet + "One\r" + kBullet + "Two\r", {}},
      {"<h1>Title</h1>Text", "\rTitle\rText", {.headers = {"1/7/1"}}},
      {"<H3>x</H3>", "\rx\r", {.headers = {"1/3/3"}}},
      {"<p>para</p>", "\rpara\r", {}},
      {"a<BR>b", "a\rb", {}},
      {"a<br/>b", "a\rb", {}},
      {"a<BR />b", "a\rb", {}},
      {"a<br/><br />b", "a\r\rb", {}},
      {"<img src=x.png alt=Logo>", "[IMAGE: Logo]", {.links = {"0/13/x.png"}}},
      {"<img>", "[IMAGE]", {}},
      {"a<IMAGE alt>", "a[IMAGE: ]", {}},
      {"<a href=notes.html>here</a>", "here", {.links = {"0/4/notes.html"}}},
      {"<a name=top></a>", "", {.anchors = {"0/top"}}},
      {"x<a href=#top name=Top>y</a>", "xy", {.links = {"1/2/#top"}, .anchors = {"1/Top"}}},
      {"<font face=\"Times New Roman\">ab</font>", "ab", {.fonts = {"0/2/Times"}}},
      {"<font face=Mono size=+2 color=#00FF00>x</font>",
       "x",
       {.fonts = {"0/1/Mono"}, .colors = {"0/1/#00FF00"}, .sizes = {"0/1/14"}}},
      {"<small>s</small><font size=30 size=7>t</font>", "st", {.sizes = {"0/1/10", "1/2/7"}}},  // the later name wins
      {"a  <b>b</b>   c", "a b c", {.bolds = {"2/3"}}},
      {"<ul><li>&eacute;  x</ul>", "\r\r" + kBullet + QString::fromUtf8("é x") + "\r", {}},
      {"<title>Notes</title>Text", "Text", {}},
      {"a\r\nb\r\n", "a\nb\n", {}},
      {"<b>one<br>two</b>", "one\rtwo", {.bolds = {"0/7"}}},
  };
  for (const Case& c : cases) {
    const HTMLRendering r = RenderHTML(c.html, 12);
    EXPECT_EQ(r.text, c.text) << c.html;
    ExpectRuns(r.runs, c.runs, c.html);
  }
}

TEST(HTMLFieldRender, TitleIsReportedAndRemoved) {
  using namespace HTMLFieldText;
  struct Case {
    QString html, title, text;
  } cases[] = {
      {"", "", ""},
      {"<title>Notes</title>Text", "Notes", "Text"},
      {"<TITLE>Big</Title>x", "Big", "x"},
      {"a<title>T</title>b</title>c", "T", "ab"},  // from a second closing tag on, the text is dropped
      {"<title>T</title>b", "T", "b"},
      {"x<title>T", "", "xT"},            // no closing tag: the tag loop removes the lone tag
      {"a</title>b<title>c", "", "abc"},  // closing before opening: left to the tag loop
  };
  for (const Case& c : cases) {
    const HTMLRendering r = RenderHTML(c.html, 12);
    EXPECT_EQ(r.title, c.title) << c.html;
    EXPECT_EQ(r.text, c.text) << c.html;
  }
}

TEST(HTMLFieldRender, BodyColoursAndTheirDefaults) {
  using namespace HTMLFieldText;
  struct Case {
    QString html;
    bool bodySeen;
    QColor link, back, text;
  } cases[] = {
      {"x", false, QColor(0, 0, 255), QColor(255, 255, 255), QColor(0, 0, 0)},
      {"<body bgcolor=#FF8000>x</body>", true, QColor(0, 0, 255), QColor(255, 128, 0), QColor(0, 0, 0)},
      {"<body bgcolor=#FF8000>x", false, QColor(0, 0, 255), QColor(255, 255, 255), QColor(0, 0, 0)},  // never closed
      {"<body link=#00FF00 text=#FFFFFF bgcolor=#000000>x</body>", true, QColor(0, 255, 0), QColor(0, 0, 0),
       QColor(255, 255, 255)},
      // Every body element sets all three again.
      {"<body text=#FF0000>a</body><body link=#112233>b</body>", true, QColor(0x11, 0x22, 0x33), QColor(255, 255, 255),
       QColor(0, 0, 0)},
  };
  for (const Case& c : cases) {
    const HTMLRendering r = RenderHTML(c.html, 12);
    EXPECT_EQ(r.bodySeen, c.bodySeen) << c.html;
    EXPECT_EQ(r.linkColor, c.link) << c.html;
    EXPECT_EQ(r.backColor, c.back) << c.html;
    EXPECT_EQ(r.textColor, c.text) << c.html;
  }
}

// A "<" with no ">" after it would make the tag loop go round for ever; the rest stays as text.
TEST(HTMLFieldRender, LoneOpeningBracketEndsTheLoop) {
  using namespace HTMLFieldText;
  struct Case {
    QString html;
    QString text;
    Expected runs;
  } cases[] = {
      {"a<b>b</b> < c", "ab < c", {.bolds = {"1/2"}}},
      {"x <b", "x <b", {}},
      {"<b>x</b", "x</b", {}},                      // a cut-off closing tag closes nothing
      {"<b>x<i</b>y>z", "xz", {.bolds = {"0/2"}}},  // the content's lone "<" later eats more: the run is clamped
  };
  for (const Case& c : cases) {
    const HTMLRendering r = RenderHTML(c.html, 12);
    EXPECT_EQ(r.text, c.text) << c.html;
    ExpectRuns(r.runs, c.runs, c.html);
  }
}

// An alt text holding "<" goes back into the text still to parse, as if typed there.
TEST(HTMLFieldRender, ImageTextIsParsedOnWhenItHoldsATag) {
  using namespace HTMLFieldText;
  const HTMLRendering r = RenderHTML("<img src=s alt=<i>y</i>z", 12);
  EXPECT_EQ(r.text, "[IMAGE: z");
  EXPECT_EQ(Slashed(r.runs.links), QStringList{"0/9/s"});  // 0/11 reached past the text
}

TEST(HTMLFieldRender, LongNotesAreCappedAndStayWhole) {
  using namespace HTMLFieldText;
  QString html;
  while (html.size() < 3 * kMaxRenderLength) html += "<b>note</b> &eacute; ";
  const HTMLRendering r = RenderHTML(html, 12);
  EXPECT_LE(r.text.size(), kMaxRenderLength);
  EXPECT_GT(r.runs.bolds.size(), 1000);
  // No surrogate pair is cut in half at the cap.
  QString astral = QString(kMaxRenderLength - 1, u'a') + QString::fromUcs4(U"\U0001F3B5");
  EXPECT_EQ(RenderHTML(astral, 12).text, QString(kMaxRenderLength - 1, u'a'));
}

// A note of thousands of nested or unclosed tags would cost the square of its length to take apart
// (seconds at the cap); the loop stops pairing tags beyond bounds no real note comes near. Its text
// is always whole, and the elements within the bounds are styled as ever.
TEST(HTMLFieldRender, NestingAndUnclosedTagsAreBoundedAndTheTextStaysWhole) {
  using namespace HTMLFieldText;
  const int deep = kMaxOpenElements + 8;
  QString nested = QString("<b>x").repeated(deep) + QString("</b>").repeated(deep) + "<i>y</i>";
  HTMLRendering r = RenderHTML(nested, 12);
  EXPECT_EQ(r.text, QString(deep, u'x') + "y");
  QStringList outer;
  for (int i = 0; i < kMaxOpenElements; ++i) outer << QStringLiteral("%1/%2").arg(i).arg(deep);
  EXPECT_EQ(Slashed(r.runs.bolds), outer);
  EXPECT_EQ(Slashed(r.runs.italics), QStringList{QStringLiteral("%1/%2").arg(deep).arg(deep + 1)});  // closed again

  // One name that never closes, however often, costs one search and blocks no other name.
  r = RenderHTML(QString("<q>").repeated(5000) + "<b>z</b>", 12);
  EXPECT_EQ(r.text, "z");
  EXPECT_EQ(Slashed(r.runs.bolds), QStringList{"0/1"});

  // Names that never close: below the bound the rest of the note is styled; at it, only its text.
  const auto unclosed = [](int names) {
    QString html;
    for (int i = 0; i < names; ++i) html += QStringLiteral("<t%1>").arg(i);
    return html + "<b>z</b>";
  };
  r = RenderHTML(unclosed(kMaxUnclosedNames - 1), 12);
  EXPECT_EQ(Slashed(r.runs.bolds), QStringList{"0/1"});
  r = RenderHTML(unclosed(kMaxUnclosedNames + 100), 12);
  EXPECT_EQ(r.text, "z");
  EXPECT_TRUE(r.runs.bolds.isEmpty());
}
