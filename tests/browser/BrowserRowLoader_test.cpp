// The row loader's passes on a list of its own: which rows load, in which order, the redraws it
// asks for, and how it ends or starts over.
#include <gtest/gtest.h>

#include <stdexcept>

#include "browser/BrowserRowLoader.h"
#include "platform/CooperativeThread.h"
#include "support/TestEnvironment.h"

namespace {

class BrowserRowLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hooks.ListUbound = [this] { return ubound; };
    hooks.RowOnScreen = [this](int row) { return onScreen.at(size_t(row)); };
    hooks.RowLoaded = [this](int row) { return loaded.at(size_t(row)); };
    hooks.LoadRow = [this](int row) { return Load(row); };
    hooks.RequestDrawItem = [this](int row) { log << QStringLiteral("draw %1").arg(row); };
    hooks.RequestRedraw = [this] { log << QStringLiteral("redraw"); };
    hooks.IsDoingAnimation = [this] { return animating; };
    hooks.NeedsRestart = [this] { return restart; };
    hooks.SetNeedsRestart = [this](bool value) { restart = value; };
    hooks.Shuffle = [](std::vector<int>&) {};  // top to bottom, so the order can be told
    hooks.Cancelled = [this] { return cancelled; };
  }
  void Rows(int count, int onScreenCount) {
    ubound = count - 1;
    onScreen.assign(size_t(count), false);
    loaded.assign(size_t(count), false);
    for (int i = 0; i < onScreenCount; ++i) onScreen[size_t(i)] = true;
  }
  QCoro::Task<> Load(int row) {
    co_await thread.Yield();  // the row waits on the player
    if (during) during(row);
    if (row == throwing) throw std::runtime_error("no cover");
    log << QString::fromLatin1("load %1").arg(row);
    loaded.at(size_t(row)) = true;
  }
  // One run of the thread, waited for.
  bool RunOnce() {
    thread.SetBody([this](CooperativeThread& t) { return BrowserRowLoader::Run(t, hooks); });
    thread.Run();
    return TestEnvironment::WaitUntil([this] { return thread.State() == CooperativeThread::NotRunning; }, 5000);
  }

  CooperativeThread thread;
  BrowserRowLoader::Hooks hooks;
  int ubound = -1;
  std::vector<bool> onScreen, loaded;
  bool animating = false, restart = false, cancelled = false;
  int throwing = -1;
  std::function<void(int row)> during;
  QStringList log;
};

TEST_F(BrowserRowLoaderTest, RedrawsComeThreeRowsAtATimeNewestFirstElseOnceForTheWholeList) {
  struct Case {
    int rows;
    QStringList log;
  };
  const Case cases[] = {
      {0, {}},
      {1, {"load 0", "redraw"}},
      {2, {"load 0", "load 1", "redraw"}},
      {3, {"load 0", "load 1", "load 2", "draw 2", "draw 1", "draw 0"}},
      {4, {"load 0", "load 1", "load 2", "draw 2", "draw 1", "draw 0", "load 3", "redraw"}},
      {5, {"load 0", "load 1", "load 2", "draw 2", "draw 1", "draw 0", "load 3", "load 4", "redraw"}},
  };
  for (const Case& c : cases) {
    Rows(10, c.rows);
    log.clear();
    ASSERT_TRUE(RunOnce());
    EXPECT_EQ(log, c.log) << c.rows;
  }
  // Rows already loaded or off screen are passed over; a pass with nothing to do asks no redraw.
  log.clear();
  ASSERT_TRUE(RunOnce());
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(BrowserRowLoaderTest, ARestartScansAfreshAndKeepsTheRowsWaitingForTheirRedraw) {
  Rows(10, 4);
  during = [this](int row) {
    if (row != 1) return;
    restart = true;      // the list drew again meanwhile
    onScreen[6] = true;  // scrolled into view
  };
  ASSERT_TRUE(RunOnce());
  EXPECT_EQ(log,
            (QStringList{"load 0", "load 1", "load 2", "draw 2", "draw 1", "draw 0", "load 3", "load 6", "redraw"}));
  EXPECT_FALSE(restart);
}

TEST_F(BrowserRowLoaderTest, QueuedRowsLoadOffScreenButNotBeyondTheList) {
  Rows(10, 4);
  during = [this](int row) {
    if (row == 0) onScreen[1] = false;  // scrolled away: still loaded
    if (row == 1) ubound = 1;           // the list shrank: the pass ends
  };
  ASSERT_TRUE(RunOnce());
  EXPECT_EQ(log, (QStringList{"load 0", "load 1", "redraw"}));
}

TEST_F(BrowserRowLoaderTest, AnimationHoldsTheLoaderAndAStopWhileARowWaitsEndsIt) {
  Rows(10, 3);
  animating = true;
  thread.SetBody([this](CooperativeThread& t) { return BrowserRowLoader::Run(t, hooks); });
  thread.Run();
  EXPECT_FALSE(TestEnvironment::WaitUntil([this] { return !log.isEmpty(); }, 50));
  // All rows are deleted while row 0 waits on the player: the run stops there, asks for nothing.
  during = [this](int) {
    thread.Kill();
    cancelled = true;
  };
  animating = false;
  ASSERT_TRUE(TestEnvironment::WaitUntil([this] { return thread.State() == CooperativeThread::NotRunning; }, 5000));
  // The body itself ends too: a new run gets the thread to itself.
  during = nullptr;
  cancelled = false;
  log.clear();
  ASSERT_TRUE(RunOnce());
  EXPECT_EQ(log, (QStringList{"load 1", "load 2", "redraw"}));
}

TEST_F(BrowserRowLoaderTest, AFailingRowStaysNotLoadedAndTheLoaderGoesOn) {
  Rows(10, 3);
  throwing = 1;
  ASSERT_TRUE(RunOnce());
  EXPECT_EQ(log, (QStringList{"load 0", "redraw"}));  // the pass ends at the failure
  EXPECT_FALSE(loaded[1]);
  throwing = -1;
  log.clear();
  ASSERT_TRUE(RunOnce());
  EXPECT_EQ(log, (QStringList{"load 1", "load 2", "redraw"}));
}

TEST(BrowserRowLoaderPure, RowsToLoadAndTheBatch) {
  const std::vector<bool> onScreen = {true, false, true, true};
  const std::vector<bool> loaded = {false, false, true, false};
  EXPECT_EQ(BrowserRowLoader::RowsToLoad(
                3, [&](int r) { return onScreen[size_t(r)]; }, [&](int r) { return loaded[size_t(r)]; }),
            (std::vector<int>{0, 3}));
  BrowserRowLoader::RedrawBatch batch;
  EXPECT_TRUE(batch.Add(4).empty());
  EXPECT_TRUE(batch.Add(9).empty());
  EXPECT_TRUE(batch.HasRemainder());
  EXPECT_EQ(batch.Add(1), (std::vector<int>{1, 9, 4}));
  EXPECT_FALSE(batch.HasRemainder());
}

}  // namespace
