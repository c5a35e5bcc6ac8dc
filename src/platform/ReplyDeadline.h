#pragma once
#include <QDeadlineTimer>
#include <QtGlobal>

// When a reply from a peer must be whole by.
//
// A peer that does not answer gets the time limit it was given. One that is sending gets the quiet
// limit again from its latest bytes, so a long reply on a busy machine is not cut short while it
// arrives; but from its first bytes the reply as a whole has only the quiet limit plus the time its
// bytes take at kLeastBytesPerSecond. Restarting the limit on every read alone let a peer that
// sends a few bytes every half second hold a request for ever. And whatever the rate, the reply
// is whole by its request's whole time (ReplyBounds): a peer that keeps just above the least rate
// would otherwise earn its own time as fast as it spends it.
class ReplyDeadline {
 public:
  // The slowest a reply may come on the whole: a sound player sends tens of megabytes a second, so
  // a reply of a million songs passes with hours to spare, while a peer that sends a few bytes now
  // and then is given up on within seconds of the quiet limit.
  static constexpr qint64 kLeastBytesPerSecond = 32 * 1024;

  // `firstBytesBy`: until when the reply's first bytes may take; `quietMs`: the most the reply may
  // go without bytes once it has begun (0: the first deadline holds for the whole reply);
  // `wholeMs`: from now, by when the whole reply must have come however it comes, but never
  // before `firstBytesBy` (0: by `firstBytesBy`; negative: no such bound).
  ReplyDeadline(const QDeadlineTimer& firstBytesBy, int quietMs, int wholeMs = -1);

  // `bytes` more of the reply have come.
  void Arrived(qint64 bytes);
  // The reply is "no answer" once this has passed.
  QDeadlineTimer Deadline() const { return deadline_; }
  bool Expired() const { return deadline_.hasExpired(); }
  // Milliseconds left, at least 1: for a wait that must not be told "none".
  int RemainingMs() const;

 private:
  QDeadlineTimer deadline_;
  qint64 wholeByNs_;  // on the deadline timer's clock
  int quietMs_;
  qint64 arrived_ = 0;
  qint64 firstBytesAtNs_ = -1;  // on the deadline timer's clock; -1 until bytes come
};
