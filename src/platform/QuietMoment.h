#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

// Runs a task once the main thread's event loop has been quiet: through a whole stretch it turned
// no more than a few times (a clock tick, a position update), as it does when nobody scrolls and
// nothing loads. A busy window (painting a scroll, loading rows, a tick per row) turns dozens of
// times a stretch and the task waits for the next quiet one. Requests made while one waits join it:
// the task runs once. Main thread only.
class QuietMoment {
 public:
  static constexpr int kStretchMs = 250;
  static constexpr int kMostTurns = 4;

  explicit QuietMoment(std::function<void()> task);
  QuietMoment(const QuietMoment&) = delete;
  QuietMoment& operator=(const QuietMoment&) = delete;

  void Request();
  bool Waiting() const { return stretch_.isActive(); }

 private:
  void StartStretch();
  void StretchEnded();

  std::function<void()> task_;
  QObject context_;
  QTimer stretch_;
  int turns_ = 0;
};
