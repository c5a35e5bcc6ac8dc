// Player actions against a fake player: the gates, the bezel shown before the call, the beep on a
// failed reply, and what a successful reply changes in the window.
#include <gtest/gtest.h>

#include "controls/BezelManager.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/FakeAppShell.h"
#include "mainwindow/playerbar/PlayerBarFixture.h"
#include "mainwindow/transitions/Transitions.h"

namespace {

QByteArray ActionReply(const char* result, const char* message = "") {
  return QByteArray("<result>") + result + "</result><message>" + message + "</message>";
}

class PlayerActions : public PlayerBarTest {
 protected:
  void TearDown() override {
    ShellState::KioskMode = false;
    Preferences::KioskAllowControl = false;
    PlayerBarTest::TearDown();
  }
  FakeAppShell shell;
  qint64 Override() { return window->transitions().state().iTransitionOverride; }
};

TEST_F(PlayerActions, PauseBezelShowsBeforeTheCallAndAFailureBeeps) {
  track().isPlaying = true;
  bool bezelUpBeforeCall = false;
  replies[QStringLiteral("iTunesAction")] = [&](const QStringList&) {
    bezelUpBeforeCall = window->cBezel()->isVisibleTo(window) && bar().state().iBezelKind == 1;
    return QByteArray("<result>false</result>");
  };
  window->tmrCheckID()->SetPeriod(7000);
  bar().SendAction(0);
  EXPECT_TRUE(bezelUpBeforeCall);
  EXPECT_EQ(CallsOf(QStringLiteral("iTunesAction")), QStringList{QStringLiteral("0")});
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(window->tmrCheckID()->Period(), 7000);               // a failure changes nothing
  EXPECT_EQ(window->tmrBezelHide()->Mode(), Timer::ModeSingle);  // the bezel hides itself

  // No answer at all is a failure too; while not playing the play bezel shows.
  replies.clear();
  track().isPlaying = false;
  bar().SendAction(0);
  EXPECT_EQ(bar().state().iBezelKind, 5);
  EXPECT_EQ(Beeps(), 2);
}

TEST_F(PlayerActions, NextTwiceKeepsOneOverrideAndPollsSoon) {
  Reply(QStringLiteral("iTunesAction"), ActionReply("TRUE"));
  window->tmrCheckID()->SetPeriod(7000);
  bar().SendAction(3);
  Clock::AdvanceTicks(60);
  bar().SendAction(3);
  EXPECT_EQ(Override(), 400);
  EXPECT_EQ(bar().state().iBezelKind, 3);
  EXPECT_EQ(window->tmrCheckID()->Period(), 1000);
  EXPECT_EQ(window->tmrBezelHide()->Mode(), Timer::ModeSingle);
  bar().SendAction(4);
  EXPECT_EQ(Override(), 500);
  EXPECT_EQ(Beeps(), 0);
}

// The player may report the new track before its answer to the command arrives: the change it
// reports then must already find the slide, and the answer must not ask for a slide again (the
// change after would slide instead). A refused command takes its slide back.
TEST_F(PlayerActions, TheSlideIsAskedForAsTheCommandGoes) {
  const struct {
    const char* name;
    int code;
    const char* result;
    bool changeBeforeAnswer;
    qint64 seenByTheChange, afterTheAnswer;
  } cases[] = {
      {"next, the change reported first", 3, "true", true, 400, 0},
      {"previous, the change reported first", 4, "true", true, 500, 0},
      {"next, the change reported after the answer", 3, "true", false, 400, 400},
      {"next refused", 3, "false", false, 400, 0},
      {"shift-next moves within the track", 5, "true", true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window->transitions().SetTransitionOverride(0);
    qint64 seen = -1;
    replies[QStringLiteral("iTunesAction")] = [&](const QStringList&) {
      seen = Override();
      // What the transition does with it when the change arrives now.
      if (c.changeBeforeAnswer) window->transitions().SetTransitionOverride(0);
      return ActionReply(c.result, "0");
    };
    bar().SendAction(c.code);
    EXPECT_EQ(seen, c.seenByTheChange);
    EXPECT_EQ(Override(), c.afterTheAnswer);
  }
  // A refused next leaves the slide that an earlier next asked for.
  window->transitions().SetTransitionOverride(500);
  Reply(QStringLiteral("iTunesAction"), ActionReply("false"));
  bar().SendAction(3);
  EXPECT_EQ(Override(), 500);
}

TEST_F(PlayerActions, ShiftNextMovesThePositionBarAndLeavesTheOverride) {
  Reply(QStringLiteral("iTunesAction"), ActionReply("true", "83"));
  bar().SendAction(5);
  EXPECT_EQ(Override(), 0);
  EXPECT_DOUBLE_EQ(window->cPlayer()->Position, 83);
  EXPECT_EQ(window->nowPlaying().state().iTicksFromLastPositionUpdate, Ticks() - 83 * 60);
  // A message that is no number leaves the bar where it was.
  Reply(QStringLiteral("iTunesAction"), ActionReply("true", "soon"));
  bar().SendAction(6);
  EXPECT_DOUBLE_EQ(window->cPlayer()->Position, 83);
  EXPECT_EQ(bar().state().iBezelKind, 4);
}

TEST_F(PlayerActions, VolumeStepsShowTheLevelAndLeaveThePollAlone) {
  const auto shown = [&] { return bar().state().pBezel->Image(); };
  const auto bezel = [](double level) { return BezelManager::GetBezel(6, level)->Image(); };
  Reply(QStringLiteral("DoGetVolume"), "50");
  Reply(QStringLiteral("iTunesAction"), ActionReply("true", "55"));
  window->tmrCheckID()->SetPeriod(7000);
  bar().SendAction(7);
  EXPECT_EQ(CallsOf(QStringLiteral("iTunesAction")), QStringList{QStringLiteral("7")});
  EXPECT_EQ(shown(), bezel(0.55));
  EXPECT_EQ(window->tmrCheckID()->Period(), 7000);

  // A reply without a readable volume: the level read before the step stays.
  Reply(QStringLiteral("iTunesAction"), ActionReply("true", "garbage"));
  bar().SendAction(8);
  EXPECT_EQ(shown(), bezel(0.50));

  // A negative volume first: the bezel without a level, the step is still sent, no level after.
  calls.clear();
  Reply(QStringLiteral("DoGetVolume"), "-1");
  Reply(QStringLiteral("iTunesAction"), ActionReply("true", "60"));
  bar().SendAction(8);
  EXPECT_EQ(CallsOf(QStringLiteral("iTunesAction")), QStringList{QStringLiteral("8")});
  EXPECT_EQ(shown(), bezel(-1));
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(PlayerActions, KioskRefusalSendsNothingSilentlyAndAllowedControlAsksNothing) {
  ShellState::KioskMode = true;
  shell.authorized = false;
  const auto asked = [this] { return shell.Count(QStringLiteral("ActionAuthorized")); };
  Reply(QStringLiteral("iTunesAction"), ActionReply("true"));
  bar().SendAction(3);
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(asked(), 1);
  EXPECT_FALSE(window->cBezel()->isVisibleTo(window));

  Preferences::KioskAllowControl = true;
  bar().SendAction(3);
  EXPECT_EQ(asked(), 1);
  EXPECT_EQ(CallsOf(QStringLiteral("iTunesAction")), QStringList{QStringLiteral("3")});
}

TEST_F(PlayerActions, NoAccessToThePlayerBeepsAndShowsNothing) {
  GlobalModule::iTunesResponsive = false;  // running but not answering
  bar().SendAction(0);
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(window->cBezel()->isVisibleTo(window));
}

TEST_F(PlayerActions, BezelKeepsThePreviousStateKindAndHides) {
  bar().ShowBezel(5, -1);
  EXPECT_EQ(bar().state().iBezelKindPrevious, 0);
  bar().ShowBezel(1, -1);
  EXPECT_EQ(bar().state().iBezelKindPrevious, 5);
  bar().ShowBezel(3, -1);
  EXPECT_EQ(bar().state().iBezelKindPrevious, 1);
  EXPECT_TRUE(window->cBezel()->isVisibleTo(window));
  Q_EMIT window->tmrBezelHide()->Action(window->tmrBezelHide());
  EXPECT_FALSE(window->cBezel()->isVisibleTo(window));
  EXPECT_EQ(bar().state().iBezelKind, 0);
  EXPECT_EQ(bar().state().pBezel, nullptr);
  EXPECT_EQ(window->tmrBezelHide()->Mode(), Timer::ModeOff);
  // Hiding while hidden only resets; a picture bezel keeps the picture it was given.
  bar().ShowBezel(0, -1);
  EXPECT_EQ(bar().state().iBezelKind, 0);
  bar().ShowBezel(Picture::Create(20, 20));
  EXPECT_EQ(bar().state().iBezelKind, 12);
  ASSERT_NE(bar().state().pBezel, nullptr);
  EXPECT_EQ(bar().state().pBezel->Width(), 578);
}

// A status poll reports the same state again and again: its bezel shows only when the bar is not
// showing it, nor showed it just before.
TEST_F(PlayerActions, StateBezelShowsOnlyWhenNeitherShownNorShownLast) {
  struct Case {
    qint64 kind;
    qint64 kindAfter;
    qint64 previousAfter;
  };
  const Case cases[] = {
      {1, 1, 5},  // showing now
      {5, 1, 5},  // showed last
      {2, 2, 1},  // new: shows, and the one showing becomes the previous
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    bar().ShowBezel(5, -1);
    bar().ShowBezel(1, -1);
    bar().ShowBezelUnlessShown(c.kind);
    EXPECT_EQ(bar().state().iBezelKind, c.kindAfter);
    EXPECT_EQ(bar().state().iBezelKindPrevious, c.previousAfter);
  }
}

}  // namespace
