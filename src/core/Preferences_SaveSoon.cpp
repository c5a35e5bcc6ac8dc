// Saving the settings soon after the user changed a stored list, rather than only at quit.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

#include "core/Preferences.h"
#include "core/Preferences_SaveClock.h"

namespace Preferences {

namespace {

struct Pending {
  bool waiting = false;
  qint64 firstChange = 0;
  qint64 lastChange = 0;
};

Pending& State() {
  static Pending pending;
  return pending;
}

QTimer*& TimerSlot() {
  static QTimer* timer = nullptr;
  return timer;
}

// Made at the first request, on the thread with the event loop; lives for the rest of the run, as
// the settings do.
QTimer& SaveTimer() {
  QTimer*& timer = TimerSlot();
  if (!timer) {
    timer = new QTimer();
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [] {
      if (State().waiting) SaveInBackground();
    });
  }
  return *timer;
}

void Schedule() {
  const Pending& p = State();
  const qint64 now = SaveClock::NowMs();
  SaveTimer().start(int(SaveSoonDelayMs(now, p.firstChange, p.lastChange, SaveClock::LastSaveMs())));
}

}  // namespace

qint64 SaveSoonDelayMs(qint64 now, qint64 firstChange, qint64 lastChange, qint64 lastSave) {
  qint64 due = std::min(lastChange + kSaveSoonQuietMs, firstChange + kSaveSoonLongestMs);
  if (lastSave >= 0) due = std::max(due, lastSave + kSaveMinGapMs);
  return std::max<qint64>(0, due - now);
}

void SaveSoon() {
  Pending& p = State();
  const qint64 now = SaveClock::NowMs();
  if (!p.waiting) p.firstChange = now;
  p.waiting = true;
  p.lastChange = now;
  Schedule();
}

bool SaveSoonPending() { return State().waiting; }

namespace SaveClock {

qint64 NowMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer c;
    c.start();
    return c;
  }();
  return clock.elapsed();
}

qint64& LastSaveMs() {
  static qint64 last = -1;
  return last;
}

void SaveStarted() {
  LastSaveMs() = NowMs();
  // This save writes every change made so far: no other is owed for them.
  State().waiting = false;
  if (QTimer* timer = TimerSlot()) timer->stop();
}

}  // namespace SaveClock

}  // namespace Preferences
