/*
 * Tests the decision whether the program may use the player: CanAccess answers from a running
 * player's responsiveness, and otherwise asks the user, or launches straight away when asking is
 * off. The fixture replaces the player probe, the launch, the front-process calls and the clock
 * with its own members, so each test sets those, makes a call and reads what was recorded. Access
 * state lives in namespace variables shared by the tests, so SetUp must reset it before each one.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "core/Preferences.h"
#include "platform/CarbonDeclares.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProcessServices.h"
#include "support/TestEnvironment.h"

namespace A = iTunesAccessManager;

namespace {

class AccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseManualClock(true);
    // Puts the present far beyond the request time of 0 set below, so no remembered answer is
    // still valid and the first CanAccess decides afresh.
    Clock::AdvanceTicks(10000);
    TestEnvironment::ClearRecordedDialogs();
    TestEnvironment::SetQuestionAnswer(0);
    ProcessServices::SetPlayerProbeForTest([this] { return running; });
    // Records the path and reports success, so no real player is started.
    A::LaunchOverride = [this](const QString& executable) {
      launched << executable;
      return true;
    };
    CarbonDeclares::SetHooksForTest(
        {[this] { return front; }, [this](const QByteArray& psn) { raised.push_back(psn); }});
    A::iLastAccessRequest = 0;
    A::bLastAccessResponse = false;
    // A timer left by an earlier test would make the isNull checks fail.
    delete A::tmrProcess.data();
    Preferences::AskToOpeniTunes = true;
    GlobalModule::iTunesResponsive = true;
    front = CarbonDeclares::GetCurrentProcess();
  }
  void TearDown() override {
    // The probe, launch and front-process hooks capture this fixture, so they must go before it is
    // destroyed.
    ProcessServices::SetPlayerProbeForTest({});
    A::LaunchOverride = nullptr;
    CarbonDeclares::SetHooksForTest({});
    // Replaces a question hook that a test set itself, which may refer to that test's locals.
    TestEnvironment::InstallDialogRecorder();
    TestEnvironment::SetQuestionAnswer(0);
    delete A::tmrProcess.data();
    Clock::UseManualClock(false);
  }
  int Asked() const { return int(TestEnvironment::RecordedMessages().size()); }

  // The hooks read these members at call time, so a test can change them between two calls.
  bool running = false;
  QStringList launched;
  QByteArray front;
  std::vector<QByteArray> raised;
};

TEST_F(AccessTest, ARunningPlayerAnswersByItsResponsiveness) {
  running = true;
  EXPECT_TRUE(A::CanAccess(QString()));
  GlobalModule::iTunesResponsive = false;
  EXPECT_FALSE(A::CanAccess(QString()));
  EXPECT_EQ(Asked(), 0);
  EXPECT_TRUE(launched.isEmpty());
  EXPECT_TRUE(A::tmrProcess.isNull());
}

TEST_F(AccessTest, WithoutAskingThePlayerIsStartedAndTheFrontProcessWatched) {
  Preferences::AskToOpeniTunes = false;
  EXPECT_TRUE(A::CanAccess(QString()));
  EXPECT_EQ(Asked(), 0);
  ASSERT_EQ(launched.size(), 1);
  EXPECT_EQ(QFileInfo(launched[0]).fileName(), ProcessServices::kPlayerExecutableName);
  ASSERT_FALSE(A::tmrProcess.isNull());
  EXPECT_EQ(A::tmrProcess->procRef, CarbonDeclares::GetCurrentProcess());
  // Exact equality holds because the manual clock stands still between the launch and this check;
  // 240 ticks are four seconds.
  EXPECT_EQ(A::tmrProcess->timerCutoff, Ticks() + 240);
  EXPECT_EQ(A::tmrProcess->Mode(), Timer::ModeMultiple);
  EXPECT_EQ(A::tmrProcess->Period(), 100);
  EXPECT_EQ(A::TimeSinceTriedToOpen(), 0);
}

TEST_F(AccessTest, TheQuestionAndItsAnswers) {
  struct Case {
    int button;  // -1 cancels
    bool answer;
    bool askAfter;
    int launches;
  } cases[] = {
      {0, true, true, 1},    // "Open iTunes"
      {1, false, true, 0},   // Cancel
      {-1, false, true, 0},  // dismissed
      {2, true, false, 1},   // "Always Open" turns asking off
  };
  for (const Case& c : cases) {
    // Each case needs a fresh start: otherwise the answer remembered from the case before would be
    // given without a question, and "Always Open" would leave asking off. SetUp does not empty the
    // launch list, and it resets the button to 0, so both are set after it.
    SetUp();
    launched.clear();
    TestEnvironment::SetQuestionAnswer(c.button);
    EXPECT_EQ(A::CanAccess(QStringLiteral("play the song")), c.answer) << c.button;
    EXPECT_EQ(Preferences::AskToOpeniTunes, c.askAfter) << c.button;
    EXPECT_EQ(launched.size(), c.launches) << c.button;
  }
  ASSERT_FALSE(TestEnvironment::RecordedMessages().isEmpty());
  EXPECT_EQ(TestEnvironment::RecordedMessages().last(),
            QStringLiteral("Varnolite needs to open iTunes to play the song."));
  TestEnvironment::ClearRecordedDialogs();
  Preferences::AskToOpeniTunes = true;
  // Outlasts the remembered answer, so the question is put again, this time without a purpose in
  // its text.
  Clock::AdvanceTicks(1000);
  A::CanAccess(QString());
  EXPECT_EQ(TestEnvironment::RecordedMessages(), QStringList{QStringLiteral("Varnolite needs to open iTunes.")});
}

TEST_F(AccessTest, TheAnswerIsRememberedForTwoSecondsFromTheMomentItWasGiven) {
  Dialogs::Question seen;
  Dialogs::SetQuestionHook([&seen](const Dialogs::Question& q) {
    seen = q;
    Clock::AdvanceTicks(100);  // the user takes a while to answer
    return 1;                  // Cancel
  });
  EXPECT_FALSE(A::CanAccess(QString()));
  EXPECT_EQ(seen.buttons,
            (QStringList{QStringLiteral("Open iTunes"), QStringLiteral("Cancel"), QStringLiteral("Always Open")}));
  EXPECT_EQ(seen.explanation, QStringLiteral("Choose Cancel to continue with limited functionality."));
  seen = {};
  // 118 ticks after the answer but 218 after the question: counted from the question, the 120
  // ticks would be over and it would be asked again.
  Clock::AdvanceTicks(118);
  EXPECT_FALSE(A::CanAccess(QString()));
  EXPECT_TRUE(seen.message.isEmpty());  // no new question
  // Now 121 ticks since the answer, just past the limit.
  Clock::AdvanceTicks(3);
  A::CanAccess(QString());
  EXPECT_FALSE(seen.message.isEmpty());
}

TEST_F(AccessTest, ReturnToFrontUntilAnotherProcessIsInFrontOrTimeIsUp) {
  Preferences::AskToOpeniTunes = false;
  ASSERT_TRUE(A::CanAccess(QString()));
  A::DelayProcessToFront* timer = A::tmrProcess;
  const QByteArray me = CarbonDeclares::GetCurrentProcess();

  // The handler is called directly, so the test needs no event loop and no real waiting.
  timer->Event_Action();  // still waiting: we are in front, so we are put in front again
  EXPECT_EQ(timer->Mode(), Timer::ModeMultiple);
  front = QByteArray(8, '\x07');  // another application came to the front
  timer->Event_Action();
  EXPECT_EQ(timer->Mode(), Timer::ModeOff);
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0], me);
  EXPECT_EQ(raised[1], me);  // once more as it stops

  // Nothing else comes to the front: the timer gives up 240 ticks after the launch.
  front = me;
  raised.clear();
  ASSERT_TRUE(A::CanAccess(QString()));
  // Read again, since the second launch may have put a new timer in place of the first.
  timer = A::tmrProcess;
  Clock::AdvanceTicks(239);
  timer->Event_Action();
  EXPECT_EQ(timer->Mode(), Timer::ModeMultiple);
  Clock::AdvanceTicks(2);  // (one tick more than needed: ticks are counted from microseconds)
  timer->Event_Action();
  EXPECT_EQ(timer->Mode(), Timer::ModeOff);
  // One raise at tick 239 while waiting, and one at 241 as the timer stops.
  EXPECT_EQ(raised.size(), 2u);
}

TEST_F(AccessTest, LocatesThePlayerBesideUsAndRecordsLaunchAttempts) {
  EXPECT_EQ(QFileInfo(A::LocateiTunesApp()).fileName(), ProcessServices::kPlayerExecutableName);
  EXPECT_TRUE(QFileInfo(A::LocateiTunesApp()).isExecutable());
  A::OpeniTunes();
  EXPECT_EQ(launched.size(), 1);
  Clock::AdvanceTicks(30);
  EXPECT_EQ(A::TimeSinceTriedToOpen(), 30);
  EXPECT_TRUE(A::tmrProcess.isNull());  // a direct launch arms no timer
  // An empty process reference must raise nothing.
  A::BringProcessForwardFromPointer(QByteArray());
  EXPECT_TRUE(raised.empty());

  // A player that runs already is asked for first and not started a second time; the attempt
  // still counts, so the list's launch button shows the player as starting.
  running = true;
  A::OpeniTunes();
  EXPECT_EQ(launched.size(), 1);
  // Without the new attempt being recorded this would still read 30.
  EXPECT_EQ(A::TimeSinceTriedToOpen(), 0);
}

}  // namespace
