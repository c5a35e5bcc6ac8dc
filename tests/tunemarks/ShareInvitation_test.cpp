// The one-time share invitation: when it comes, when it waits, and that it is recorded first.
#include <gtest/gtest.h>

#include "core/Preferences.h"
#include "platform/Dialogs.h"
#include "support/TestEnvironment.h"
#include "tunemarks/ReviewDialogTimer.h"

namespace {

using Step = ReviewDialogTimer::Step;

// Decide is called with plain values, so no timer, dialog or preference takes part. Ten launches
// give Nothing and eleven give Invite. The last case shows the precedence: with the invitation
// already shown, kiosk mode and an inactive window no longer lead to CheckAgain, so the timer
// isn't kept running for nothing.
TEST(ShareInvitationDecision, ComesOnceFromTheEleventhStartWhenTheWindowIsInFrontOutsideKiosk) {
  struct Case {
    qint64 launches;
    bool shown;
    bool kiosk;
    bool active;
    Step step;
  };
  for (const Case& c : {Case{10, false, false, true, Step::Nothing}, Case{0, false, false, true, Step::Nothing},
                        Case{11, false, false, true, Step::Invite}, Case{500, true, false, true, Step::Nothing},
                        Case{11, false, true, true, Step::CheckAgain}, Case{11, false, false, false, Step::CheckAgain},
                        Case{11, true, true, false, Step::Nothing}}) {
    EXPECT_EQ(ReviewDialogTimer::Decide(c.launches, c.shown, c.kiosk, c.active), c.step)
        << c.launches << c.shown << c.kiosk << c.active;
  }
}

class ShareInvitation : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both preferences are shared by the whole test program, so TearDown puts them back.
    launches = Preferences::LaunchCount;
    shown = Preferences::MASReviewShown;
    TestEnvironment::InstallDialogRecorder();
    TestEnvironment::ClearRecordedDialogs();
    // The hook runs at the moment of asking, so it captures the flag and the save count as they
    // stood then. It holds this, so TearDown must put the previous hook back before the fixture
    // goes.
    previous = Dialogs::SetQuestionHook([this](const Dialogs::Question& q) {
      asked << q.message;
      shownWhenAsked = Preferences::MASReviewShown;
      savesWhenAsked = saves;
      buttons = q.buttons;
      return answer;
    });
    timer.SetPeriod(5000);
    timer.SetMode(Timer::ModeSingle);
    timer.KioskMode = [this] { return kiosk; };
    timer.MainWindowActive = [this] {
      windowAsked = true;
      return active;
    };
    timer.SaveSettings = [this] {
      // Counted before the throw, so a failed attempt counts too.
      ++saves;
      if (saveThrows) throw std::runtime_error("disk full");
      return saveWorks;
    };
    timer.ShareOnFacebook = [this] { ++shares; };
  }
  void TearDown() override {
    Dialogs::SetQuestionHook(previous);
    Preferences::LaunchCount = launches;
    Preferences::MASReviewShown = shown;
  }
  // The timer fires.
  void Fire() {
    // With the mode off first, a ModeSingle seen afterwards can only have been set by Event_Action
    // itself.
    timer.SetMode(Timer::ModeOff);
    timer.Event_Action();
  }

  ReviewDialogTimer timer;
  bool kiosk = false;
  bool active = true;
  bool windowAsked = false;
  bool saveWorks = true;
  bool saveThrows = false;
  bool shownWhenAsked = false;
  int saves = 0;
  // Stays -1 until a question is asked, which keeps "not asked" apart from "asked before any
  // save", 0.
  int savesWhenAsked = -1;
  int shares = 0;
  // Index of the button pressed: 0 is "Share on Facebook", 1 cancels.
  int answer = 0;
  QStringList asked;
  QStringList buttons;
  Dialogs::QuestionHook previous;
  qint64 launches = 0;
  bool shown = false;
};

TEST_F(ShareInvitation, TenStartsShowNothingAndTheTimerStaysOff) {
  Preferences::LaunchCount = 10;
  Preferences::MASReviewShown = false;
  Fire();
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(timer.Mode(), Timer::ModeOff);
  EXPECT_EQ(saves, 0);
}

TEST_F(ShareInvitation, TheEleventhStartInvitesWithTheFlagSavedFirst) {
  Preferences::LaunchCount = 11;
  Preferences::MASReviewShown = false;
  Fire();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(
      asked[0],
      QStringLiteral("Thank you for using Varnolite\n\nPlease take a moment to tell your friends about Varnolite."));
  EXPECT_EQ(buttons.value(0), QStringLiteral("Share on Facebook"));
  EXPECT_TRUE(shownWhenAsked);
  // One save was already made when the question appeared, so the flag was not merely set in
  // memory.
  EXPECT_EQ(savesWhenAsked, 1);
  EXPECT_EQ(shares, 1);
  EXPECT_EQ(timer.Mode(), Timer::ModeOff);
  // Never again, whatever was answered.
  Fire();
  EXPECT_EQ(asked.size(), 1);
}

TEST_F(ShareInvitation, CancelOnlyCloses) {
  Preferences::LaunchCount = 12;
  Preferences::MASReviewShown = false;
  answer = 1;
  Fire();
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(shares, 0);
  // The flag is set before the answer is known, so cancelling uses up the invitation as well.
  EXPECT_TRUE(Preferences::MASReviewShown);
}

TEST_F(ShareInvitation, KioskModeOrAnotherWindowInFrontChecksAgainLater) {
  Preferences::LaunchCount = 11;
  Preferences::MASReviewShown = false;
  kiosk = true;
  Fire();
  EXPECT_EQ(timer.Mode(), Timer::ModeSingle);
  EXPECT_EQ(timer.Period(), 5000);
  EXPECT_FALSE(windowAsked);  // not read while kiosk mode is on
  kiosk = false;
  active = false;
  Fire();
  EXPECT_EQ(timer.Mode(), Timer::ModeSingle);
  EXPECT_TRUE(asked.isEmpty());
  active = true;
  Fire();
  EXPECT_EQ(asked.size(), 1);
}

TEST_F(ShareInvitation, ASaveThatFailsIsLoggedAndTheInvitationStillComes) {
  // Covers both ways to fail, a false result and an exception. The flag is reset in each pass
  // because the pass before has set it.
  for (const bool throws : {false, true}) {
    Preferences::LaunchCount = 11;
    Preferences::MASReviewShown = false;
    saveWorks = false;
    saveThrows = throws;
    asked.clear();
    EXPECT_NO_THROW(Fire());
    EXPECT_EQ(asked.size(), 1) << throws;
    EXPECT_TRUE(Preferences::MASReviewShown);
  }
}

}  // namespace
