// The gate where coroutines wait for a piece of work under way to end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include <QCoro/QCoroTask>

#include "platform/IdleGate.h"

namespace {

QCoro::Task<> WaitThenLog(IdleGate& gate, QStringList& log, QString name) {
  co_await gate.Idle();
  log << name;
}

// Idle work lets a waiter through at once; busy work holds every waiter until it wakes the gate,
// and even then each goes on only at the event loop's next turn, never inside the waking call,
// where the work that ended is still on the stack.
TEST(IdleGate, WaitersGoOnFromTheEventLoopOnceTheWorkEnds) {
  bool busy = false;
  IdleGate gate(busy);
  QStringList log;
  QCoro::Task<> idle = WaitThenLog(gate, log, QStringLiteral("idle"));
  EXPECT_EQ(log, QStringList{QStringLiteral("idle")});

  busy = true;
  QCoro::Task<> first = WaitThenLog(gate, log, QStringLiteral("first"));
  QCoro::Task<> second = WaitThenLog(gate, log, QStringLiteral("second"));
  QCoreApplication::processEvents();
  EXPECT_EQ(log.size(), 1);

  busy = false;
  gate.WakeWaiters();
  EXPECT_EQ(log.size(), 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(log, (QStringList{QStringLiteral("idle"), QStringLiteral("first"), QStringLiteral("second")}));

  // Woken once: a later wake finds nobody waiting.
  gate.WakeWaiters();
  QCoreApplication::processEvents();
  EXPECT_EQ(log.size(), 3);
}

}  // namespace
