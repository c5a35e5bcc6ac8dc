/*
 * Serialises requests to the player with one flag and one line of suspended coroutines. Call waits
 * for a Turn, sends through Send while holding it, and the Turn's destructor hands the queue on
 * once the reply is in. Release alone wakes waiters, so a Turn kept alive holds back the requests
 * queued behind it.
 */
#include "bridge/PlayerActionQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <deque>

#include "platform/ScriptRunner.h"

namespace PlayerActionQueue {

namespace {

bool& Held() {
  static bool held = false;
  return held;
}

std::deque<std::coroutine_handle<>>& Waiting() {
  static std::deque<std::coroutine_handle<>> waiting;
  return waiting;
}

}  // namespace

Turn& Turn::operator=(Turn&& other) noexcept {
  if (this != &other) {
    Release();
    held_ = other.held_;
    other.held_ = false;
  }
  return *this;
}

void Turn::Release() {
  if (!held_) return;
  // Cleared before the hand-over, so a second Release, such as the destructor's after an explicit
  // one, passes nothing on.
  held_ = false;
  if (Waiting().empty()) {
    Held() = false;
    return;
  }
  // The turn passes straight to the next in line, so a request made meanwhile queues behind it.
  // It resumes from the event loop: the releasing coroutine is still on the stack here.
  const std::coroutine_handle<> next = Waiting().front();
  Waiting().pop_front();
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(
        app, [next] { next.resume(); }, Qt::QueuedConnection);
  } else {
    next.resume();
  }
}

bool Turn::Awaiter::await_ready() noexcept {
  if (ScriptRunner::FakeActive()) {
    // The Turn then holds nothing, and its release leaves the flag and the line untouched.
    took_ = false;
    return true;
  }
  if (Held()) return false;
  Held() = true;
  return true;
}

void Turn::Awaiter::await_suspend(std::coroutine_handle<> waiting) { Waiting().push_back(waiting); }

bool Busy() { return Held(); }

bool Refusing() { return !ScriptRunner::FakeActive() && ScriptRunner::PlayerStalled(); }

QCoro::Task<ScriptReply> Send(const ScriptOperation& operation, QVariantList arguments) {
  if (Refusing()) co_return ScriptReply{};
  co_return co_await operation.CallAsync(std::move(arguments));
}

QCoro::Task<ScriptReply> Call(const ScriptOperation& operation, QVariantList arguments) {
  // Checked here and again in Send, since the player may stop answering while this request waits
  // in line.
  if (Refusing()) co_return ScriptReply{};
  const Turn turn = co_await WaitTurn();
  co_return co_await Send(operation, std::move(arguments));
}

}  // namespace PlayerActionQueue
