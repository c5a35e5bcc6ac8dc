/*
 * Reads and writes tagged fields by plain text search, keeping no state between calls. Both
 * readers find the literal tags and hand the text between them to Present, which leaves a null
 * result free to mean a missing field. Escaping is a separate step for the caller.
 */
#include "core/PXMLmodule.h"

namespace PXMLmodule {

namespace {
QString OpeningTag(const QString& tag) { return QLatin1Char('<') + tag + QLatin1Char('>'); }
QString ClosingTag(const QString& tag) { return QLatin1String("</") + tag + QLatin1Char('>'); }

// A present value is never null, even when it is empty, so it stays distinct from "no value".
QString Present(QStringView value) {
  QString result = value.toString();
  // A default-constructed view converts to a null QString; the numbered reader relies on this swap
  // for its out-of-range answers.
  if (result.isNull()) result = QString(QLatin1String(""));
  return result;
}
}  // namespace

QString GetPXML(const QString& text, const QString& tag) {
  const QString open = OpeningTag(tag);
  const qsizetype openAt = text.indexOf(open, 0, Qt::CaseInsensitive);
  if (openAt < 0) return QString();
  const qsizetype valueStart = openAt + open.size();
  // Starting at valueStart passes over a stray closing tag that stands before the field.
  const qsizetype closeAt = text.indexOf(ClosingTag(tag), valueStart, Qt::CaseInsensitive);
  if (closeAt < 0) return QString();
  return Present(QStringView(text).mid(valueStart, closeAt - valueStart));
}

QString GetPXML(const QString& text, const QString& tag, int n) {
  if (n < 1) return Present(QStringView());
  const QString open = OpeningTag(tag);
  // Find where piece n starts: after the (n - 1)-th opening tag (or at 0 for the first piece).
  qsizetype pieceStart = 0;
  // For n = 3 this runs twice and leaves pieceStart just after the second opening tag; for n = 1
  // it does not run.
  for (int k = 1; k < n; ++k) {
    const qsizetype at = text.indexOf(open, pieceStart, Qt::CaseInsensitive);
    if (at < 0) return Present(QStringView());
    pieceStart = at + open.size();
  }
  qsizetype pieceEnd = text.indexOf(open, pieceStart, Qt::CaseInsensitive);
  if (pieceEnd < 0) pieceEnd = text.size();
  const QStringView piece = QStringView(text).mid(pieceStart, pieceEnd - pieceStart);
  // Searching only the piece keeps a closing tag beyond the next opening tag from counting.
  const qsizetype closeAt = piece.indexOf(ClosingTag(tag), 0, Qt::CaseInsensitive);
  return Present(closeAt < 0 ? piece : piece.left(closeAt));
}

QString PXML(const QString& value, const QString& tag) { return OpeningTag(tag) + value + ClosingTag(tag); }

QString PXML(const QVariant& value, const QString& tag) { return PXML(value.toString(), tag); }

QString Escape(const QString& value) {
  if (!value.contains(QLatin1Char('&')) && !value.contains(QLatin1Char('<'))) return value;
  QString out = value;
  // The ampersand goes first; otherwise the one in a freshly written "&lt;" would be escaped
  // again.
  out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  return out;
}

QString Unescape(const QString& value) {
  if (!value.contains(QLatin1Char('&'))) return value;
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QStringView rest = QStringView(value).mid(i);
    if (rest.startsWith(u"&lt;")) {
      out += QLatin1Char('<');
      // Three, not four: the loop's own ++i steps over the last character.
      i += 3;
    } else if (rest.startsWith(u"&amp;")) {
      out += QLatin1Char('&');
      i += 4;
    } else {
      out += value[i];
    }
  }
  return out;
}

}  // namespace PXMLmodule
