/*
 * Cleans raw lyrics in steps whose order matters. Paragraph marks turn into line ends before
 * StripTags would remove them, and references are decoded after it, so "&lt;b&gt;" shows as "<b>".
 * Line ends are unified last because "&#13;" decodes to one.
 */
#include "lyrics/LyricsText.h"

#include "lyrics/TagManager.h"

namespace LyricsText {

namespace {

QString UnifyLineEndings(QString text) {
  // The pair goes first, or it would become two line ends.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QString CollapseSpaces(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' '))) continue;
    out.append(c);
  }
  return out;
}

}  // namespace

Cleaned CleanupText(const QString& raw) {
  QString text = raw;
  text.replace(QStringLiteral("<p>"), QStringLiteral("\n"), Qt::CaseInsensitive);
  const QString stripped = TagManager::StripTags(text);
  Cleaned result;
  result.hasHTML = stripped != text;
  text = UnifyLineEndings(TagManager::ReplaceHTMLcharacters(stripped));
  result.text = CollapseSpaces(text.trimmed());
  return result;
}

QStringList Lines(const QString& cleaned) { return cleaned.split(QLatin1Char('\n')); }

}  // namespace LyricsText
