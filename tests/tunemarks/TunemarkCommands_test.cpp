// Tunemark menu commands: chosen in a menu, run from the event loop after it closed, from the
// timer's own copies; the latest choice wins; destructive ones ask without a default button.
#include <QMenu>

#include "platform/Dialogs.h"
#include "tunemarks/TunemarkFixture.h"
#include "tunemarks/TunemarkMenuItem.h"
#include "tunemarks/TunemarkMenuItemTimer.h"

namespace {

// Runs menu commands from the click to the changed lists. SetUp fills both lists with two songs
// each, T1 and T2 as tunemarks and R1 and R2 as recent songs, and puts in a question hook that
// records each question and lets `answer` pick the button. A test triggers an item with Choose,
// which destroys the menu at once, and then calls RunPending, which turns the event loop until the
// manager's timer pointer is null. The lists, the recorded questions and the beeps then show what
// ran. The hook refers to the fixture, so TearDown puts the previous one back first.
class TunemarkCommands : public TunemarkTest {
 protected:
  void SetUp() override {
    TunemarkTest::SetUp();
    previousHook = Dialogs::SetQuestionHook([this](const Dialogs::Question& q) {
      asked.push_back(q);
      return answer(q);
    });
    for (const char* title : {"T1", "T2"}) {
      TrackInfo song;
      song.Title = QString::fromLatin1(title);
      TunemarkManager::AddTunemark(&song);
    }
    for (const char* title : {"R1", "R2"}) {
      // AddRecent takes its song from the display, so each title has to be shown first.
      Show(QString::fromLatin1(title), QStringLiteral("A"), QStringLiteral("B"));
      TunemarkManager::AddRecent();
    }
  }
  void TearDown() override {
    Dialogs::SetQuestionHook(previousHook);
    TunemarkTest::TearDown();
  }
  // Chooses an item in a menu that is dismantled right after, as a popup menu is.
  void Choose(const QString& type, const QVariant& tag = QVariant()) {
    auto* menu = new QMenu();
    auto* item = new TunemarkMenuItem(QStringLiteral("item"), type, tag, menu);
    menu->addAction(item);
    item->trigger();
    // The tag is emptied and the menu deleted before the event loop turns, so a command that read
    // the item late would find no id, or no item.
    item->Tag = QVariant();
    delete menu;
  }
  bool RunPending() {
    // The pointer is also null when nothing was scheduled, so the checks after the wait have to
    // prove the effect.
    return TestEnvironment::WaitUntil([] { return TunemarkManager::tmrMenuItem == nullptr; }, 2000);
  }

  std::vector<Dialogs::Question> asked;
  // Pressing Return: the default button, or nothing (the dialog stays until cancelled).
  std::function<int(const Dialogs::Question&)> answer = [](const Dialogs::Question& q) {
    // With defaultIndex -1 this gives the cancel button.
    return q.defaultIndex >= 0 ? q.defaultIndex : q.cancelIndex;
  };
  Dialogs::QuestionHook previousHook;
};

TEST_F(TunemarkCommands, EachWordRunsItsListOperationFromTheTimersCopies) {
  struct Case {
    const char* type;
    QVariant tag;
    QStringList tunemarks;
    QStringList recent;
  };
  // Ids: T2 = 2 (first), T1 = 1; R2 = 2 (first), R1 = 1.
  Show(QStringLiteral("Shown"), QStringLiteral("A"), QStringLiteral("B"));
  // The rows build on each other. "add" 1 copies R1 to the front of the tunemarks, "remove" 2
  // drops T2, and REMOVE_RECENT 1 drops R1 from the recent list, its capitals making no
  // difference. An unknown word leaves both lists alone.
  const std::vector<Case> cases = {
      {"add", 1, {"R1", "T2", "T1"}, {"R2", "R1"}},       {"remove", 2, {"R1", "T1"}, {"R2", "R1"}},
      {"REMOVE_RECENT", 1, {"R1", "T1"}, {"R2"}},         {"add_current", {}, {"Shown", "R1", "T1"}, {"R2"}},
      {"no_such_word", 1, {"Shown", "R1", "T1"}, {"R2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Both lists are joined, so a change in either one shows.
    const QStringList before = Titles(TunemarkManager::favorite_track) + Titles(TunemarkManager::recent_track);
    Choose(QString::fromLatin1(c.type), c.tag);
    // Nothing runs inside the menu's event: only once the event loop turns.
    EXPECT_EQ(Titles(TunemarkManager::favorite_track) + Titles(TunemarkManager::recent_track), before);
    ASSERT_TRUE(RunPending());
    EXPECT_EQ(Titles(TunemarkManager::favorite_track), c.tunemarks);
    EXPECT_EQ(Titles(TunemarkManager::recent_track), c.recent);
  }
}

TEST_F(TunemarkCommands, OfTwoChoicesInQuickSuccessionOnlyTheSecondRuns) {
  Choose(QStringLiteral("remove"), 1);
  // Had both run, the list would be empty; had the first one won, T2 would be left.
  Choose(QStringLiteral("remove"), 2);
  ASSERT_TRUE(RunPending());
  EXPECT_EQ(Titles(TunemarkManager::favorite_track), QStringList{"T1"});
}

TEST_F(TunemarkCommands, AStaleRecentIdBeepsAndAddsNothing) {
  // The recent ids are 1 and 2, so 9 finds no song.
  Choose(QStringLiteral("add"), 9);
  ASSERT_TRUE(RunPending());
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1);
  EXPECT_EQ(TunemarkManager::favorite_track.size(), 2u);
}

TEST_F(TunemarkCommands, InKioskModeNoCommandRunsAndNoDialogShows) {
  // The gate now answers false, as no password was given.
  kiosk = true;
  for (const char* type :
       {"add", "add_current", "explain", "remove", "remove_recent", "clear_all", "clear_all_recent"}) {
    // Id 1 exists in both lists, so a removal that slipped through would show in the sizes.
    Choose(QString::fromLatin1(type), 1);
    EXPECT_EQ(TunemarkManager::tmrMenuItem, nullptr) << type;
  }
  // Gives anything queued a chance to run before the checks.
  QCoreApplication::processEvents();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(TunemarkManager::favorite_track.size(), 2u);
  EXPECT_EQ(TunemarkManager::recent_track.size(), 2u);
}

TEST_F(TunemarkCommands, ClearingAsksWithoutADefaultButtonAndOnlyTheActionButtonClears) {
  // Return: neither button.
  Choose(QStringLiteral("clear_all"));
  ASSERT_TRUE(RunPending());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].message, QStringLiteral("Are you sure you want to delete all Tunemarks?"));
  EXPECT_EQ(asked[0].explanation, QStringLiteral("This operation can not be undone."));
  EXPECT_EQ(asked[0].buttons.value(0), QStringLiteral("Delete All"));
  EXPECT_EQ(asked[0].defaultIndex, -1);
  EXPECT_GE(asked[0].cancelIndex, 0);
  EXPECT_EQ(asked[0].sheetOf, window);
  EXPECT_EQ(TunemarkManager::favorite_track.size(), 2u);

  // The button is found by its caption, so the test does not depend on the button order.
  answer = [](const Dialogs::Question& q) { return int(q.buttons.indexOf(QStringLiteral("Clear All"))); };
  Choose(QStringLiteral("clear_all_recent"));
  ASSERT_TRUE(RunPending());
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].message, QStringLiteral("Are you sure you want to forget all recent songs?"));
  EXPECT_EQ(asked[1].defaultIndex, -1);
  EXPECT_TRUE(TunemarkManager::recent_track.empty());
  EXPECT_EQ(TunemarkManager::favorite_track.size(), 2u);

  // The same question as the first time, now answered with its action button.
  answer = [](const Dialogs::Question& q) { return int(q.buttons.indexOf(QStringLiteral("Delete All"))); };
  Choose(QStringLiteral("clear_all"));
  ASSERT_TRUE(RunPending());
  EXPECT_TRUE(TunemarkManager::favorite_track.empty());
}

TEST_F(TunemarkCommands, ExplainShowsWhatTunemarksAre) {
  Choose(QStringLiteral("explain"));
  ASSERT_TRUE(RunPending());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].message,
            QStringLiteral("Tunemarks let you keep a record of songs you like, for later purchase or reference."));
  EXPECT_EQ(TunemarkManager::favorite_track.size(), 2u);
}

}  // namespace
