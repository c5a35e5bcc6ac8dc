#pragma once
#include <QColor>
#include <QString>
#include <QTextEdit>
#include <functional>
#include <optional>

#include "update/HTMLRunLists.h"

// The read-only styled text field that shows a release note written in simple HTML. It never loads
// HTML into the text document: Render computes plain text and style runs (HTMLFieldRender.h), puts
// the text in as plain text and applies the runs as character formats. So nothing the note names
// is ever fetched, and a link only raises LinkClicked for the owner to decide on.
//
// The text-area calls below (SelStart, SelBold, LineNumAtCharPos ...) are the small styled-text
// interface the field is written against, over the widget's QTextCursor. Offsets count UTF-16 units;
// each CR and LF of the rendered text is one line break and one unit, so run offsets hold.
class HTMLField : public QTextEdit {
  Q_OBJECT

 public:
  explicit HTMLField(QWidget* parent = nullptr);

  // The run lists of the last Render (see HTMLRunLists.h for the element format).
  QStringList bolds, italics, headers, fonts, colors, sizes, links, anchors;
  QColor linkColor = QColor(0, 0, 0);  // every Render sets it
  bool nowRendering = false;           // true while Render works; it mutes LinkClicked

  // Replaces the whole content with the note rendered from `html`. The field stays hidden while it
  // works, and its visibility and nowRendering are what they were before on every way out.
  void Render(const QString& html);
  // Gives the whole text the base style and empties the eight lists.
  void ClearAll();
  // Applies the run lists in a fixed order: bold, italic, headings, fonts, sizes, colours, links.
  // Styles are only switched on or given a value, and a later run wins.
  void DoStyles();
  // Reports the title of `text` through GotTitle.
  void GetTitle(const QString& text);
  // The field's handling of a selection change: a selection starting inside a link run (both ends
  // counting) follows it. "#name" scrolls to the anchor's line; other targets raise LinkClicked.
  void Event_SelChange();

  // The text-area interface.
  QString Text() const { return text_; }
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(qint64 start);
  void SetSelLength(qint64 length);
  void SetSelBold(bool on);
  void SetSelItalic(bool on);
  void SetSelUnderline(bool on);
  void SetSelTextFont(const QString& family);
  void SetSelTextSize(double points);
  void SetSelTextColor(const QColor& color);
  double TextSize() const { return textSize_; }  // 0: the platform's default size
  void SetTextSize(double points);
  // The size the text is drawn at: TextSize, or the default size it stands for when 0.
  double ShownTextSize() const;
  QString TextFont() const { return font().family(); }
  QColor TextColor() const;
  void SetTextColor(const QColor& color);
  QColor BackColor() const;
  void SetBackColor(const QColor& color);
  int ScrollPosition() const;
  void SetScrollPosition(int line);
  int LineNumAtCharPos(qint64 position) const;

  // Applied point sizes are held inside this range, whatever a note asks for.
  static constexpr double kMinAppliedSize = 6;
  static constexpr double kMaxAppliedSize = 96;

 signals:
  void GotTitle(const QString& title);
  void LinkClicked(const QString& target);
  void Open();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Event_Open();
  void PutText(const QString& text);
  void ApplyRuns(const QStringList& list, const std::function<void(const HTMLRunElement&)>& style);
  void FollowAnchor(const QString& target);
  void SelectionMoved();
  void MergeSelFormat(const QTextCharFormat& format);
  // The selection the text-area calls work on: the widget's own, or while DoStyles styles many runs,
  // a working cursor inside one edit block, so the text is laid out once rather than per run.
  QTextCursor Cursor() const { return batch_ ? *batch_ : textCursor(); }
  void SetCursor(const QTextCursor& cursor);

  QString text_;
  double textSize_ = 0;
  bool opened_ = false;
  int ownSelectionChanges_ = 0;  // the program's own selection moves are not reported
  int lastStart_ = -1, lastLength_ = -1;
  std::optional<QTextCursor> batch_;
};
