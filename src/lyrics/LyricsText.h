#pragma once
#include <QString>
#include <QStringList>

// The lyrics pane's text model: what the pane shows of a raw long field.
namespace LyricsText {

struct Cleaned {
  QString text;          // plain text, lines ending in "\n", trimmed, runs of spaces made one
  bool hasHTML = false;  // at least one mark-up tag was removed ("<p>" alone does not count)
};

// Paragraph marks become line ends, tags go, references are decoded, every CR, LF and CR LF
// becomes "\n", white space at both ends goes and each run of spaces becomes one (tabs stay).
Cleaned CleanupText(const QString& raw);

// The display lines of a cleaned text, empty lines included.
QStringList Lines(const QString& cleaned);

}  // namespace LyricsText
