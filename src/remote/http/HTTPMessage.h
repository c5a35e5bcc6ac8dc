#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <optional>

class MyHTTPServerRequestContext;

// Reading the request line out of a head and writing a context out as a response.
namespace HTTPMessage {

struct RequestLine {
  QByteArray method;
  QByteArray path;   // as sent, still encoded
  QByteArray query;  // without its "?"; empty when there is none
  QByteArray version;
};

// The first line of the head of the form "METHOD path[?query] VERSION" that a line end follows
// (so a head of the request line alone has none); nothing when no line has that form.
std::optional<RequestLine> ParseRequestLine(const QByteArray& head);

// Whether `text` is an HTTP token (a method or a header's name): letters, digits and a few marks,
// and at least one of them.
bool IsToken(QByteArrayView text);

// What a request of protocol `version` is answered with before anything else: 0 for "HTTP/1.0" and
// "HTTP/1.1", 505 for another version of that form ("HTTP/2.0", "HTTP/9.9"), 400 for anything that
// is no version at all ("HTTP/1.1x", "http/1.1", "HTTP/11").
int VersionRefusal(QByteArrayView version);

// Sets "Content-Length" (the body's byte count), "Connection: close" and "Server", and returns the
// status line, header lines, blank line and, unless `headersOnly` (a HEAD request), the body, as
// one buffer to be written in one piece.
QByteArray BuildResponse(MyHTTPServerRequestContext& context, bool headersOnly);

}  // namespace HTTPMessage
