#pragma once
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <optional>

// The messages the application and the stand-in player exchange over their local sockets.
//
// Every message travels in a frame: a 4-byte big-endian payload length, then the payload. Payloads
// are binary and typed (operation name, then each argument with its kind and length), so no text
// inside an argument can change where a message or an argument ends. A receiver that meets a frame
// it cannot read, or one larger than kMaxFrameBytes, closes that one connection.
namespace BridgeProtocol {

// Generous for the largest library reply (tens of thousands of rows), small enough that a peer
// cannot make us reserve memory without bound.
constexpr qint64 kMaxFrameBytes = 64 * 1024 * 1024;
constexpr int kMaxArguments = 16;
constexpr int kMaxOperationNameBytes = 255;

// How the player answered a request.
enum class ReplyStatus : quint8 {
  Answered = 0,          // the operation ran; `text` is its reply (possibly empty)
  UnknownOperation = 1,  // no such operation
  BadArguments = 2,      // the request could not be read as that operation's arguments
};

struct Request {
  QString operation;
  QVariantList arguments;  // each is a text (QString or QByteArray), a Boolean or an integer
};

struct Reply {
  ReplyStatus status = ReplyStatus::Answered;
  QByteArray text;
};

// A pushed event: four-character class and id, and the direct parameter.
struct Event {
  QByteArray eventClass;
  QByteArray eventID;
  QByteArray directParameter;
};

// Payloads (without the frame's length prefix). A request with no operation name, a name longer
// than kMaxOperationNameBytes or more than kMaxArguments arguments cannot be sent: its payload is
// empty.
QByteArray EncodeRequest(const Request& request);
QByteArray EncodeReply(const Reply& reply);
QByteArray EncodeEvent(const Event& event);
std::optional<Request> DecodeRequest(const QByteArray& payload);
// A reply's text shares the payload's bytes: a payload handed over (moved) is never copied, which
// matters for list replies of megabytes.
std::optional<Reply> DecodeReply(QByteArray payload);
std::optional<Event> DecodeEvent(const QByteArray& payload);

// The payload with its length prefix.
QByteArray Frame(const QByteArray& payload);

// Collects bytes from a stream and hands out whole payloads.
class FrameReader {
 public:
  enum class Result { NeedMore, Payload, Broken };
  // A frame announcing more than `maxFrameBytes` is Broken: a server takes smaller messages than
  // the largest reply a client must accept.
  explicit FrameReader(qint64 maxFrameBytes = kMaxFrameBytes) : maxFrameBytes_(maxFrameBytes) {}
  void Append(const QByteArray& bytes);
  // Takes the next whole payload out of the buffer, without copying it when it is all the buffer
  // holds. Broken means the stream cannot be trusted any more (oversized length); the caller
  // closes the connection.
  Result Next(QByteArray* payload);
  qint64 Buffered() const { return buffer_.size(); }

 private:
  QByteArray buffer_;
  qint64 maxFrameBytes_;
};

}  // namespace BridgeProtocol
