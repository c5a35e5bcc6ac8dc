/*
 * Runs player bar tests on a real main window while scripted answers stand in for the player. A
 * test registers its answers, acts on the window or on code that calls the player, then reads back
 * the calls that were logged. The fake, clock, probe and held modifiers live outside the fixture
 * object, so what is set here must be undone in the tear-down. A derived fixture has to call both
 * base methods, its own set-up running after this one.
 */
#pragma once
#include <QHash>
#include <QStringList>
#include <functional>

#include "bridge/GlobalModule_iTunes.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "platform/Clock.h"
#include "platform/PointerKeys.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "support/TestEnvironment.h"

// A main window whose player is a fake: each operation answers from `replies` (the empty reply,
// "no answer", when absent) and is recorded as "name arg1|arg2". The clock is manual and the
// player counts as running and answering.
class PlayerBarTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Clock::UseManualClock(true);
    Clock::AdvanceTicks(10000);
    ProcessServices::SetPlayerProbeForTest([] { return true; });
    GlobalModule::iTunesResponsive = true;
    TestEnvironment::ClearRecordedDialogs();
    // The fake captures this fixture, so it must not outlive it; the one it replaces is kept for
    // the tear-down.
    previousFake = ScriptRunner::SetFake([this](const QString& operation, const QVariantList& arguments) {
      QStringList args;
      for (const QVariant& a : arguments) args << a.toString();
      // A call with arguments true and 3 is logged as "DoSetEQ true|3"; one without arguments
      // keeps the trailing space.
      calls << operation + QLatin1Char(' ') + args.join(QLatin1Char('|'));
      ScriptReply reply;
      if (const auto found = replies.constFind(operation); found != replies.constEnd()) {
        // The answer is computed at the time of the call from the arguments as text. A registered
        // empty text still counts as answered, unlike an operation that is absent.
        reply.text = found.value()(args);
        reply.answered = true;
      }
      return reply;
    });
  }
  // The fake goes first, while the members it writes to still exist, and the window's own
  // tear-down comes last.
  void TearDown() override {
    ScriptRunner::SetFake(previousFake);
    PointerKeys::SetHeldModifiersForTest(std::nullopt);
    ProcessServices::SetPlayerProbeForTest({});
    GlobalModule::iTunesResponsive = false;
    Clock::UseManualClock(false);
    MainWindowTest::TearDown();
  }

  void Reply(const QString& operation, const QByteArray& text) {
    replies[operation] = [text](const QStringList&) { return text; };
  }
  // The calls of one operation, arguments only.
  QStringList CallsOf(const QString& operation) const {
    // Only the first space separates the name, so spaces inside arguments survive.
    QStringList out;
    for (const QString& c : calls) {
      if (c.section(QLatin1Char(' '), 0, 0) == operation) out << c.section(QLatin1Char(' '), 1);
    }
    return out;
  }
  int Beeps() const { return TestEnvironment::RecordedBeeps(); }

  PlayerBar& bar() { return window->playerBar(); }
  PlayerBar::State& barState() { return PartTestAccess::State(window->playerBar()); }
  NowPlaying::State& track() { return PartTestAccess::State(window->nowPlaying()); }

  QHash<QString, std::function<QByteArray(const QStringList&)>> replies;
  QStringList calls;
  ScriptRunner::Fake previousFake;
};
