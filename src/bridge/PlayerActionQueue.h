#pragma once
#include <QCoro/QCoroTask>
#include <QVariantList>
#include <coroutine>

#include "bridge/ScriptOperations.h"

// The window's requests to the player, one at a time and in the order they were made: the user's
// actions (play/pause, next, a rating, a seek ...) and the status poll. Each run waits for the
// player without holding the window, and several runs in flight would each take a connection of
// their own; a player that was busy or stopped serves its waiting connections in an order of its
// own choosing, so two quick presses of Next, or a rating and the poll after it, could reach it
// the wrong way round. Here a request is sent only once the one before it has had its answer (or
// given up). One queue per process; used on the main thread only.
//
//   QByteArray reply = (co_await PlayerActionQueue::Call(_x_iTunesAction, args)).text;
//
//   PlayerActionQueue::Turn turn = co_await PlayerActionQueue::WaitTurn();   // several in a row
//   co_await PlayerActionQueue::Send(_x_DoGetVolume);
//   co_await PlayerActionQueue::Send(_x_iTunesAction, args);
//
// With a stand-in set by ScriptRunner::SetFake and nothing ahead in the queue, a call completes
// before it returns, as the blocking form did.
namespace PlayerActionQueue {

// The caller's turn, held until it goes out of scope (or is moved away); then the next waiting
// request goes ahead.
class Turn {
 public:
  Turn() = default;
  Turn(Turn&& other) noexcept : held_(other.held_) { other.held_ = false; }
  Turn& operator=(Turn&& other) noexcept;
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;
  ~Turn() { Release(); }
  void Release();

  // Resumes its coroutine when the queue reaches it: at once when nothing is ahead. With a
  // stand-in player the queue is not used: the stand-in answers each request before the next can
  // be made, and a real request still in flight from an earlier test must not hold it up.
  class Awaiter {
   public:
    bool await_ready() noexcept;
    void await_suspend(std::coroutine_handle<> waiting);
    Turn await_resume() noexcept { return Turn(took_); }

   private:
    bool took_ = true;
  };

 private:
  explicit Turn(bool held) : held_(held) {}
  bool held_ = false;
};

inline Turn::Awaiter WaitTurn() { return {}; }

// Whether a request holds the turn now.
bool Busy();

// The player is known to have stopped answering (see ScriptRunner::PlayerStalled), so a request
// is refused at once rather than queued: an action is refused without waiting for its turn behind
// the status poll that is finding out whether the player is back. Never so with a stand-in player.
bool Refusing();

// Sends one request in the caller's turn. While the player is known to have stopped answering it
// sends nothing and gives "no answer" at once: the answer would not come, and a request left with
// a stopped player would run, unasked for, whenever it woke. A stand-in player is always asked.
QCoro::Task<ScriptReply> Send(const ScriptOperation& operation, QVariantList arguments = {});

// Waits for its turn, then sends as Send does; refused at once while Refusing().
QCoro::Task<ScriptReply> Call(const ScriptOperation& operation, QVariantList arguments = {});

}  // namespace PlayerActionQueue
