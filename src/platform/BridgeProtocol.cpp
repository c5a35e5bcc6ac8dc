#include "platform/BridgeProtocol.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <utility>

namespace BridgeProtocol {

namespace {

constexpr char kRequestKind = 'Q';
constexpr char kReplyKind = 'R';
constexpr char kOpenReplyKind = 'S';
constexpr char kEventKind = 'E';
constexpr char kTextArg = 'T';
constexpr char kBoolArg = 'B';
constexpr char kIntArg = 'I';

void PutU32(QByteArray& out, quint32 v) {
  char b[4];
  qToBigEndian(v, b);
  out.append(b, 4);
}
void PutI64(QByteArray& out, qint64 v) {
  char b[8];
  qToBigEndian(v, b);
  out.append(b, 8);
}
void PutBytes(QByteArray& out, const QByteArray& bytes) {
  PutU32(out, quint32(bytes.size()));
  out.append(bytes);
}

// Reads a payload front to back; any read past the end marks it bad.
class Cursor {
 public:
  explicit Cursor(const QByteArray& data) : data_(data) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return ok_ && pos_ == data_.size(); }
  quint8 U8() {
    if (!Need(1)) return 0;
    return quint8(data_[pos_++]);
  }
  quint32 U32() {
    if (!Need(4)) return 0;
    const quint32 v = qFromBigEndian<quint32>(data_.constData() + pos_);
    pos_ += 4;
    return v;
  }
  qint64 I64() {
    if (!Need(8)) return 0;
    const qint64 v = qFromBigEndian<qint64>(data_.constData() + pos_);
    pos_ += 8;
    return v;
  }
  QByteArray Bytes(qint64 count) {
    if (count < 0 || !Need(count)) return QByteArray();
    const QByteArray v = data_.mid(pos_, count);
    pos_ += count;
    return v;
  }
  QByteArray SizedBytes() { return Bytes(qint64(U32())); }

 private:
  bool Need(qint64 n) {
    if (!ok_ || data_.size() - pos_ < n) ok_ = false;
    return ok_;
  }
  const QByteArray& data_;
  qint64 pos_ = 0;
  bool ok_ = true;
};

void PutArgument(QByteArray& out, const QVariant& arg) {
  switch (arg.typeId()) {
    case QMetaType::Bool:
      out.append(kBoolArg);
      out.append(char(arg.toBool() ? 1 : 0));
      return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      out.append(kIntArg);
      PutI64(out, arg.toLongLong());
      return;
    case QMetaType::QByteArray:
      out.append(kTextArg);
      PutBytes(out, arg.toByteArray());
      return;
    default:
      out.append(kTextArg);
      PutBytes(out, arg.toString().toUtf8());
      return;
  }
}

std::optional<QVariant> TakeArgument(Cursor& in) {
  switch (char(in.U8())) {
    case kTextArg: {
      const QByteArray bytes = in.SizedBytes();
      if (!in.Ok()) return std::nullopt;
      QString text = QString::fromUtf8(bytes);
      if (text.isNull()) text = QString(QLatin1String(""));  // an empty text is still a text
      return QVariant(text);
    }
    case kBoolArg: {
      const quint8 v = in.U8();
      if (!in.Ok() || v > 1) return std::nullopt;
      return QVariant(v == 1);
    }
    case kIntArg: {
      const qint64 v = in.I64();
      if (!in.Ok()) return std::nullopt;
      return QVariant(v);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

QByteArray EncodeRequest(const Request& request) {
  const QByteArray name = request.operation.toUtf8();
  if (name.isEmpty() || name.size() > kMaxOperationNameBytes || request.arguments.size() > kMaxArguments) {
    return QByteArray();
  }
  QByteArray out;
  out.append(kRequestKind);
  out.append(char(quint8(name.size())));
  out.append(name);
  out.append(char(quint8(request.arguments.size())));
  for (const QVariant& argument : request.arguments) PutArgument(out, argument);
  return out;
}

std::optional<Request> DecodeRequest(const QByteArray& payload) {
  Cursor in(payload);
  if (char(in.U8()) != kRequestKind) return std::nullopt;
  const QByteArray name = in.Bytes(in.U8());
  const int count = in.U8();
  if (!in.Ok() || name.isEmpty() || count > kMaxArguments) return std::nullopt;
  Request request;
  request.operation = QString::fromUtf8(name);
  for (int i = 0; i < count; ++i) {
    std::optional<QVariant> arg = TakeArgument(in);
    if (!arg) return std::nullopt;
    request.arguments.append(*arg);
  }
  if (!in.AtEnd()) return std::nullopt;
  return request;
}

QByteArray EncodeReply(const Reply& reply) {
  QByteArray out;
  out.append(kReplyKind);
  out.append(char(quint8(reply.status)));
  PutBytes(out, reply.text);
  return out;
}

QByteArray EncodeOpenReplyHead(ReplyStatus status) {
  QByteArray out;
  out.append(kOpenReplyKind);
  out.append(char(quint8(status)));
  return out;
}

namespace {

// What the front of a reply payload says: its status and how many bytes ahead of the text it
// takes. `front` holds the payload's first bytes (six, or all when it is shorter); `total` is the
// payload's whole length, against which a reply of known length is checked.
struct ReplyHead {
  ReplyStatus status = ReplyStatus::Answered;
  qsizetype size = 0;
};
std::optional<ReplyHead> ReadReplyHead(const QByteArray& front, qint64 total) {
  Cursor in(front);
  const char kind = char(in.U8());
  if (kind != kOpenReplyKind && kind != kReplyKind) return std::nullopt;
  const quint8 status = in.U8();
  if (!in.Ok() || status > quint8(ReplyStatus::TooLong)) return std::nullopt;
  // An open reply's text runs to the end of the message.
  if (kind == kOpenReplyKind) return ReplyHead{ReplyStatus(status), 2};
  const qint64 length = qint64(in.U32());
  if (!in.Ok() || total - length != 6) return std::nullopt;
  return ReplyHead{ReplyStatus(status), 6};
}

constexpr qsizetype kLongestReplyHead = 6;

// The first `count` bytes of the frames together (fewer when they hold fewer).
QByteArray FrontOf(const std::vector<QByteArray>& frames, qsizetype count) {
  QByteArray front;
  for (const QByteArray& frame : frames) {
    if (front.size() >= count) break;
    front.append(frame.first(std::min(frame.size(), count - front.size())));
  }
  return front;
}

}  // namespace

std::optional<Reply> DecodeReply(QByteArray payload) {
  const std::optional<ReplyHead> head =
      ReadReplyHead(payload.first(std::min(payload.size(), kLongestReplyHead)), payload.size());
  if (!head) return std::nullopt;
  Reply reply;
  reply.status = head->status;
  // The text is the rest of the payload: the head is dropped from the front, which moves the
  // start of a payload held only here instead of copying what follows it.
  reply.text = std::move(payload);
  reply.text.remove(0, head->size);
  return reply;
}

std::optional<PiecedReply> DecodeReplyFrames(std::vector<QByteArray>&& frames) {
  qint64 total = 0;
  for (const QByteArray& frame : frames) total += frame.size();
  const std::optional<ReplyHead> head = ReadReplyHead(FrontOf(frames, kLongestReplyHead), total);
  if (!head) return std::nullopt;
  // The head is dropped from the front of the frames that hold it (the first, unless a peer sent
  // frames shorter than it), which moves their start rather than copying them.
  qsizetype drop = head->size;
  for (QByteArray& frame : frames) {
    if (drop == 0) break;
    const qsizetype here = std::min(drop, frame.size());
    frame.remove(0, here);
    drop -= here;
  }
  return PiecedReply{head->status, PiecedBytes(std::move(frames))};
}

QByteArray EncodeEvent(const Event& event) {
  QByteArray out;
  out.append(kEventKind);
  out.append(event.eventClass.leftJustified(4, ' ', true));
  out.append(event.eventID.leftJustified(4, ' ', true));
  PutBytes(out, event.directParameter);
  return out;
}

std::optional<Event> DecodeEvent(const QByteArray& payload) {
  Cursor in(payload);
  if (char(in.U8()) != kEventKind) return std::nullopt;
  Event event;
  event.eventClass = in.Bytes(4);
  event.eventID = in.Bytes(4);
  event.directParameter = in.SizedBytes();
  if (!in.AtEnd()) return std::nullopt;
  return event;
}

QByteArray FramePiece(QByteArrayView piece, bool moreFollows) {
  QByteArray out;
  out.reserve(piece.size() + 4);
  PutU32(out, quint32(piece.size()) | (moreFollows ? kMoreFollows : 0u));
  out.append(piece);
  return out;
}

bool Fits(qint64 payloadBytes, qint64 maxMessageBytes) {
  if (payloadBytes < 0) return false;
  // The frames are counted as the reader counts them, so the two cannot disagree on an edge.
  FrameBounds bounds(maxMessageBytes, kMaxFrameBytes, kMaxMessageFrames);
  qint64 left = payloadBytes;
  do {
    const qint64 length = std::min(kFramePieceBytes, left);
    left -= length;
    if (!bounds.Allows(length, left > 0)) return false;
    bounds.Count(length);
  } while (left > 0);
  return true;
}

QByteArray Frame(const QByteArray& payload, qint64 maxMessageBytes) {
  if (!Fits(payload.size(), maxMessageBytes)) return QByteArray();
  if (payload.size() <= kFramePieceBytes) return FramePiece(payload, false);
  QByteArray out;
  const qsizetype frames = (payload.size() + kFramePieceBytes - 1) / kFramePieceBytes;
  out.reserve(payload.size() + 4 * frames);
  for (qsizetype at = 0; at < payload.size(); at += kFramePieceBytes) {
    const qsizetype length = std::min<qsizetype>(kFramePieceBytes, payload.size() - at);
    PutU32(out, quint32(length) | (at + length < payload.size() ? kMoreFollows : 0u));
    out.append(payload.constData() + at, length);
  }
  return out;
}

FrameHeader ReadFrameHeader(const char* header) {
  const quint32 word = qFromBigEndian<quint32>(header);
  return {qint64(word & ~kMoreFollows), (word & kMoreFollows) != 0};
}

void FrameReader::Append(const QByteArray& bytes) {
  if (head_ == buffer_.size()) {
    buffer_ = bytes;
    head_ = 0;
  } else {
    buffer_.remove(0, head_);
    head_ = 0;
    buffer_.append(bytes);
  }
  // Once the length is known the whole frame gets its room at once: a frame of megabytes would
  // otherwise be moved every time its buffer grows. Only for a frame the message has room for: a
  // header alone must not make us set aside what its frame would be refused for.
  if (buffer_.size() < FrameBounds::kHeaderBytes) return;
  const FrameHeader header = ReadFrameHeader(buffer_.constData());
  const qint64 whole = FrameBounds::kHeaderBytes + header.length;
  if (bounds_.Allows(header.length, header.moreFollows) && buffer_.size() < whole && buffer_.capacity() < whole) {
    buffer_.reserve(whole);
  }
}

QByteArray FrameReader::TakeFrame(qint64 length) {
  const qsizetype start = head_ + FrameBounds::kHeaderBytes;
  if (head_ == 0 && buffer_.size() - start == length) {
    // The usual case, one frame and nothing after it: handed over whole, its header dropped from
    // the front.
    QByteArray frame = std::move(buffer_);
    buffer_ = QByteArray();
    frame.remove(0, start);
    return frame;
  }
  QByteArray frame = buffer_.mid(start, length);
  head_ = start + length;
  if (head_ == buffer_.size()) {
    buffer_ = QByteArray();
    head_ = 0;
  }
  return frame;
}

QByteArray JoinFrames(std::vector<QByteArray>&& frames) {
  if (frames.size() == 1) return std::move(frames.front());
  qsizetype total = 0;
  for (const QByteArray& frame : frames) total += frame.size();
  QByteArray joined(total, Qt::Uninitialized);
  char* at = joined.data();
  for (QByteArray& frame : frames) {
    std::memcpy(at, frame.constData(), size_t(frame.size()));
    at += frame.size();
    frame = QByteArray();
  }
  frames.clear();
  return joined;
}

FrameReader::Result FrameReader::NextFrames(std::vector<QByteArray>* frames) {
  for (;;) {
    if (buffer_.size() - head_ < FrameBounds::kHeaderBytes) return Result::NeedMore;
    const FrameHeader header = ReadFrameHeader(buffer_.constData() + head_);
    if (!bounds_.Allows(header.length, header.moreFollows)) {
      tooLong_ = bounds_.Outgrows(header.length, header.moreFollows);
      return Result::Broken;
    }
    if (buffer_.size() - head_ - FrameBounds::kHeaderBytes < header.length) return Result::NeedMore;
    QByteArray frame = TakeFrame(header.length);
    bounds_.Count(header.length);
    messageBytes_ += frame.size();
    message_.push_back(std::move(frame));
    inMessage_ = header.moreFollows;
    if (!inMessage_) {
      *frames = std::exchange(message_, {});
      messageBytes_ = 0;
      bounds_.Restart();
      return Result::Payload;
    }
  }
}

FrameReader::Result FrameReader::Next(QByteArray* payload) {
  std::vector<QByteArray> frames;
  const Result result = NextFrames(&frames);
  if (result == Result::Payload) *payload = JoinFrames(std::move(frames));
  return result;
}

}  // namespace BridgeProtocol
