/*
 * Reads the player's tagged status text into the values the poll acts on. FromPlayer turns the
 * bytes into bounded text, Classify separates the whole-text replies from fields, and
 * ReadPollFields gathers its values through Field, with the volume going on through LeadingNumber.
 * ComparisonKey works on the raw status, so its result still holds escaped values.
 */
#include "mainwindow/nowplaying/StatusReply.h"

#include "bridge/ReplyFields.h"
#include "core/PXMLmodule.h"
#include "core/TextHelpers.h"

namespace StatusReply {

// Its fields are shown as lines, but for the playlists' names, one list the poll only compares.
QString FromPlayer(const QByteArray& status) {
  return ReplyFields::Decode(status, "status", {.value = ReplyFields::kLineLimit, .wideTag = "pnm"});
}

Whole Classify(const QString& status) {
  if (Text::Equals(status, u"closed")) return Whole::Closed;
  if (status.isEmpty() || Text::Equals(status, u"error")) return Whole::Error;
  return Whole::Fields;
}

QString Unescape(const QString& value) { return PXMLmodule::Unescape(value); }

QString Field(const QString& status, const QString& tag) {
  const QString raw = PXMLmodule::GetPXML(status, tag);
  // A missing field comes back null from GetPXML; here it becomes an empty, non-null string.
  return raw.isNull() ? QString(QLatin1String("")) : Unescape(raw);
}

// Examples: "-3.5 dB" gives -3.5, "5." gives 5, ".5" gives 0.5, "1e5" gives 1 and "-" gives 0.
double LeadingNumber(const QString& text) {
  const QString t = text.trimmed();
  auto digit = [&](qsizetype i) { return i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); };
  qsizetype end = 0;
  if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
  qsizetype digits = 0;
  while (digit(end)) ++end, ++digits;
  if (end < t.size() && t[end] == QLatin1Char('.')) {
    qsizetype frac = end + 1;
    while (digit(frac)) ++frac;
    digits += frac - end - 1;
    if (digits > 0) end = frac;
  }
  return digits == 0 ? 0 : t.left(end).toDouble();
}

PollFields ReadPollFields(const QString& status) {
  PollFields f;
  f.posi = Field(status, QStringLiteral("posi"));
  f.pls = Field(status, QStringLiteral("pls"));
  f.pnm = Field(status, QStringLiteral("pnm"));
  f.trackid = Field(status, QStringLiteral("trackid"));
  f.id = Field(status, QStringLiteral("id"));
  f.pid = Field(status, QStringLiteral("pid"));
  f.state = Field(status, QStringLiteral("state"));
  f.vol = qint64(LeadingNumber(Field(status, QStringLiteral("vol"))));
  return f;
}

// "75.5,10.9,200.2" gives start 10, duration 190 and position 65.5: length and position are both
// measured from the truncated start, so they share one origin.
Position ParsePosi(const QString& posi) {
  const double position = LeadingNumber(Text::NthField(posi, u",", 1));
  const double start = LeadingNumber(Text::NthField(posi, u",", 2));
  const double finish = LeadingNumber(Text::NthField(posi, u",", 3));
  Position p;
  p.start = qint64(start);
  p.duration = double(qint64(finish - double(p.start)));
  p.position = position - double(p.start);
  return p;
}

QString NormalizeAccents(const QString& status) {
  QString out = status;
  out.replace(QChar(0x60), QChar(0x27));
  out.replace(QChar(0xB4), QChar(0x27));
  return out;
}

namespace {
// The text with its first complete field of that name taken out, as the reader finds it.
QString WithoutFirstField(const QString& text, const QString& tag) {
  const QString value = PXMLmodule::GetPXML(text, tag);
  if (value.isNull()) return text;
  // The reader returns only the value, so the field is rebuilt around it to learn how much text to
  // cut out.
  const QString field = PXMLmodule::PXML(value, tag);
  const qsizetype at = text.indexOf(field, 0, Qt::CaseInsensitive);
  // When the rebuilt field does not occur in the text, nothing is cut rather than the wrong part.
  if (at < 0) return text;
  return text.left(at) + text.mid(at + field.size());
}
}  // namespace

QString ComparisonKey(const QString& status) {
  return WithoutFirstField(WithoutFirstField(status, QStringLiteral("state")), QStringLiteral("posi"));
}

qint64 TrackKind(const QString& className, const QString& cd) {
  // The CD tests come first, so a cd field of "true" gives 2 even when the class names a URL.
  if (Text::Contains(className, u"audio CD") || Text::Equals(cd, u"true")) return 2;
  if (Text::Contains(className, u"shared")) return 3;
  if (Text::Contains(className, u"URL")) return 1;
  return 0;
}

qint64 BezelKind(const QString& state) {
  if (Text::Equals(state, u"play")) return 5;
  if (Text::Equals(state, u"pause")) return 1;
  if (Text::Equals(state, u"stop")) return 2;
  return 0;
}

}  // namespace StatusReply
