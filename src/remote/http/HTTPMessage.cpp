#include "remote/http/HTTPMessage.h"

#include <QRegularExpression>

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
  return RequestLine{match.captured(1).toLatin1(), match.captured(2).toLatin1(), match.captured(4).toLatin1()};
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
