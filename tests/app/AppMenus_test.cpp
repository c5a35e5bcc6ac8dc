/*
 * Checks the menu commands of the application object: which subsystem call each item leads to,
 * what kiosk mode suppresses, and how the refresh sets enabling, captions and check marks. The
 * fixture joins an App to the recording fakes and to the shared menu bar, so choosing an item or
 * pressing a shortcut goes through the refresh, then HandleMenuCommand, and ends as text in the
 * log. Some tests call the action methods directly instead, which skips the refresh and its
 * enabling. Settings and the menu bar are global, so they are reset around each test, and the log
 * is cleared wherever only the next step counts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QTest>

#include "app/App.h"
#include "app/AppFakes.h"
#include "app/MenuAccessors.h"
#include "app/MenuBar1.h"
#include "platform/VarnoliteWindow.h"
#include "support/TestEnvironment.h"

namespace {

// The application object with fakes behind it, bound to a fresh menu bar the way Run binds it.
class AppMenusTest : public ::testing::Test {
 protected:
  // The order matters: the old bar is discarded before a new App adds its handlers, and the seams
  // are in place before the App is asked to do anything. The two callbacks capture this fixture,
  // so the bar must not keep them beyond the test; TearDown discards it for that reason.
  void SetUp() override {
    AppFakes::ResetPreferences();
    MenuBar1::Discard();
    app = std::make_unique<App>();
    app->SetSeams(fakes.Seams());
    app->ApplicationAddMenuHandlers();
    bar().SetCommandHandler([this](const QString& name, int index) { return app->HandleMenuCommand(name, index); });
    bar().SetRefresher([this] {
      app->Event_EnableMenuItems();
      // The refresh logs calls of its own when it rebuilds the dynamic menus. Clearing them here
      // leaves only what the chosen command did.
      if (clearAfterRefresh) fakes.log.entries.clear();
    });
    TestEnvironment::ClearRecordedDialogs();
  }
  void TearDown() override {
    // The App goes first, while the fakes it points to still exist; then the bar goes, with the
    // callbacks that refer to this fixture.
    app.reset();
    MenuBar1::Discard();
  }
  MenuBar1& bar() { return MenuBar1::Instance(); }
  QAction* Item(const QString& name, int index = -1) { return bar().Item(name, index); }

  // A state in which every command item is enabled by the refresh.
  void EverythingAvailable() {
    // A disabled item cannot be chosen, so these values switch on what the refresh would otherwise
    // disable. Position 1 of a history ending at 2 has a step in both directions, which enables
    // back, forward and home together.
    fakes.main.noTrack = false;
    fakes.main.canRate = true;
    fakes.main.open = true;
    fakes.browser.position = 1;
    fakes.browser.lastIndex = 2;
  }

  // Declared before app, so it is destroyed after it; the App holds pointers into this object.
  AppFakes::All fakes;
  std::unique_ptr<App> app;
  // Set to false by a test that wants to see the calls the refresh itself makes.
  bool clearAfterRefresh = true;
};

// One row per item chosen: its object name, its index among items sharing that name (-1 when it
// has none), and the log expected afterwards. An empty list means the command makes no logged
// call, as for the toggles that only change a setting while the browser is closed.
struct CommandCase {
  const char* name;
  int index;
  QStringList expected;  // what the command did, queries left out
};

// The fifty bindings: each item name reaches its own command, with the chosen item's Index.
const CommandCase kCommands[] = {
    {"EditPreferences", -1, {"winPreferences.Show"}},
    {"FileKeyboardShortcuts", -1, {"Main.ToggleMenu"}},
    {"FileKioskMode", -1, {"Kiosk.ToggleKiosk"}},
    {"HelpHomepage", -1, {"Desktop.OpenUrl(https://varnolite.example.org/)"}},
    {"EditAbout", -1, {"winAbout.Show"}},
    {"FileShowCurrentSong", -1, {"Player.ShowCurrentSong"}},
    {"ViewMenuLinks", -1, {"Main.DoMouseMoveUpdate", "Main.UpdatePlayer(0)"}},
    {"ViewMenuRecent", -1, {"Main.DoMouseMoveUpdate", "Main.UpdatePlayer(0)"}},
    {"ViewMenuShuffleLoop", -1, {"Main.DoMouseMoveUpdate", "Main.UpdatePlayer(0)"}},
    {"ViewMenuTunemarks", -1, {"Main.DoMouseMoveUpdate", "Main.UpdatePlayer(0)"}},
    {"ViewMenuBrowser", -1, {"Main.DoMouseMoveUpdate", "Main.UpdatePlayer(0)"}},
    {"ViewMenuInfo", -1, {"Main.DoMouseMoveUpdate", "Main.UpdatePlayer(0)"}},
    {"ScaleTiny", -1, {"Main.SetUIScale(25)"}},
    {"ScaleSmall", -1, {"Main.SetUIScale(75)"}},
    {"ScaleNormal", -1, {"Main.SetUIScale(100)"}},
    {"ScaleLarge", -1, {"Main.SetUIScale(150)"}},
    {"ScaleHuge", -1, {"Main.SetUIScale(200)"}},
    {"ScaleEnormous", -1, {"Main.SetUIScale(300)"}},
    {"ScaleIncrease", -1, {"Main.SetUIScale(150)"}},
    {"ScaleDecrease", -1, {"Main.SetUIScale(75)"}},
    {"HelpProvideFeedback", -1, {"Desktop.OpenUrl(https://varnolite.example.org/contact/?s=Varnolite)"}},
    {"EditCheckforUpdate", -1, {"Update.DoCheck(1)"}},
    {"FileExport", -1, {"winImportExport.Show(export=1)"}},
    {"FileImport", -1, {"winImportExport.Show(export=0)"}},
    {"FileFind", -1, {"Main.ShowSearchField", "Browser.Open", "Main.ToggleBrowser(1)", "Main.ShowSearchField"}},
    {"FileFullscreen", -1, {"Main.ToggleFullScreen"}},
    {"FileShowBrowser", -1, {"Main.ToggleBrowser(1)"}},
    {"FileShowCurrentSongBrowser", -1, {"Main.LocateCurrentSong(1)"}},
    {"ViewShowBackNext", -1, {}},
    {"ViewShowBrowserCloseBox", -1, {}},
    {"BrowserBack", -1, {"Main.ToggleBrowser(1)", "Browser.HistoryBack"}},
    {"BrowserForward", -1, {"Main.ToggleBrowser(1)", "Browser.HistoryNext"}},
    {"BrowserHome", -1, {"Main.ToggleBrowser(1)", "Browser.HistoryJumpTo(0)"}},
    {"BrowserViewasGrid", -1, {"Browser.SetGridView(1)"}},
    {"BrowserViewasList", -1, {"Browser.SetGridView(0)"}},
    {"FileRatingStar", 0, {"Main.SetRating(0)"}},
    {"FileRatingStar", 3, {"Main.SetRating(60)"}},
    {"FileRatingStar", 5, {"Main.SetRating(100)"}},
    {"BrowserReload", -1, {"Browser.ReloadList"}},
    {"ViewShowLyrics", -1, {"Main.ShowLyrics"}},
    {"ViewKaraokeMode", -1, {"Main.ToggleKaraokeMode"}},
    {"FileBuildLyricsPlaylist", -1, {"winBuildPlaylist.Show"}},
    {"ViewShowEpisodeDescription", -1, {"Main.ShowDescription"}},
    {"ViewShowInfo", -1, {"Main.ToggleInfo(,0,1)"}},
    {"OrientationAuto", -1, {}},  // already automatic: nothing to realign
    {"OrientationLeftRight", -1, {"Main.AlignControls"}},
    {"OrientationTopBottom", -1, {"Main.AlignControls"}},
    {"SidebarSize", 1, {"Main.SetSidebarSize(0.5000)"}},
    {"SidebarSize", 3, {"Main.SetSidebarSize(0.1500)"}},
    {"HelpShareFacebook",
     -1,
     {"Desktop.OpenUrl(https://social.example.com/sharer.php?u=https%3A%2F%2Fvarnolite.example.org%2F)"}},
    {"HelpMacAppStore", -1, {"Desktop.OpenUrl(macappstore://store.example.com/us/app/varnolite/id000000000?mt=12)"}},
};

// State is rebuilt for each row because commands leave traces: a scale command stores its scale
// and the fake's ToggleBrowser flips the open flag. The rows count on this. ScaleIncrease expects
// 150 and ScaleDecrease 75, the neighbours of the default 100, and BrowserBack expects the browser
// to be opened first.
TEST_F(AppMenusTest, ChoosingEachItemReachesItsCommandWithItsIndex) {
  for (const CommandCase& c : kCommands) {
    SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.name).arg(c.index).toStdString());
    AppFakes::ResetPreferences();
    fakes.main.browserOpen = false;
    EverythingAvailable();
    fakes.log.entries.clear();
    QAction* item = Item(QString::fromLatin1(c.name), c.index);
    // Stops the test on a missing item, since the next line would pass a null action on.
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(bar().Choose(item));
    EXPECT_EQ(fakes.Actions(), c.expected);
  }
}

TEST_F(AppMenusTest, FiftyNamesAreBoundAndTheHiddenBlankItemStillRuns) {
  // The table above, "Close" (its own test) and the hidden blank item.
  QSet<QString> names = {QStringLiteral("FileBlank"), QStringLiteral("FileClose")};
  for (const CommandCase& c : kCommands) names.insert(QString::fromLatin1(c.name));
  // The set merges rows that share a name: the three FileRatingStar rows and the two SidebarSize
  // rows count once each, which leaves 48 names from the table plus the two seeded above.
  EXPECT_EQ(names.size(), 50);
  // Calls the handler directly, so neither the refresh nor a disabled or hidden item gets in the
  // way; a true result means the name is bound.
  for (const QString& name : names) EXPECT_TRUE(app->HandleMenuCommand(name, 1)) << name.toStdString();
  // The loop has already run FileBlank once and changed other settings too. Without this reset the
  // check below for BlankOtherScreens would start from the toggled value.
  AppFakes::ResetPreferences();
  // "  Blank Other Screens" is hidden: no way in from the menu, but the command is bound.
  EXPECT_FALSE(bar().Choose(Item(QStringLiteral("FileBlank"))));
  EXPECT_TRUE(app->HandleMenuCommand(QStringLiteral("FileBlank"), -1));
  EXPECT_TRUE(Preferences::BlankOtherScreens);
  // Names without a binding are not commands of the application.
  EXPECT_FALSE(app->HandleMenuCommand(QStringLiteral("HelpMail"), -1));
  EXPECT_FALSE(app->HandleMenuCommand(QStringLiteral("ViewScreen"), -1));
}

// Keyboard users reach the same commands; the refresh runs first in whichever window is in front.
TEST_F(AppMenusTest, ShortcutsReachTheSameCommands) {
  // Pairs a key combination with the log it should leave. On macOS, Qt's CTRL stands for the
  // Command key and META for Control.
  struct KeyCase {
    QKeyCombination key;
    QStringList expected;
  };
  const KeyCase cases[] = {
      {Qt::CTRL | Qt::ALT | Qt::Key_N, {"winBuildPlaylist.Show"}},
      {Qt::CTRL | Qt::Key_Comma, {"winPreferences.Show"}},
      {Qt::CTRL | Qt::Key_B, {"Main.ToggleBrowser(1)"}},
      {Qt::CTRL | Qt::Key_I, {"Main.ToggleInfo(,0,1)"}},
      {Qt::CTRL | Qt::META | Qt::Key_F, {"Main.ToggleFullScreen"}},
      {Qt::CTRL | Qt::Key_Equal, {"Main.SetUIScale(150)"}},
      {Qt::CTRL | Qt::Key_Minus, {"Main.SetUIScale(75)"}},
      {Qt::CTRL | Qt::Key_0, {"Main.SetUIScale(100)"}},
      {Qt::CTRL | Qt::Key_K, {"Kiosk.ToggleKiosk"}},
      {Qt::CTRL | Qt::Key_BracketLeft, {"Main.ToggleBrowser(1)", "Browser.HistoryBack"}},
      {Qt::CTRL | Qt::Key_BracketRight, {"Main.ToggleBrowser(1)", "Browser.HistoryNext"}},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_H, {"Main.ToggleBrowser(1)", "Browser.HistoryJumpTo(0)"}},
      {Qt::CTRL | Qt::Key_L, {"Main.LocateCurrentSong(1)"}},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_L, {"Player.ShowCurrentSong"}},
      {Qt::CTRL | Qt::Key_F, {"Main.ShowSearchField", "Browser.Open", "Main.ToggleBrowser(1)", "Main.ShowSearchField"}},
      {Qt::CTRL | Qt::ALT | Qt::Key_3, {"Browser.SetGridView(0)"}},
      {Qt::CTRL | Qt::ALT | Qt::Key_4, {"Browser.SetGridView(1)"}},
      {Qt::CTRL | Qt::Key_R, {"Browser.ReloadList"}},
  };
  VarnoliteWindow window;  // any window of the program, without a bar of its own
  window.show();
  QApplication::setActiveWindow(&window);
  // Activation is asynchronous, so the test waits for it; keys sent earlier could arrive while no
  // window of the program is in front.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    AppFakes::ResetPreferences();
    // The shortcuts for the browser and its history flip this flag in the fake. Left over from the
    // row before, it would remove "Main.ToggleBrowser(1)" from the next history command.
    fakes.main.browserOpen = false;
    EverythingAvailable();
    fakes.log.entries.clear();
    // The combination is split because keyClick takes the key and its modifiers as separate
    // arguments.
    QTest::keyClick(&window, c.key.key(), c.key.keyboardModifiers());
    EXPECT_EQ(fakes.Actions(), c.expected);
  }
}

// The web pages of the Help menu: with no web browser to start, the user is told so, with the
// address; with one, nothing is said.
TEST_F(AppMenusTest, HelpWebPagesSayWhenNoBrowserCanBeStarted) {
  // The address is matched as a part of the message, so the sharing entry can leave out its long
  // encoded query.
  const struct {
    const char* item;
    const char* address;
  } cases[] = {
      {"HelpHomepage", "https://varnolite.example.org/"},
      {"HelpProvideFeedback", "https://varnolite.example.org/contact/?s=Varnolite"},
      {"HelpShareFacebook", "https://social.example.com/sharer.php"},
  };
  // Each command runs under both answers of the fake desktop. The recorded dialogs are cleared
  // before each call, so the size check below counts the messages of that call alone.
  for (const bool opens : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.item) + (opens ? " with a browser" : " without a browser"));
      fakes.desktop.opens = opens;
      TestEnvironment::ClearRecordedDialogs();
      EXPECT_TRUE(app->HandleMenuCommand(QString::fromLatin1(c.item), -1));
      const QStringList said = TestEnvironment::RecordedMessages();
      if (opens) {
        EXPECT_TRUE(said.isEmpty()) << said.join(" | ").toStdString();
        continue;
      }
      // Has to be an ASSERT: the next lines read said[0], which does not exist when no message was
      // shown.
      ASSERT_EQ(said.size(), 1);
      EXPECT_TRUE(said[0].contains(QStringLiteral("web browser"))) << said[0].toStdString();
      EXPECT_TRUE(said[0].contains(QString::fromLatin1(c.address))) << said[0].toStdString();
    }
  }
}

// In kiosk mode the commands that skip change nothing at all: no call, no setting, no check mark.
TEST_F(AppMenusTest, KioskModeSkipsChangeNothing) {
  // The commands that must do nothing in kiosk mode. They still answer true, meaning the name was
  // handled, so only the log and the state comparison below can show that they were skipped.
  const char* skips[] = {"FileKeyboardShortcuts",
                         "FileBlank",
                         "HelpHomepage",
                         "FileClose",
                         "EditAbout",
                         "ScaleLarge",
                         "ScaleNormal",
                         "ScaleHuge",
                         "ScaleSmall",
                         "ScaleTiny",
                         "ScaleEnormous",
                         "HelpProvideFeedback",
                         "EditCheckforUpdate",
                         "FileExport",
                         "FileImport",
                         "FileFind",
                         "FileFullscreen",
                         "BrowserViewasGrid",
                         "BrowserViewasList",
                         "ScaleDecrease",
                         "ScaleIncrease",
                         "FileRatingStar",
                         "BrowserReload",
                         "ViewKaraokeMode",
                         "FileBuildLyricsPlaylist",
                         "OrientationAuto",
                         "OrientationLeftRight",
                         "OrientationTopBottom",
                         "HelpShareFacebook"};  // sharing would open a web browser over the locked display
  app->KioskMode = true;
  // Scale 75 lies inside the ladder and orientation 1 is not the automatic one, so a scale step or
  // a switch to automatic placement that got through would show in the snapshot.
  Preferences::UIScale = 75;
  BrowserPreferences::Orientation = 1;
  app->UpdateViewMenu();
  VarnoliteWindow window;
  window.show();
  // Reads the live state as a list of texts, so one comparison covers the settings, the visibility
  // of the open window (which FileClose would change) and the check marks of the menu actions. It
  // captures by reference and gives current values at each call.
  const auto snapshot = [&] {
    QStringList s;
    s << QString::number(Preferences::UIScale) << QString::number(BrowserPreferences::Orientation)
      << QString::number(Preferences::BlankOtherScreens) << QString::number(Preferences::KaraokeMode)
      << Preferences::BrowserDefaultView << QString::number(window.isVisible());
    for (QMenu* m : bar().Menus())
      for (QAction* a : m->findChildren<QAction*>())
        s << QStringLiteral("%1=%2").arg(a->objectName()).arg(a->isChecked());
    return s;
  };
  const QStringList before = snapshot();
  for (const char* name : skips) {
    SCOPED_TRACE(name);
    fakes.log.entries.clear();
    // The index 3 matters to FileRatingStar, which outside kiosk mode would log
    // "Main.SetRating(60)". Failing output is traced by item name.
    EXPECT_TRUE(app->HandleMenuCommand(QString::fromLatin1(name), 3));
    // Questions are left out of this check: a command may ask whether it is allowed, as long as it
    // then does nothing.
    EXPECT_TRUE(fakes.Actions().isEmpty()) << fakes.Actions().join(", ").toStdString();
    EXPECT_EQ(snapshot(), before);
  }
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 0);  // not even the alert of the scale ladder
  fakes.log.entries.clear();
  // Called as a method because HandleMenuCommand has no binding for HelpMail and would answer
  // false without reaching the action.
  EXPECT_TRUE(app->HelpMail_Action());
  EXPECT_TRUE(app->HelpClearCaches_Action());
  EXPECT_TRUE(fakes.Actions().isEmpty());
}

TEST_F(AppMenusTest, KioskModeStillRunsWhatItAllows) {
  app->KioskMode = true;
  // "Find..." works when kiosk mode offers the browser.
  Preferences::KioskHasBrowser = true;
  // With the browser already open, Find only has to focus the field, so one entry is expected
  // instead of the four it logs when the browser is closed.
  fakes.main.browserOpen = true;
  app->FileFind_Action();
  EXPECT_EQ(fakes.Actions(), QStringList({"Main.ShowSearchField"}));
  // The reveal in the player asks for the kiosk password and does nothing when refused.
  fakes.log.entries.clear();
  // The full log is compared here, not Actions(), to prove that the question was asked and that
  // nothing followed it. The second half repeats the command with the question answered yes.
  fakes.kiosk.authorize = false;
  app->FileShowCurrentSong_Action();
  EXPECT_EQ(fakes.log.entries, QStringList({"Kiosk.ActionAuthorized?"}));
  fakes.kiosk.authorize = true;
  fakes.log.entries.clear();
  app->FileShowCurrentSong_Action();
  EXPECT_EQ(fakes.Actions(), QStringList({"Player.ShowCurrentSong"}));
  // The commands marked to run in kiosk mode run.
  fakes.log.entries.clear();
  app->SidebarSize_Action(3);
  // The browser is open at this point, so the fake closes it; the logged argument is 1 in either
  // direction and does not tell which way the toggle went.
  app->FileShowBrowser_Action();
  app->ViewShowLyrics_Action();
  EXPECT_EQ(fakes.Actions(), QStringList({"Main.SetSidebarSize(0.1500)", "Main.ToggleBrowser(1)", "Main.ShowLyrics"}));
}

// The ladder runs 25, 75, 100, 150, 200, 300. A step moves to the neighbouring rung, and a step
// past either end changes nothing and beeps once. A scale between rungs, such as 120, neither
// moves nor beeps.
TEST_F(AppMenusTest, ScaleLadderStepsAndTheAlertAtItsEnds) {
  struct Case {
    double current;
    bool up;
    QStringList expected;
    int beeps;
  };
  const Case cases[] = {
      {25, true, {"Main.SetUIScale(75)"}, 0},
      {25, false, {}, 1},
      {75, false, {"Main.SetUIScale(25)"}, 0},
      {75, true, {"Main.SetUIScale(100)"}, 0},
      {200, true, {"Main.SetUIScale(300)"}, 0},
      {300, true, {}, 1},
      {300, false, {"Main.SetUIScale(200)"}, 0},
      {120, true, {}, 0},
      {120, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.current).arg(c.up ? "up" : "down").toStdString());
    Preferences::UIScale = c.current;
    fakes.log.entries.clear();
    TestEnvironment::ClearRecordedDialogs();
    // The actions are called directly because the refresh disables the step item at its end of the
    // ladder, so the beep could not be reached by choosing from the menu.
    EXPECT_TRUE(c.up ? app->ScaleIncrease_Action() : app->ScaleDecrease_Action());
    EXPECT_EQ(fakes.Actions(), c.expected);
    EXPECT_EQ(TestEnvironment::RecordedBeeps(), c.beeps);
  }
  // The fixed scales answer false when they ran, and check their item.
  EXPECT_FALSE(app->ScaleHuge_Action());
  // The fixed scales act like a group: after the change only the item of the new scale may be
  // checked.
  EXPECT_TRUE(ScaleHuge()->isChecked());
  EXPECT_FALSE(ScaleNormal()->isChecked());
}

// Each block sets fields on the fakes or settings, refreshes the bar and reads the items back,
// with no command run. The blocks share state, so each one restores or overwrites what the one
// before has changed.
TEST_F(AppMenusTest, RefreshEnablesByHistoryScaleTrackAndRating) {
  struct HistoryCase {
    int position, last;
    bool back, forward, home;
  };
  // Back and home need a position above 0, and forward needs a position below the last index. At 1
  // of 3 all three are on; at 0 of 0 none is.
  const HistoryCase history[] = {
      {0, 3, false, true, false},   // home level
      {3, 3, true, false, true},    // deepest level
      {0, 0, false, false, false},  // one level only
      {1, 3, true, true, true},
  };
  for (const HistoryCase& c : history) {
    fakes.browser.position = c.position;
    fakes.browser.lastIndex = c.last;
    bar().Refresh();
    EXPECT_EQ(BrowserBack()->isEnabled(), c.back) << c.position << "/" << c.last;
    EXPECT_EQ(BrowserForward()->isEnabled(), c.forward) << c.position << "/" << c.last;
    EXPECT_EQ(BrowserHome()->isEnabled(), c.home) << c.position << "/" << c.last;
  }

  struct ScaleCase {
    double scale;
    bool down, up;
    const char* checked;  // nullptr: none
  };
  // The ends of the ladder disable the step that would leave it. At 120, which matches no rung,
  // both steps stay enabled and no fixed scale is checked.
  const ScaleCase scales[] = {
      {25, false, true, "ScaleTiny"}, {300, true, false, "ScaleEnormous"}, {120, true, true, nullptr}};
  for (const ScaleCase& c : scales) {
    Preferences::UIScale = c.scale;
    bar().Refresh();
    EXPECT_EQ(ScaleDecrease()->isEnabled(), c.down) << c.scale;
    EXPECT_EQ(ScaleIncrease()->isEnabled(), c.up) << c.scale;
    // Testing c.checked first keeps the null of the 120 row from being compared as a name, and
    // makes false the expected answer for all six items.
    for (QAction* a : {ScaleTiny(), ScaleSmall(), ScaleNormal(), ScaleLarge(), ScaleHuge(), ScaleEnormous()})
      EXPECT_EQ(a->isChecked(), c.checked && a->objectName() == QLatin1String(c.checked)) << c.scale;
  }

  // No track shown: locating it and rating it are off.
  fakes.main.noTrack = true;
  bar().Refresh();
  EXPECT_FALSE(FileShowCurrentSong()->isEnabled());
  EXPECT_FALSE(FileShowCurrentSongBrowser()->isEnabled());
  // The rating items are numbered 0 to 5, where 0 removes the stars and each further one is worth
  // 20 points.
  for (int i = 0; i <= 5; ++i) EXPECT_FALSE(FileRatingStar(i)->isEnabled());
  fakes.main.noTrack = false;
  bar().Refresh();
  EXPECT_TRUE(FileShowCurrentSong()->isEnabled());
  EXPECT_TRUE(FileShowCurrentSongBrowser()->isEnabled());
  for (int i = 0; i <= 5; ++i) EXPECT_TRUE(FileRatingStar(i)->isEnabled());
  // A track that cannot be rated (kiosk mode, a stream), or no main window: rating off again.
  fakes.main.canRate = false;
  bar().Refresh();
  EXPECT_FALSE(FileRatingStar(2)->isEnabled());
  // Rating is allowed again before the window is marked closed, so that the second refusal can
  // come only from the missing window.
  fakes.main.canRate = true;
  fakes.main.open = false;
  bar().Refresh();
  EXPECT_FALSE(FileRatingStar(2)->isEnabled());
}

TEST_F(AppMenusTest, RefreshSetsCheckMarksCaptionsAndRebuildsTheDynamicMenus) {
  // Keeps the entries written by the refresh, which the fixture would otherwise clear; the exact
  // list below is about them.
  clearAfterRefresh = false;
  fakes.main.browserOpen = true;
  Preferences::ShowInfo = true;
  Preferences::KaraokeMode = true;
  Preferences::ViewRecent = false;
  // Orientation 2 is top and bottom, 1 is left and right, and 0 is automatic, as the placement
  // commands store them.
  BrowserPreferences::Orientation = 2;
  app->KioskMode = true;
  bar().Refresh();
  EXPECT_EQ(FileShowBrowser()->text(), QStringLiteral("Hide Browser"));
  EXPECT_EQ(ViewShowInfo()->text(), QStringLiteral("Hide Info"));
  // Info shows its state by its caption, "Hide Info" or "Show Info", and so carries no check mark
  // even while it is on.
  EXPECT_FALSE(ViewShowInfo()->isChecked());
  EXPECT_TRUE(ViewKaraokeMode()->isChecked());
  EXPECT_FALSE(ViewMenuRecent()->isChecked());
  EXPECT_TRUE(ViewMenuLinks()->isChecked());
  EXPECT_TRUE(FileFullscreen()->isChecked());  // kiosk mode is full screen
  EXPECT_FALSE(OrientationAuto()->isChecked());
  EXPECT_TRUE(OrientationTopBottom()->isChecked());
  // The whole log is compared, so this fixes the order in which the dynamic menus are rebuilt, the
  // menu each one is given and the flags passed. It must stay ahead of the second refresh, which
  // appends the same kinds of entries again.
  EXPECT_EQ(fakes.log.entries,
            QStringList({"LinkManager.AddLinkMenus(LinksMenu,1,1,1)",
                         "TunemarkManager.RenderTunemarksMenu(TunemarksMenu,0,1)",
                         "TunemarkManager.RenderRecentMenu(RecentMenu,1)", "EQmanager.BuildMenu(FileEQ)"}));
  fakes.main.browserOpen = false;
  Preferences::ShowInfo = false;
  app->KioskMode = false;
  bar().Refresh();
  EXPECT_EQ(FileShowBrowser()->text(), QStringLiteral("Show Browser"));
  EXPECT_EQ(ViewShowInfo()->text(), QStringLiteral("Show Info"));
  EXPECT_FALSE(FileFullscreen()->isChecked());

  // The view of the current browser path, in any letter case.
  struct ViewCase {
    const char* view;
    bool list, grid;
  };
  // The item for the grid is checked for the view named "hybrid". The name "grid" checks neither
  // item.
  const ViewCase views[] = {{"list", true, false},
                            {"LIST", true, false},
                            {"hybrid", false, true},
                            {"Hybrid", false, true},
                            {"grid", false, false}};
  for (const ViewCase& c : views) {
    fakes.browser.view = QString::fromLatin1(c.view);
    bar().Refresh();
    EXPECT_EQ(BrowserViewasList()->isChecked(), c.list) << c.view;
    EXPECT_EQ(BrowserViewasGrid()->isChecked(), c.grid) << c.view;
  }
}

// The window in front decides whether Close is enabled: none at all and a frameless one both leave
// it off, an ordinary window turns it on. Activation is awaited before each refresh, because the
// refresh reads whichever window is active at that moment.
TEST_F(AppMenusTest, CloseFollowsTheFrontWindow) {
  bar().Refresh();
  EXPECT_FALSE(FileClose()->isEnabled());  // no window
  VarnoliteWindow plain;
  QWidget frameless(nullptr, Qt::Window | Qt::FramelessWindowHint);
  frameless.show();
  QApplication::setActiveWindow(&frameless);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frameless));
  bar().Refresh();
  EXPECT_FALSE(FileClose()->isEnabled());  // a front window without a close button
  plain.show();
  QApplication::setActiveWindow(&plain);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&plain));
  bar().Refresh();
  EXPECT_TRUE(FileClose()->isEnabled());
  // Only the front window goes. The frameless one behind it stays, which shows that Close does not
  // simply close whatever is open.
  EXPECT_TRUE(bar().Choose(FileClose()));
  EXPECT_FALSE(plain.isVisible());
  EXPECT_TRUE(frameless.isVisible());
}

// Close never closes the main window, which quits, while another window of the program is open:
// it closes that one, the latest to have had the keyboard first; with none open it closes the
// main window.
TEST_F(AppMenusTest, CloseWithTheMainWindowInFrontClosesTheOtherWindowsFirst) {
  QWidget main;
  // The fake hands this widget to the App as the main window, which is how Close can tell it from
  // the others.
  fakes.main.window = &main;
  VarnoliteWindow first, second;
  QWidget menuLike(nullptr, Qt::Window | Qt::FramelessWindowHint);  // no close button: never closed
  // Asks for activation and waits until it has happened; a false result ends the test at the
  // ASSERT around the call.
  const auto activate = [](QWidget& window) {
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
  };
  // Each shown in turn, once the one before has taken the keyboard.
  for (QWidget* window : QList<QWidget*>{&main, &first, &second, &menuLike}) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  // Sets the order of use explicitly: first had the keyboard last, second just before it, whatever
  // order the windows were shown in.
  ASSERT_TRUE(activate(second));
  ASSERT_TRUE(activate(first));
  struct Step {
    const char* name;
    QWidget* front;
    QWidget* closed;
  };
  // The steps build on one another. The first closes one window, so the second step finds a single
  // other window left, and only after that one is gone may Close reach the main window. The
  // frameless window stays open throughout and must not hold the main window back.
  const Step steps[] = {
      {"the other window in front", &first, &first},
      {"the main window in front, one other window open", &main, &second},
      {"the main window in front, no other window open", &main, &main},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(activate(*step.front)) << step.name;
    EXPECT_TRUE(bar().Choose(FileClose())) << step.name;
    EXPECT_FALSE(step.closed->isVisible()) << step.name;
    // Skipped for the last step, the one where the main window itself is expected to close.
    if (step.closed != &main) {
      EXPECT_TRUE(main.isVisible()) << step.name << ": the main window closed";
    }
    EXPECT_TRUE(menuLike.isVisible()) << step.name;
  }
  // The widget is local to this test, while the App lives on until TearDown; clearing the pointer
  // keeps it from reaching a destroyed window.
  fakes.main.window = nullptr;
}

// ViewTunemarks starts out true, so the first call switches it off and the second brings it back.
// The setting and the check mark are compared after each call because the action has to change
// both together, with no refresh in between.
TEST_F(AppMenusTest, PlayerBarTogglesFlipTheirSettingAndCheckMark) {
  EXPECT_FALSE(app->ViewMenuTunemarks_Action());
  EXPECT_FALSE(Preferences::ViewTunemarks);
  EXPECT_FALSE(ViewMenuTunemarks()->isChecked());
  app->ViewMenuTunemarks_Action();  // twice restores the bar
  EXPECT_TRUE(Preferences::ViewTunemarks);
  EXPECT_TRUE(ViewMenuTunemarks()->isChecked());
  EXPECT_TRUE(app->ViewMenuInfo_Action());  // the one toggle that answers true
  // The browser-bar toggles redraw the window only while the browser shows.
  fakes.log.entries.clear();
  fakes.main.browserOpen = true;
  app->ViewShowBackNext_Action();
  // ResetPreferences sets this to true in SetUp, so one toggle must leave false.
  EXPECT_FALSE(BrowserPreferences::HasBackNextButton);
  EXPECT_EQ(fakes.log.entries, QStringList({"Main.Redraw"}));
}

// Placement commands realign the controls only when the value really changes: choosing 1 while it
// is 1 logs nothing, going from 1 to 0 logs one call.
TEST_F(AppMenusTest, PlacementAndSidebarSizes) {
  BrowserPreferences::Orientation = 1;
  app->OrientationLeftRight_Action();  // already so: no realignment
  EXPECT_TRUE(fakes.log.entries.isEmpty());
  app->OrientationAuto_Action();
  EXPECT_EQ(BrowserPreferences::Orientation, 0);
  EXPECT_EQ(fakes.log.entries, QStringList({"Main.AlignControls"}));
  struct Case {
    int index;
    const char* expected;
  };
  // Indexes 0 to 3 map to a third, a half, two thirds and 0.15 of the size. An index outside that
  // range, 4 or -1, sets nothing, yet the action still answers true.
  const Case sizes[] = {{0, "Main.SetSidebarSize(0.3333)"},
                        {1, "Main.SetSidebarSize(0.5000)"},
                        {2, "Main.SetSidebarSize(0.6667)"},
                        {3, "Main.SetSidebarSize(0.1500)"},
                        {4, nullptr},
                        {-1, nullptr}};
  for (const Case& c : sizes) {
    fakes.log.entries.clear();
    EXPECT_TRUE(app->SidebarSize_Action(c.index));
    EXPECT_EQ(fakes.log.entries, c.expected ? QStringList({c.expected}) : QStringList()) << c.index;
  }
}

// The exact log shows that Find neither opens nor toggles a browser that is already open.
TEST_F(AppMenusTest, FindWithTheBrowserOpenOnlyFocusesTheField) {
  fakes.main.browserOpen = true;
  app->FileFind_Action();
  EXPECT_EQ(fakes.log.entries, QStringList({"Main.ShowSearchField"}));
  // History commands with the browser open move at once.
  fakes.log.entries.clear();
  // No "Main.ToggleBrowser(1)" comes before the jump, unlike in the command table, where the
  // browser starts closed.
  app->BrowserHome_Action();
  EXPECT_EQ(fakes.log.entries, QStringList({"Browser.HistoryJumpTo(0)"}));
  fakes.log.entries.clear();
  // With the browser marked as opened, the view set for this path is cleared first and the list
  // reloaded after it, so the reload works from the cleared state.
  fakes.browser.didOpen = true;
  app->BrowserViewAsParent_Action();
  EXPECT_EQ(fakes.log.entries, QStringList({"Browser.ClearBrowserGridView", "Browser.ReloadList"}));
}

}  // namespace
