#include "platform/FrameExchange.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <cerrno>

#include "platform/BridgeProtocol.h"
#include "platform/FrameBounds.h"
#include "platform/ReplyDeadline.h"

namespace FrameExchange {

namespace {

// Waits until the descriptor is ready for `events`; false when the deadline passes first.
bool Wait(int fd, short events, const QDeadlineTimer& deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const qint64 left = deadline.remainingTime();  // -1 means forever
    const int n = ::poll(&p, 1, left < 0 ? -1 : int(std::min<qint64>(left, 1 << 30)));
    if (n > 0) return true;  // ready, or hung up / in error: the next call tells which
    if (n == 0) return false;
    if (errno != EINTR) return false;
    if (deadline.hasExpired()) return false;
  }
}

bool Retry(int error) { return error == EINTR || error == EAGAIN || error == EWOULDBLOCK; }

Outcome SendAll(int fd, const QByteArray& frame, const QDeadlineTimer& deadline) {
  for (qsizetype sent = 0; sent < frame.size();) {
    const ssize_t n = ::send(fd, frame.constData() + sent, size_t(frame.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += n;
    } else if (n < 0 && Retry(errno)) {
      if (errno != EINTR && !Wait(fd, POLLOUT, deadline)) return Outcome::Failed;
    } else {
      return Outcome::FailedBeforeAnswer;  // the peer is gone; nothing came back, so nothing ran
    }
  }
  return Outcome::Done;
}

}  // namespace

// The reply's frames as they are read: their headers, and their bytes joined into the payload.
class ReplyAssembly {
 public:
  enum class Step { Reading, Done, Broken };

  explicit ReplyAssembly(qint64 maxBytes)
      : bounds_(maxBytes, BridgeProtocol::kMaxFrameBytes, BridgeProtocol::kMaxMessageFrames) {}

  // Where the next read may go straight into the payload: the rest of a frame whose bytes are all
  // still to come and at least `atLeast` long; null otherwise.
  char* DirectTarget(qsizetype atLeast, qsizetype* want) {
    if (left_ < atLeast) return nullptr;
    *want = left_;
    return payload_.data() + payload_.size() - left_;
  }
  // `n` bytes were read straight into the payload.
  Step TookDirect(qsizetype n) {
    left_ -= n;
    return left_ == 0 ? FrameEnded() : Step::Reading;
  }
  // Reads headers and frame bytes from `bytes`; `*extra` tells whether bytes came after the last.
  Step Feed(const char* bytes, qsizetype n, bool* extra) {
    for (qsizetype at = 0; at < n;) {
      if (left_ < 0) {
        const qsizetype k = std::min<qsizetype>(FrameBounds::kHeaderBytes - headerGot_, n - at);
        std::memcpy(header_ + headerGot_, bytes + at, size_t(k));
        headerGot_ += int(k);
        at += k;
        if (headerGot_ < FrameBounds::kHeaderBytes) continue;
        if (const Step step = StartFrame(); step != Step::Reading) {
          *extra = at < n;
          return step;
        }
        continue;
      }
      const qsizetype k = std::min<qsizetype>(left_, n - at);
      std::memcpy(payload_.data() + payload_.size() - left_, bytes + at, size_t(k));
      at += k;
      left_ -= k;
      if (left_ == 0) {
        if (const Step step = FrameEnded(); step != Step::Reading) {
          *extra = at < n;
          return step;
        }
      }
    }
    return Step::Reading;
  }
  // A frame of a longer reply ended, and more is to come.
  bool FrameOfMany() const { return framesEnded_ > 0; }
  // The reply found Broken was sound so far but longer than it may be.
  bool TooLong() const { return tooLong_; }
  // The joined payload. One that grew frame by frame gives back the room its growth rounded up to.
  QByteArray Take() {
    if (framesEnded_ > 1) payload_.squeeze();
    return std::move(payload_);
  }

 private:
  Step StartFrame() {
    const BridgeProtocol::FrameHeader header = BridgeProtocol::ReadFrameHeader(header_);
    if (!bounds_.Allows(header.length, header.moreFollows)) {
      tooLong_ = bounds_.Outgrows(header.length, header.moreFollows);
      return Step::Broken;
    }
    bounds_.Count(header.length);
    last_ = !header.moreFollows;
    // Room for exactly the frame: growing by resize alone would round a reply of megabytes up to
    // the next power of two, and the reply keeps that block as long as it is read. The frames of
    // a longer reply grow it as they come.
    if (framesEnded_ == 0) payload_.reserve(header.length);
    payload_.resize(payload_.size() + header.length);
    left_ = header.length;
    return left_ == 0 ? FrameEnded() : Step::Reading;
  }
  Step FrameEnded() {
    left_ = -1;
    headerGot_ = 0;
    ++framesEnded_;
    return last_ ? Step::Done : Step::Reading;
  }

  QByteArray payload_;
  FrameBounds bounds_;
  char header_[FrameBounds::kHeaderBytes] = {};
  int headerGot_ = 0;
  qsizetype left_ = -1;  // bytes of the current frame still to come; -1 while its header is
  bool last_ = false;
  bool tooLong_ = false;
  int framesEnded_ = 0;
};

Result Run(int fd, const QByteArray& frame, const QDeadlineTimer& deadline, QByteArray* payload, int quietMs,
           const ReplyBounds& bounds) {
  if (fd < 0) return {Outcome::FailedBeforeAnswer, false};
  if (const Outcome sent = SendAll(fd, frame, deadline); sent != Outcome::Done) return {sent, false};

  // The reply cannot be there the moment the request has left, so wait before the first read.
  // The first read takes what has come (usually the whole of a short reply); once a long frame's
  // length is known the rest of it is read straight into the payload.
  constexpr qsizetype kReadBytes = 64 * 1024;
  QByteArray buffer(kReadBytes, Qt::Uninitialized);
  ReplyAssembly reply(bounds.maxBytes);
  ReplyDeadline until(deadline, quietMs, bounds.wholeMs);
  bool got = false;
  for (;;) {
    if (!Wait(fd, POLLIN, until.Deadline())) return {Outcome::Failed, false};
    for (;;) {
      qsizetype want = kReadBytes;
      char* direct = reply.DirectTarget(kReadBytes, &want);
      const ssize_t n = ::recv(fd, direct ? direct : buffer.data(), size_t(want), MSG_DONTWAIT);
      if (n == 0 || (n < 0 && !Retry(errno))) return {got ? Outcome::Failed : Outcome::FailedBeforeAnswer, false};
      if (n < 0) break;  // nothing more yet: wait again (or read again after EINTR)
      got = true;
      bool extra = false;
      const ReplyAssembly::Step step = direct ? reply.TookDirect(n) : reply.Feed(buffer.constData(), n, &extra);
      if (step == ReplyAssembly::Step::Broken) return {Outcome::Failed, false, reply.TooLong()};
      if (step == ReplyAssembly::Step::Done) {
        *payload = reply.Take();
        // Bytes past the reply would belong to nothing: the connection is then out of step.
        return {Outcome::Done, !extra};
      }
      // A reply coming in several frames is not a peer that does not answer: once its first frame
      // is in, the wait counts again from its latest bytes, as long as the reply keeps up the least
      // rate a sound one has.
      until.Arrived(reply.FrameOfMany() ? n : 0);
      if (until.Expired()) return {Outcome::Failed, false};
    }
  }
}

}  // namespace FrameExchange
