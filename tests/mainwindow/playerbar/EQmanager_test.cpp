// The equalizer menu: the rows a reply gives, the ten-second cache, a dead player, and a choice
// showing at the next rebuild before the player is asked again.
#include <gtest/gtest.h>

#include <QMenu>
#include <QPointer>

#include "bridge/PlayerActionQueue.h"
#include "mainwindow/playerbar/EQmanager.h"
#include "mainwindow/playerbar/EQmenuitem.h"
#include "mainwindow/playerbar/PlayerBarFixture.h"
#include "support/HeldPlayer.h"

namespace {

const QByteArray kReply = "<current>2</current><enabled>true</enabled><id>1</>2</>3</id><name>Flat</>R&B</>Rock</name>";

class EQMenu : public PlayerBarTest {
 protected:
  void SetUp() override {
    PlayerBarTest::SetUp();
    EQmanager::sCache.clear();
    EQmanager::iLastAccess = 0;
    EQmanager::sCacheID.clear();
    EQmanager::CacheEnable.reset();
    menu.addAction(QStringLiteral("Loading EQ Options..."));
  }
  QStringList Captions() {
    QStringList out;
    for (QAction* a : menu.actions()) {
      out << (a->isSeparator() ? QStringLiteral("-")
                               : a->text() + (a->isChecked() ? QStringLiteral(" *") : QString()) +
                                     (a->isEnabled() ? QString() : QStringLiteral(" (off)")));
    }
    return out;
  }
  EQmenuitem* Item(int index) { return static_cast<EQmenuitem*>(menu.actions().value(index)); }
  QMenu menu;
};

TEST_F(EQMenu, FirstBuildKeepsTheLaunchItemThenListsThePresetsOnce) {
  Reply(QStringLiteral("DoGetEQ"), kReply);
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("Loading EQ Options...")});
  EXPECT_TRUE(calls.isEmpty());
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Disable"), QStringLiteral("-"), QStringLiteral("Flat"),
                                     QStringLiteral("R&&B *"), QStringLiteral("Rock")}));
  // Within ten seconds the player is not asked again.
  Clock::AdvanceTicks(300);
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(CallsOf(QStringLiteral("DoGetEQ")).size(), 1);
}

TEST_F(EQMenu, ChoicesShowAtTheNextRebuildAndSendStateThenId) {
  Reply(QStringLiteral("DoGetEQ"), kReply);
  EQmanager::BuildMenu(&menu);
  EQmanager::BuildMenu(&menu);
  Item(4)->trigger();  // Rock
  EXPECT_EQ(CallsOf(QStringLiteral("DoSetEQ")), QStringList{QStringLiteral("true|3")});
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(Captions().value(4), QStringLiteral("Rock *"));
  EXPECT_EQ(Captions().value(0), QStringLiteral("Disable"));
  Item(0)->trigger();  // Disable while on: off
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(Captions().value(0), QStringLiteral("Disable *"));
  EXPECT_EQ(Captions().value(4), QStringLiteral("Rock"));
  Item(0)->trigger();  // Disable while off: on again, with the id "0"
  EXPECT_EQ(CallsOf(QStringLiteral("DoSetEQ")),
            (QStringList{QStringLiteral("true|3"), QStringLiteral("false|0"), QStringLiteral("true|0")}));
  EXPECT_EQ(CallsOf(QStringLiteral("DoGetEQ")).size(), 1);
}

TEST_F(EQMenu, FailuresGiveTheirItemsAndADeadPlayerIsNotAskedAtEveryUpdate) {
  EQmanager::BuildMenu(&menu);
  Reply(QStringLiteral("DoGetEQ"), "[error] no answer");
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Couldn't obtain iTunes EQ list. (off)"),
                                     QStringLiteral("Please try again soon. (off)")}));
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(CallsOf(QStringLiteral("DoGetEQ")).size(), 1);
  // Lists of different lengths fail although the player answered.
  Clock::AdvanceTicks(601);
  Reply(QStringLiteral("DoGetEQ"), "<current>1</current><enabled>true</enabled><id>1</>2</id><name>Flat</name>");
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(Captions().size(), 2);
  // A good reply, then the player quits: its presets stay.
  Clock::AdvanceTicks(601);
  Reply(QStringLiteral("DoGetEQ"), kReply);
  EQmanager::BuildMenu(&menu);
  ProcessServices::SetPlayerProbeForTest([] { return false; });
  Clock::AdvanceTicks(601);
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(Captions().value(2), QStringLiteral("Flat"));
  // With nothing stored, a closed player says so.
  EQmanager::sCache.clear();
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("iTunes Closed (off)")});
}

// The player answers late (busy, or stopped before the poll has found it out): the menu opens at
// once and shows the presets when they come; a menu gone meanwhile is left alone.
class EQMenuSlowPlayer : public EQMenu {
 protected:
  void SetUp() override {
    EQMenu::SetUp();
    ScriptRunner::SetFake(nullptr);  // the requests go to the held player for real
  }
  void TearDown() override {
    player.reset();
    EXPECT_TRUE(TestEnvironment::WaitUntil([] { return !PlayerActionQueue::Busy(); }));
    EQMenu::TearDown();
  }
  std::unique_ptr<HeldPlayer> player = std::make_unique<HeldPlayer>(QStringList{QStringLiteral("DoGetEQ")});
};

TEST_F(EQMenuSlowPlayer, TheMenuOpensAtOnceAndListsThePresetsWhenTheyCome) {
  ASSERT_TRUE(player->Listening());
  player->Reply(QStringLiteral("DoGetEQ"), kReply);
  EQmanager::BuildMenu(&menu);
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("Loading EQ Options... (off)")});
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return player->Waiting(QStringLiteral("DoGetEQ")) == 1; }));
  // Opened again while the answer is on its way: not asked twice.
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(player->Count(QStringLiteral("DoGetEQ")), 1);
  EXPECT_EQ(Captions().size(), 1);
  player->Release();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Captions().size() == 5; }));
  EXPECT_EQ(Captions().value(3), QStringLiteral("R&&B *"));
}

TEST_F(EQMenuSlowPlayer, AMenuGoneBeforeTheAnswerIsLeftAloneAndTheAnswerKept) {
  ASSERT_TRUE(player->Listening());
  player->Reply(QStringLiteral("DoGetEQ"), kReply);
  auto* gone = new QMenu;
  QPointer<QMenu> watch(gone);
  EQmanager::BuildMenu(gone);
  EQmanager::BuildMenu(gone);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return player->Waiting(QStringLiteral("DoGetEQ")) == 1; }));
  delete gone;
  player->Release();
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !PlayerActionQueue::Busy(); }));
  EXPECT_FALSE(watch);
  // The next menu lists them without asking again.
  EQmanager::BuildMenu(&menu);
  EXPECT_EQ(Captions().size(), 5);
  EXPECT_EQ(player->Count(QStringLiteral("DoGetEQ")), 1);
}

TEST(EQMenuRows, EqualizerOffChecksDisableAndNoPreset) {
  const QList<EQmanager::Row> rows = EQmanager::MenuRows(
      QStringLiteral("<current>1</current><enabled>false</enabled><id>1</id><name>A & B</name>"), QString(), {}, true);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_TRUE(rows[0].checked);
  EXPECT_TRUE(rows[1].separator);
  EXPECT_EQ(rows[2].caption, QStringLiteral("A && B"));
  EXPECT_FALSE(rows[2].checked);
}

}  // namespace
