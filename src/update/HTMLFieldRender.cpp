#include "update/HTMLFieldRender.h"

#include <QRegularExpression>

#include "update/HTMLFieldCleanup.h"
#include "update/HTMLTagLoop.h"

namespace HTMLFieldText {

namespace {

constexpr QChar kCR = u'\r';
// Escaped angle brackets wait as these one-character stand-ins while the tags are parsed.
constexpr QChar kLessThan = QChar(0);
constexpr QChar kGreaterThan = QChar(1);

QString CappedNote(const QString& html) {
  if (html.size() <= kMaxRenderLength) return html;
  qsizetype length = kMaxRenderLength;
  if (html[length - 1].isHighSurrogate()) --length;
  return html.left(length);
}

void BreakBefore(QString& text, const QString& tagStart) {
  text.replace(tagStart, kCR + tagStart, Qt::CaseInsensitive);
}

// Paragraphs, lists, headings and line breaks ("<br>", and as notes written like XHTML have them,
// "<br/>" and "<br />") become CRs; the text's own CRs go first, so each CR left stands for one of
// these.
QString RewriteBlockTags(QString text) {
  static const QRegularExpression lineBreak(QStringLiteral("<br ?/?>"), QRegularExpression::CaseInsensitiveOption);
  text.remove(kCR);
  text.replace(lineBreak, QString(kCR));
  BreakBefore(text, QStringLiteral("<p"));
  BreakBefore(text, QStringLiteral("</p"));
  text.replace(QStringLiteral("<ul>"), QString(kCR), Qt::CaseInsensitive);
  text.replace(QStringLiteral("</ul>"), QString(kCR), Qt::CaseInsensitive);
  for (const char16_t level : {u'1', u'2', u'3'}) {
    BreakBefore(text, QStringLiteral("<h") + QChar(level));
    BreakBefore(text, QStringLiteral("</h") + QChar(level));
  }
  return text;
}

}  // namespace

QString GetTitle(const QString& text) {
  static const QString open = QStringLiteral("<title>");
  static const QString close = QStringLiteral("</title>");
  const qsizetype at = text.indexOf(open, 0, Qt::CaseInsensitive);
  if (at < 0) return QString();
  const qsizetype begin = at + open.size();
  const qsizetype end = text.indexOf(close, begin, Qt::CaseInsensitive);
  return end < 0 ? QString() : text.mid(begin, end - begin);
}

QString RemoveTitle(const QString& text) {
  static const QString open = QStringLiteral("<title>");
  static const QString close = QStringLiteral("</title>");
  const qsizetype at = text.indexOf(open, 0, Qt::CaseInsensitive);
  const qsizetype firstClose = text.indexOf(close, 0, Qt::CaseInsensitive);
  if (at < 0 || firstClose < at) return text;
  const qsizetype afterBegin = firstClose + close.size();
  const qsizetype secondClose = text.indexOf(close, afterBegin, Qt::CaseInsensitive);
  return text.left(at) + text.mid(afterBegin, secondClose < 0 ? -1 : secondClose - afterBegin);
}

HTMLRendering RenderHTML(const QString& html, double textSize) {
  HTMLRendering out;
  QString text = RemoveExcessSpace(RewriteBlockTags(CappedNote(html)));
  // After the spaces are collapsed, so the bullet keeps its three blanks.
  text.replace(QStringLiteral("<li>"), QStringLiteral("\r   \u2022 "), Qt::CaseInsensitive);
  text = ReplaceEntities(text);
  out.title = GetTitle(text);
  text = RemoveTitle(text);
  text.replace(QStringLiteral("&lt;"), QString(kLessThan), Qt::CaseInsensitive);
  text.replace(QStringLiteral("&gt;"), QString(kGreaterThan), Qt::CaseInsensitive);
  RunTagLoop(std::move(text), textSize, out);
  out.text.replace(kLessThan, u'<');
  out.text.replace(kGreaterThan, u'>');
  out.runs.ClampTo(out.text.size());
  return out;
}

}  // namespace HTMLFieldText
