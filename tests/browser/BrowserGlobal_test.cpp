// The playlist pickers' rows, the target playlist, and the navigation bar's sizes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>

#include "browser/BrowserGlobal.h"
#include "browser/PlaylistMenuRows.h"
#include "platform/Picture.h"

#include "BrowserFixture.h"
#include "BrowserOwnedList.h"

namespace {

using PlaylistMenuRows::Row;

// Kinds and levels as the player's list gives them: every kind once, a folder with a playlist and
// a DJ list inside, two DJ lists, and a name with an ampersand.
PlaylistManager::PlaylistList Sample() {
  PlaylistManager::PlaylistList list;
  const struct {
    const char* id;
    const char* name;
    qint64 kind, level;
  } rows[] = {
      {"L", "Library", 1, 0}, {"M", "Movies", 2, 0},     {"T", "TV Shows", 3, 0},     {"P", "Podcasts", 4, 0},
      {"R", "Radio", 5, 0},   {"B", "Books", 6, 0},      {"U", "iTunes U", 23, 0},    {"D1", "Party", 13, 0},
      {"G", "Genius", 19, 0}, {"F", "Folder", 12, 0},    {"F1", "Rock & Roll", 9, 1}, {"D2", "Party 2", 13, 1},
      {"S", "Smart", 10, 0},  {"C", "Purchased", 11, 0},
  };
  for (const auto& r : rows) {
    list.sPlaylistID << r.id;
    list.sPlaylistName << r.name;
    list.sPlaylistParentID << "";
    list.iPlaylistKind.push_back(r.kind);
    list.iPlaylistLevel.push_back(r.level);
  }
  return list;
}

QStringList Texts(const std::vector<Row>& rows) {
  QStringList texts;
  for (const Row& row : rows) texts << row.text;
  return texts;
}

TEST(PlaylistMenuRows, EachSetListsItsKindsWithNamesAndIndents) {
  const PlaylistMenuRows::Popup target = PlaylistMenuRows::BuildPopup(Sample(), true, "");
  // Names as written: a pop-up shows its rows' texts as they stand.
  EXPECT_EQ(Texts(target.rows), (QStringList{"Current Playlist", "-", "Party", "Rock & Roll", "Party 2"}));
  const PlaylistMenuRows::Popup full = PlaylistMenuRows::BuildPopup(Sample(), false, "");
  EXPECT_EQ(Texts(full.rows),
            (QStringList{"Library", "Party", "Genius", "Folder", "Rock & Roll", "Party 2", "Smart", "Purchased"}));
  // Indented by folder level in the full set only; ids as tags.
  const Row& inFull = full.rows[4];
  EXPECT_EQ(inFull.tag, "F1");
  EXPECT_EQ(inFull.kind, 9);
  EXPECT_EQ(inFull.level, 1);
  EXPECT_EQ(target.rows[3].level, 0);
  EXPECT_EQ(target.rows[0].tag, "");
  EXPECT_EQ(target.rows[0].kind, 0);  // no picture for "Current Playlist"
}

TEST(PlaylistMenuRows, PopupSelection) {
  PlaylistManager::PlaylistList noDJ = Sample();
  for (qint64& kind : noDJ.iPlaylistKind) {
    if (kind == 13) kind = 9;
  }
  const PlaylistManager::PlaylistList none;
  const struct {
    const char* what;
    const PlaylistManager::PlaylistList* list;
    bool targetOnly;
    const char* selectedID;
    int selected;
    bool enabled;
  } cases[] = {
      {"target, nothing chosen: Current Playlist", nullptr, true, "", 0, true},
      {"target, [default]: the last DJ list", nullptr, true, "[default]", 4, true},
      {"target, [default] and no DJ list: Current Playlist", &noDJ, true, "[default]", 0, true},
      {"target, a listed id (case ignored)", nullptr, true, "f1", 3, true},
      {"full, nothing chosen: the first row", nullptr, false, "", 0, true},
      {"full, unknown id: the first row", nullptr, false, "nope", 0, true},
      {"full, a folder", nullptr, false, "F", 3, true},
      {"full, no playlists: disabled", &none, false, "", -1, false},
      {"target, no playlists, nothing chosen", &none, true, "", 0, true},
      {"target, no playlists, an id: disabled", &none, true, "x", -1, false},
  };
  const PlaylistManager::PlaylistList sample = Sample();
  for (const auto& c : cases) {
    const PlaylistMenuRows::Popup popup =
        PlaylistMenuRows::BuildPopup(c.list ? *c.list : sample, c.targetOnly, c.selectedID);
    EXPECT_EQ(popup.selected, c.selected) << c.what;
    EXPECT_EQ(popup.enabled, c.enabled) << c.what;
  }
}

TEST(PlaylistMenuRows, MenuMarksAndChecks) {
  const std::vector<Row> add = PlaylistMenuRows::BuildMenu(Sample(), true, "d2", false);
  EXPECT_EQ(Texts(add), (QStringList{"Party", "Rock & Roll", "Party 2"}));
  for (const Row& row : add) {
    EXPECT_EQ(row.mark, 60) << row.text.toStdString();
    EXPECT_EQ(row.checked, row.tag == "D2") << row.text.toStdString();
  }
  const std::vector<Row> withCurrent = PlaylistMenuRows::BuildMenu(Sample(), true, "", true);
  ASSERT_EQ(Texts(withCurrent).mid(0, 2), (QStringList{"Current Playlist", "-"}));
  EXPECT_TRUE(withCurrent[0].checked);
  EXPECT_EQ(withCurrent[0].mark, 60);
  const std::vector<Row> full = PlaylistMenuRows::BuildMenu(Sample(), false, "unknown", false);
  EXPECT_EQ(full.size(), 8u);
  for (const Row& row : full) {
    EXPECT_EQ(row.mark, 40);
    EXPECT_FALSE(row.checked);
  }
  EXPECT_EQ(full[4].level, 1);
}

// The widgets and the target playlist against the module's playlist list.
class BrowserGlobalWidgets : public BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    GivePlaylists(SamplePlaylistReply());
    Window().Playing().sCurrentPlaylistID = "P7";  // the main window shows a track of it
  }
};

TEST_F(BrowserGlobalWidgets, TargetIsTheListedPlaylistTheAddFills) {
  // "[default]" is the DJ list (P3); with no target the add fills the playing playlist; a stale id
  // names no listed playlist.
  const struct {
    const char* setting;
    const char* target;
  } cases[] = {{"P6", "P6"}, {"p6", "p6"}, {"[default]", "P3"}, {"", "P7"}, {"gone", ""}};
  for (const auto& c : cases) {
    BrowserPreferences::TargetPlaylistID = c.setting;
    EXPECT_EQ(BrowserGlobal::GetTargetPlaylistID(), QString::fromUtf8(c.target)) << c.setting;
  }
}

// A song row's menu as the list opens it, answered by the browser: the add item's caption, the
// playlists checked in "Add to Playlist", and what choosing the add item sends to the player.
struct SongMenu : BrowserOwnedList {
  QString caption;
  QStringList checked;
  bool submenu = false;
  void OpenAndChooseAdd() {
    if (ListCount() == 0) AddRow(QStringLiteral("a song"), QStringLiteral("T1"), QStringLiteral("sng"), true, nullptr);
    rows.ButtonAdd[0] = QStringLiteral("add");
    ShowRowMenu(0, QPoint());
  }

 protected:
  QAction* ExecMenu(QMenu& menu, const QPoint&) override {
    QAction* add = nullptr;
    for (QAction* item : menu.actions()) {
      if (item->menu() && item->text() == QLatin1String("Add to Playlist")) {
        submenu = true;
        for (QAction* playlist : item->menu()->actions()) {
          if (playlist->isChecked()) checked << playlist->text();
        }
      } else if (item->data().toString() == QLatin1String("add")) {
        add = item;
        caption = item->text();
      }
    }
    return add;
  }
};

TEST_F(BrowserGlobalWidgets, TheSongMenuNamesAndChecksThePlaylistTheAddFills) {
  // The sample's DJ list is P3 "Party Shuffle"; the player plays P7 "Road Trip".
  const QString withoutDJ = QString(SamplePlaylistReply())
                                .replace("<special>Library<//>Music<//>Movies<//>Party Shuffle",
                                         "<special>Library<//>Music<//>Movies<//>none");
  const struct {
    const char* what;
    bool dj;
    bool kiosk;
    const char* target;
    const char* kioskTarget;
    const char* caption;
    const char* checked;  // "" for no playlist checked
    const char* sent;     // the add's "track:playlist"; "" when nothing is sent
    bool asksForNewPlaylist;
  } cases[] = {
      {"default, DJ list", true, false, "[default]", "P7", "Add to \"Party Shuffle\"", "Party Shuffle", "T1:P3", false},
      // No playlist given: the player adds to the one it plays.
      {"default, no DJ list", false, false, "[default]", "P3", "Add to \"Road Trip\"", "Road Trip", "T1:", false},
      {"listed id", true, false, "P6", "[default]", "Add to \"Morning Mix\"", "Morning Mix", "T1:P6", false},
      {"listed id, other case", true, false, "p6", "[default]", "Add to \"Morning Mix\"", "Morning Mix", "T1:p6",
       false},
      {"empty setting", true, false, "", "[default]", "Add to \"Road Trip\"", "Road Trip", "T1:", false},
      // A stale id: the add fills no playlist, it offers a new one (declined here).
      {"id of no playlist", true, false, "gone", "[default]", "Add to Playlist...", "", "", true},
      {"kiosk, its own target", true, true, "P7", "P6", "Add to \"Morning Mix\"", "", "T1:P6", false},
      {"kiosk, default", true, true, "P6", "[default]", "Add to \"Party Shuffle\"", "", "T1:P3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GivePlaylists(c.dj ? SamplePlaylistReply() : withoutDJ);
    kiosk = c.kiosk;
    BrowserPreferences::TargetPlaylistID = QString::fromUtf8(c.target);
    BrowserPreferences::KioskTargetPlaylistID = QString::fromUtf8(c.kioskTarget);
    TestEnvironment::ClearRecordedDialogs();
    QStringList sent;
    const ScriptRunner::Fake outer = ScriptRunner::SetFake([&](const QString& op, const QVariantList& args) {
      if (op == QLatin1String("BrowserAddTrack")) sent << args.value(0).toString();
      return ScriptReply{QByteArrayLiteral("true"), true};
    });
    SongMenu menu;
    QObject::connect(&menu, &LargeList::ButtonAction, &menu,
                     [](int row, const QString& type) { Browser::ListButtonAction(row, type); });
    Browser::list = &menu;
    menu.OpenAndChooseAdd();
    Browser::list = list.get();
    ScriptRunner::SetFake(outer);

    EXPECT_EQ(menu.caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(menu.submenu, !c.kiosk);  // kiosk mode offers only the row's own buttons
    EXPECT_EQ(menu.checked, *c.checked ? QStringList{c.checked} : QStringList());
    EXPECT_EQ(sent, *c.sent ? QStringList{c.sent} : QStringList());
    EXPECT_EQ(TestEnvironment::RecordedMessages().size(), c.asksForNewPlaylist ? 1 : 0);
  }
}

TEST_F(BrowserGlobalWidgets, PopupAndMenuShowTheRows) {
  QComboBox popup;
  BrowserGlobal::PopulatePlaylistPopupMenu(&popup, true, "[default]");
  // Current Playlist, its separator, then the DJ list and the two plain playlists.
  ASSERT_EQ(popup.count(), 5);
  EXPECT_EQ(popup.itemText(0), "Current Playlist");
  EXPECT_EQ(popup.currentIndex(), 2);  // the DJ list
  EXPECT_EQ(popup.itemData(2).toString(), PlaylistManager::PlaylistID(PlaylistManager::LookupPlaylistByKind(13)));
  EXPECT_FALSE(popup.itemIcon(2).isNull());
  EXPECT_TRUE(popup.isEnabled());

  BrowserPreferences::TargetPlaylistID = "[default]";
  QMenu menu;
  BrowserGlobal::PopulatePlaylistMenu(&menu, true, "", false);  // checks the target, the DJ list
  QStringList checked;
  for (QAction* action : menu.actions()) {
    const QVariantList data = action->data().toList();
    ASSERT_EQ(data.size(), 2);
    EXPECT_EQ(data[0].toInt(), 60);
    if (action->isChecked()) checked << data[1].toString();
  }
  EXPECT_EQ(checked, QStringList{"P3"});

  PlaylistManager::ResetForTest();  // nothing to list, and the player gives nothing
  playlistReply.clear();
  QComboBox empty;
  BrowserGlobal::PopulatePlaylistPopupMenu(&empty, false, "");
  EXPECT_EQ(empty.count(), 0);
  EXPECT_FALSE(empty.isEnabled());
}

// A pop-up shows a row's text as written; a menu item takes "&" as a shortcut mark, so its text
// doubles it. Both must show the name once, as the user wrote it.
TEST_F(BrowserGlobalWidgets, AnAmpersandShowsAsWrittenInPopupsAndMenus) {
  QString reply = SamplePlaylistReply();
  reply.replace("Road Trip", "Rock & Roll");
  GivePlaylists(reply);
  for (const bool targetOnly : {true, false}) {
    SCOPED_TRACE(targetOnly);
    QComboBox popup;
    BrowserGlobal::PopulatePlaylistPopupMenu(&popup, targetOnly, "P7");
    EXPECT_EQ(popup.currentText(), "Rock & Roll");
    QMenu menu;
    BrowserGlobal::PopulatePlaylistMenu(&menu, targetOnly, "P7", false);
    QStringList shown;
    for (QAction* action : menu.actions()) {
      if (action->isChecked()) shown << action->iconText();  // the text with its shortcut marks taken out
    }
    EXPECT_EQ(shown, QStringList{"Rock & Roll"});
  }
}

TEST(BrowserGlobalLayout, ButtonHeights) {
  EXPECT_EQ(BrowserGlobal::GetNavBarButtonHeight(45), 33);
  EXPECT_EQ(BrowserGlobal::GetNavBarButtonHeight(30), 22);
}

}  // namespace
