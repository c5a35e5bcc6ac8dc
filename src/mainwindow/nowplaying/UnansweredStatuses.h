#pragma once
#include <QString>
#include <QtGlobal>
#include <array>

#include "platform/ScriptRunner.h"

// What the player did with the status requests it left unanswered since it last answered one, so
// that the "not answering" notice can tell the log whether the player was silent, too slow or broke
// its replies: the notice alone looks the same for each.
class UnansweredStatuses {
 public:
  // A status came back as no status: `reply` is the run's (a pushed status counts as answered).
  void Note(const ScriptReply& reply);
  // The player answered a status.
  void Clear();
  // "the last 11 status requests in 2.2 s got no reply at all (8), broken replies (3)".
  QString Told() const;

 private:
  enum Kind { Silent, TooSlow, Broken, Error, kKinds };
  static Kind KindOf(const ScriptReply& reply);

  std::array<int, kKinds> counts_{};
  qint64 firstAtMs_ = -1;
  qint64 lastAtMs_ = -1;
};
