#pragma once
#include <QMutex>
#include <QString>
#include <QtGlobal>

// What the log is told of a fault that may come again and again: a poll that finds the same cut
// status every second, a retry that meets the same silent player, a probe that finds the same
// unusable folder several times a second. A line each time buried the log (84 lines in 10 s) and
// said nothing more than the first.
//
// The first time, the log gets the fault's own line. While the fault lasts, further times are
// counted and told at most once a period, by a line with their number and the latest line. The
// fault is over when its owner says so (Ended), when a fault of another key takes its place, or
// after a whole period without it; the times not yet told are told then, and the next time is a
// first line again. Times come from Clock, so a test can move them by hand. Safe to use from
// several threads.
class RepeatedFaultLog {
 public:
  static constexpr qint64 kPeriodMs = 60000;

  explicit RepeatedFaultLog(qint64 periodMs = kPeriodMs) : periodMs_(periodMs) {}
  RepeatedFaultLog(const RepeatedFaultLog&) = delete;
  RepeatedFaultLog& operator=(const RepeatedFaultLog&) = delete;

  // The fault happened again; `line` says what it was. `key` tells one fault from another (the
  // level the player left unanswered, the folder that cannot be used): a time with another key
  // than the last ends the fault before and is a first line.
  void Happened(const QString& line, const QString& key = QString());
  // The fault is over (the player answered, the folder can be used).
  void Ended();

 private:
  void EndLocked();
  void TellCountLocked();
  static QString CountedLine(qint64 times, qint64 overMs, const QString& line);

  QMutex mutex_;
  const qint64 periodMs_;
  bool lasting_ = false;
  QString key_;
  QString latest_;       // the latest time's line
  qint64 untold_ = 0;    // times since the last line
  qint64 toldAtMs_ = 0;  // when the last line was written
  qint64 seenAtMs_ = 0;  // when it happened last
};
