/*
 * Shows a rendered note in a read-only text edit and offers selection, style, colour and line
 * calls over its QTextCursor. Render drives a note through: RenderHTML computes text and runs,
 * ClearAll resets the old content, PutText inserts the new text, and DoStyles applies the runs
 * through the same SetSel calls. Those calls set the start first and then the length, because
 * moving the start collapses the selection. The field's own cursor moves raise
 * ownSelectionChanges_, so that SelectionMoved does not take them for a user's click.
 */
#include "update/HTMLField.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontInfo>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "update/HTMLFieldRender.h"

HTMLField::HTMLField(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setAcceptRichText(false);
  setUndoRedoEnabled(false);
  // A plain click moves the caret without selecting anything, so selectionChanged alone would miss
  // clicks on links.
  connect(this, &QTextEdit::cursorPositionChanged, this, &HTMLField::SelectionMoved);
  connect(this, &QTextEdit::selectionChanged, this, &HTMLField::SelectionMoved);
}

void HTMLField::showEvent(QShowEvent* event) {
  QTextEdit::showEvent(event);
  // Render hides and shows the field again, which brings further show events; the flag keeps Open
  // to the first one.
  if (!opened_) {
    opened_ = true;
    Event_Open();
  }
}

void HTMLField::Event_Open() {
  nowRendering = false;
  emit Open();
}

void HTMLField::GetTitle(const QString& text) { emit GotTitle(HTMLFieldText::GetTitle(text)); }

void HTMLField::ClearAll() {
  SetSelStart(0);
  // text_ still holds the previous note here, since Render calls PutText afterwards.
  SetSelLength(text_.size());
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  all.setCharFormat(QTextCharFormat());  // the base style: the field's own font, size and colour
  for (QStringList* list : {&bolds, &italics, &headers, &fonts, &colors, &sizes, &links, &anchors}) list->clear();
}

void HTMLField::Render(const QString& html) {
  // Saved rather than assumed: a Render started from a GotTitle handler runs inside this one, and
  // must leave nowRendering true and the field hidden until the outer call ends.
  const bool wasRendering = nowRendering;
  const bool wasHidden = isHidden();
  // Whatever happens on the way, the field comes back as it was, never hidden and deaf to clicks.
  const auto restore = qScopeGuard([&] {
    if (!wasHidden) setVisible(true);
    nowRendering = wasRendering;
  });
  nowRendering = true;
  if (!wasHidden) setVisible(false);

  HTMLFieldText::HTMLRendering rendering = HTMLFieldText::RenderHTML(html, ShownTextSize());
  // Handlers run before anything is replaced, so Text() still returns the previous note to them.
  emit GotTitle(rendering.title);
  ClearAll();
  HTMLRunLists& runs = rendering.runs;
  bolds = runs.bolds, italics = runs.italics, headers = runs.headers, fonts = runs.fonts;
  colors = runs.colors, sizes = runs.sizes, links = runs.links, anchors = runs.anchors;
  PutText(rendering.text);
  linkColor = rendering.linkColor;
  SetBackColor(rendering.backColor);
  SetTextColor(rendering.textColor);
  // Needs the new text in place, because the runs are offsets into it, and linkColor set, because
  // link runs read it.
  DoStyles();
  SetScrollPosition(0);
  // DoStyles leaves the last styled run selected, so the selection is collapsed to the start.
  SetSelStart(0);
  SetSelLength(0);
}

// Qt's plain-text import turns CR LF into one break; each of ours must stay one unit, so every CR
// and LF goes in as a paragraph separator of its own.
void HTMLField::PutText(const QString& text) {
  text_ = text;
  QString shown = text;
  for (QChar& c : shown)
    if (c == u'\r' || c == u'\n') c = QChar::ParagraphSeparator;
  // setPlainText resets the cursor and so can raise the selection signals; the count mutes them.
  ++ownSelectionChanges_;
  setPlainText(shown);
  --ownSelectionChanges_;
}

int HTMLField::SelStart() const { return Cursor().selectionStart(); }

int HTMLField::SelLength() const {
  const QTextCursor c = Cursor();
  return c.selectionEnd() - c.selectionStart();
}

void HTMLField::SetCursor(const QTextCursor& cursor) {
  // While DoStyles is working, the move stays in the working cursor and the widget's own cursor is
  // left alone, so no signal is raised.
  if (batch_) {
    *batch_ = cursor;
    return;
  }
  ++ownSelectionChanges_;
  setTextCursor(cursor);
  --ownSelectionChanges_;
}

void HTMLField::SetSelStart(qint64 start) {
  QTextCursor c = Cursor();
  // characterCount includes the final paragraph separator, so "abc" counts 4 and its positions run
  // from 0 to 3. Clamping in 64 bits comes before the narrowing to int.
  c.setPosition(int(std::clamp<qint64>(start, 0, document()->characterCount() - 1)));
  SetCursor(c);
}

// Extends the selection from its present start. A negative length counts as 0, and one past the
// end stops there: in "abcde", start 3 with length 10 selects 3 to 5.
void HTMLField::SetSelLength(qint64 length) {
  QTextCursor c = Cursor();
  const int start = c.selectionStart();
  c.setPosition(start);
  c.setPosition(int(std::clamp<qint64>(start + std::max<qint64>(length, 0), start, document()->characterCount() - 1)),
                QTextCursor::KeepAnchor);
  SetCursor(c);
}

// An empty selection styles nothing (Qt would otherwise change the format of the text typed next).
void HTMLField::MergeSelFormat(const QTextCharFormat& format) {
  QTextCursor c = Cursor();
  // Merging changes just the attributes set in `format`, so a colour run keeps the bold or size an
  // earlier run gave.
  if (c.hasSelection()) c.mergeCharFormat(format);
}

void HTMLField::SetSelBold(bool on) {
  QTextCharFormat f;
  f.setFontWeight(on ? QFont::Bold : QFont::Normal);
  MergeSelFormat(f);
}

void HTMLField::SetSelItalic(bool on) {
  QTextCharFormat f;
  f.setFontItalic(on);
  MergeSelFormat(f);
}

void HTMLField::SetSelUnderline(bool on) {
  QTextCharFormat f;
  f.setFontUnderline(on);
  MergeSelFormat(f);
}

void HTMLField::SetSelTextFont(const QString& family) {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{family});
  MergeSelFormat(f);
}

void HTMLField::SetSelTextSize(double points) {
  QTextCharFormat f;
  // A note asking for 0 gets 6 points, and one asking for 200 gets 96.
  f.setFontPointSize(std::clamp(points, kMinAppliedSize, kMaxAppliedSize));
  MergeSelFormat(f);
}

void HTMLField::SetSelTextColor(const QColor& color) {
  QTextCharFormat f;
  f.setForeground(color);
  MergeSelFormat(f);
}

void HTMLField::SetTextSize(double points) {
  // Keeps the caller's number, so TextSize still reports 0 while the font takes the application's
  // size.
  textSize_ = points;
  QFont f = font();
  f.setPointSizeF(points > 0 ? points : QApplication::font().pointSizeF());
  setFont(f);
}

// Relative sizes ("+2") count from the size the text is drawn at: with the platform's default
// size (TextSize 0), counting from 0 would give unreadable 2-point text.
double HTMLField::ShownTextSize() const {
  if (textSize_ > 0) return textSize_;
  // pointSizeF is -1 for a font specified in pixels; QFontInfo then supplies the size in points.
  return font().pointSizeF() > 0 ? font().pointSizeF() : QFontInfo(font()).pointSizeF();
}

QColor HTMLField::TextColor() const { return palette().color(QPalette::Text); }

// Goes through the palette, so it colours the characters without a foreground of their own; colour
// and link runs keep theirs.
void HTMLField::SetTextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

QColor HTMLField::BackColor() const { return palette().color(QPalette::Base); }

void HTMLField::SetBackColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  setPalette(p);
}

// Counts lines as laid out, wrapped ones included, from 0. With blocks of 2 and 3 lines before it,
// a position on the second line of the third block gives 2 + 3 + 1 = 6.
int HTMLField::LineNumAtCharPos(qint64 position) const {
  QTextDocument* doc = document();
  const int pos = int(std::clamp<qint64>(position, 0, doc->characterCount() - 1));
  const QTextBlock target = doc->findBlock(pos);
  doc->documentLayout()->blockBoundingRect(target);  // lays the text out up to there
  int line = 0;
  for (QTextBlock b = doc->begin(); b.isValid() && b != target; b = b.next()) line += b.layout()->lineCount();
  const QTextLine inBlock = target.layout()->lineForTextPosition(pos - target.position());
  return line + (inBlock.isValid() ? inBlock.lineNumber() : 0);
}

void HTMLField::SetScrollPosition(int line) {
  if (line <= 0) {  // the top, margin included
    verticalScrollBar()->setValue(0);
    return;
  }
  QTextDocument* doc = document();
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  int top = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    // Asked for before lineCount, because this call makes sure the block is laid out.
    const QRectF box = layout->blockBoundingRect(b);
    const int count = b.layout()->lineCount();
    if (line < top + count) {
      // A line's y is relative to its block, so the block's top is added.
      verticalScrollBar()->setValue(qRound(box.top() + b.layout()->lineAt(std::max(0, line - top)).y()));
      return;
    }
    top += count;
  }
  // A line number past the end scrolls to the bottom.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// Takes the text position nearest the left edge, one pixel below the viewport's top, and returns
// its line.
int HTMLField::ScrollPosition() const { return LineNumAtCharPos(cursorForPosition(QPoint(0, 1)).position()); }
