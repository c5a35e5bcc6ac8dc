#include <gtest/gtest.h>

#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/BridgeProtocol.h"
#include "platform/FrameExchange.h"
#include "support/BrokenFrames.h"

namespace {

using FrameExchange::Outcome;

// A peer on the other end of a socket pair: reads the request, then writes the given pieces one
// after the other and, when told, hangs up.
class Peer {
 public:
  Peer(std::vector<QByteArray> pieces, bool hangUp) {
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_);
    thread_ = std::thread([this, pieces = std::move(pieces), hangUp] {
      char request[256];
      requestBytes_ = ::read(fds_[1], request, sizeof(request));
      for (const QByteArray& piece : pieces) {
        for (qsizetype sent = 0; sent < piece.size();) {
          const ssize_t n = ::write(fds_[1], piece.constData() + sent, size_t(piece.size() - sent));
          if (n <= 0) return;
          sent += n;
        }
      }
      if (hangUp) ::shutdown(fds_[1], SHUT_RDWR);
    });
  }
  ~Peer() {
    ::shutdown(fds_[0], SHUT_RDWR);
    thread_.join();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  int Fd() const { return fds_[0]; }
  ssize_t RequestBytes() { return requestBytes_; }

 private:
  int fds_[2] = {-1, -1};
  std::thread thread_;
  ssize_t requestBytes_ = 0;
};

QByteArray Length(quint32 n) {
  QByteArray bytes(4, '\0');
  qToBigEndian(n, bytes.data());
  return bytes;
}

TEST(FrameExchange, ReadsWholeRepliesAndTellsHowARunFailed) {
  const QByteArray big(300 * 1024, 'b');  // far more than one read takes
  const QByteArray bigFrame = BridgeProtocol::Frame(big);
  struct Case {
    const char* what;
    std::vector<QByteArray> pieces;
    bool hangUp;
    Outcome outcome;
    QByteArray payload;
    bool reusable;
  } cases[] = {
      {"a short reply", {BridgeProtocol::Frame("hello")}, false, Outcome::Done, "hello", true},
      {"an empty reply", {BridgeProtocol::Frame(QByteArray())}, false, Outcome::Done, QByteArray(), true},
      {"the length in pieces", {QByteArray("\0\0", 2), QByteArray("\0\2hi", 4)}, false, Outcome::Done, "hi", true},
      {"a large reply", {bigFrame.left(1000), bigFrame.mid(1000)}, false, Outcome::Done, big, true},
      {"more after the reply",
       {BridgeProtocol::Frame("one") + BridgeProtocol::Frame("two")},
       false,
       Outcome::Done,
       "one",
       false},
      {"gone without a word", {}, true, Outcome::FailedBeforeAnswer, QByteArray(), false},
      {"gone mid-reply", {Length(10) + "abc"}, true, Outcome::Failed, QByteArray(), false},
      {"an oversized length",
       {Length(quint32(BridgeProtocol::kMaxFrameBytes + 1))},
       false,
       Outcome::Failed,
       QByteArray(),
       false},
      {"no reply in time", {}, false, Outcome::Failed, QByteArray(), false},
  };
  const QByteArray request = BridgeProtocol::Frame(BridgeProtocol::EncodeRequest({QStringLiteral("DoGetStatus"), {}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Peer peer(c.pieces, c.hangUp);
    QByteArray payload("untouched");
    const FrameExchange::Result result = FrameExchange::Run(peer.Fd(), request, QDeadlineTimer(300), &payload);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.reusable, c.reusable);
    if (c.outcome == Outcome::Done) {
      EXPECT_EQ(payload, c.payload);
      // A reply of megabytes is held as long as its list is read: it takes the room of its frame,
      // not a rounded-up block (the first read's buffer is what a short reply keeps).
      EXPECT_LE(payload.capacity(), std::max<qsizetype>(4 + payload.size(), 64 * 1024));
    }
  }
}

// A reply longer than a frame carries comes in several, joined here; its frames are bounded as
// any frame is.
TEST(FrameExchange, JoinsAReplyThatComesInSeveralFrames) {
  const QByteArray longReply(BridgeProtocol::kFramePieceBytes * 2 + 777, 'm');
  const QByteArray many = BridgeProtocol::Frame(longReply);
  const quint32 oversizedOfMany = BridgeProtocol::kMoreFollows | quint32(BridgeProtocol::kMaxFrameBytes + 1);
  const std::vector<QByteArray> acrossFrames = {many.left(5000), many.mid(5000, (1 << 21) - 5000), many.mid(1 << 21)};
  struct Case {
    const char* what;
    std::vector<QByteArray> pieces;
    Outcome outcome;
    bool reusable;
  } cases[] = {
      {"in pieces across its frames", acrossFrames, Outcome::Done, true},
      {"with more after it", {many + BridgeProtocol::Frame("x")}, Outcome::Done, false},
      {"an oversized frame of several", {Length(oversizedOfMany)}, Outcome::Failed, false},
  };
  const QByteArray request = BridgeProtocol::Frame(BridgeProtocol::EncodeRequest({QStringLiteral("DoGetStatus"), {}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Peer peer(c.pieces, false);
    QByteArray payload;
    const FrameExchange::Result result = FrameExchange::Run(peer.Fd(), request, QDeadlineTimer(2000), &payload, 2000);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.reusable, c.reusable);
    if (c.outcome != Outcome::Done) continue;
    EXPECT_TRUE(payload == longReply);
    // The room its growth rounded up to is given back: the reply is held as long as it is read.
    EXPECT_LE(payload.capacity(), payload.size() + 64 * 1024);
  }
}

// A peer that answers with `bytes` and then goes on in frames marked "more follows" at
// `thenBytesPerSecond` (0: none), until the run has gone or the test ends.
class HostilePeer {
 public:
  HostilePeer(QByteArray bytes, int thenBytesPerSecond) {
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_);
    thread_ = std::thread([this, bytes = std::move(bytes), thenBytesPerSecond] {
      char request[256];
      if (::read(fds_[1], request, sizeof(request)) <= 0) return;
      if (!Send(bytes)) return;
      const auto start = std::chrono::steady_clock::now();
      qint64 sent = 0;
      std::unique_lock lock(mutex_);
      while (thenBytesPerSecond > 0 && !stop_) {
        // What is owed by the time elapsed, so a late wake-up does not lower the rate.
        const qint64 elapsedMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        const qint64 owed = elapsedMs * thenBytesPerSecond / 1000 - sent;
        if (owed > 4) {
          if (!Send(BridgeProtocol::FramePiece(QByteArray(owed - 4, 'd'), true))) return;
          sent += owed;
        }
        stopped_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
      }
    });
  }
  ~HostilePeer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    stopped_.notify_all();
    ::shutdown(fds_[0], SHUT_RDWR);
    thread_.join();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  int Fd() const { return fds_[0]; }

 private:
  // False once the run has hung up.
  bool Send(const QByteArray& bytes) {
    for (qsizetype sent = 0; sent < bytes.size();) {
      const ssize_t n = ::send(fds_[1], bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += n;
    }
    return true;
  }

  int fds_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stop_ = false;
  std::thread thread_;
};

// A reply past a message's bounds (an empty frame before its last, more frames than a message may
// have) is broken, and one that dribbles or trickles runs out of time: the run fails either way and
// the connection is not kept. A reader that counted only the frames' bytes and gave the full limit
// again on every read joined the first and waited on the second for as long as the peer sent; one
// bounded only by a least rate waited on the trickle for as long as it came.
TEST(FrameExchange, ABrokenDribblingOrTricklingReplyFails) {
  const QByteArray reply = BridgeProtocol::EncodeReply(
      {BridgeProtocol::ReplyStatus::Answered, QByteArray(BridgeProtocol::kMaxMessageFrames, 'r')});
  const QByteArray request = BridgeProtocol::Frame(BridgeProtocol::EncodeRequest({QStringLiteral("DoGetStatus"), {}}));
  for (const BrokenFrames::Answer& c : BrokenFrames::HostileAnswers(reply)) {
    SCOPED_TRACE(c.name);
    HostilePeer peer(c.bytes, c.thenBytesPerSecond);
    QByteArray payload;
    const FrameExchange::Result result =
        FrameExchange::Run(peer.Fd(), request, QDeadlineTimer(300), &payload, 300, ReplyBoundsFor::kFields);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_FALSE(result.reusable);
    EXPECT_TRUE(payload.isEmpty());
  }
}

// A reply is held to the bytes its request's bounds allow, its frames' headers counted: up to them
// it is read, one byte past them it is broken, in one frame or in several.
TEST(FrameExchange, AReplyPastItsRequestsBytesFails) {
  constexpr qint64 kOneFrame = 1000;
  constexpr qint64 kTwoFrames = BridgeProtocol::kFramePieceBytes + 1000;
  const QByteArray request = BridgeProtocol::Frame(BridgeProtocol::EncodeRequest({QStringLiteral("DoGetStatus"), {}}));
  struct Case {
    const char* what;
    qint64 maxBytes;
    qint64 payloadBytes;
    Outcome outcome;
  } cases[] = {
      {"one frame at the bound", kOneFrame, kOneFrame - 4, Outcome::Done},
      {"one frame a byte past it", kOneFrame, kOneFrame - 3, Outcome::Failed},
      {"two frames at the bound", kTwoFrames, kTwoFrames - 8, Outcome::Done},
      {"two frames a byte past it", kTwoFrames, kTwoFrames - 7, Outcome::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray payload(c.payloadBytes, 'p');
    Peer peer({BridgeProtocol::Frame(payload)}, false);
    QByteArray got;
    const FrameExchange::Result result =
        FrameExchange::Run(peer.Fd(), request, QDeadlineTimer(2000), &got, 2000, ReplyBounds{c.maxBytes, 0});
    EXPECT_EQ(result.outcome, c.outcome);
    if (c.outcome == Outcome::Done) {
      EXPECT_TRUE(got == payload);
    }
  }
}

TEST(FrameExchange, ARequestToAClosedPeerFailsBeforeAnyAnswer) {
  int fds[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  ::close(fds[1]);
  QByteArray payload;
  EXPECT_EQ(FrameExchange::Run(fds[0], BridgeProtocol::Frame("x"), QDeadlineTimer(300), &payload).outcome,
            Outcome::FailedBeforeAnswer);
  ::close(fds[0]);
  EXPECT_EQ(FrameExchange::Run(-1, BridgeProtocol::Frame("x"), QDeadlineTimer(300), &payload).outcome,
            Outcome::FailedBeforeAnswer);
}

}  // namespace
