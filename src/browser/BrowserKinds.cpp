/*
 * Compares short codes and splits tagged replies into lists, with byte forms that spare a
 * conversion to QString.
 */
#include "browser/BrowserKinds.h"

#include "core/PXMLmodule.h"
#include "core/SharedTexts.h"

namespace BrowserKinds {

bool Is(const QString& kind, QLatin1StringView code) { return kind.compare(code, Qt::CaseInsensitive) == 0; }

bool BeginsWith(const QString& kind, QLatin1StringView prefix) { return kind.startsWith(prefix, Qt::CaseInsensitive); }

bool IsFlagSet(const QString& value) { return Is(value, QLatin1StringView("true")); }

bool IsFlagSetUtf8(QByteArrayView value) {
  return QLatin1StringView(value).compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0;
}

bool IsErrorReply(QByteArrayView reply) {
  return QLatin1StringView(reply).compare(kErrorReply, Qt::CaseInsensitive) == 0;
}

bool IsErrorReply(const PiecedBytes& reply) {
  // The length is compared first, so Joined is called only for a reply of three bytes.
  return reply.size() == kErrorReply.size() && IsErrorReply(reply.Joined());
}

QStringList ReplyList(const QString& reply, const QString& tag, qsizetype length) {
  const QString field = PXMLmodule::GetPXML(reply, tag);
  // Splitting an empty string would give one empty value, not none. Inner empty values stay:
  // "a</></>b" gives "a", "" and "b", and a length of 2 cuts that to "a" and "".
  QStringList values = field.isEmpty() ? QStringList() : field.split(kListSeparator);
  if (length >= 0) values.resize(length);
  return values;
}

// The length has no default here: -1 keeps the values as split.
QStringList ReplyList(const QString& reply, const QString& tag, qsizetype length, SharedTexts& texts) {
  const QString field = PXMLmodule::GetPXML(reply, tag);
  QStringList values = field.isEmpty() ? QStringList() : texts.Split(field, kListSeparator);
  if (length >= 0) values.resize(length);
  return values;
}

}  // namespace BrowserKinds
