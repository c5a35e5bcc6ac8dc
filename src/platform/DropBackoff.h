#pragma once
#include <QString>
#include <QtGlobal>

// How long a local server turns new peers away after it has dropped one, and what it tells the log
// about its drops.
//
// A dropped peer may connect again at once, and one that does so in a loop (thousands of times a
// second) would cost the server half a core and the log a line a time. So after a drop new peers
// wait: the first wait is short, each further drop after a wait has ended doubles it up to the
// longest (the drops of peers taken together count once), and a peer heard soundly, or a quiet
// spell twice the longest wait, starts it afresh. The log gets the first drop
// at once, and after that at most one line a period, with the number of drops since the last line.
// Times come from Clock, so a test can move them by hand.
class DropBackoff {
 public:
  struct Waits {
    qint64 firstMs = 0;    // 0: new peers never wait
    qint64 longestMs = 0;  // the most a wait grows to
  };
  static constexpr qint64 kLogPeriodMs = 10000;

  // `peerKind` names the peers in the log ("event sender").
  explicit DropBackoff(const char* peerKind) : peerKind_(peerKind) {}

  void SetWaits(Waits waits);
  // A peer was dropped; `why` says what it did, as words after "that" ("sent an unreadable message").
  // Answers how long new peers wait from now on: a new wait, or what is left of the one running
  // (0: they do not wait).
  qint64 Dropped(const char* why);
  // A peer was heard soundly: the next drop waits the first wait again.
  void Heard();

  // The log line that is due now, or an empty text: the first drop after a quiet period at once,
  // later ones counted and told once a period has passed since the last line.
  QString TakeDueLine();
  // Milliseconds until a counted drop is due to be told; -1 when none waits to be told.
  qint64 MsUntilLineDue() const;
  // Every drop so far, for tests and diagnostics.
  qint64 DropCount() const { return dropCount_; }

 private:
  const char* peerKind_;
  Waits waits_;
  qint64 nextWaitMs_ = 0;  // what the next drop waits
  qint64 lastDropMs_ = -1;
  qint64 lastWaitMs_ = 0;  // the last wait begun
  qint64 waitEndMs_ = -1;  // when it ends
  const char* lastWhy_ = "";
  qint64 dropCount_ = 0;
  qint64 untold_ = 0;  // drops since the last line
  qint64 lastLineMs_ = -1;
};
