#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

#include "platform/FrameBounds.h"
#include "platform/PiecedBytes.h"

// The messages the application and the stand-in player exchange over their local sockets.
//
// Every message travels in frames: a 4-byte big-endian header, then the frame's bytes. The header's
// low 31 bits are the frame's length; its top bit says that the message goes on in the next frame.
// A message of up to kFramePieceBytes is one frame, as it always was; a longer one (the track list
// of a library of a million songs runs to tens of megabytes) is sent as frames of kFramePieceBytes
// each, the last without the top bit, and the receiver joins them. So no frame grows with the
// message, and a sender can hand out a long reply a frame at a time as its peer takes it.
//
// A frame with nothing in it may only end a message, and a message comes in at most
// kMaxMessageFrames frames, each counted with its header (FrameBounds).
//
// Payloads are binary and typed (operation name, then each argument with its kind and length), so
// no text inside an argument can change where a message or an argument ends. A receiver that meets
// a frame it cannot read, one larger than kMaxFrameBytes, or a message larger than it takes, closes
// that one connection.
namespace BridgeProtocol {

// The most one frame may carry: what older senders sent a whole reply in, so still taken.
constexpr qint64 kMaxFrameBytes = 64 * 1024 * 1024;
// What each frame of a long message carries: small enough that a reply on its way never holds
// much in the socket's buffers, large enough that the header costs nothing.
constexpr qint64 kFramePieceBytes = 1024 * 1024;
// The most a message joined from frames may be: a reply of a library of many millions of songs,
// well short of what a peer could make us reserve to no end.
constexpr qint64 kMaxMessageBytes = qint64(1) << 30;
// The most frames one message may come in. The longest message in frames of kFramePieceBytes
// takes 1024; a sender that cuts smaller has room to spare, while a peer sending frames of a byte
// each is stopped within kilobytes.
constexpr int kMaxMessageFrames = 4096;
// The most a message to a frame server may be (FrameLimits): a request to the player, an event
// to the application. Each is some kilobytes; a reply, which a client reads, may be far longer.
constexpr qint64 kMaxServedMessageBytes = 4 * 1024 * 1024;
// The header's bit that says more of the message follows.
constexpr quint32 kMoreFollows = 0x80000000u;
constexpr int kMaxArguments = 16;
constexpr int kMaxOperationNameBytes = 255;

// How the player answered a request.
enum class ReplyStatus : quint8 {
  Answered = 0,          // the operation ran; `text` is its reply (possibly empty)
  UnknownOperation = 1,  // no such operation
  BadArguments = 2,      // the request could not be read as that operation's arguments
  TooLong = 3,           // the reply was longer than its reader takes, so none was sent
};

struct Request {
  QString operation;
  QVariantList arguments;  // each is a text (QString or QByteArray), a Boolean or an integer
};

struct Reply {
  ReplyStatus status = ReplyStatus::Answered;
  QByteArray text;
};

// A reply whose text is kept in the frames it came in: a list of a million songs, never joined.
struct PiecedReply {
  ReplyStatus status = ReplyStatus::Answered;
  PiecedBytes text;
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
// The same for a reply in its frames (as FrameReader::NextFrames hands them out), read in place:
// the text is the frames' bytes after the reply's head, each frame's block as it came.
std::optional<PiecedReply> DecodeReplyFrames(std::vector<QByteArray>&& frames);
// The start of a reply whose text is made while it is sent, its length not known until the end: a
// reply payload of its own kind, its text running to the end of the message. A sender appends the
// text to this head and sends the whole in frames; DecodeReply reads it as any reply. A reply
// whose text is known whole is sent as EncodeReply makes it.
QByteArray EncodeOpenReplyHead(ReplyStatus status);
std::optional<Event> DecodeEvent(const QByteArray& payload);

// Whether a payload of `payloadBytes`, in the frames Frame cuts it into, is a message that a reader
// taking at most `maxMessageBytes` takes: its frames' headers count, as the reader counts them
// (FrameBounds). A 1 GiB payload does not fit kMaxMessageBytes: its 1,024 headers take it past.
bool Fits(qint64 payloadBytes, qint64 maxMessageBytes = kMaxMessageBytes);
// The payload in its frames: one frame for a payload of up to kFramePieceBytes, otherwise one per
// piece of that size, all but the last marked as followed by more. A payload that does not fit a
// message of `maxMessageBytes` is not framed, since its reader would only drop it and close the
// connection: the frames are then empty, and the caller tells what was not sent.
[[nodiscard]] QByteArray Frame(const QByteArray& payload, qint64 maxMessageBytes = kMaxMessageBytes);
// One frame of a message: `piece`, marked as followed by more or as the message's last.
QByteArray FramePiece(QByteArrayView piece, bool moreFollows);

// A frame's header read: the length of the frame and whether the message goes on after it.
struct FrameHeader {
  qint64 length = 0;
  bool moreFollows = false;
};
FrameHeader ReadFrameHeader(const char* header);

// A message's frames joined into one payload, each frame let go once it is copied: the joined
// payload is made at its full size at once, never grown and moved.
QByteArray JoinFrames(std::vector<QByteArray>&& frames);

// Collects bytes from a stream and hands out whole payloads, joining a message sent in several
// frames.
class FrameReader {
 public:
  enum class Result { NeedMore, Payload, Broken };
  // A message of more than `maxMessageBytes` (its frames' headers counted), of more than
  // kMaxMessageFrames frames or with an empty frame before its last, or a frame of more than
  // kMaxFrameBytes, is Broken: a server takes smaller messages than the largest reply a client
  // must accept.
  explicit FrameReader(qint64 maxMessageBytes = kMaxMessageBytes)
      : bounds_(maxMessageBytes, kMaxFrameBytes, kMaxMessageFrames) {}
  void Append(const QByteArray& bytes);
  // Takes the next whole payload out of the buffer, without copying it when it came in one frame
  // that is all the buffer holds. Broken means the stream cannot be trusted any more (a message
  // past the bounds above); the caller closes the connection.
  Result Next(QByteArray* payload);
  // As Next, but hands out a message sent in several frames as its frames, for the caller to join
  // (JoinFrames) where the copy of a long message costs no one a wait; a message in one frame is
  // the one frame.
  Result NextFrames(std::vector<QByteArray>* frames);
  // What the reader holds: bytes not yet taken, and the frames of a message not yet complete.
  qint64 Buffered() const { return buffer_.size() - head_ + messageBytes_; }
  // Frames of a message have come and more are still to come.
  bool InMessage() const { return inMessage_; }
  // The message found Broken was sound so far but longer than the reader takes.
  bool TooLong() const { return tooLong_; }

 private:
  // Takes the next frame's bytes (`length` of them, after its header) from the buffer.
  QByteArray TakeFrame(qint64 length);

  QByteArray buffer_;
  // Where the bytes not yet taken start in the buffer. Frames are taken by moving this on, and
  // the bytes before it are dropped once, when more come: dropped frame by frame, a buffer of many
  // small frames would be moved once for every one of them.
  qsizetype head_ = 0;
  // The frames so far of a message sent in several, kept apart until the message is whole: joined
  // as they come, the message would be moved to a larger block again and again as it grows.
  std::vector<QByteArray> message_;
  qint64 messageBytes_ = 0;  // the bytes those frames hold
  bool inMessage_ = false;
  bool tooLong_ = false;
  FrameBounds bounds_;
};

}  // namespace BridgeProtocol
