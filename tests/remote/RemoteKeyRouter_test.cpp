// The remote page's actions routed to the browser, the on-screen keyboard and the player keys, for
// each state of the window.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "RemoteKeyFakes.h"
#include "RemoteTestSupport.h"
#include "support/TestEnvironment.h"

namespace {

using RemoteTest::RepeatFixture;

struct RouteCase {
  const char* action;
  bool browserVisible;
  bool focusOnKeyboard;
  bool locked;  // kiosk mode without playback control
  QStringList calls;
  bool repeating;
};

TEST(RemoteKeyRouter, EachActionReachesWhatTheWindowShows) {
  const QStringList activity{"activity"};
  const RouteCase cases[] = {
      // A held arrow is performed at once and repeats; where it goes depends on the window.
      {"left_start", false, false, false, {"player(left)", "activity"}, true},
      {"right_start", true, false, false, {"browser(right,1)", "activity"}, true},
      {"left_start", true, true, false, {"move(left)", "activity"}, true},
      {"down_start", false, true, false, {"player(down)", "activity"}, true},
      // A single press never repeats and never reaches the on-screen keyboard.
      {"left", true, true, false, {"browser(left,0)", "activity"}, false},
      {"up", false, false, false, {"player(up)", "activity"}, false},
      {"up_x", false, false, false, {"player(up)", "activity"}, false},
      // Letter case and text after a second "_" do not matter.
      {"LEFT_START", false, false, false, {"player(left)", "activity"}, true},
      {"left_start_x", false, false, false, {"player(left)", "activity"}, true},
      {"Right_Start_", false, false, false, {"player(right)", "activity"}, true},
      // Play: the highlighted key, the selected row, or play/pause; any phase but "end" is one press.
      {"play", false, false, false, {"player(space)", "activity"}, false},
      {"play_start", false, false, false, {"player(space)", "activity"}, false},
      {"play_x", false, false, false, {"player(space)", "activity"}, false},
      {"play_start", true, true, false, {"click", "activity"}, false},
      {"play_start", true, false, false, {"browser(return,1)", "activity"}, false},
      // Menu: back in the browser, or open it (animated).
      {"menu_start", false, false, false, {"toggle(1)", "activity"}, false},
      {"menu_start", true, false, false, {"browser(escape,1)", "activity"}, false},
      {"menu_start", true, true, false, {"browser(escape,1)", "activity"}, false},
      // Releases do nothing but stop a repeat: no key, no activity.
      {"play_end", false, false, false, {}, false},
      {"menu_end", true, false, false, {}, false},
      {"up_end", false, false, false, {}, false},
      {"left_END", false, false, false, {}, false},
      // Words outside the six: only the activity.
      {"", false, false, false, activity, false},
      {"banana", false, false, false, activity, false},
      {"banana_start", true, true, false, activity, false},
      {"_start", false, false, false, activity, false},
      // In a kiosk without playback control the player keys are dropped (no password asked),
      // while the browser still answers.
      {"play_start", false, false, true, activity, false},
      {"left", false, false, true, activity, false},
      {"left_start", false, false, true, activity, true},
      {"left_start", true, false, true, {"browser(left,1)", "activity"}, true},
      {"menu_start", false, false, true, {"toggle(1)", "activity"}, false},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 visible=%2 focus=%3 locked=%4")
                     .arg(QString::fromUtf8(c.action))
                     .arg(c.browserVisible)
                     .arg(c.focusOnKeyboard)
                     .arg(c.locked)
                     .toStdString());
    RepeatFixture f;
    f.target.browserVisible = c.browserVisible;
    f.target.focusOnKeyboard = c.focusOnKeyboard;
    f.target.locked = c.locked;
    f.Action(QString::fromUtf8(c.action));
    EXPECT_EQ(f.target.calls, c.calls);
    EXPECT_EQ(f.Repeating(), c.repeating);
  }
}

// The phone page and the router each name the keys: the page's buttons send their data-key words,
// and a word the router does not know does nothing. Every button has its key, every key its button,
// and each key does something of its own.
TEST(RemoteKeyRouter, ThePageAndTheRouterKnowTheSameKeys) {
  QFile page(TestEnvironment::SourcePath(QStringLiteral("resources/files/remote_index.html")));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  static const QRegularExpression dataKey(QStringLiteral(R"re(<button[^>]*\bdata-key="([^"]*)")re"));
  QSet<QString> onThePage;
  for (const QRegularExpressionMatch& m : dataKey.globalMatch(QString::fromUtf8(page.readAll())))
    onThePage.insert(m.captured(1));
  QSet<QString> routed;
  for (const RemoteKeyRouter::PageKey& key : RemoteKeyRouter::PageKeys()) routed.insert(QString::fromLatin1(key.word));
  EXPECT_EQ(onThePage, routed);

  QSet<QString> firstCalls;
  for (const QString& word : routed) {
    RepeatFixture f;
    f.Action(word + QStringLiteral("_start"));
    ASSERT_EQ(f.target.calls.size(), 2) << word.toStdString();
    firstCalls.insert(f.target.calls.first());
  }
  EXPECT_EQ(firstCalls.size(), routed.size()) << "two keys do the same";
}

TEST(RemoteKeyRouter, AnEndBeforeAnyStartMakesNoTimer) {
  RepeatFixture f;
  f.Action(QStringLiteral("left_end"));
  EXPECT_FALSE(RemoteSupport::tmr);
  EXPECT_TRUE(f.target.calls.isEmpty());
}

TEST(RemoteKeyRouter, AnyEndStopsTheHeldKey) {
  for (const char* end : {"left_end", "up_end", "play_end", "menu_end", "banana_end", "_end"}) {
    SCOPED_TRACE(end);
    RepeatFixture f;
    f.Action(QStringLiteral("left_start"));
    ASSERT_TRUE(f.Repeating());
    f.Action(QString::fromUtf8(end));
    EXPECT_FALSE(f.Repeating());
    f.ticker->Advance(2000);
    EXPECT_EQ(f.target.calls, QStringList({"player(left)", "activity"}));
  }
}

// A fault in the window's key handling or the activity call is logged and goes no further: the
// page's answer never becomes an error, and the activity is still reported after a failing key.
TEST(RemoteKeyRouter, AFailingCallIsLoggedOnceAndSwallowed) {
  RemoteTest::LogCapture log;
  RepeatFixture f;
  f.target.playerThrows = true;
  EXPECT_NO_THROW(f.Action(QStringLiteral("play")));
  EXPECT_EQ(f.target.calls, QStringList({"player(space)", "activity"}));
  EXPECT_EQ(
      std::count_if(log.entries.cbegin(), log.entries.cend(), [](const QByteArray& e) { return e.contains("failed"); }),
      1);

  f.target.calls.clear();
  f.target.playerThrows = false;
  f.target.activityThrows = true;
  EXPECT_NO_THROW(f.Action(QStringLiteral("menu_start")));
  EXPECT_EQ(f.target.calls, QStringList({"toggle(1)", "activity"}));
  EXPECT_TRUE(log.Contains("WebRemote: activity failed"));

  // A held key whose first performance fails keeps repeating, and its ticks do not throw either.
  f.target.calls.clear();
  f.target.activityThrows = false;
  f.target.playerThrows = true;
  f.Action(QStringLiteral("up_start"));
  EXPECT_TRUE(f.Repeating());
  EXPECT_NO_THROW(f.ticker->Advance(340));
  EXPECT_EQ(f.target.calls, QStringList({"player(up)", "activity", "player(up)"}));
}

}  // namespace
