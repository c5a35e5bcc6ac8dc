#include "remote/http/HTTPMessage.h"

#include <QRegularExpression>
#include <algorithm>

#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"

namespace HTTPMessage {

std::optional<RequestLine> ParseRequestLine(const QByteArray& head) {
  // "^" and "$" work at every line end (CR, LF or CR LF); the closing CR makes the request line
  // need a line end after it within the head.
  thread_local const QRegularExpression searcher(
      QStringLiteral("(*ANYCRLF)^([^\\s\\r\\n]+) ([^\\?\\r\\n]+)(\\?([^\\r\\n]+))? ([^\\r\\n]+)$\\r"),
      QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = searcher.match(QString::fromLatin1(head));
  if (!match.hasMatch()) return std::nullopt;
  return RequestLine{match.captured(1).toLatin1(), match.captured(2).toLatin1(), match.captured(4).toLatin1(),
                     match.captured(5).toLatin1()};
}

bool IsToken(QByteArrayView text) {
  static constexpr QByteArrayView marks = "!#$%&'*+-.^_`|~";
  if (text.isEmpty()) return false;
  return std::all_of(text.cbegin(), text.cend(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || marks.contains(c);
  });
}

int VersionRefusal(QByteArrayView version) {
  const auto digit = [&](qsizetype at) { return version[at] >= '0' && version[at] <= '9'; };
  // "HTTP/" digit "." digit, the name in capitals: how a client frames what follows depends on it.
  if (version.size() != 8 || !version.startsWith("HTTP/") || !digit(5) || version[6] != '.' || !digit(7)) return 400;
  return version == "HTTP/1.0" || version == "HTTP/1.1" ? 0 : 505;
}

QByteArray BuildResponse(MyHTTPServerRequestContext& context, bool headersOnly) {
  context.Headers.Set("Content-Length", QByteArray::number(context.Buffer.size()));
  context.Headers.Set("Connection", "close");
  context.Headers.Set("Server", MyHTTPServerModule::kServerName);
  QByteArray out;
  out.reserve(256 + (headersOnly ? 0 : context.Buffer.size()));
  out += "HTTP/1.1 " + MyHTTPServerModule::HTTPStatusString(context.StatusCode) + "\r\n";
  for (const auto& [name, value] : context.Headers.Entries()) out += name + ": " + value + "\r\n";
  out += "\r\n";
  if (!headersOnly) out += context.Buffer;
  return out;
}

}  // namespace HTTPMessage
