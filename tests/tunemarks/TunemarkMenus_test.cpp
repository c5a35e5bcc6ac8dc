// The Tunemarks and Last 10 menus: their layouts for the menu bar and the popups, the song entries'
// captions, icons, detail lines and commands, and the menus built from them.
#include <QMenu>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/GlobalModule_Menus.h"
#include "core/Preferences.h"
#include "tunemarks/LinkMenuItem.h"
#include "tunemarks/TunemarkFixture.h"
#include "tunemarks/TunemarkManager_Menus.h"
#include "tunemarks/TunemarkMenuItem.h"
#include "tunemarks/TunemarkMenuItemTimer.h"
#include "tunemarks/TunemarkMenuLayout.h"

namespace {

using TunemarkManager::MenuOptions;

TrackInfo MenuSong(const QString& title, const QString& artist, const QString& album) {
  TrackInfo song;
  song.Title = title;
  song.Artist = artist;
  song.Album = album;
  return song;
}

// The top level of a menu as text: commands "caption=word", separators "-", entries by caption
// with "+" when they have a submenu, plain rows in brackets.
QStringList Top(const MenuRows& rows) {
  QStringList texts;
  for (const MenuRow& row : rows) {
    if (row.kind == MenuRow::Kind::Separator)
      texts << QStringLiteral("-");
    else if (row.kind == MenuRow::Kind::Command && row.tag.isEmpty())
      texts << row.caption + (row.submenu.empty() ? "" : "+");
    else if (row.kind == MenuRow::Kind::Command)
      texts << row.caption + QLatin1Char('=') + row.tag;
    else
      texts << QLatin1Char('[') + row.caption + QLatin1Char(']');
  }
  return texts;
}

// The rows of a submenu after its last link.
MenuRows AfterLinks(const MenuRow& entry) {
  size_t start = 0;
  for (size_t i = 0; i < entry.submenu.size(); ++i) {
    if (entry.submenu[i].kind == MenuRow::Kind::Link) start = i + 1;
  }
  return MenuRows(entry.submenu.begin() + qsizetype(start), entry.submenu.end());
}

const std::vector<TrackInfo> kTwo = {MenuSong("One", "A", "B"), MenuSong("Two", "C", "")};
const std::vector<qint64> kTwoIds = {7, 3};

TEST(TunemarksMenuRows, TheThreeLayoutsWithAndWithoutTunemarks) {
  const QStringList add = {"Add Tunemark=add_current"};
  struct Case {
    const char* name;
    MenuOptions options;
    QStringList withTunemarks;
    QStringList without;
  };
  const Case cases[] = {
      {"menu bar",
       {.withRemove = true, .isMenuBarMenu = true},
       add + QStringList{"-", "One - A - B+", "Two - C+", "-", "Remove all Tunemarks...=clear_all"},
       add + QStringList{"-", "What are Tunemarks?=explain"}},
      {"popup",
       {},
       add + QStringList{"-", "One - A - B+", "Two - C+", "-"},
       add + QStringList{"-", "What are Tunemarks?=explain"}},
      {"popup at the end",
       {.addAtEnd = true},
       QStringList{"One - A - B+", "Two - C+", "-"} + add,
       add + QStringList{"-", "What are Tunemarks?=explain"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Top(TunemarkManager::TunemarksMenuRows(kTwo, kTwoIds, c.options)), c.withTunemarks) << c.name;
    EXPECT_EQ(Top(TunemarkManager::TunemarksMenuRows({}, {}, c.options)), c.without) << c.name;
  }
}

TEST(TunemarksMenuRows, AddTunemarkAtTheHeadNeedsASongOnDisplayAtTheEndNever) {
  const MenuRows head = TunemarkManager::TunemarksMenuRows(kTwo, kTwoIds, {.displayingNoTrack = true});
  EXPECT_FALSE(head.front().enabled);
  EXPECT_EQ(head.front().shortcut, QStringLiteral("D"));
  const MenuRows end = TunemarkManager::TunemarksMenuRows(kTwo, kTwoIds, {.addAtEnd = true, .displayingNoTrack = true});
  EXPECT_TRUE(end.back().enabled);
}

TEST(TunemarksMenuRows, CaptionsDropEmptyAlbumThenArtistAndEmptySongsGetNoEntry) {
  struct Case {
    TrackInfo song;
    QString caption;  // "" for no entry
  };
  for (const Case& c :
       {Case{MenuSong("T", "", "B"), "T - B"}, Case{MenuSong("T", "A", ""), "T - A"}, Case{MenuSong("T", "", ""), "T"},
        Case{MenuSong("", "A", ""), " - A"}, Case{MenuSong("", "", ""), ""},
        Case{MenuSong("Rock  &  Roll", "Tom & Jerry", ""), "Rock && Roll - Tom && Jerry"}}) {
    const MenuRows rows = TunemarkManager::TunemarksMenuRows({c.song}, {1}, {});
    // Add Tunemark, its separator, the entry and the closing separator; AddDivider keeps one separator.
    if (c.caption.isEmpty()) {
      EXPECT_EQ(Top(rows), (QStringList{"Add Tunemark=add_current", "-"}));
    } else {
      ASSERT_EQ(rows.size(), 4u) << c.caption.toStdString();
      EXPECT_EQ(rows[2].caption, c.caption);
    }
  }
}

TEST(TunemarksMenuRows, RemoveCarriesTheIdAndClippedCaptionsEndInDetailLines) {
  const QString longTitle = QString(80, QLatin1Char('W'));
  const std::vector<TrackInfo> songs = {MenuSong(longTitle, "Tom & Jerry", ""), MenuSong("Short", "A", "B")};
  const MenuRows rows = TunemarkManager::TunemarksMenuRows(songs, {42, 5}, {.withRemove = true, .isMenuBarMenu = true});
  const MenuRow& clipped = rows[2];
  EXPECT_TRUE(clipped.caption.endsWith(QChar(0x2026)));
  const MenuRows tail = AfterLinks(clipped);
  ASSERT_EQ(tail.size(), 5u);
  EXPECT_EQ(tail[0], MenuRow::Separator());
  EXPECT_EQ(tail[1].tag, QStringLiteral("remove"));
  EXPECT_EQ(tail[1].id, QVariant(qint64(42)));
  EXPECT_EQ(tail[2], MenuRow::Separator());
  EXPECT_EQ(tail[3], MenuRow::Disabled(longTitle));
  EXPECT_EQ(tail[4], MenuRow::Disabled(QStringLiteral("  Tom && Jerry")));
  const MenuRows shortTail = AfterLinks(rows[3]);
  ASSERT_EQ(shortTail.size(), 2u);
  EXPECT_EQ(shortTail[1].id, QVariant(qint64(5)));
  // The songs' links, with the locate commands the menu bar's links menu never offers.
  EXPECT_EQ(rows[3].linkSong->Title, QStringLiteral("Short"));
}

TEST(TunemarksMenuRows, IconsOnlyWithArtInMenusAndFromTheStoredFields) {
  const std::vector<TrackInfo> songs = {MenuSong("[Live] Song", "A", "B")};
  const MenuRows with = TunemarkManager::TunemarksMenuRows(songs, {1}, {.cleanTags = true, .showArt = true});
  ASSERT_NE(with[2].iconSong, nullptr);
  EXPECT_EQ(with[2].iconSong->Title, QStringLiteral("[Live] Song"));
  const MenuRows without = TunemarkManager::TunemarksMenuRows(songs, {1}, {.showArt = false});
  EXPECT_EQ(without[2].iconSong, nullptr);
}

TEST(RecentMenuRows, EmptyListsAndListsWithSongsWithAndWithoutRemove) {
  const QStringList placeholders = {"[The Last 10 tracks]", "[will be listed here.]"};
  EXPECT_EQ(Top(TunemarkManager::RecentMenuRows({}, {}, {})), placeholders);
  const MenuRows emptyBar = TunemarkManager::RecentMenuRows({}, {}, {.withRemove = true});
  EXPECT_EQ(Top(emptyBar), placeholders + QStringList({"-", "Clear List...=clear_all_recent"}));
  EXPECT_FALSE(emptyBar.back().enabled);
  EXPECT_FALSE(emptyBar.front().enabled);
  EXPECT_EQ(Top(TunemarkManager::RecentMenuRows(kTwo, kTwoIds, {})), (QStringList{"One - A - B+", "Two - C+"}));
  const MenuRows bar = TunemarkManager::RecentMenuRows(kTwo, kTwoIds, {.withRemove = true});
  EXPECT_EQ(Top(bar), (QStringList{"One - A - B+", "Two - C+", "-", "Clear List...=clear_all_recent"}));
  EXPECT_TRUE(bar.back().enabled);
  // Songs whose captions are all empty: no entries and no placeholders.
  EXPECT_EQ(Top(TunemarkManager::RecentMenuRows({MenuSong("", "", "")}, {1}, {.withRemove = true})),
            (QStringList{"-", "Clear List...=clear_all_recent"}));

  const MenuRows tail = AfterLinks(bar[0]);
  ASSERT_EQ(tail.size(), 3u);
  EXPECT_EQ(tail[0], MenuRow::Separator());
  const MenuRow add = MenuRow::Command(QStringLiteral("Add to Tunemarks"), QStringLiteral("add"), qint64(7));
  const MenuRow remove =
      MenuRow::Command(QStringLiteral("Remove from List"), QStringLiteral("remove_recent"), qint64(7));
  EXPECT_EQ(tail[1], add);
  EXPECT_EQ(tail[2], remove);
}

TEST(RecentMenuRows, InKioskModeEntriesOfferNoCommands) {
  const QString longTitle = QString(80, QLatin1Char('W'));
  const MenuRows rows = TunemarkManager::RecentMenuRows({MenuSong("Fits", "A", ""), MenuSong(longTitle, "A", "")},
                                                        {1, 2}, {.withRemove = true, .kiosk = true});
  EXPECT_TRUE(rows[0].submenu.empty());
  EXPECT_EQ(rows[0].linkSong, nullptr);
  // A clipped caption keeps only its detail lines, with no separator before them.
  EXPECT_EQ(rows[1].submenu, (MenuRows{MenuRow::Disabled(longTitle), MenuRow::Disabled(QStringLiteral("  A"))}));
}

class TunemarkMenus : public TunemarkTest {
 protected:
  void SetUp() override {
    TunemarkTest::SetUp();
    showArt = Preferences::ShowAlbumArtInMenus;
    Preferences::ShowAlbumArtInMenus = true;
  }
  void TearDown() override {
    Preferences::ShowAlbumArtInMenus = showArt;
    TunemarkManager::MenuBarTunemarksMenu = nullptr;
    TunemarkTest::TearDown();
  }
  bool showArt = false;
};

// The songs' entries of a menu in the order a user meets them, opening it and every group on the
// way; `longest` is the most items any one of the menus opened holds.
void CollectEntries(QMenu& menu, QStringList& entries, qsizetype& longest) {
  emit menu.aboutToShow();
  longest = std::max(longest, menu.actions().size());
  for (QAction* item : menu.actions()) {
    if (auto* entry = qobject_cast<TunemarkMenuItem*>(item)) {
      if (entry->type.isEmpty()) entries << item->text();
    } else if (item->menu()) {
      CollectEntries(*item->menu(), entries, longest);
    }
  }
}

QStringList EntryTexts(QMenu& menu) {
  QStringList entries;
  qsizetype longest = 0;
  CollectEntries(menu, entries, longest);
  return entries;
}

TEST_F(TunemarkMenus, TheBuiltMenuHoldsEachItemOnceWithIconsSubmenusAndCommands) {
  TunemarkManager::favorite_track = kTwo;
  TunemarkManager::favorite_id = kTwoIds;
  QMenu menu;
  TunemarkManager::MenuBarTunemarksMenu = [&menu] { return &menu; };
  TunemarkManager::RenderTunemarksMenu(&menu, false, true);
  TunemarkManager::RenderTunemarksMenu(&menu, false, true);
  const QList<QAction*> items = menu.actions();
  ASSERT_EQ(items.size(), 6);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Add Tunemark"));
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_EQ(items[2]->text(), QStringLiteral("One - A - B"));
  EXPECT_FALSE(items[2]->icon().isNull());
  ASSERT_NE(items[2]->menu(), nullptr);
  EXPECT_EQ(qobject_cast<TunemarkMenuItem*>(items[5])->type, QStringLiteral("clear_all"));

  // The song's links are armed with its song; its remove command carries its id.
  emit items[2]->menu()->aboutToShow();
  const QList<QAction*> sub = items[2]->menu()->actions();
  auto* share = qobject_cast<LinkMenuItem*>(sub.front());
  ASSERT_NE(share, nullptr);
  EXPECT_TRUE(share->HandleAction);
  EXPECT_EQ(share->info->Title, QStringLiteral("One"));
  auto* remove = qobject_cast<TunemarkMenuItem*>(sub.back());
  ASSERT_NE(remove, nullptr);
  EXPECT_EQ(remove->Tag, QVariant(qint64(7)));

  // Another menu is not the menu bar's: no "Remove all".
  QMenu popup;
  TunemarkManager::RenderTunemarksMenu(&popup, false, false);
  EXPECT_TRUE(popup.actions().back()->isSeparator());
}

// However many tunemarks there are, every one is reached, in list order and by its caption, and
// no menu on the way is longer than a screen: past a screenful the newest songs stand in the menu
// itself and the older ones in groups named by their places in the list, each group holding at most
// a screenful of songs or of smaller groups.
TEST_F(TunemarkMenus, EveryTunemarkIsReachedInListOrderThroughMenusThatFitOnAScreen) {
  struct Case {
    int songs;
    qsizetype topEntryRows;  // songs and groups in the menu itself
    QString lastGroup;       // the caption of the menu's last group, "" for none
  };
  const Case cases[] = {
      {25, 25, ""},
      {26, 16, "Tunemarks 16\u201326"},
      {665, 15 + 2, "Tunemarks 641\u2013665"},  // 650 older songs: 26 groups of 25 would be one too many
      {10'000, 15 + 16, "Tunemarks 9,391\u201310,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.songs);
    TunemarkManager::favorite_track.clear();
    TunemarkManager::favorite_id.clear();
    QStringList captions;
    for (int i = 0; i < c.songs; ++i) {
      TunemarkManager::favorite_track.push_back(
          MenuSong(QStringLiteral("Song %1").arg(i), QStringLiteral("Artist"), QString()));
      TunemarkManager::favorite_id.push_back(i + 1);
      captions << QStringLiteral("Song %1 - Artist").arg(i);
    }
    for (const bool menuBar : {true, false}) {
      if (!menuBar && c.songs > 1'000) continue;  // the popup's groups are the bar's
      QMenu menu;
      TunemarkManager::MenuBarTunemarksMenu = [&menu, menuBar] { return menuBar ? &menu : nullptr; };
      TunemarkManager::RenderTunemarksMenu(&menu, !menuBar, menuBar);
      const qsizetype around = menuBar ? 4 : 2;  // "Add Tunemark", the dividers, "Remove all"
      ASSERT_EQ(menu.actions().size(), around + c.topEntryRows);
      // Both end with a divider and one item after the entry rows.
      const QAction* lastEntryRow = menu.actions()[menu.actions().size() - 3];
      EXPECT_EQ(lastEntryRow->text(), c.lastGroup.isEmpty() ? captions.constLast() : c.lastGroup);
      QStringList entries;
      qsizetype longest = 0;
      CollectEntries(menu, entries, longest);
      EXPECT_EQ(entries, captions);
      EXPECT_LE(longest, around + TunemarkManager::kNewestEntries + TunemarkManager::kEntryRows);
    }
  }
}

// The menu bar's Tunemarks menu is refreshed before every menu opening: after an import of 10,000
// tunemarks, a refresh with nothing changed keeps the menu it has (the very items, every entry
// still there), and a change of the list or of what the entries show builds it anew.
TEST_F(TunemarkMenus, TheMenuBarsMenuIsRebuiltOnlyWhenWhatItShowsChanges) {
  for (int i = 0; i < 10'000; ++i) {
    TunemarkManager::favorite_track.push_back(
        MenuSong(QStringLiteral("Song %1").arg(i), QStringLiteral("Artist"), QString()));
    TunemarkManager::favorite_id.push_back(i + 1);
  }
  QMenu menu;
  TunemarkManager::MenuBarTunemarksMenu = [&menu] { return &menu; };
  TunemarkManager::RenderTunemarksMenu(&menu, false, true);
  const QList<QAction*> built = menu.actions();
  // The newest songs, then the groups of the older ones.
  ASSERT_EQ(built.size(), 2 + TunemarkManager::TopEntryRowCount(10'000) + 2);
  EXPECT_EQ(built[2]->text(), QStringLiteral("Song 0 - Artist"));
  QMenu* oldest = built[built.size() - 3]->menu();
  ASSERT_NE(oldest, nullptr);
  for (int refresh = 0; refresh < 20; ++refresh) TunemarkManager::RenderTunemarksMenu(&menu, false, true);
  EXPECT_EQ(menu.actions(), built);
  const QStringList oldestEntries = EntryTexts(*oldest);
  ASSERT_EQ(oldestEntries.size(), 10'000 - 9'390);
  EXPECT_EQ(oldestEntries.constLast(), QStringLiteral("Song 9999 - Artist"));

  // What a change does shows on a short list just as well.
  TunemarkManager::favorite_track = kTwo;
  TunemarkManager::favorite_id = kTwoIds;
  struct Change {
    const char* what;
    std::function<void()> apply;
    QString firstEntry;
  };
  const std::vector<Change> changes = {
      {"the list replaced", [] {}, QStringLiteral("One - A - B")},
      {"a tunemark added",
       [] {
         TunemarkManager::favorite_track.insert(TunemarkManager::favorite_track.begin(), MenuSong("New", "Artist", ""));
         TunemarkManager::favorite_id.insert(TunemarkManager::favorite_id.begin(), 20'000);
       },
       QStringLiteral("New - Artist")},
      {"a song's field changed", [] { TunemarkManager::favorite_track.front().Title = QStringLiteral("Renamed"); },
       QStringLiteral("Renamed - Artist")},
      {"icons turned off", [] { Preferences::ShowAlbumArtInMenus = false; }, QStringLiteral("Renamed - Artist")},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const QList<QAction*> before = menu.actions();
    change.apply();
    TunemarkManager::RenderTunemarksMenu(&menu, false, true);
    ASSERT_NE(menu.actions(), before);
    EXPECT_EQ(menu.actions().size(), 4 + qsizetype(TunemarkManager::favorite_track.size()));
    EXPECT_EQ(menu.actions()[2]->text(), change.firstEntry);
  }
  EXPECT_TRUE(menu.actions()[2]->icon().isNull());

  // Another menu, a popup, is built for itself and leaves the menu bar's alone.
  const QList<QAction*> bar = menu.actions();
  QMenu popup;
  TunemarkManager::RenderTunemarksMenu(&popup, false, false);
  EXPECT_EQ(popup.actions().size(), 3 + qsizetype(TunemarkManager::favorite_track.size()));
  TunemarkManager::RenderTunemarksMenu(&menu, false, true);
  EXPECT_EQ(menu.actions(), bar);
}

// A menu item as the rows give it: separators "-", the rest by caption, "(off)" when disabled.
QString ItemText(const QAction* item) {
  if (item->isSeparator()) return QStringLiteral("-");
  return item->text() + (item->isEnabled() ? "" : "(off)");
}
QString RowText(const MenuRow& row) {
  if (row.kind == MenuRow::Kind::Separator) return QStringLiteral("-");
  return row.caption + (row.enabled ? "" : "(off)");
}

QStringList ItemTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* item : menu.actions()) texts << ItemText(item);
  return texts;
}

// The turns of the event loop until the menu's build ahead is over.
int TurnsUntilReadied(QMenu& menu) {
  int turns = 0;
  while (TunemarkManager::TunemarksMenuBeingReadied(&menu) && turns < 100'000) {
    QCoreApplication::processEvents();
    ++turns;
  }
  return turns;
}

// A kept menu is built ahead, a slice per turn of the event loop, so that neither its first opening
// nor any one turn stops the window for the whole build; it ends as the menu built at once would be,
// an opening then takes it as it is, and an opening during a build finishes it there.
TEST_F(TunemarkMenus, AKeptMenuIsBuiltAheadInSlicesAndOpensAsBuilt) {
  for (int i = 0; i < 2'000; ++i) {
    TunemarkManager::favorite_track.push_back(
        MenuSong(QStringLiteral("Song %1").arg(i), QStringLiteral("Artist"), QString()));
    TunemarkManager::favorite_id.push_back(i + 1);
  }
  QMenu kept;
  TunemarkManager::KeepTunemarksMenuReady(&kept, false, false);
  EXPECT_TRUE(kept.actions().isEmpty()) << "nothing is built before the event loop turns";
  EXPECT_GE(TurnsUntilReadied(kept), 1) << "built as the event loop turns";
  QMenu atOnce;
  TunemarkManager::RenderTunemarksMenu(&atOnce, false, false);
  ASSERT_EQ(kept.actions().size(), 2 + TunemarkManager::TopEntryRowCount(2'000) + 1);
  EXPECT_EQ(ItemTexts(kept), ItemTexts(atOnce));
  EXPECT_EQ(EntryTexts(kept), EntryTexts(atOnce));

  const QList<QAction*> built = kept.actions();
  TunemarkManager::RenderTunemarksMenu(&kept, false, false);
  EXPECT_EQ(kept.actions(), built) << "an opening after the build ahead builds nothing";

  // Opening upwards puts "Add Tunemark" last, as a menu built for that placement has it, and back:
  // the entries stay the very same items.
  for (const bool addAtEnd : {true, false}) {
    SCOPED_TRACE(addAtEnd ? "opening upwards" : "opening downwards");
    TunemarkManager::RenderTunemarksMenu(&kept, addAtEnd, false);
    QMenu placed;
    TunemarkManager::RenderTunemarksMenu(&placed, addAtEnd, false);
    EXPECT_EQ(ItemTexts(kept), ItemTexts(placed));
    EXPECT_EQ(kept.actions()[addAtEnd ? 0 : 2], built[2]);
  }

  // Adding a tunemark readies the menu again; opened a few turns later, it is whole at once.
  TrackInfo added = MenuSong(QStringLiteral("New"), QStringLiteral("Artist"), QString());
  TunemarkManager::AddTunemark(&added);
  EXPECT_TRUE(TunemarkManager::TunemarksMenuBeingReadied(&kept));
  for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
  TunemarkManager::RenderTunemarksMenu(&kept, false, false);
  EXPECT_FALSE(TunemarkManager::TunemarksMenuBeingReadied(&kept));
  ASSERT_EQ(kept.actions().size(), 2 + TunemarkManager::TopEntryRowCount(2'001) + 1);
  EXPECT_EQ(kept.actions()[2]->text(), QStringLiteral("New - Artist"));
  const QStringList entries = EntryTexts(kept);
  ASSERT_EQ(entries.size(), 2'001);
  EXPECT_EQ(entries.constLast(), QStringLiteral("Song 1999 - Artist"));
  EXPECT_TRUE(kept.actions().back()->isSeparator());
}

TEST_F(TunemarkMenus, OpeningASongsSubmenuGivesItsFullRowsOnceAndItsItemsRunTheirCommands) {
  const QString longTitle = QString(80, QLatin1Char('x'));
  TunemarkManager::recent_track = {MenuSong("One", "A", "B"), MenuSong(longTitle, "A", "")};
  TunemarkManager::recent_id = {7, 3};
  QMenu menu;
  TunemarkManager::RenderRecentMenu(&menu, true);
  const MenuRows rows =
      TunemarkManager::RecentMenuRows(TunemarkManager::recent_track, TunemarkManager::recent_id, {.withRemove = true});
  for (int entry = 0; entry < 2; ++entry) {
    QMenu* submenu = menu.actions()[entry]->menu();
    ASSERT_NE(submenu, nullptr) << entry;
    // Opened twice: the items are made once.
    emit submenu->aboutToShow();
    emit submenu->aboutToShow();
    QStringList shown, laidOut;
    for (const QAction* item : submenu->actions()) shown << ItemText(item);
    for (const MenuRow& row : rows[size_t(entry)].submenu) laidOut << RowText(row);
    EXPECT_EQ(shown, laidOut) << entry;
  }

  const QList<QAction*> first = menu.actions()[0]->menu()->actions();
  const auto find = [&first](const QString& caption) {
    for (QAction* item : first) {
      if (item->text().trimmed() == caption) return item;
    }
    return static_cast<QAction*>(nullptr);
  };
  QAction* wiki = find(QStringLiteral("Wikipedia: Title"));
  ASSERT_NE(wiki, nullptr);
  wiki->trigger();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].contains(QStringLiteral("One"))) << opened[0].toStdString();
  QAction* add = find(QStringLiteral("Add to Tunemarks"));
  ASSERT_NE(add, nullptr);
  add->trigger();
  ASSERT_NE(TunemarkManager::tmrMenuItem, nullptr);
  EXPECT_EQ(TunemarkManager::tmrMenuItem->Type, QStringLiteral("add"));
  EXPECT_EQ(TunemarkManager::tmrMenuItem->Tag, QVariant(qint64(7)));
}

TEST_F(TunemarkMenus, TakingTheMenuApartReleasesEntriesAndSubmenus) {
  TunemarkManager::recent_track = kTwo;
  TunemarkManager::recent_id = kTwoIds;
  auto* menu = new QMenu();
  TunemarkManager::RenderRecentMenu(menu, true);
  QPointer<QMenu> submenu = menu->actions()[0]->menu();
  QPointer<QAction> entry = menu->actions()[0];
  ASSERT_TRUE(submenu);
  emit submenu->aboutToShow();
  ASSERT_FALSE(submenu->actions().isEmpty());
  QPointer<QAction> link = submenu->actions().front();
  GlobalModule::DemolishMenu(menu, true);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(submenu.isNull());
  EXPECT_TRUE(entry.isNull());
  EXPECT_TRUE(link.isNull());
}

}  // namespace
