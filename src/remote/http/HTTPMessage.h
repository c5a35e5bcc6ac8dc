#pragma once
#include <QByteArray>
#include <optional>

class MyHTTPServerRequestContext;

// Reading the request line out of a head and writing a context out as a response.
namespace HTTPMessage {

struct RequestLine {
  QByteArray method;
  QByteArray path;   // as sent, still encoded
  QByteArray query;  // without its "?"; empty when there is none
};

// The first line of the head of the form "METHOD path[?query] VERSION" that a line end follows
// (so a head of the request line alone has none); nothing when no line has that form.
std::optional<RequestLine> ParseRequestLine(const QByteArray& head);

// Sets "Content-Length" (the body's byte count), "Connection: close" and "Server", and returns the
// status line, header lines, blank line and, unless `headersOnly` (a HEAD request), the body, as
// one buffer to be written in one piece.
QByteArray BuildResponse(MyHTTPServerRequestContext& context, bool headersOnly);

}  // namespace HTTPMessage
