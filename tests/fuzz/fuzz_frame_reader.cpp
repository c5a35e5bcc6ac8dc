// Fuzzes the frames the application and the player exchange, read both ways the program reads them:
// the stream reader (FrameReader, however the bytes are cut into arrivals) and the reply exchange
// on a socket (FrameExchange, by direct system calls). Whatever the bytes, nothing crashes, both
// stay within the frames' bounds, and both make the same of the first message: the same payload,
// or both refuse it. Each payload is then read as a request, a reply (joined and in its frames) and
// an event, and what reads as a reply reads the same both ways.
#include <QByteArray>
#include <QDeadlineTimer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/BridgeProtocol.h"
#include "platform/FrameExchange.h"

namespace {

using BridgeProtocol::FrameReader;

// A broken expectation names its line, so that a failing input tells at once which one it broke.
// (__builtin_LINE, which both compilers have, is the caller's line; std::source_location is not
// in every clang that builds the fuzzers.)
void Check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "%s:%d: expectation broken\n", __FILE__, line);
  std::abort();
}

// Every payload read as each kind of message: nothing crashes, and a reply reads the same joined
// and in its frames.
void ReadPayload(std::vector<QByteArray> frames) {
  const QByteArray joined = BridgeProtocol::JoinFrames(std::vector<QByteArray>(frames));
  (void)BridgeProtocol::DecodeRequest(joined);
  (void)BridgeProtocol::DecodeEvent(joined);
  const std::optional<BridgeProtocol::Reply> reply = BridgeProtocol::DecodeReply(joined);
  const std::optional<BridgeProtocol::PiecedReply> pieced = BridgeProtocol::DecodeReplyFrames(std::move(frames));
  Check(reply.has_value() == pieced.has_value());
  if (reply) Check(reply->status == pieced->status && reply->text == pieced->text.Joined());
}

// The first message as the stream reader makes it of the bytes arriving `piece` at a time; every
// later message is read too. Empty when the reader refuses the stream or wants more.
struct StreamFirst {
  FrameReader::Result result = FrameReader::Result::NeedMore;
  QByteArray payload;
  qsizetype after = 0;  // bytes that came after the first message
};
StreamFirst ReadStream(const QByteArray& stream, qsizetype piece) {
  StreamFirst first;
  bool haveFirst = false;
  FrameReader reader;
  qsizetype fed = 0;
  for (qsizetype from = 0; from < stream.size(); from += piece) {
    const QByteArray bytes = stream.mid(from, piece);
    reader.Append(bytes);
    fed += bytes.size();
    for (;;) {
      std::vector<QByteArray> frames;
      const FrameReader::Result result = reader.NextFrames(&frames);
      Check(reader.Buffered() >= 0 && reader.Buffered() <= fed);
      if (result == FrameReader::Result::NeedMore) break;
      if (!haveFirst) {
        haveFirst = true;
        first.result = result;
        if (result == FrameReader::Result::Payload) {
          first.payload = BridgeProtocol::JoinFrames(std::vector<QByteArray>(frames));
          first.after = stream.size() - fed + reader.Buffered();
        }
      }
      if (result == FrameReader::Result::Broken) return first;
      qint64 total = 0;
      for (const QByteArray& frame : frames) total += frame.size() + 4;
      Check(!frames.empty() && int(frames.size()) <= BridgeProtocol::kMaxMessageFrames &&
            total <= BridgeProtocol::kMaxMessageBytes);
      ReadPayload(std::move(frames));
    }
  }
  return first;
}

// The first message as the reply exchange makes it of the same bytes, sent by a peer that then
// hangs up; none when the socket would not take them all before anyone reads (nothing waits here).
std::optional<FrameExchange::Result> Exchange(const QByteArray& stream, QByteArray* payload) {
  int fds[2];
  Check(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0);
  qsizetype sent = 0;
  while (sent < stream.size()) {
    const ssize_t n =
        ::send(fds[1], stream.constData() + sent, size_t(stream.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n <= 0) break;
    sent += n;
  }
  std::optional<FrameExchange::Result> result;
  if (sent == stream.size()) {
    ::shutdown(fds[1], SHUT_WR);
    result = FrameExchange::Run(fds[0], BridgeProtocol::Frame("ask"), QDeadlineTimer(10000), payload);
  }
  ::close(fds[0]);
  ::close(fds[1]);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses how the rest arrives: in pieces of 1 to 256 bytes.
  const qsizetype piece = qsizetype(data[0]) + 1;
  const QByteArray stream(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const StreamFirst first = ReadStream(stream, piece);

  // A socket takes a stream this short whole before anyone reads it.
  if (stream.size() > 64 * 1024) return 0;
  QByteArray payload;
  const std::optional<FrameExchange::Result> tried = Exchange(stream, &payload);
  if (!tried) return 0;
  const FrameExchange::Result& exchanged = *tried;
  switch (first.result) {
    case FrameReader::Result::Payload:
      Check(exchanged.outcome == FrameExchange::Outcome::Done && payload == first.payload);
      // Nothing after the reply: the connection is in step for the next request.
      if (first.after == 0) Check(exchanged.reusable);
      break;
    case FrameReader::Result::Broken:
      Check(exchanged.outcome == FrameExchange::Outcome::Failed);
      break;
    case FrameReader::Result::NeedMore:
      Check(exchanged.outcome ==
            (stream.isEmpty() ? FrameExchange::Outcome::FailedBeforeAnswer : FrameExchange::Outcome::Failed));
      break;
  }
  return 0;
}
