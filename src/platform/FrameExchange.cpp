#include "platform/FrameExchange.h"

#include <QtEndian>
#include <algorithm>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

#include "platform/BridgeProtocol.h"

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

Result Run(int fd, const QByteArray& frame, const QDeadlineTimer& deadline, QByteArray* payload) {
  if (fd < 0) return {Outcome::FailedBeforeAnswer, false};
  if (const Outcome sent = SendAll(fd, frame, deadline); sent != Outcome::Done) return {sent, false};

  // The reply cannot be there the moment the request has left, so wait before the first read.
  // The first read takes what has come (usually the whole of a short reply); once the length is
  // known the rest is read straight into the payload.
  QByteArray buffer(64 * 1024, Qt::Uninitialized);
  qsizetype got = 0, total = -1;
  for (;;) {
    if (!Wait(fd, POLLIN, deadline)) return {Outcome::Failed, false};
    for (;;) {
      const qsizetype want = total < 0 ? buffer.size() - got : total - got;
      const ssize_t n = ::recv(fd, buffer.data() + got, size_t(want), MSG_DONTWAIT);
      if (n == 0 || (n < 0 && !Retry(errno))) return {got ? Outcome::Failed : Outcome::FailedBeforeAnswer, false};
      if (n < 0) break;  // nothing more yet: wait again (or read again after EINTR)
      got += n;
      if (total < 0 && got >= 4) {
        const qint64 length = qFromBigEndian<quint32>(buffer.constData());
        if (length > BridgeProtocol::kMaxFrameBytes) return {Outcome::Failed, false};
        total = 4 + length;
        // Bytes past the reply would belong to nothing: the connection is then out of step.
        if (got > total) {
          *payload = buffer.mid(4, length);
          return {Outcome::Done, false};
        }
        // Room for exactly the frame: growing by resize alone would round a reply of megabytes up
        // to the next power of two, and the reply keeps that block as long as it is read.
        if (buffer.size() < total) {
          buffer.reserve(total);
          buffer.resize(total);
        }
      }
      if (total >= 0 && got == total) {
        buffer.truncate(total);
        buffer.remove(0, 4);
        *payload = std::move(buffer);
        return {Outcome::Done, true};
      }
    }
  }
}

}  // namespace FrameExchange
