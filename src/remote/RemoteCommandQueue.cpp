/*
 * Carries key actions between threads: Push files them under the lock and posts a Drain to the
 * thread this object lives on, which takes the whole batch and performs it. One posted Drain
 * serves all the actions that arrive before it runs; posted_ keeps track of that.
 */
#include "remote/RemoteCommandQueue.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <algorithm>
#include <memory>
#include <utility>

#include "remote/RemoteKeyRouter.h"
#include "remote/http/MyHTTPServerLogModule.h"

namespace {

RemoteCommandQueue::Clock MonotonicClock() {
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  return [clock] { return clock->elapsed(); };
}

bool IsRelease(const QString& action) { return RemoteKeyRouter::Split(action).phase == u"end"; }

}  // namespace

RemoteCommandQueue::RemoteCommandQueue(Perform perform, Clock now)
    : perform_(std::move(perform)), now_(now ? std::move(now) : MonotonicClock()) {}

bool RemoteCommandQueue::TakeCredit() {
  const qint64 now = now_();
  // Credit grows with the time passed, up to the burst size: from 0, 50 ms add 50 * 20 / 1000 = 1,
  // enough for one key. The first call finds creditAt_ at -1 and adds nothing.
  if (creditAt_ >= 0) credit_ = std::min<double>(kMaxWaiting, credit_ + double(now - creditAt_) * kPerSecond / 1000.0);
  creditAt_ = now;
  if (credit_ < 1) return false;
  credit_ -= 1;
  return true;
}

bool RemoteCommandQueue::Push(const QString& action) {
  bool taken = true;
  bool post = false;
  bool firstDrop = false;
  {
    QMutexLocker lock(&mutex_);
    const bool release = IsRelease(action);
    const bool releaseLast = !release_.isEmpty() || (!waiting_.isEmpty() && IsRelease(waiting_.last()));
    if (release && releaseLast) {
      // Releases in a row stop the same repeat: the one waiting does.
    } else if (waiting_.size() < kMaxWaiting && (release || TakeCredit())) {
      waiting_.append(action);
      post = !std::exchange(posted_, true);
      dropping_ = false;
    } else if (release) {
      // Order holds: until the drain empties both, the full list lets no later press in ahead of
      // this release.
      release_ = action;  // no room: the waiting actions are full, so a drain is on its way
    } else {
      taken = false;
      firstDrop = !std::exchange(dropping_, true);
    }
  }
  // Once for each run of dropped keys: a flood must not flood the log either.
  if (firstDrop) {
    MyHTTPServerLogModule::LogMsg(MyHTTPServerLogModule::kNotice,
                                  "WebRemote: keys come faster than anyone presses them; dropping the excess");
  }
  if (post) QMetaObject::invokeMethod(this, &RemoteCommandQueue::Drain, Qt::QueuedConnection);
  return taken;
}

void RemoteCommandQueue::Drain() {
  QStringList actions;
  {
    QMutexLocker lock(&mutex_);
    actions.swap(waiting_);
    if (!release_.isEmpty()) actions.append(std::exchange(release_, QString()));
    // Cleared under the same lock that empties the list, so an action pushed from here on posts a
    // new drain.
    posted_ = false;
  }
  // Performed without the lock, so the server's thread can go on pushing while an action takes its
  // time.
  PerformAll(actions);
}

void RemoteCommandQueue::PerformAll(const QStringList& actions) {
  for (const QString& action : actions) {
    // Caught for each action, so that one failure does not cost the rest of the batch, such as a
    // release.
    try {
      perform_(action);
    } catch (...) {
      MyHTTPServerLogModule::LogMsg(MyHTTPServerLogModule::kError, "WebRemote: action failed");
    }
  }
}
