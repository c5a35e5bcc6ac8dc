/*
 * Drives the lock-down through mode changes and through windows being shown, hidden and destroyed,
 * with a recording backend in place of the desktop. Each backend call appends a line to a log
 * shared with the fixture, so the tests can compare which pieces were taken and released and in
 * what order. The lock-down is one instance for the whole process, so the fixture swaps the
 * backend in before each test and must put the previous one back afterwards.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>

#include "platform/KioskLockDown.h"
#include "platform/SystemUiMode.h"

namespace {

// Records what the lock-down asks of the desktop; pieces can be made to fail.
struct Recorder : KioskLockDown::Backend {
  // Borrowed from the fixture, and must be set before the lock-down makes its first call, as each
  // override writes through it.
  QStringList* log;
  // A refused piece is still logged, because the attempt is written before the flag is returned.
  bool inhibitorWorks = true;
  bool sessionWorks = true;
  bool TakeInhibitor() override {
    *log << "inhibit";
    return inhibitorWorks;
  }
  void ReleaseInhibitor() override { *log << "release inhibit"; }
  bool TakeSessionInhibit() override {
    *log << "session";
    return sessionWorks;
  }
  void ReleaseSessionInhibit() override { *log << "release session"; }
  // The log line holds the object name, so a test must name a window before showing it if it
  // compares the log.
  bool GrabKeyboard(QWidget* w) override {
    *log << "grab " + w->objectName();
    return true;
  }
  void ReleaseKeyboard(QWidget* w) override { *log << "ungrab " + w->objectName(); }
};

class KioskLockDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto recorder = std::make_unique<Recorder>();
    // The lock-down takes ownership on the next lines; this plain pointer stays usable until
    // TearDown replaces the backend.
    rec = recorder.get();
    rec->log = &log;
    previous = lock().SetBackend(std::move(recorder));
    lock().Follow();
    main.setObjectName("main");
    main.show();
    lock().SetKeyboardWindow(&main);
  }
  void TearDown() override {
    // Leaving the mode comes first, while the recorder and the main window still exist, so
    // whatever is still held is released through them. The window is then forgotten before the
    // fixture destroys it.
    SystemUiMode::Set(0, 0);
    lock().SetKeyboardWindow(nullptr);
    lock().SetBackend(std::move(previous));
  }
  static KioskLockDown& lock() { return KioskLockDown::Instance(); }

  QStringList log;
  Recorder* rec = nullptr;
  std::unique_ptr<KioskLockDown::Backend> previous;
  QWidget main;
};

TEST_F(KioskLockDownTest, KioskModeTakesEveryPieceAndLeavingFreesThem) {
  SystemUiMode::Set(3, 1);  // full screen with blanked screens: no lock
  EXPECT_TRUE(log.isEmpty());
  SystemUiMode::Set(3, 56);
  EXPECT_EQ(log, QStringList({"inhibit", "session", "grab main"}));
  EXPECT_TRUE(lock().Locked());
  SystemUiMode::Set(3, 56);  // repeated: nothing taken twice
  EXPECT_EQ(log.size(), 3);
  log.clear();
  SystemUiMode::Set(0, 0);
  EXPECT_EQ(log, QStringList({"ungrab main", "release inhibit", "release session"}));
  EXPECT_FALSE(lock().Locked());
  EXPECT_EQ(lock().KeyboardHolder(), nullptr);
}

TEST_F(KioskLockDownTest, APieceThatCannotBeHadLeavesTheOthers) {
  rec->inhibitorWorks = false;
  rec->sessionWorks = false;
  SystemUiMode::Set(3, 56);
  // Locked tells that the mode is in force, not that every piece was obtained: here both
  // inhibitors were refused.
  EXPECT_TRUE(lock().Locked());
  EXPECT_EQ(lock().KeyboardHolder(), &main);
  log.clear();
  SystemUiMode::Set(0, 0);
  EXPECT_EQ(log, QStringList({"ungrab main"})) << "nothing released that was not taken";
}

TEST_F(KioskLockDownTest, AModalWindowGetsTheKeyboardWhileOpen) {
  SystemUiMode::Set(3, 56);
  QDialog prompt;
  prompt.setObjectName("prompt");
  prompt.setModal(true);
  log.clear();
  prompt.show();
  EXPECT_EQ(lock().KeyboardHolder(), &prompt);
  prompt.hide();
  EXPECT_EQ(lock().KeyboardHolder(), &main);
  // The old holder lets go before the new one grabs, in both directions, so two windows never hold
  // the keyboard at once.
  EXPECT_EQ(log, QStringList({"ungrab main", "grab prompt", "ungrab prompt", "grab main"}));
  // A modeless window takes nothing.
  QWidget other;
  other.show();
  EXPECT_EQ(lock().KeyboardHolder(), &main);
}

TEST_F(KioskLockDownTest, ReleaseAllEndsTheGrabOutsideTheMode) {
  SystemUiMode::Set(3, 56);
  // The mode itself is not changed here; only the lock-down lets go, and opening a modal window
  // must not start a new grab.
  lock().ReleaseAll();
  EXPECT_EQ(lock().KeyboardHolder(), nullptr);
  EXPECT_FALSE(lock().Locked());
  QDialog prompt;
  prompt.setModal(true);
  prompt.show();
  EXPECT_EQ(lock().KeyboardHolder(), nullptr) << "no grab after a release until the mode asks again";
}

TEST_F(KioskLockDownTest, TheMainWindowClosingLetsGoOfTheKeyboardAndShownAgainTakesIt) {
  SystemUiMode::Set(3, 56);
  log.clear();
  main.hide();
  EXPECT_EQ(lock().KeyboardHolder(), nullptr);
  EXPECT_TRUE(lock().Locked()) << "the other pieces still hold";
  // A prompt opened and closed meanwhile does not hand the keyboard to the hidden window.
  QDialog prompt;
  prompt.setObjectName("prompt");
  prompt.setModal(true);
  prompt.show();
  prompt.hide();
  EXPECT_EQ(lock().KeyboardHolder(), nullptr);
  main.show();
  EXPECT_EQ(lock().KeyboardHolder(), &main);
  EXPECT_EQ(log, QStringList({"ungrab main", "grab prompt", "ungrab prompt", "grab main"}));
  // A window destroyed while it holds the keyboard leaves no grab behind.
  {
    // Destroyed at the end of the block without being hidden first, so the release has to come
    // from the destruction itself.
    QDialog doomed;
    doomed.setObjectName("doomed");
    doomed.setModal(true);
    doomed.show();
    EXPECT_EQ(lock().KeyboardHolder(), &doomed);
  }
  EXPECT_EQ(lock().KeyboardHolder(), &main);
  EXPECT_TRUE(log.contains("ungrab doomed"));
}

}  // namespace
