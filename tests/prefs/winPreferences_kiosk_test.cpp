// The Kiosk pane against a recording host: the enabled states after loading, the start-up box's
// confirmation and password, the permissions applied only in kiosk mode, and the playlist list's
// ticks written into the kiosk black list.
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/BrowserCache.h"
#include "browser/PlaylistManager.h"
#include "core/BrowserPreferences.h"
#include "kiosk/KioskBlackList.h"
#include "kiosk/PasswordDialog.h"
#include "kiosk/winPassword.h"
#include "platform/CheckBox.h"
#include "platform/Clock.h"
#include "platform/Listbox.h"
#include "platform/Picture.h"
#include "platform/PopupMenu.h"
#include "platform/ProcessServices.h"
#include "platform/PushButton.h"
#include "platform/ScriptRunner.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "prefs/PrefsFrameFixture.h"
#include "support/HeldPlayer.h"
#include "support/QtPrinters.h"

namespace {

// Starts each test with an empty black list, no playlists, a player that gives empty replies and a
// password window that answers itself. The hooks it sets are static and outlive the fixture
// object, so TearDown has to take them out again.
class KioskPane : public PrefsFrameTest {
 protected:
  void SetUp() override {
    PrefsFrameTest::SetUp();
    panes.reset();  // the panes' own steps
    KioskBlackList::ClearList();
    PlaylistManager::ResetForTest();
    // Filling the pane reads the playlist list, which falls back on a reply stored by an earlier test.
    BrowserCache::ClearCache();
    TestEnvironment::ClearRecordedDialogs();
    // Answer 0 lets the start-up sheet go on, and -1 cancels it, as the cases of the start-up box
    // test show.
    TestEnvironment::SetQuestionAnswer(0);
    // No player: the playlist list is the one set here.
    previousFake = ScriptRunner::SetFake([](const QString&, const QVariantList&) { return ScriptReply{}; });
    iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
    // Stands in for showing the password window: it counts the call and presses a button itself,
    // so no test waits for a user. It captures this fixture and must not stay installed after it.
    PasswordDialog::RunWindow = [this](winPassword& w) {
      ++passwordWindows;
      if (passwordGiven) {
        // Both fields get the same text, so the confirmation matches.
        w.editPass()->setText(QStringLiteral("pw"));
        w.editPassConfirm()->setText(QStringLiteral("pw"));
        w.btnOK()->click();
      } else {
        w.btnCancel()->click();
      }
    };
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, which is about to be destroyed.
    PasswordDialog::RunWindow = nullptr;
    // Also removes a fake that a test has put in place of the one from SetUp, so tests need not
    // restore it themselves.
    ScriptRunner::SetFake(previousFake);
    iTunesAccessManager::LaunchOverride = nullptr;
    // Deleting a null pointer does nothing, so this also holds for tests in which no timer was
    // made.
    delete iTunesAccessManager::tmrProcess.data();
    KioskBlackList::ClearList();
    PlaylistManager::ResetForTest();
    Preferences::KioskPassword.clear();
    TestEnvironment::SetQuestionAnswer(0);
    PrefsFrameTest::TearDown();
  }
  // P1 (0), F (folder, 0), F/A (1), F/B (1), Lib (library, not listed), P2 (0)
  static void GivePlaylists() {
    // The list is a set of parallel columns in which one index describes one playlist. Each pass
    // of the loop below must append to all five, or the later rows would mix values of different
    // playlists.
    PlaylistManager::PlaylistList list;
    const struct {
      const char* id;
      qint64 kind, level;
    } rows[] = {{"P1", 9, 0}, {"F", 12, 0}, {"A", 10, 1}, {"B", 9, 1}, {"Lib", 1, 0}, {"P2", 13, 0}};
    for (const auto& r : rows) {
      list.sPlaylistID << r.id;
      list.sPlaylistName << QStringLiteral("Name %1").arg(r.id);
      // Parents are left empty on purpose of the data: A and B count as inside F because they
      // follow it at level 1 while F is at level 0.
      list.sPlaylistParentID << QString();
      list.iPlaylistKind.push_back(r.kind);
      list.iPlaylistLevel.push_back(r.level);
    }
    PlaylistManager::SetList(list);
    // Read just now: filling the pane takes this list as it stands.
    PlaylistManager::sLastCheckHash = QStringLiteral("given");
    // The leading :: is needed: inside this class a plain Ticks() would find the member below,
    // which returns the check states of the rows.
    PlaylistManager::iLastPlaylistUpdate = ::Ticks();
  }
  // Reads column 1, which holds the playlist id. Column 0 carries the tick, the name and the icon.
  QStringList Ids() const {
    QStringList ids;
    for (int r = 0; r < window->listKioskPlaylists()->rowCount(); ++r)
      ids << window->listKioskPlaylists()->item(r, 1)->text();
    return ids;
  }
  QList<bool> Ticks() const {
    QList<bool> ticks;
    for (int r = 0; r < window->listKioskPlaylists()->rowCount(); ++r)
      ticks << (window->listKioskPlaylists()->item(r, 0)->checkState() == Qt::Checked);
    return ticks;
  }
  // The order must match the enabled column of the case table, since the two lists are compared
  // position by position.
  QList<bool> Enabled() const {
    return {window->chkKioskBrowserShowPlaylists()->isEnabled(),
            window->listKioskPlaylists()->isEnabled(),
            window->chkKioskBrowserCanChangePlaylist()->isEnabled(),
            window->popKioskBrowserSearch()->isEnabled(),
            window->popKioskBrowserTarget()->isEnabled(),
            window->chkKioskSwitchPlaylistOnStart()->isEnabled()};
  }
  // The tick is changed first and the cell handler called after it, so the handler finds the row
  // already unticked.
  void Untick(int row) {
    Listbox* list = window->listKioskPlaylists();
    list->item(row, 0)->setCheckState(Qt::Unchecked);
    window->listKioskPlaylists_CellAction(list, row, 0);
  }

  // Whatever fake was installed before SetUp, kept so that TearDown can put it back.
  ScriptRunner::Fake previousFake;
  // Counts openings, including those that end with Cancel. A test that loops over cases has to set
  // it back to 0 itself.
  int passwordWindows = 0;
  // True fills in the password and presses OK; false presses Cancel.
  bool passwordGiven = true;
};

TEST_F(KioskPane, EnabledStatesAfterLoadFollowTheStoredBoxes) {
  struct Case {
    const char* what;
    bool hasBrowser, showPlaylists, playlists;
    QList<bool> enabled;  // show playlists, list, can change, search, target, switch
  } cases[] = {
      {"defaults: browser off", false, false, false, {false, false, false, false, false, false}},
      // No playlists: nothing to search from; "Current Playlist" is still a target.
      {"browser on, playlists hidden", true, false, false, {true, false, false, false, true, true}},
      {"browser on, playlists shown", true, true, false, {true, true, true, false, true, true}},
      {"browser on, a stored search playlist", true, true, true, {true, true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the list before each case, so that only the case asking for playlists has them.
    PlaylistManager::ResetForTest();
    if (c.playlists) GivePlaylists();
    BrowserPreferences::KioskSourcePlaylistID = c.playlists ? QStringLiteral("A") : QString();
    Preferences::KioskHasBrowser = c.hasBrowser;
    Preferences::KioskBrowserShowPlaylists = c.showPlaylists;
    Open(3);
    EXPECT_EQ(Enabled(), c.enabled);
    // Flips the box after loading to run its handler. In the first case the browser goes from off
    // to on, and the switch box must go from disabled to enabled.
    window->chkKioskHasBrowser()->SetValue(!c.hasBrowser);
    EXPECT_EQ(window->chkKioskSwitchPlaylistOnStart()->isEnabled(), !c.hasBrowser) << "the box's handler follows";
    // The window was not closed by a button, so it is dropped here to let the next case load the
    // pane from its own settings.
    winPreferences::DestroyInstance();
  }
}

// The cases follow the question step by step: no question, stopped at the sheet, stopped at the
// password window, and completed. A stop at either step must leave the box unticked.
TEST_F(KioskPane, TheStartUpBoxAsksOnlyWhenItWouldChangeTheStart) {
  struct Case {
    const char* what;
    bool storedOn;
    int sheetAnswer;
    bool passwordGiven;
    bool ticked;
    int sheets, windows;
  } cases[] = {
      {"stored on: nothing asked", true, 0, true, true, 0, 0},
      {"sheet cancelled", false, -1, true, false, 1, 0},
      {"password refused", false, 0, false, false, 1, 1},
      {"password set up", false, 0, true, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEnvironment::ClearRecordedDialogs();
    passwordWindows = 0;
    Preferences::KioskMode = c.storedOn;
    Preferences::KioskPassword.clear();
    TestEnvironment::SetQuestionAnswer(c.sheetAnswer);
    passwordGiven = c.passwordGiven;
    // Grants the authorization request and gives an empty reply to the rest, so the result depends
    // on the sheet and the password window.
    ScriptRunner::SetFake([](const QString& op, const QVariantList&) {
      return op == QLatin1String("CheckAuthorization") ? ScriptReply{"true", true} : ScriptReply{};
    });
    Open(3);
    EXPECT_EQ(window->chkKioskMode()->Value(), c.storedOn);
    // Unticking first makes the next line a real change even when the box was loaded ticked. With
    // kiosk mode stored on, ticking it again must ask nothing.
    window->chkKioskMode()->SetValue(false);
    window->chkKioskMode()->SetValue(true);
    EXPECT_EQ(window->chkKioskMode()->Value(), c.ticked);
    // Only messages with this text are counted, so other recorded messages do not disturb the
    // number.
    EXPECT_EQ(TestEnvironment::RecordedMessages().filter(QStringLiteral("This will cause Varnolite")).size(), c.sheets);
    EXPECT_EQ(passwordWindows, c.windows);
    EXPECT_TRUE(window->chase()->isHidden());
    winPreferences::DestroyInstance();
  }
}

TEST_F(KioskPane, PermissionsApplyAtOnceOnlyInKioskMode) {
  for (const bool kiosk : {false, true}) {
    SCOPED_TRACE(kiosk ? "kiosk mode" : "outside kiosk mode");
    TestEnvironment::ResetSettingsToDefaults();
    Preferences::KioskHasBrowser = true;
    // The browser and the info panel both start allowed and showing, so withdrawing the
    // permissions leaves something to close.
    Preferences::KioskAllowInfo = true;
    Preferences::ShowInfo = true;
    host.kioskMode = kiosk;
    host.browserOpen = true;
    Open(3);
    window->chkKioskHasBrowser()->SetValue(false);
    window->chkKioskAllowInfo()->SetValue(false);
    // Drops what opening the pane and unticking the boxes recorded, leaving just the calls made by
    // OK.
    host.calls.clear();
    window->btnOK()->click();
    EXPECT_FALSE(Preferences::KioskHasBrowser);
    EXPECT_FALSE(Preferences::KioskAllowInfo);
    const QStringList applied = {"UpdatePlayer(false)", "ToggleBrowser(false)", "ToggleInfo(,false,true)",
                                 "RedrawMainWindow"};
    if (kiosk) {
      // Only the first four calls are compared here, so later ones may vary. Outside kiosk mode
      // the whole list must be SaveSettings alone.
      EXPECT_EQ(host.calls.mid(0, 4), applied);
    } else {
      EXPECT_EQ(host.calls, QStringList({"SaveSettings"}));
    }
  }
}

TEST_F(KioskPane, PlaylistTicksSpreadAndSaveIntoTheBlackList) {
  GivePlaylists();
  KioskBlackList::AddPlaylist(QStringLiteral("B"));
  KioskBlackList::AddPlaylist(QStringLiteral("gone"));  // no row: kept as it is
  Open(3);
  ASSERT_EQ(Ids(), QStringList({"P1", "F", "A", "B", "P2"}));
  // A playlist on the black list shows unticked: B is the fourth row, hence the single false.
  EXPECT_EQ(Ticks(), QList<bool>({true, true, true, false, true}));
  EXPECT_EQ(window->listKioskPlaylists()->item(0, 0)->text(), QStringLiteral("Name P1"));

  Untick(1);  // the folder takes its playlists with it, and stops at P2
  EXPECT_EQ(Ticks(), QList<bool>({true, false, false, false, true}));
  window->btnOK()->click();
  // Entries already on the list keep their place and new ones follow in row order. B was listed
  // before, so unticking the folder does not add it twice.
  EXPECT_EQ(KioskBlackList::PlaylistID, QStringList({"B", "gone", "F", "A"}));
}

// Each row's icon holds its indentation (16 + 8 x level points) in both sizes, and the name is
// drawn after it: at 34 points for a playlist two levels down.
TEST_F(KioskPane, RowIconsAreIndentedByLevelAndCarryADoubleSizePicture) {
  GivePlaylists();
  Open(3);
  ASSERT_EQ(Ids(), QStringList({"P1", "F", "A", "B", "P2"}));
  // Row 0 is P1 at level 0 and row 2 is A at level 1.
  const struct { int row, level; } cases[] = {{0, 0}, {2, 1}};
  for (const auto& c : cases) {
    const PicturePtr icon = window->listKioskPlaylists()->item(c.row, 0)->data(Qt::UserRole + 1).value<PicturePtr>();
    ASSERT_TRUE(icon) << c.row;
    // The 2 is the gap between icon and name. P1 has an icon 16 wide, and 16 + 2 = 18; A has one
    // 24 wide, and 24 + 2 = 26 = 18 + 8.
    EXPECT_EQ(icon->Width() + 2, 18 + 8 * c.level) << c.row;
    ASSERT_TRUE(icon->IsImageSet());
    // An assertion that ends the test, because the next line reads the second element and would
    // run past a shorter list.
    ASSERT_EQ(icon->Representations().size(), 2u);
    EXPECT_EQ(icon->Representations()[1]->Width(), 2 * icon->Width());
  }
}

TEST_F(KioskPane, SavingUnchangedTicksChangesNothingAndAsksNoReload) {
  GivePlaylists();
  KioskBlackList::AddPlaylist(QStringLiteral("A"));
  // Both ids match a popup row as stored: P1 is a playlist and the empty target is "Current
  // Playlist". An empty source would be shown as P1 and so could not serve as the unchanged case.
  BrowserPreferences::KioskSourcePlaylistID = QStringLiteral("P1");
  BrowserPreferences::KioskTargetPlaylistID = QString();
  // Kiosk mode is on because a reload is asked for there; outside it the missing call would prove
  // nothing.
  host.kioskMode = true;
  Open(3);
  host.calls.clear();
  window->btnOK()->click();
  EXPECT_FALSE(KioskBlackList::Changed);
  EXPECT_EQ(host.calls, QStringList({"SaveSettings"}));
}

TEST_F(KioskPane, PlaylistPopupsShowTheStoredPlaylistsAndSaveTheChosenIds) {
  GivePlaylists();
  // Collects the ids behind the rows, not their names. A row without an id, such as the separator,
  // gives an empty string, so positions in the result equal popup indexes.
  const auto tags = [](const PopupMenu* menu) {
    QStringList all;
    for (int i = 0; i < menu->count(); ++i) all << menu->itemData(i).toString();
    return all;
  };
  const auto selected = [](const PopupMenu* menu) { return menu->itemData(menu->ListIndex()).toString(); };
  // An id that is no longer in the list falls back to a default: the first row for the search and
  // P2 for the target. Lib can be searched although the tick list has no row for it.
  const struct {
    const char* storedSource;
    const char* shownSource;
    const char* storedTarget;
    const char* shownTarget;
  } cases[] = {
      {"A", "A", "", ""},                 // "" is the player's current playlist
      {"", "P1", "B", "B"},               // no search playlist stored: the first row
      {"gone", "P1", "[default]", "P2"},  // the default target is the DJ playlist
      {"Lib", "Lib", "gone", "P2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storedTarget);
    BrowserPreferences::KioskSourcePlaylistID = QString::fromUtf8(c.storedSource);
    BrowserPreferences::KioskTargetPlaylistID = QString::fromUtf8(c.storedTarget);
    Open(3);
    // Every kind a search can start from, in the list's order; the targets are the plain playlists
    // and the DJ playlist after "Current Playlist" and a separator.
    EXPECT_EQ(tags(window->popKioskBrowserSearch()), QStringList({"P1", "F", "A", "B", "Lib", "P2"}));
    EXPECT_EQ(tags(window->popKioskBrowserTarget()), QStringList({"", "", "P1", "B", "P2"}));
    EXPECT_EQ(window->popKioskBrowserTarget()->itemText(0), "Current Playlist");
    EXPECT_EQ(selected(window->popKioskBrowserSearch()), c.shownSource);
    EXPECT_EQ(selected(window->popKioskBrowserTarget()), c.shownTarget);
    winPreferences::DestroyInstance();
  }

  // Saved in kiosk mode: the chosen ids are stored and the browser is marked for a rebuild.
  BrowserPreferences::KioskSourcePlaylistID = QStringLiteral("A");
  BrowserPreferences::KioskTargetPlaylistID = QStringLiteral("B");
  // Both settings are on so that the popups are enabled, which is checked before they are used.
  Preferences::KioskHasBrowser = true;
  Preferences::KioskBrowserShowPlaylists = true;
  host.kioskMode = true;
  Open(3);
  EXPECT_TRUE(window->popKioskBrowserSearch()->isEnabled());
  EXPECT_TRUE(window->popKioskBrowserTarget()->isEnabled());
  // The position of P2 in the tags is its popup index, here 5. Index 0 in the target popup is
  // "Current Playlist", which is saved as an empty id.
  window->popKioskBrowserSearch()->SetListIndex(int(tags(window->popKioskBrowserSearch()).indexOf("P2")));
  window->popKioskBrowserTarget()->SetListIndex(0);
  host.calls.clear();
  window->btnOK()->click();
  EXPECT_EQ(BrowserPreferences::KioskSourcePlaylistID, "P2");
  EXPECT_EQ(BrowserPreferences::KioskTargetPlaylistID, "");
  EXPECT_TRUE(host.calls.contains("ReloadBrowserList")) << host.calls.join(",").toStdString();
}

TEST_F(KioskPane, TheListIsTriedOnceMoreWhenItCameOutEmpty) {
  Open(3);
  EXPECT_EQ(window->listKioskPlaylists()->rowCount(), 0);
  // The empty result must have armed a timer that fires once.
  EXPECT_EQ(window->tmrKioskPlaylist()->Mode(), Timer::ModeSingle);
  GivePlaylists();
  // The action is called directly, so the test need not wait for the timer. Five of the six
  // playlists get a row, as Lib is not listed.
  window->tmrKioskPlaylist_Action(window->tmrKioskPlaylist());
  EXPECT_EQ(window->listKioskPlaylists()->rowCount(), 5);
}

// The first reading of the run kept back by a busy or stopped player: the pane opens at once
// with the list empty, and the list fills once the answer is let go.
TEST_F(KioskPane, ThePlaylistListFillsWhenTheFirstReadingIsAnswered) {
  const QString read = QStringLiteral("BrowserGetPlaylists");
  // Makes the player count as running. The call returns the earlier probe, which is put back at
  // the end.
  const ProcessServices::PlayerProbe probe = ProcessServices::SetPlayerProbeForTest([] { return true; });
  GlobalModule::iTunesResponsive = true;
  ScriptRunner::SetFake(nullptr);  // the requests go to the held player for real
  {
    // The inner block ends the held player's life before the wait for the queue below.
    HeldPlayer player({read});
    ASSERT_TRUE(player.Listening());
    // Each tag holds one value per playlist, in the same order: L, R and T. L is the library, so
    // two rows are expected.
    player.Reply(read,
                 "<id>L<//>R<//>T</id><parent><//><//></parent><special>Library<//>none<//>none</special>"
                 "<visible>true<//>true<//>true</visible><smart>false<//>false<//>true</smart>"
                 "<name>Library<//>Road Trip<//>Top Rated</name>");
    // Taken just before opening, so that the comparison covers only what Open sends.
    const int blockingBefore = ScriptRunner::BlockingRunsSent();
    Open(3);
    EXPECT_EQ(ScriptRunner::BlockingRunsSent(), blockingBefore);  // nothing waited for the player
    EXPECT_EQ(window->listKioskPlaylists()->rowCount(), 0);
    // Waits until the request has reached the player, so that Release lets go of a reading that is
    // really under way.
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return player.Waiting(read) == 1; }));
    player.Release();
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return window->listKioskPlaylists()->rowCount() == 2; }));
    EXPECT_EQ(Ids(), (QStringList{"R", "T"}));
    // One request in all: filling the list late must not ask the player again.
    EXPECT_EQ(player.Count(read), 1);
  }
  // Lets the queue run dry before the probe is restored, so that no request of this test is still
  // in progress then.
  EXPECT_TRUE(TestEnvironment::WaitUntil([] { return !PlayerActionQueue::Busy(); }));
  ProcessServices::SetPlayerProbeForTest(probe);
}

TEST_F(KioskPane, ThePasswordButtonAlwaysAsksAnAdministrator) {
  int checks = 0;
  ScriptRunner::SetFake([&](const QString& op, const QVariantList&) {
    if (op == QLatin1String("CheckAuthorization")) ++checks;
    return op == QLatin1String("CheckAuthorization") ? ScriptReply{"true", true} : ScriptReply{};
  });
  // A password is already stored, to show that having one does not spare the user the check. The
  // last line compares against the same text, so the two must be changed together.
  Preferences::KioskPassword = QStringLiteral("h8iqY3HTwjKrkH1vTb5ifP==");
  Open(3);
  window->btnKioskPassword()->click();
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(passwordWindows, 1);
  EXPECT_NE(Preferences::KioskPassword, QStringLiteral("h8iqY3HTwjKrkH1vTb5ifP=="));
}

}  // namespace
