#pragma once
#include <QColor>
#include <QString>

#include "update/HTMLRunLists.h"

// Turning a release note's simple HTML into plain text and style runs: everything the field shows,
// computed without a widget. Nothing the HTML names is ever loaded: an image becomes a text that
// stands for it, and a link is only a run with its target.
namespace HTMLFieldText {

// Notes come from the network and the tag loop's cost grows with the square of the length, so
// only the first kMaxRenderLength UTF-16 units (64 KiB) of a note are rendered.
inline constexpr qsizetype kMaxRenderLength = 64 * 1024;

struct HTMLRendering {
  QString text;   // the final plain text: CR and LF each stand for one line break
  QString title;  // what GotTitle reports
  HTMLRunLists runs;
  bool bodySeen = false;
  // Without a complete "body" element: blue links, white background, black text.
  QColor linkColor = QColor(0, 0, 255);
  QColor backColor = QColor(255, 255, 255);
  QColor textColor = QColor(0, 0, 0);
};

// The document title: what lies between the first "<title>" and the first "</title>" after it
// (letter case ignored); "" when either is missing.
QString GetTitle(const QString& text);

// The text without its title element: the part before the first "<title>" joined to the part
// after the first "</title>", up to a second "</title>" if there is one. Unchanged unless
// "<title>" comes before "</title>".
QString RemoveTitle(const QString& text);

// Everything the field's Render computes, in its order: block tags to line breaks, spaces
// collapsed, list bullets, entities, the title, then the tag loop that records the runs.
// `textSize` is the field's own text size, which relative font sizes build on.
HTMLRendering RenderHTML(const QString& html, double textSize);

}  // namespace HTMLFieldText
