#pragma once
#include <QByteArray>
#include <QDeadlineTimer>

#include "platform/ReplyBounds.h"

// One request frame and its reply frame over a connected local stream socket, by direct system
// calls on its descriptor. The status poll makes a run every second, and through Qt's buffered
// socket each run cost seven system calls and a wake-up of the event dispatcher for every change
// of its notifiers; done here it costs one send, one wait and one read. The caller lends the
// descriptor of a socket whose buffers are empty and runs no event loop meanwhile.
namespace FrameExchange {

enum class Outcome {
  Done,                // the reply's payload is in `payload`
  FailedBeforeAnswer,  // the peer went away without sending anything: it cannot have run the request
  Failed,              // no reply within the deadline, a broken reply, or the peer went away mid-reply
};

struct Result {
  Outcome outcome = Outcome::Failed;
  bool reusable = false;  // the connection is in step for the next request
  bool tooLong = false;   // Failed: the reply was sound so far but longer than `bounds` take
};

// A reply that comes in several frames is joined. Its wait for each further frame counts from the
// frame before: with `quietMs` above 0 the deadline moves out to at least that much after each,
// but never past what the reply's bytes earn it at ReplyDeadline's least rate, nor past the whole
// time `bounds` give the request. A reply past the frames' bounds (FrameBounds, with `bounds`' bytes
// for the message) is broken: Failed, and tooLong when it only outgrew its room.
Result Run(int fd, const QByteArray& frame, const QDeadlineTimer& deadline, QByteArray* payload, int quietMs = 0,
           const ReplyBounds& bounds = ReplyBounds());

}  // namespace FrameExchange
