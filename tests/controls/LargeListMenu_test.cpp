// The contextual menu of a list row opened by real presses: what it shows, and where each choice
// goes (the list's delegate or the owner's ButtonAction).
#include <gtest/gtest.h>

#include <QContextMenuEvent>

#include "LargeListInputList.h"
#include "MouseEvents.h"
#include "controls/LargeListRowMenu.h"
#include "core/GlobalModule_System.h"
#include "core/ShellState.h"
#include "platform/Clock.h"

namespace {

// The menu's item with that data, searching submenus too.
QAction* FindItem(QMenu& menu, const QVariant& data) {
  // Depth first: an action that opens a submenu is searched but never returned itself, and
  // separators are passed over so that their data cannot match. The result is null when no item
  // carries the data.
  for (QAction* action : menu.actions()) {
    if (action->menu()) {
      if (QAction* inner = FindItem(*action->menu(), data)) return inner;
    } else if (!action->isSeparator() && action->data() == data) {
      return action;
    }
  }
  return nullptr;
}

// Choices leave the menu by two routes, and each is recorded apart: the fake delegate's callbacks
// append to calls, while the list's own events, such as ButtonAction and SelectionChanged, land in
// list.log.
class LargeListMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseManualClock(true);
    // Kiosk mode is global state, so it is reset here and again in TearDown; otherwise the test
    // that turns it on would change the menus of later tests.
    ShellState::KioskMode = false;
    list.AddRows(5);
    SetRow(0, "sng", "T0", true, "add");
    SetRow(1, "pls", "P1", true, "");
    SetRow(2, "url", "U2", true, "fav_add");
    FakeListDelegate& s = list.fake;
    s.fireListAction = [this] { calls << QStringLiteral("FireListAction"); };
    s.revealTrack = [this](const QString& playlist, const QString& track, bool files) {
      calls << QStringLiteral("RevealTrack %1|%2|%3")
                   .arg(playlist, track, files ? QStringLiteral("files") : QStringLiteral("player"));
    };
    s.addTrackToPlaylist = [this](const QString& track, const QString& playlist) {
      calls << QStringLiteral("AddTrackToPlaylist %1|%2").arg(track, playlist);
    };
    s.historyPullTarget = [] { return QStringLiteral("SHOWN"); };
    // Read when the callback runs, so a test can still set targetID after SetUp.
    s.targetPlaylistID = [this] { return targetID; };
    s.targetPlaylistName = [] { return QStringLiteral("Mix"); };
    s.fillPlaylistMenu = [](QMenu* menu, const QString& target) {
      for (const char* id : {"P7", "P9"}) {
        QAction* item = menu->addAction(QString::fromLatin1(id));
        // The same helper builds the data the test searches for, so the item is found by its
        // playlist ID and not by its text.
        item->setData(LargeListRowMenu::PlaylistItemData(QString::fromLatin1(id)));
        item->setCheckable(true);
        item->setChecked(target == QLatin1String(id));
      }
    };
  }
  void TearDown() override {
    Clock::UseManualClock(false);
    ShellState::KioskMode = false;
  }
  // Writes straight into the row's columns, so the row must already have been added. The second
  // button's string is also the action reported later: "fav_add" in row 2 comes back as
  // "ButtonAction 2 fav_add".
  void SetRow(int row, const char* kind, const char* tag, bool play, const char* second) {
    list.rows.Kind[row] = QString::fromLatin1(kind);
    list.rows.Tag[row] = QString::fromLatin1(tag);
    list.rows.ButtonPlay[row] = play;
    list.rows.ButtonAdd[row] = QString::fromLatin1(second);
  }
  void RightClick(int row) { MouseEvents::Press(list, 50, list.RowY(row), Qt::RightButton); }

  LargeListInputList list;
  QStringList calls;
  QString targetID;
};

TEST_F(LargeListMenuTest, EachChoiceReachesItsService) {
  struct Case {
    int row;
    QVariant choice;
    QString call;
  };
  // The row's kind decides the arguments: song row 0 is revealed as track T0 inside SHOWN, while
  // playlist row 1 passes its own tag P1 as the playlist and leaves the track empty.
  const Case cases[] = {
      {1, QStringLiteral("open"), QStringLiteral("FireListAction")},
      {0, QStringLiteral("itunes"), QStringLiteral("RevealTrack SHOWN|T0|player")},  // within the shown playlist
      {1, QStringLiteral("itunes"), QStringLiteral("RevealTrack P1||player")},       // the playlist itself
      {0, QStringLiteral("finder"), QStringLiteral("RevealTrack |T0|files")},
      {0, LargeListRowMenu::PlaylistItemData(QStringLiteral("P9")), QStringLiteral("AddTrackToPlaylist T0|P9")},
      {0, QStringLiteral("play"), QStringLiteral("ButtonAction 0 play")},
      {0, QStringLiteral("add"), QStringLiteral("ButtonAction 0 add")},
      {2, QStringLiteral("fav_add"), QStringLiteral("ButtonAction 2 fav_add")},
  };
  for (const Case& c : cases) {
    calls.clear();
    list.log.clear();
    list.choose = [&](QMenu& menu) { return FindItem(menu, c.choice); };
    RightClick(c.row);
    // The right press also selects the row; that entry is not an effect of the choice.
    list.log.removeAll(QStringLiteral("SelectionChanged"));
    const QStringList happened = calls + list.log;
    // Comparing both records joined together shows that the choice reached its one destination and
    // nothing else.
    EXPECT_EQ(happened, QStringList{c.call}) << c.call.toStdString();
  }
}

TEST_F(LargeListMenuTest, TheMenuShowsTheTargetPlaylistAndKioskModeCutsItDown) {
  targetID = QStringLiteral("P9");
  RightClick(0);
  ASSERT_EQ(list.menus.size(), 1u);
  // Items read as text|data, "-" is a separator and a trailing ">" marks a submenu.
  EXPECT_EQ(list.menus[0], (QStringList{"Play Selected|play", "-", "Add to \"Mix\"|add", "Add to Playlist>", "-",
                                        "Show in iTunes|itunes", "-", "Show in Finder|finder"}));
  EXPECT_EQ(list.ListIndex(), 0);

  ShellState::KioskMode = true;
  RightClick(0);
  EXPECT_EQ(list.menus.back(), (QStringList{"Play Selected|play", "-", "Add to \"Mix\"|add"}));
  // With neither button, and the other entries removed by kiosk mode, row 3 has nothing left to
  // list, yet the press still selects it.
  SetRow(3, "sng", "T3", false, "");
  RightClick(3);
  EXPECT_EQ(list.menus.size(), 2u);  // nothing to offer: no menu
  EXPECT_EQ(list.ListIndex(), 3);
}

TEST_F(LargeListMenuTest, DismissingTheMenuDoesNothingAndTheMenuKeyOpensTheSelectedRowsMenu) {
  RightClick(1);
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(list.log, QStringList{"SelectionChanged"});

  list.choose = [](QMenu& menu) { return FindItem(menu, QStringLiteral("open")); };
  // The position does not pick the row: the same event opens row 1's menu while that row is
  // selected, and none once the selection is -1.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), list.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&list, &key);
  EXPECT_EQ(calls, QStringList{"FireListAction"});
  list.SetListIndex(-1, false, false);
  QApplication::sendEvent(&list, &key);
  EXPECT_EQ(list.menus.size(), 2u);  // no selection, no menu
}

}  // namespace
