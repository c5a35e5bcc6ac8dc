#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <memory>

#include <QCoro/QCoroTimer>

#include "platform/CooperativeThread.h"
#include "support/TestEnvironment.h"

namespace {

// A body that logs each step and gives way between steps.
CooperativeThread::Body Stepper(QStringList& log, const QString& name, int steps, int sleepMs) {
  return [&log, name, steps, sleepMs](CooperativeThread& thread) -> QCoro::Task<> {
    for (int i = 0; i < steps; ++i) {
      log << QStringLiteral("%1%2").arg(name).arg(i);
      if (sleepMs > 0)
        co_await thread.Sleep(sleepMs);
      else
        co_await thread.Yield();
    }
  };
}

TEST(CooperativeThread, TwoThreadsInterleaveOnlyAtYields) {
  QStringList log;
  CooperativeThread a, b;
  a.SetBody(Stepper(log, QStringLiteral("a"), 3, 0));
  b.SetBody(Stepper(log, QStringLiteral("b"), 3, 0));
  a.Run();
  b.Run();
  // Each started thread ran up to its first yield before Run returned.
  EXPECT_EQ(log, QStringList({"a0", "b0"}));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return a.State() == 4 && b.State() == 4; }));
  EXPECT_EQ(log, QStringList({"a0", "b0", "a1", "b1", "a2", "b2"}));
}

TEST(CooperativeThread, StateFollowsTheBody) {
  QStringList log;
  CooperativeThread thread;
  EXPECT_EQ(thread.State(), CooperativeThread::NotRunning);
  thread.SetBody(Stepper(log, QStringLiteral("t"), 1, 20));
  int finished = 0;
  QObject::connect(&thread, &CooperativeThread::Finished, [&] { ++finished; });
  thread.Run();
  EXPECT_EQ(thread.State(), CooperativeThread::Sleeping);
  thread.Run();  // already running: ignored
  EXPECT_EQ(log.size(), 1);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return finished == 1; }));
  EXPECT_EQ(thread.State(), CooperativeThread::NotRunning);
}

TEST(CooperativeThread, AKilledThreadNeverResumes) {
  bool passedTheYield = false;
  bool unwound = false;
  CooperativeThread thread;
  thread.SetBody([&](CooperativeThread& t) -> QCoro::Task<> {
    struct Guard {
      bool& flag;
      ~Guard() { flag = true; }
    } guard{unwound};
    co_await t.Sleep(10000);
    passedTheYield = true;
  });
  thread.Run();
  thread.Kill();
  EXPECT_EQ(thread.State(), CooperativeThread::NotRunning);
  // The sleeping body is woken early only to unwind, without running on.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return unwound; }, 2000));
  EXPECT_FALSE(passedTheYield);
}

TEST(CooperativeThread, KilledThreadCanRunAgainWithoutTheOldBodyInterfering) {
  QStringList log;
  CooperativeThread thread;
  thread.SetBody(Stepper(log, QStringLiteral("s"), 2, 0));
  thread.Run();
  thread.Kill();
  thread.Run();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return thread.State() == CooperativeThread::NotRunning; }));
  EXPECT_EQ(log, QStringList({"s0", "s0", "s1"}));
}

TEST(CooperativeThread, AnErrorEndsOnlyThatThread) {
  CooperativeThread thread;
  thread.SetBody([](CooperativeThread& t) -> QCoro::Task<> {
    co_await t.Yield();
    throw std::runtime_error("boom");
  });
  bool finished = false;
  QObject::connect(&thread, &CooperativeThread::Finished, [&] { finished = true; });
  thread.Run();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return finished; }));
  EXPECT_EQ(thread.State(), CooperativeThread::NotRunning);
}

// Counts the live copies of itself: a copy held as a coroutine's parameter lives exactly as long as
// that coroutine's frame, so the count shows whether frames were freed.
struct FrameCounter {
  static inline int live = 0;
  FrameCounter() { ++live; }
  FrameCounter(const FrameCounter&) { ++live; }
  ~FrameCounter() { --live; }
};

// A helper coroutine called by the body, so two frames are nested when the thread waits.
QCoro::Task<> SleepInHelper(CooperativeThread& thread, FrameCounter, bool& passedTheYield) {
  co_await thread.Sleep(60000);
  passedTheYield = true;
}

TEST(CooperativeThread, DestroyingAWaitingThreadFreesItsFramesWithoutRunningOn) {
  struct Case {
    const char* name;
    bool killFirst;  // killed, then destroyed before the kill could unwind it
  };
  for (const Case& c : {Case{"waiting", false}, Case{"killed", true}}) {
    SCOPED_TRACE(c.name);
    FrameCounter::live = 0;
    bool passedTheYield = false;
    int finished = 0;
    {
      auto thread = std::make_unique<CooperativeThread>();
      QObject::connect(thread.get(), &CooperativeThread::Finished, [&] { ++finished; });
      thread->SetBody([&passedTheYield](CooperativeThread& t) -> QCoro::Task<> {
        return [](CooperativeThread& t, FrameCounter counter, bool& passed) -> QCoro::Task<> {
          co_await SleepInHelper(t, counter, passed);
          passed = true;
        }(t, FrameCounter(), passedTheYield);
      });
      thread->Run();
      EXPECT_GE(FrameCounter::live, 2);  // in the body's frame and in the helper's
      if (c.killFirst) thread->Kill();
      finished = 0;
      thread.reset();
    }
    EXPECT_EQ(FrameCounter::live, 0);
    EXPECT_FALSE(passedTheYield);
    EXPECT_EQ(finished, 0);
    QCoreApplication::processEvents();  // nothing left to wake
    EXPECT_FALSE(passedTheYield);
  }
}

}  // namespace

namespace {

// A reply that comes some time after it was asked for, as the player's does.
QCoro::Task<int> ReplyLater(int value) {
  co_await QCoro::sleepFor(std::chrono::milliseconds(20));
  co_return value;
}

// A body waiting on something other than its own Sleep or Yield: Kill cannot wake it, but what
// arrives after the kill is dropped and the body goes no further; unkilled, the value comes through.
TEST(CooperativeThread, AwaitDropsWhatArrivesAfterAKill) {
  for (const bool kill : {false, true}) {
    QList<int> got;
    bool ended = false;
    CooperativeThread thread;
    thread.SetBody([&](CooperativeThread& t) -> QCoro::Task<> {
      struct End {
        bool& flag;
        ~End() { flag = true; }
      } end{ended};
      got << co_await t.Await([] { return ReplyLater(7); });
      got << co_await t.Await([] { return ReplyLater(8); });
    });
    thread.Run();
    if (kill) thread.Kill();
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return ended; }, 2000)) << kill;
    EXPECT_EQ(got, kill ? QList<int>() : QList<int>({7, 8})) << kill;
  }
}

}  // namespace
