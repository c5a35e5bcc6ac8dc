#pragma once
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// Hands the web remote's key actions from the server's thread to the window's, where they are
// performed in the order they came. A flood of them is bounded twice, so that no one on the network
// can keep the window busy with keys: at most kMaxWaiting wait for the window at once, and after a
// burst of that many at most kPerSecond are taken a second (more than a thumb presses); the rest
// are dropped. A release ("left_end") is never lost to the bounds: one that finds no room is
// performed after the actions waiting, so that a held key still stops; releases in a row are one.
class RemoteCommandQueue : public QObject {
 public:
  static constexpr int kMaxWaiting = 8;
  static constexpr int kPerSecond = 20;

  using Perform = std::function<void(const QString& action)>;
  // Milliseconds on a clock that only moves forward; tests drive their own.
  using Clock = std::function<qint64()>;

  // Made on the window's thread, where `perform` runs.
  explicit RemoteCommandQueue(Perform perform, Clock now = {});

  // From any thread: queues `action` for the window; false when it was dropped.
  bool Push(const QString& action);

 private:
  void PerformAll(const QStringList& actions);
  void Drain();
  // Whether a press may be taken now; spends one of the burst. Called with the lock held.
  bool TakeCredit();

  Perform perform_;
  Clock now_;
  QMutex mutex_;
  QStringList waiting_;
  QString release_;      // a release that found no room, performed after the waiting actions
  bool posted_ = false;  // a drain is on its way to the window's thread
  bool dropping_ = false;
  double credit_ = kMaxWaiting;
  qint64 creditAt_ = -1;
};
