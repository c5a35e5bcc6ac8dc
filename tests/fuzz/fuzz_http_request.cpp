// Fuzzes the web server's request framing and parsing: whatever the bytes and however they are cut
// into arrivals, nothing crashes, every pass either takes a request or waits, and every answer is a
// well-formed response whose Content-Length is its body's length.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "remote/http/HTTPMessage.h"
#include "remote/http/HTTPRequestFramer.h"
#include "remote/http/MyHTTPServerLogModule.h"
#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// BuildResponse runs first because the Content-Length checked below is read back from the
// context's headers afterwards. That length must match the buffer even when headersOnly leaves the
// body out.
void CheckResponse(MyHTTPServerRequestContext& context, bool headersOnly) {
  const QByteArray response = HTTPMessage::BuildResponse(context, headersOnly);
  Check(response.startsWith("HTTP/1.1 "));
  // "HTTP/1.1 " fills bytes 0 to 8, so the three status digits stand at 9, 10 and 11.
  for (int i = 9; i < 12; ++i) Check(response.size() > i && response.at(i) >= '0' && response.at(i) <= '9');
  const qsizetype end = response.indexOf("\r\n\r\n");
  Check(end > 0);
  const QByteArray body = response.mid(end + 4);
  Check(context.Headers.Value("Content-Length") == QByteArray::number(context.Buffer.size()));
  Check(headersOnly ? body.isEmpty() : body == context.Buffer);
}

void Answer(const HTTPFrame& frame) {
  MyHTTPServerRequestContext context;
  if (frame.kind == HTTPFrame::kError) {
    context.StatusCode = frame.status;
    context.Buffer = MyHTTPServerModule::HTTPErrorHTML(frame.status);
    CheckResponse(context, false);
    return;
  }
  context.LoadRequestParameters(frame.head);
  (void)context.Header("Content-Length");
  const auto line = HTTPMessage::ParseRequestLine(frame.head);
  if (!line) {
    context.StatusCode = 400;
    CheckResponse(context, false);
    return;
  }
  // Query and body go in as one list: "a=1" with body "b=2" loads "a=1&b=2", while an empty query
  // adds no leading '&'.
  context.LoadVariables(line->query.isEmpty() ? frame.body : line->query + '&' + frame.body);
  context.Entity = frame.body;
  const QByteArray path = MyHTTPServerModule::URLDecode(line->path);
  context.Print(path + context.Variable("action") + context.Cookie("session-id"));
  // The body's length picks the status, so the input reaches both: 3 bytes give 200, none or 2
  // give 404.
  context.StatusCode = frame.body.size() % 2 ? 200 : 404;
  CheckResponse(context, line->method == "HEAD");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    MyHTTPServerLogModule::BuildStage = 3;
    MyHTTPServerLogModule::SystemLog = [](const QByteArray&) {};
    return true;
  }();
  (void)quiet;
  // Without this, data[0] would be read out of bounds and size - 1 would wrap round.
  if (size == 0) return 0;
  // The first byte chooses how the rest arrives: in pieces of 1 to 256 bytes.
  const qsizetype piece = qsizetype(data[0]) + 1;
  const QByteArray stream(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  HTTPRequestFramer framer;
  for (qsizetype from = 0; from < stream.size() && !framer.Failed(); from += piece) {
    // A piece is clipped to the framer's room, yet from moves on by the whole piece: with piece
    // 256 and room 100, the other 156 bytes are never fed.
    framer.Feed(stream.mid(from, qMin(piece, framer.Room())));
    while (true) {
      // Taken before Next, which may consume bytes; the checks below measure against it.
      const qsizetype before = framer.Buffered();
      const HTTPFrame frame = framer.Next();
      Check(frame.buffered == before);
      if (frame.kind == HTTPFrame::kNeedMore) {
        Check(framer.Buffered() == before);
        break;
      }
      if (frame.kind == HTTPFrame::kError) {
        Check(frame.status == 400 || frame.status == 413 || frame.status == 431 || frame.status == 501);
        Answer(frame);
        break;
      }
      // Consuming at least one byte per request is what ends this loop, since the buffer shrinks
      // on every pass that does not break.
      Check(frame.consumed > 0 && framer.Buffered() == before - frame.consumed);
      Check(frame.head.size() <= HTTPRequestFramer::kMaxHeadBytes &&
            frame.body.size() <= HTTPRequestFramer::kMaxBodyBytes);
      Answer(frame);
    }
  }
  // One process runs many inputs, so sessions are dropped before the next.
  MyHTTPServerModule::ClearSessions();
  return 0;
}
