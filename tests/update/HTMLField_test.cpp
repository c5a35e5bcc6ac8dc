/*
 * Drives a real HTMLField widget and checks how markup becomes text, tab-separated runs and
 * character formats, and how moves of the insertion point become link events or scrolling. Some
 * tests let Render fill the run lists; others set the lists by hand after rendering plain text and
 * then call DoStyles or move the selection. Positions are character offsets into the rendered
 * text, counted from 0. Signals are collected with QSignalSpy, which must be attached before the
 * action it observes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>

#include "support/QtPrinters.h"
#include "update/HTMLField.h"

namespace {

// The field with a plain text of its own and run lists set by hand, as DoStyles sees them.
struct Field {
  HTMLField field;
  // The default text is 30 characters long, so valid positions are 0 to 29 and a run ending at 30
  // reaches exactly to the end.
  explicit Field(const QString& text = QString(30, u'x')) {
    field.resize(300, 120);
    field.show();
    field.Render(text);
  }
  QTextCharFormat FormatAt(int position) {
    QTextCursor c(field.document());
    // QTextCursor::charFormat() describes the character before the cursor, so the cursor goes one
    // further to read the character at position.
    c.setPosition(position + 1);
    return c.charFormat();
  }
  // A move of the insertion point as the user makes it (reported, unlike the field's own moves).
  void UserSelects(int start, int length = 0) {
    // textCursor() returns a copy; nothing moves in the field until setTextCursor() hands it back.
    QTextCursor c = field.textCursor();
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    field.setTextCursor(c);
  }
};

QStringList Targets(const QSignalSpy& spy) {
  QStringList out;
  for (const QList<QVariant>& args : spy) out << args.at(0).toString();
  return out;
}

}  // namespace

TEST(HTMLField, LaterRunsWinWhereTheySetTheSameAttribute) {
  Field f;
  // Runs are start, end and, where needed, a value, separated by tabs. Here a level 2 heading
  // covers 0 to 9, and the size run starts inside it at 5.
  f.field.headers = {"0\t10\t2"};
  f.field.sizes = {"5\t10\t10"};
  f.field.colors = {"0\t30\t#00FF00"};
  f.field.links = {"20\t25\tx"};
  f.field.linkColor = QColor(255, 0, 0);
  f.field.DoStyles();
  EXPECT_EQ(f.FormatAt(2).fontWeight(), QFont::Bold);
  EXPECT_EQ(f.FormatAt(2).fontPointSize(), 18);  // the heading alone
  EXPECT_EQ(f.FormatAt(7).fontPointSize(), 10);  // a size run inside it replaces its size
  EXPECT_EQ(f.FormatAt(7).fontWeight(), QFont::Bold);
  EXPECT_EQ(f.FormatAt(15).foreground().color(), QColor(0, 255, 0));
  EXPECT_EQ(f.FormatAt(22).foreground().color(), QColor(255, 0, 0));  // a link beats the colour
  EXPECT_TRUE(f.FormatAt(22).fontUnderline());
  EXPECT_FALSE(f.FormatAt(25).fontUnderline());  // end is just past the run
}

TEST(HTMLField, OddRunsNeverFailNorStyleOutsideThemselves) {
  Field f;
  // In turn: end before start, end past the text, start before the text, wholly outside, not
  // numeric, and no end at all. Only the second and third style anything, cut to 25-29 and 0-1.
  f.field.bolds = {"8\t4", "25\t900", "-5\t2", "400\t500", "x\ty", "3"};
  // Sizes outside the limits are still applied, but held to kMinAppliedSize and kMaxAppliedSize.
  f.field.sizes = {"10\t12\t0", "12\t14\t5000"};
  f.field.DoStyles();
  for (int p : {4, 5, 6, 7, 8, 9, 2, 3}) EXPECT_NE(f.FormatAt(p).fontWeight(), QFont::Bold) << p;
  for (int p : {0, 1, 25, 29}) EXPECT_EQ(f.FormatAt(p).fontWeight(), QFont::Bold) << p;
  EXPECT_EQ(f.FormatAt(10).fontPointSize(), HTMLField::kMinAppliedSize);
  EXPECT_EQ(f.FormatAt(12).fontPointSize(), HTMLField::kMaxAppliedSize);
}

TEST(HTMLField, DoStylesWithEmptyListsChangesNothing) {
  Field f;
  f.field.SetSelStart(3);
  f.field.SetSelLength(4);
  f.field.DoStyles();
  EXPECT_EQ(f.field.SelStart(), 3);
  EXPECT_EQ(f.field.SelLength(), 4);
  // Position 4 lies inside the selection 3 to 6, so a style wrongly applied to the selection would
  // show here.
  EXPECT_EQ(f.FormatAt(4).fontWeight(), QFont::Normal);
}

// For clicks a link's end counts as part of it, unlike in styling: with 10 to 15, position 15
// still raises the link although the character there is not underlined.
TEST(HTMLField, LinkHitsCountBothEnds) {
  struct Case {
    int start, length;
    QStringList targets;
  } cases[] = {
      {10, 0, {"A"}}, {12, 0, {"A"}}, {15, 0, {"A"}}, {9, 0, {}},
      {16, 0, {}},    {12, 8, {"A"}}, {8, 5, {}},  // a selection counts by its start only
  };
  for (const Case& c : cases) {
    // A fresh field for each row keeps the selection and the clicks of one row out of the next.
    Field f;
    f.field.links = {"10\t15\tA"};
    QSignalSpy clicks(&f.field, &HTMLField::LinkClicked);
    f.UserSelects(c.start, c.length);
    EXPECT_EQ(Targets(clicks), c.targets) << c.start << "+" << c.length;
  }
}

TEST(HTMLField, TouchingLinksRaiseOnceEachInListOrder) {
  Field f;
  f.field.links = {"10\t15\tfirst", "15\t20\tsecond"};
  QSignalSpy clicks(&f.field, &HTMLField::LinkClicked);
  // 15 is the end of the first link and the start of the second, and both ends count, so one move
  // raises both.
  f.UserSelects(15);
  EXPECT_EQ(Targets(clicks), (QStringList{"first", "second"}));
  f.UserSelects(18);
  EXPECT_EQ(Targets(clicks), (QStringList{"first", "second", "second"}));
}

TEST(HTMLField, AnchorTargetsScrollToTheLastMatchingAnchor) {
  QString text = "<a href=#Intro>go</a><a href=#none>no</a>";
  for (int i = 0; i < 80; ++i)
    text += i == 40 ? "<a name=intro>Intro</a><br>" : i == 60 ? "<a name=INTRO>again</a><br>" : "line<br>";
  Field f(text);
  const int intro = f.field.Text().indexOf("again");
  QSignalSpy clicks(&f.field, &HTMLField::LinkClicked);
  f.UserSelects(1);
  EXPECT_TRUE(clicks.isEmpty());
  EXPECT_EQ(f.field.ScrollPosition(), f.field.LineNumAtCharPos(intro));
  EXPECT_EQ(f.field.LineNumAtCharPos(intro), 60);

  // Back to the top first, so that an unwanted scroll by the next link would be visible.
  f.field.SetScrollPosition(0);
  f.UserSelects(3);  // "#none": no anchor, no scroll, no event
  EXPECT_EQ(f.field.verticalScrollBar()->value(), 0);
  EXPECT_TRUE(clicks.isEmpty());
}

TEST(HTMLField, RenderingMutesOnlyOrdinaryLinks) {
  QString text = "<a href=#end>end</a> <a href=page.html>page</a>";
  for (int i = 0; i < 60; ++i) text += "<br>line";
  text += "<a name=end>end</a>";
  Field f(text);
  QSignalSpy clicks(&f.field, &HTMLField::LinkClicked);
  f.field.nowRendering = true;
  // The rendered text starts "end page": position 6 is inside the ordinary link and position 1
  // inside the anchor link. Event_SelChange is called by hand because the field's own moves are
  // not reported.
  f.field.SetSelStart(6);
  f.field.Event_SelChange();
  EXPECT_TRUE(clicks.isEmpty());
  f.field.SetSelStart(1);
  f.field.Event_SelChange();
  // The anchor is on the last line, and scrolling can stop before that line reaches the top, so
  // only a lower bound is checked.
  EXPECT_GT(f.field.ScrollPosition(), 40);
  f.field.nowRendering = false;
  f.field.SetSelStart(6);
  f.field.Event_SelChange();
  EXPECT_EQ(Targets(clicks), QStringList{"page.html"});
}

TEST(HTMLField, RenderOfEmptyTextLeavesTheDefaults) {
  HTMLField field;
  field.show();
  QSignalSpy titles(&field, &HTMLField::GotTitle);
  // A run left from earlier must not survive a Render, even one of empty text.
  field.bolds = {"0\t1"};
  field.Render(QString());
  EXPECT_TRUE(field.isVisible());
  EXPECT_FALSE(field.nowRendering);
  EXPECT_EQ(field.Text(), QString());
  EXPECT_TRUE(field.bolds.isEmpty());
  EXPECT_EQ(field.linkColor, QColor(0, 0, 255));
  EXPECT_EQ(field.BackColor(), QColor(255, 255, 255));
  EXPECT_EQ(field.TextColor(), QColor(0, 0, 0));
  // The title is announced even when there is none, as an empty string, so the owner can clear an
  // old one.
  ASSERT_EQ(titles.size(), 1);
  EXPECT_EQ(titles[0][0].toString(), QString());
}

TEST(HTMLField, RenderComesBackAsItWasWhenAHandlerThrows) {
  HTMLField field;
  field.show();
  // The lambda runs directly inside the signal's emission, so its exception passes up through
  // Render, which must put visibility and nowRendering back on the way out.
  QObject::connect(&field, &HTMLField::GotTitle, [](const QString&) { throw std::runtime_error("handler"); });
  EXPECT_THROW(field.Render("<title>t</title>x"), std::runtime_error);
  EXPECT_TRUE(field.isVisible());
  EXPECT_FALSE(field.nowRendering);

  HTMLField hidden;  // a field its owner hid stays hidden
  hidden.Render("x");
  EXPECT_TRUE(hidden.isHidden());
}

// Qt's plain-text import would take CR LF as one break; the field keeps one unit per break so the
// runs land on the characters they name.
TEST(HTMLField, OffsetsHoldAcrossLineBreaks) {
  HTMLField field;
  field.Render("a<br>\nb<br>\r\n<b>c</b><p>d</p><li><i>e</i>");
  const QString text = field.Text();
  // A QTextDocument counts its closing paragraph separator as a character, hence the one extra.
  EXPECT_EQ(field.document()->characterCount(), text.size() + 1);
  for (const QStringList* list : {&field.bolds, &field.italics}) {
    const HTMLRunElement run = HTMLRunElement::Run(list->front());
    QTextCursor c(field.document());
    // The document selection and the slice of Text() must name the same characters; a line break
    // counted differently in either would shift them apart.
    c.setPosition(int(run.start));
    c.setPosition(int(run.end), QTextCursor::KeepAnchor);
    EXPECT_EQ(c.selectedText(), text.mid(run.start, run.end - run.start));
  }
  EXPECT_EQ(text.mid(HTMLRunElement::Run(field.bolds[0]).start, 1), "c");
}

TEST(HTMLField, OpenResetsRenderingAndTellsTheOwner) {
  HTMLField field;
  QSignalSpy opened(&field, &HTMLField::Open);
  // A flag left set must not outlast showing the field, since it mutes ordinary links.
  field.nowRendering = true;
  field.show();
  EXPECT_EQ(opened.size(), 1);
  EXPECT_FALSE(field.nowRendering);
}

// A relative size counts from the size the text is drawn at, also when the field keeps the
// platform's default size (TextSize 0), where "+2" must not give 2-point text.
TEST(HTMLField, RelativeSizesCountFromTheFieldsShownSize) {
  struct Case {
    double fieldSize;  // 0: the default size
    const char* size;
    double change;
  } cases[] = {{0, "+2", 2}, {0, "-2", -2}, {0, "\"+4\"", 4}, {12, "+2", 2}, {12, "-3", -3}};
  for (const Case& c : cases) {
    HTMLField field;
    field.SetTextSize(c.fieldSize);
    // QFontInfo gives the size really used, which is needed where the field size is 0 and no size
    // was asked for.
    const double own = QFontInfo(field.font()).pointSizeF();
    // Keeps the negative changes meaningful: with -3 the result still stays above 0.
    ASSERT_GT(own, 4);
    field.Render(QStringLiteral("<font size=%1>big</font> plain").arg(QLatin1String(c.size)));
    QTextCursor at(field.document());
    at.setPosition(1);
    // The sum is cut to whole points as in GetSizeFromParam: a shown size of 9.75 with "+2" would
    // give 11.
    EXPECT_EQ(at.charFormat().fontPointSize(), std::trunc(own + c.change))
        << c.size << " in a field of " << c.fieldSize;
  }
}
