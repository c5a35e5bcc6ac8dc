#pragma once
#include <QByteArray>
#include <vector>

#include "platform/BridgeProtocol.h"

// What a broken or hostile peer sends in place of a sound message: the message's own bytes, framed
// past one of the bounds every message keeps, so a receiver that misses the bound reads it as the
// sound message it spells and one that keeps it refuses it.
namespace BrokenFrames {

struct Case {
  const char* name;
  QByteArray bytes;
};

// An empty frame marked "more follows" after the message's first byte, `empties` times over.
inline QByteArray WithEmptyFrames(const QByteArray& payload, int empties) {
  QByteArray out = BridgeProtocol::FramePiece(payload.left(1), true);
  for (int i = 0; i < empties; ++i) out += BridgeProtocol::FramePiece({}, true);
  out += BridgeProtocol::FramePiece(payload.mid(1), false);
  return out;
}

// Every byte of the message in a frame of its own.
inline QByteArray InFramesOfOneByte(const QByteArray& payload) {
  QByteArray out;
  for (qsizetype i = 0; i < payload.size(); ++i)
    out += BridgeProtocol::FramePiece(payload.sliced(i, 1), i + 1 < payload.size());
  return out;
}

// The ways `payload` can be sent broken. It must be longer than a message has frames, so that the
// frames of one byte run past their count.
inline std::vector<Case> Of(const QByteArray& payload) {
  return {{"a single empty frame before the last", WithEmptyFrames(payload, 1)},
          {"many empty frames before the last", WithEmptyFrames(payload, 100000)},
          {"more frames than a message may have", InFramesOfOneByte(payload)}};
}

// A few bytes a second, and twice the least rate a sound reply keeps (ReplyDeadline).
inline constexpr int kDribbleBytesPerSecond = 250;
inline constexpr int kTrickleBytesPerSecond = 64 * 1024;

// What a hostile player answers a request with: the reply `reply` sent broken in each way above,
// or a reply's head that then goes on in frames marked "more follows" at `thenBytesPerSecond`
// (see HostilePlayer): a dribble, or a trickle above the least rate.
struct Answer {
  const char* name;
  QByteArray bytes;
  int thenBytesPerSecond;
};
inline std::vector<Answer> HostileAnswers(const QByteArray& reply) {
  std::vector<Answer> answers;
  for (Case& broken : Of(reply)) answers.push_back({broken.name, std::move(broken.bytes), 0});
  const QByteArray head =
      BridgeProtocol::FramePiece(BridgeProtocol::EncodeOpenReplyHead(BridgeProtocol::ReplyStatus::Answered), true);
  answers.push_back({"a reply that dribbles", head, kDribbleBytesPerSecond});
  answers.push_back({"a reply that trickles above the least rate", head, kTrickleBytesPerSecond});
  return answers;
}

}  // namespace BrokenFrames
