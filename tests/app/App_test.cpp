#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPixmap>
#include <QScreen>
#include <functional>
#include <utility>

#include "app/App.h"
#include "app/AppFakes.h"
#include "app/AppSeams.h"
#include "app/MenuAccessors.h"
#include "app/MenuBar1.h"
#include "app/SystemUiModeChoice.h"
#include "app/winBack.h"
#include "artwork/CleanTimer.h"
#include "bridge/PlayerActionQueue.h"
#include "core/GlobalModule_System.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"
#include "platform/BridgeProtocol.h"
#include "platform/Dialogs.h"
#include "platform/DockTile.h"
#include "platform/Graphics.h"
#include "platform/PlayerChannel.h"
#include "platform/SystemUiMode.h"
#include "player/EventPusher.h"
#include "player/Player.h"
#include "player/PlayerServer.h"
#include "remote/RemoteKeyFakes.h"
#include "remote/WebRemoteTestSupport.h"
#include "support/HeldPlayer.h"
#include "support/TestEnvironment.h"

namespace {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppFakes::ResetPreferences();
    MenuBar1::Discard();
    app = std::make_unique<App>();
    app->SetSeams(fakes.Seams());
  }
  void TearDown() override {
    app.reset();
    MenuBar1::Discard();
    QFile::remove(MarkerPath());
    // Windows closed by this test go now, and their pending events with them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  static QString MarkerPath() {
    return QDir(QDir::homePath()).filePath(QStringLiteral("Library/Preferences/com.zavri.varnolite.script_menu"));
  }
  static void PlaceMarker() {
    QDir(QDir::homePath()).mkpath(QStringLiteral("Library/Preferences"));
    QFile f(MarkerPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  AppFakes::All fakes;
  std::unique_ptr<App> app;
};

TEST_F(AppTest, OpenRunsItsStepsInOrder) {
  fakes.settings.onLoad = [] {
    Preferences::FirstRun = true;
    Preferences::HideiTunes = true;
    Preferences::AutoCheckSoftwareUpdate = true;
    Preferences::LaunchCount = 7;
  };
  app->Event_Open();
  EXPECT_EQ(fakes.Actions(), QStringList({
                                 "WebRemote.InitDebugLog",
                                 "Player.SetResponsive(1)",
                                 "Settings.Load",
                                 "BrowserCache.RemoveUnfinishedSaves",
                                 "RadioManager.RemoveUnfinishedSaves",
                                 "Artwork.RemoveUnfinishedSaves",
                                 "BrowserCache.StartLoading",
                                 "Look.SetTextCompression(1)",
                                 "Look.LoadCurrentScheme",
                                 "NowPlaying.SetFirstAnnounce",
                                 "Player.BringCurrentProcessForward",  // first run: after the scheme, before hiding
                                 "Player.HideiTunes",
                                 "Main.Show",
                                 "Update.DoCheckDelayed",
                                 "Tunemarks.MakeReviewDialogTimer",
                                 "WebRemote.CheckRunState",
                             }));
  EXPECT_EQ(Preferences::LaunchCount, 8);
  // The six items the program does not offer are gone; the others stay.
  EXPECT_EQ(BrowserReload(), nullptr);
  EXPECT_EQ(ViewShowBrowserCloseBox(), nullptr);
  EXPECT_EQ(ViewShowBackNext(), nullptr);
  EXPECT_EQ(ViewShowLyrics(), nullptr);
  EXPECT_EQ(ViewShowEpisodeDescription(), nullptr);
  EXPECT_EQ(HelpMacAppStore(), nullptr);
  EXPECT_NE(ScaleNormal(), nullptr);
  // The Display menu matches the loaded settings.
  EXPECT_TRUE(ScaleNormal()->isChecked());
  EXPECT_TRUE(ViewMenuLinks()->isChecked());
}

// A window made while the application has an icon is sent it twice: the main window is made bare
// and the icon given right after, once.
TEST_F(AppTest, TheMainWindowIsShownWithoutTheIconAndGivenTheNormalOneRightAfter) {
  QPixmap logo(16, 16);
  logo.fill(Qt::blue);
  const QIcon normal(logo);
  app->DockItem().SetNormalIcon(normal);
  app->DockItem().ResetIcon();
  bool bareWhileShown = false;
  fakes.main.onShow = [&] { bareWhileShown = QApplication::windowIcon().isNull(); };
  app->Event_Open();
  EXPECT_TRUE(bareWhileShown);
  EXPECT_EQ(QApplication::windowIcon().cacheKey(), normal.cacheKey());
  EXPECT_TRUE(app->DockItem().ShowsNormalIcon());
  QApplication::setWindowIcon(QIcon());
}

TEST_F(AppTest, OpenStartsTheShareTimerOnceAndTheCleaningTimerForGood) {
  app->Event_Open();
  ASSERT_NE(app->tmrReviewDelay, nullptr);
  EXPECT_EQ(app->tmrReviewDelay->Period(), 5000);
  EXPECT_EQ(app->tmrReviewDelay->Mode(), Timer::ModeSingle);
  ASSERT_NE(app->tmrClean, nullptr);
  EXPECT_EQ(app->tmrClean->Period(), 30000);
  EXPECT_EQ(app->tmrClean->Mode(), Timer::ModeMultiple);
  // After its first cleaning, which trims the browser's icons too, it comes back every two hours.
  app->tmrClean->CacheFolder = [] { return QString(); };
  fakes.log.entries.clear();
  app->tmrClean->Event_Action();
  EXPECT_EQ(fakes.log.entries, QStringList{QStringLiteral("SourceManager.TrimCache")});
  EXPECT_EQ(app->tmrClean->Period(), 7200000);
  EXPECT_EQ(app->tmrClean->Mode(), Timer::ModeMultiple);
}

TEST_F(AppTest, WithoutTheUpdateCheckTheLaunchStillCountsOnce) {
  fakes.settings.onLoad = [] { Preferences::LaunchCount = 41; };
  app->Event_Open();
  EXPECT_FALSE(fakes.log.entries.contains("Update.DoCheckDelayed"));
  EXPECT_FALSE(fakes.log.entries.contains("Player.BringCurrentProcessForward"));
  EXPECT_FALSE(fakes.log.entries.contains("Player.HideiTunes"));
  EXPECT_EQ(Preferences::LaunchCount, 42);
}

TEST_F(AppTest, KioskStartEntersKioskModeWithoutPasswordAndDoesNotShowTheWindowItself) {
  fakes.settings.onLoad = [] { Preferences::KioskMode = true; };
  app->Event_Open();
  EXPECT_TRUE(fakes.log.entries.contains("Kiosk.SetKioskMode(1,1)"));
  EXPECT_FALSE(fakes.log.entries.contains("Main.Show"));
  EXPECT_TRUE(app->KioskMode);
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());  // no password dialog
}

// A launch into kiosk mode through the live kiosk switch: no password asked, backdrops on every
// screen, the desktop locked, the main window shown full screen in front, the menu item checked.
TEST_F(AppTest, KioskStartWithTheLiveKioskSwitch) {
  AppSeams seams = fakes.Seams();
  seams.kiosk = AppSeams::Live().kiosk;
  app->SetSeams(seams);
  TestEnvironment::ClearRecordedDialogs();
  fakes.settings.onLoad = [] { Preferences::KioskMode = true; };
  app->Event_Open();
  EXPECT_TRUE(app->KioskMode);
  ASSERT_EQ(app->winKioskBack.size(), size_t(QGuiApplication::screens().size()));
  EXPECT_TRUE(app->winKioskBack[0]->isVisible());
  EXPECT_EQ(SystemUiMode::Mode(), 3);
  EXPECT_EQ(SystemUiMode::Options(), 56);
  EXPECT_TRUE(FileKioskMode()->isChecked());
  ASSERT_NE(winMain::Instance(), nullptr);
  EXPECT_TRUE(winMain::Instance()->isVisible());
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty()) << "no password at launch";
  app->UpdateKioskBacks(true);
  winMain::DestroyInstance();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AppTest, ScriptMenuMarkerIsDeletedAndHidesThePlayerOnEveryActivation) {
  PlaceMarker();
  fakes.settings.onLoad = [] { Preferences::HideiTunes = true; };
  app->Event_Open();
  EXPECT_FALSE(QFile::exists(MarkerPath()));
  EXPECT_TRUE(app->WasLaunchedFromScript);
  EXPECT_EQ(fakes.log.entries.count("Player.HideiTunes"), 2);  // the marker check and the start-up step
  // Later activations hide it again, although the marker is gone.
  fakes.log.entries.clear();
  app->Event_Activate();
  EXPECT_EQ(fakes.log.entries.count("Player.HideiTunes"), 1);
  EXPECT_TRUE(app->WasLaunchedFromScript);
}

TEST_F(AppTest, ScriptMenuMarkerWithoutHidingOnlyGoes) {
  PlaceMarker();
  app->Event_Open();
  EXPECT_FALSE(QFile::exists(MarkerPath()));
  EXPECT_TRUE(app->WasLaunchedFromScript);
  EXPECT_FALSE(fakes.log.entries.contains("Player.HideiTunes"));
}

TEST_F(AppTest, QuitLetsTheWindowsCloseFirstThenSavesInOrder) {
  struct Watcher : QWidget {
    App* app;
    bool sawQuitting = false;
    void closeEvent(QCloseEvent* e) override {
      sawQuitting = app->isQuiting;
      QWidget::closeEvent(e);
    }
  } window;
  window.app = app.get();
  window.show();
  app->Quit();
  EXPECT_TRUE(window.sawQuitting);  // quitting was known before the first window closed
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(fakes.Actions(),
            QStringList({"WebRemote.StopListener", "BrowserListFill.Cancel", "Settings.Save", "RadioManager.SaveCache",
                         "BrowserCache.SaveCache", "AlbumArt.StoreAmazonList"}));
  EXPECT_TRUE(app->isQuiting);
  app->Quit();  // a second request does nothing more
  EXPECT_EQ(fakes.log.entries.count("Settings.Save"), 1);
}

// In kiosk mode only the administrator may quit: the password is asked before anything stops, and
// refused, the windows stay, nothing is saved and a later quit asks again.
// A phone's key sent to the web remote: the server's answer, or "<refused>" when nothing listens.
QByteArray KeyFromThePhone(quint16 port, const QByteArray& action) {
  RemoteTest::Client phone(port);
  const auto settled = [&] {
    const QAbstractSocket::SocketState state = phone.socket.state();
    return state == QAbstractSocket::ConnectedState || state == QAbstractSocket::UnconnectedState;
  };
  TestEnvironment::WaitUntil(settled, 3000);
  if (phone.socket.state() != QAbstractSocket::ConnectedState) return "<refused>";
  return phone.Exchange(RemoteTest::FromThePage("/input?action=" + action));
}

// The quit stops the web remote before it saves: a key that comes while the quit shows a notice
// (the settings could not be saved) builds no window and reaches nothing.
TEST_F(AppTest, ARemoteKeyWhileAQuitNoticeIsUpBuildsNoWindowAndReachesNothing) {
  RemoteTest::RemoteOnLoopback remote;
  WebRemoteManager::ActionSink = nullptr;  // the keys go the program's own way
  RemoteTest::RecordingTarget pane;        // stands for the window's remote part
  RemoteKeyTarget* const savedTarget = std::exchange(RemoteSupport::Target, &pane);
  AppSeams seams = fakes.Seams();
  seams.webRemote = AppSeams::Live().webRemote;
  app->SetSeams(seams);
  Preferences::WebRemote = true;
  seams.webRemote->CheckRunState();
  const quint16 port = remote.Port();
  winMain::DestroyInstance();
  // While the program runs, a key reaches the remote's part.
  EXPECT_EQ(RemoteTest::StatusOf(KeyFromThePhone(port, "play_start")), 200);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return !pane.calls.isEmpty(); }));
  pane.calls.clear();

  QByteArray answer = "<no notice>";
  fakes.settings.onSave = [] { Dialogs::MsgBoxEvenWhileQuitting(QStringLiteral("The settings could not be saved.")); };
  const Dialogs::MessageHook saved = Dialogs::SetMessageHook([&](const QString&) {
    answer = KeyFromThePhone(port, "play_start");
    QCoreApplication::processEvents();  // a key taken would act now
  });
  app->Quit();
  Dialogs::SetMessageHook(saved);
  RemoteSupport::Target = savedTarget;
  EXPECT_EQ(answer, "<refused>");
  EXPECT_TRUE(pane.calls.isEmpty()) << pane.calls.join(u' ').toStdString();
  EXPECT_EQ(winMain::Instance(), nullptr);
}

TEST_F(AppTest, QuitInKioskModeAsksForThePasswordFirst) {
  QWidget window;
  window.show();
  app->KioskMode = true;
  fakes.kiosk.passwordGiven = false;
  app->Quit();
  EXPECT_EQ(fakes.Actions(), QStringList({"Kiosk.SetKioskMode(0,0)"}));
  EXPECT_TRUE(app->KioskMode);
  EXPECT_FALSE(app->isQuiting);
  EXPECT_TRUE(window.isVisible());

  fakes.log.entries.clear();
  fakes.kiosk.passwordGiven = true;
  app->Quit();
  EXPECT_FALSE(app->KioskMode);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(fakes.Actions().first(), QStringLiteral("Kiosk.SetKioskMode(0,0)"));
  EXPECT_EQ(fakes.log.entries.count("Settings.Save"), 1);
}

// A signal comes from the system or the owner (log-out, shut-down), never from a visitor at the
// screen: kiosk mode ends without its password and the program saves once and ends.
TEST_F(AppTest, AStopRequestInKioskModeSavesAndEndsWithoutThePassword) {
  QWidget window;
  window.show();
  app->KioskMode = true;
  fakes.kiosk.passwordGiven = false;
  app->QuitOnStopRequest();
  EXPECT_FALSE(app->KioskMode);
  EXPECT_TRUE(app->isQuiting);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(fakes.Actions(),
            QStringList({"Kiosk.LeaveForStop", "WebRemote.StopListener", "BrowserListFill.Cancel", "Settings.Save",
                         "RadioManager.SaveCache", "BrowserCache.SaveCache", "AlbumArt.StoreAmazonList"}));
  app->QuitOnStopRequest();
  EXPECT_EQ(fakes.log.entries.count("Settings.Save"), 1);
}

// The desktop asks the program to stop while start-up waits on a message (a damaged settings file
// being reported): the whole quit runs then, once, and start-up goes no further, so no window
// shows and no launch is counted after the settings were saved. Later requests still end the loop.
TEST_F(AppTest, QuitDuringStartUpRunsTheQuitOnceAndEndsStartUp) {
  fakes.settings.onLoad = [this] {
    Preferences::LaunchCount = 4;
    app->Quit();
  };
  app->Event_Open();
  EXPECT_EQ(fakes.Actions(),
            QStringList({"WebRemote.InitDebugLog", "Player.SetResponsive(1)", "Settings.Load", "WebRemote.StopListener",
                         "BrowserListFill.Cancel", "Settings.Save", "RadioManager.SaveCache", "BrowserCache.SaveCache",
                         "AlbumArt.StoreAmazonList"}));
  EXPECT_EQ(Preferences::LaunchCount, 4);
  EXPECT_EQ(app->tmrClean, nullptr);
  // From the quit on no message box can hold the program up.
  EXPECT_TRUE(Dialogs::Quitting());
  TestEnvironment::ClearRecordedDialogs();
  Dialogs::MsgBox(QStringLiteral("The settings could not be saved"));
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());

  app->Quit();
  EXPECT_EQ(fakes.log.entries.count("Settings.Save"), 1);
}

// A crash between a cache's write aside and its rename leaves ".<file>.<token>.part" beside it. At
// the start each cache removes its own such files, and only those: another cache's, a name that
// only looks alike, a link or a folder stay, as does every finished file.
TEST(UnfinishedSaves, EachCacheRemovesItsOwnAtTheStartAndLeavesOthersAlone) {
  const QDir folder(GlobalModule::GetCacheFolder());
  ASSERT_FALSE(folder.path().isEmpty());
  enum Owner { kNoOwner, kBrowserCache, kRadioCache, kArtworkCaches };
  const struct {
    const char* name;
    Owner owner = kNoOwner;
  } cases[] = {
      {".itunes.dbz.1x9kq2.part", kBrowserCache},
      {".radio.dbz.0.part", kRadioCache},
      {".amazon.dbz.zz.part", kArtworkCaches},
      {".iTMSart.dbz.k3.part", kArtworkCaches},
      {".Q2XJ0ABC9DEF.jpg.abc.part", kArtworkCaches},  // pictures, named by a digest
      {".Q2XJ0ABC9DEF.png.abc.part", kArtworkCaches},
      {"Q2XJ0ABC9DEF.jpg.part", kArtworkCaches},  // a picture's download
      {"radio_list.tgz.part"},
      {"lowercase.jpg.part"},
      {".itunes.dbz.UPPER.part"},
      {".itunes.dbz..part"},
      {"itunes.dbz.1x9kq2.part"},
      {".itunes.db.1x9kq2.part"},
      {".radio_list.tgz.1x9kq2.part"},
      {".lowercase.jpg.abc.part"},
      {".Q2XJ0ABC9DEF.jpeg2k.abc.part"},
      {"Q2XJ0ABC9DEF.jpg"},
      {"itunes.dbz"},
      {"radio.dbz.damaged-20260101-000000"},
  };
  for (const auto& c : cases) {
    QFile file(folder.filePath(c.name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.name;
  }
  ASSERT_TRUE(QFile::link(folder.filePath("itunes.dbz"), folder.filePath(".itunes.dbz.link.part")));
  ASSERT_TRUE(folder.mkdir(".itunes.dbz.dir.part"));

  Seams::Browser browser;
  Seams::Radio radio;
  Seams::Artwork artwork;
  const std::pair<Owner, std::function<void()>> owners[] = {
      {kBrowserCache, [&] { browser.RemoveUnfinishedSaves(); }},
      {kRadioCache, [&] { radio.RemoveUnfinishedSaves(); }},
      {kArtworkCaches, [&] { artwork.RemoveUnfinishedSaves(); }},
  };
  for (const auto& [owner, removeItsOwn] : owners) {
    removeItsOwn();
    // The owners so far have removed theirs; the others' are still there.
    for (const auto& c : cases)
      EXPECT_EQ(QFileInfo::exists(folder.filePath(c.name)), c.owner == kNoOwner || c.owner > owner)
          << c.name << " after owner " << owner;
  }
  EXPECT_TRUE(QFileInfo(folder.filePath(".itunes.dbz.link.part")).isSymLink());
  EXPECT_TRUE(QFileInfo(folder.filePath(".itunes.dbz.dir.part")).isDir());
  for (const auto& c : cases) QFile::remove(folder.filePath(c.name));
  QFile::remove(folder.filePath(".itunes.dbz.link.part"));
  folder.rmdir(".itunes.dbz.dir.part");
}

TEST_F(AppTest, CancelCloseNeverRefuses) {
  EXPECT_FALSE(app->Event_CancelClose());
  EXPECT_TRUE(app->isQuiting);
  EXPECT_FALSE(app->Event_UnhandledException(std::runtime_error("x")));
}

// A cache that fails to save, or a desktop that ends the program while a cache is written, must not
// cost the user the settings: they are saved before the caches.
TEST_F(AppTest, AFailingQuitStepDoesNotStopTheSettingsSave) {
  fakes.log.failing = {"RadioManager.SaveCache", "BrowserCache.SaveCache"};
  app->DockDidClear = true;
  app->Event_Close();
  EXPECT_EQ(fakes.log.entries,
            QStringList({"WebRemote.StopListener", "BrowserListFill.Cancel", "Settings.Save", "RadioManager.SaveCache",
                         "BrowserCache.SaveCache", "AlbumArt.StoreAmazonList"}));
  EXPECT_FALSE(app->DockDidClear);
  EXPECT_TRUE(app->DockItem().ShowsNormalIcon());
}

TEST_F(AppTest, AFailingStartStepDoesNotStopTheStart) {
  fakes.log.failing = {"Settings.Load"};
  app->Event_Open();
  EXPECT_TRUE(fakes.log.entries.contains("Main.Show"));
  EXPECT_TRUE(fakes.log.entries.contains("WebRemote.CheckRunState"));
  EXPECT_NE(app->tmrClean, nullptr);
}

TEST_F(AppTest, QuickCloseSkipsTheCachesButNotTheSettings) {
  app->quickClose = true;
  app->Event_Close();
  EXPECT_EQ(fakes.log.entries, QStringList({"WebRemote.StopListener", "BrowserListFill.Cancel", "Settings.Save"}));
}

// ---- Activation and the track event.

TEST_F(AppTest, ActivateBringsWindowsForwardAndRefreshesWhatTheMainWindowShows) {
  fakes.windows.prefsOpen = true;
  fakes.browser.didOpen = true;
  app->Event_Activate();
  EXPECT_TRUE(app->Active);
  EXPECT_EQ(fakes.log.entries, QStringList({"Player.BringAllWindowsToFront", "winPreferences.Show",
                                            "Main.StopSleepTimer", "Main.UpdatePlaylistInfo", "Player.IsOpen?",
                                            "Player.Responsive?", "PlaylistManager.LoadList"}));
}

TEST_F(AppTest, ActivateAsksNothingOfThePlayerWhileTheBrowserNeverOpened) {
  app->Event_Activate();
  EXPECT_EQ(fakes.log.entries,
            QStringList({"Player.BringAllWindowsToFront", "Main.StopSleepTimer", "Main.UpdatePlaylistInfo"}));

  // With the browser open but the player not answering, only the repeat and shuffle state is read.
  fakes.log.entries.clear();
  fakes.browser.didOpen = true;
  fakes.player.responsive = false;
  app->Event_Activate();
  EXPECT_TRUE(fakes.log.entries.contains("Main.UpdatePlaylistInfo"));
  EXPECT_FALSE(fakes.log.entries.contains("PlaylistManager.LoadList"));
}

TEST_F(AppTest, DeactivateInKioskModeComesStraightBack) {
  app->Event_Activate();
  app->KioskMode = true;
  fakes.log.entries.clear();
  app->Event_Deactivate();
  EXPECT_TRUE(app->Active);
  EXPECT_EQ(fakes.log.entries, QStringList({"Player.BringCurrentProcessForward"}));

  app->KioskMode = false;
  app->Event_Deactivate();
  EXPECT_FALSE(app->Active);
}

// The player's push reaches the main window's status handling through the event socket, straight
// from the application's listener; an event of another kind on the same connection reaches nothing.
TEST_F(AppTest, TrackEventFromThePlayerProcessReachesTheMainWindow) {
  winMain* window = winMain::Make();
  window->tmrFinishInit()->SetMode(Timer::ModeOff);  // the test drives the status itself
  window->tmrCheckID()->SetMode(Timer::ModeOff);
  const auto shown = [&] { return window->nowPlaying().state().sCurrentTrackID; };
  // This process plays the player's part: it holds the player's lock, as the running player does,
  // and the event socket hears no other process.
  player::Player standIn{player::Library()};
  player::PlayerServer playerServer{standIn};
  ASSERT_TRUE(playerServer.Start());
  ASSERT_TRUE(app->ListenForPlayerEvents());
  QLocalSocket other;
  other.connectToServer(PlayerChannel::ApplicationSocketPath());
  ASSERT_TRUE(other.waitForConnected(3000));
  other.write(
      BridgeProtocol::Frame(BridgeProtocol::EncodeEvent({"updt", "TRAX", "<trackid>5</trackid><state>play</state>"})));
  other.flush();
  TestEnvironment::WaitUntil([&] { return !shown().isEmpty(); }, 300);
  EXPECT_EQ(shown(), QString());
  other.write(
      BridgeProtocol::Frame(BridgeProtocol::EncodeEvent({"updt", "TRAK", "<trackid>7</trackid><state>play</state>"})));
  other.flush();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !shown().isEmpty(); }));
  EXPECT_EQ(shown(), QStringLiteral("7"));

  player::EventPusher pusher;  // what the stand-in player runs
  pusher.Push("<trackid>12</trackid><state>play</state>");
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return shown() == QLatin1String("12"); }));
  EXPECT_EQ(fakes.log.entries, QStringList());  // nothing went through the application's seams
  winMain::DestroyInstance();
}

TEST_F(AppTest, PreferencesOpenOnlyWhenTheGateAllows) {
  app->OpenPreferences();
  EXPECT_TRUE(fakes.log.entries.contains("winPreferences.Show"));
  fakes.log.entries.clear();
  app->KioskMode = true;
  fakes.kiosk.authorize = false;  // a wrong or cancelled password
  app->OpenPreferences();
  EXPECT_EQ(fakes.Actions(), QStringList());
}

// ---- Backdrops and the system UI mode.

TEST(SystemUiModeChoice, FirstRuleThatHoldsDecides) {
  struct Case {
    bool kiosk, native, showAll, fullscreen, blank;
    SystemUiModeChoice expected;
  };
  const Case cases[] = {
      {true, true, false, false, false, {3, 56}},
      {true, false, true, true, true, {3, 56}},   // kiosk mode wins over everything
      {false, true, false, true, true, {0, 0}},   // the desktop does full screen itself
      {false, false, true, true, true, {0, 0}},   // the whole desktop asked for, for now
      {false, false, false, true, true, {3, 1}},  // full screen with the other screens blanked
      {false, false, false, true, false, {0, 0}},
      {false, false, false, false, true, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseSystemUiMode(c.kiosk, c.native, c.showAll, c.fullscreen, c.blank), c.expected)
        << c.kiosk << c.native << c.showAll << c.fullscreen << c.blank;
  }
}

TEST_F(AppTest, BackdropsCoverEveryScreenAndAreReused) {
  app->KioskMode = true;
  app->UpdateKioskBacks(false);
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(app->winKioskBack.size(), size_t(screens.size()));
  QPointer<winBack> first = app->winKioskBack[0];
  EXPECT_EQ(first->iOnScreen, 0);
  EXPECT_EQ(first->geometry(), QGuiApplication::primaryScreen()->geometry());
  EXPECT_TRUE(first->isVisible());
  // Frameless and above other programs' windows; the main window is shown in front of them.
  EXPECT_TRUE(first->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(fakes.log.entries, QStringList({"Main.Show"}));  // in front of them

  app->UpdateKioskBacks(false);
  EXPECT_EQ(app->winKioskBack[0], first);  // moved and shown again, not made anew

  // Close-all closes them even in kiosk mode and does not show the main window.
  fakes.log.entries.clear();
  app->UpdateKioskBacks(true);
  EXPECT_TRUE(app->winKioskBack.empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a closed backdrop deletes itself
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(fakes.log.entries.isEmpty());

  // Nothing wanted and nothing there: nothing happens.
  app->KioskMode = false;
  app->UpdateKioskBacks(false);
  EXPECT_TRUE(fakes.log.entries.isEmpty());
}

TEST_F(AppTest, BackdropsFollowFullScreenWithBlankingAndScreensThatWent) {
  Preferences::Fullscreen = true;
  app->UpdateKioskBacks(false);
  EXPECT_TRUE(app->winKioskBack.empty());  // blanking off
  Preferences::BlankOtherScreens = true;
  // A backdrop left over from a screen that has gone since.
  QPointer<winBack> stray = new winBack();
  stray->show();
  app->UpdateKioskBacks(false);
  const size_t screens = QGuiApplication::screens().size();
  app->winKioskBack.push_back(stray);
  app->UpdateKioskBacks(false);
  EXPECT_EQ(app->winKioskBack.size(), screens);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(stray.isNull());
  app->UpdateKioskBacks(true);
}

TEST_F(AppTest, UpdateUIModeFollowsKioskMode) {
  app->KioskMode = true;
  app->UpdateUIMode();
  EXPECT_EQ(SystemUiMode::Mode(), 3);
  EXPECT_EQ(SystemUiMode::Options(), 56);
  EXPECT_TRUE(SystemUiMode::Locked());
  app->KioskMode = false;
  Preferences::Fullscreen = Preferences::BlankOtherScreens = true;
  app->UpdateUIMode();
  EXPECT_EQ(SystemUiMode::Mode(), 0);
  EXPECT_FALSE(SystemUiMode::Locked());
}

TEST_F(AppTest, BackdropPassesKeysOnAndCallsThePanelsBackAtTheBottomRow) {
  winBack back;
  back.resize(200, 100);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QCoreApplication::sendEvent(&back, &key);
  EXPECT_EQ(fakes.log.entries, QStringList({"Main.HandleKeyDown( )"}));

  int modeChanges = 0;
  auto connection = QObject::connect(&SystemUiMode::Instance(), &SystemUiMode::Changed, [&] { ++modeChanges; });
  const auto moveTo = [&](int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(10, y), QPointF(10, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&back, &move);
  };
  moveTo(50);
  moveTo(99);  // the bottom row
  moveTo(99);
  EXPECT_TRUE(app->UIModeShowAll);
  moveTo(40);
  EXPECT_FALSE(app->UIModeShowAll);
  EXPECT_EQ(modeChanges, 2);  // once on entering the row, once on leaving it
  // Only the main screen's backdrop does this, and never in kiosk mode.
  back.iOnScreen = 1;
  moveTo(99);
  back.iOnScreen = 0;
  app->KioskMode = true;
  moveTo(99);
  EXPECT_FALSE(app->UIModeShowAll);
  QObject::disconnect(connection);
}

// A press reaches the main window even where the window manager never makes the backdrop the
// active window (a click on it then raises no activation at all).
TEST_F(AppTest, BackdropPassesPressesToTheMainWindow) {
  winBack back;
  back.resize(200, 100);
  back.show();
  struct Case {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    const char* expected;
  };
  const Case cases[] = {
      {Qt::LeftButton, Qt::NoModifier, "Main.Show"},
      {Qt::MiddleButton, Qt::NoModifier, "Main.Show"},
      {Qt::RightButton, Qt::NoModifier, "Main.OpenCMM(-1,-1)"},
      {Qt::LeftButton, Qt::MetaModifier, "Main.OpenCMM(-1,-1)"},  // Control-click on the Mac keyboard
  };
  for (const Case& c : cases) {
    fakes.log.entries.clear();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), c.button, c.button, c.modifiers);
    QCoreApplication::sendEvent(&back, &press);
    EXPECT_EQ(fakes.log.entries, QStringList({c.expected})) << c.button << c.modifiers.toInt();
  }
}

// ---- Dock tile.

TEST(DockTileLayout, FitsTheArtworkIntoTheCentredSquare) {
  struct Case {
    int tile, artW, artH;
    QRect square, art;
  };
  const Case cases[] = {
      {128, 600, 400, QRect(13, 13, 101, 101), QRect(13, 30, 101, 67)},
      {128, 100, 300, QRect(13, 13, 101, 101), QRect(47, 13, 33, 101)},
      {1024, 640, 480, QRect(104, 104, 815, 815), QRect(104, 206, 815, 611)},  // enlarged
  };
  for (const Case& c : cases) {
    const DockTileLayout l = LayoutDockTile(c.tile, c.tile, c.artW, c.artH);
    EXPECT_EQ(l.square, c.square);
    EXPECT_EQ(l.art, c.art);
  }
}

PicturePtr Filled(int w, int h, Color c) {
  PicturePtr p = Picture::Create(w, h);
  p->Surface().SetForeColor(c);
  p->Surface().FillRect(0, 0, w, h);
  p->Surface().End();
  return p;
}

TEST_F(AppTest, DockTileDrawsTheLogoOnceAndRepaintsTheSquareEachTime) {
  const Color red = Color::Rgb(255, 0, 0), blue = Color::Rgb(0, 0, 255), green = Color::Rgb(0, 255, 0);
  fakes.look.logo = Filled(64, 64, green);
  fakes.main.image = Filled(600, 400, red);    // wide
  EXPECT_EQ(app->DockItem().Tile(), nullptr);  // made when first drawn, not at start
  app->UpdateDockIcon();
  EXPECT_TRUE(app->DockDidClear);
  EXPECT_FALSE(app->DockItem().ShowsNormalIcon());
  const PicturePtr tile = app->DockItem().Tile();
  const int s = DockTile::kSide;
  const DockTileLayout wide = LayoutDockTile(s, s, 600, 400);
  EXPECT_EQ(tile->Pixel(2, 2), green);  // the logo outside the square
  EXPECT_EQ(tile->Pixel(wide.art.center().x(), wide.art.center().y()), red);
  EXPECT_EQ(tile->Pixel(wide.square.x() + 1, wide.square.y() + 1), Color::Rgb(0, 0, 0));

  fakes.main.image = Filled(100, 300, blue);  // tall: no trace of the wide one is left
  app->UpdateDockIcon();
  EXPECT_EQ(fakes.look.logoRequests, 1);
  EXPECT_EQ(tile->Pixel(wide.art.x() + 2, wide.art.center().y()), Color::Rgb(0, 0, 0));
  EXPECT_EQ(tile->Pixel(s / 2, s / 2), blue);

  // No picture: the normal icon, and the next picture draws the logo again.
  fakes.main.image = nullptr;
  app->UpdateDockIcon();
  EXPECT_FALSE(app->DockDidClear);
  EXPECT_TRUE(app->DockItem().ShowsNormalIcon());
  fakes.main.image = Filled(10, 10, red);
  app->UpdateDockIcon();
  EXPECT_EQ(fakes.look.logoRequests, 2);

  // The setting off: the normal icon.
  Preferences::DockArt = false;
  app->UpdateDockIcon();
  EXPECT_TRUE(app->DockItem().ShowsNormalIcon());
}

TEST_F(AppTest, DockTileIsLeftAloneWhileQuitting) {
  fakes.main.image = Filled(10, 10, Color::Rgb(255, 0, 0));
  app->isQuiting = true;
  app->UpdateDockIcon();
  EXPECT_FALSE(app->DockDidClear);
  EXPECT_TRUE(app->DockItem().ShowsNormalIcon());
}

// A new tile at every cover: the one it replaces must be let go, not kept by the icon's size
// copies (which a plain pixmap icon files in the application's pixmap cache).
TEST_F(AppTest, AReplacedDockTileIsHeldByNobody) {
  const QSize side(DockTile::kSide, DockTile::kSide);
  fakes.main.image = Filled(600, 400, Color::Rgb(255, 0, 0));
  app->UpdateDockIcon();
  QImage shown = app->DockItem().Tile()->Composite();
  // What the window system does with an icon when it is set: ask for its picture at each size.
  EXPECT_EQ(QApplication::windowIcon().pixmap(side).size(), side);
  EXPECT_EQ(QApplication::windowIcon().pixmap(side / 2).size(), side / 2);

  fakes.main.image = Filled(100, 300, Color::Rgb(0, 0, 255));
  app->UpdateDockIcon();
  EXPECT_EQ(QApplication::windowIcon().pixmap(side).toImage().pixelColor(DockTile::kSide / 2, DockTile::kSide / 2),
            QColor(0, 0, 255));
  EXPECT_TRUE(shown.isDetached());
}

// ---- Links.

TEST_F(AppTest, WebAndMailAddressesOfTheHelpCommands) {
  app->ShareOnFacebook();
  app->LaunchProvideFeedback();
  app->HelpMail_Action();
  app->LaunchMASReview();
  ASSERT_EQ(fakes.log.entries.size(), 4);
  EXPECT_TRUE(fakes.log.entries[0].contains("?u=https%3A%2F%2F")) << fakes.log.entries[0];
  EXPECT_TRUE(fakes.log.entries[1].contains("?s=Varnolite")) << fakes.log.entries[1];
  EXPECT_TRUE(fakes.log.entries[2].contains(QStringLiteral("mailto:")));
  EXPECT_TRUE(fakes.log.entries[2].endsWith(QStringLiteral("?subject=Varnolite%20%1)").arg(App::ShortVersion())))
      << fakes.log.entries[2];
  EXPECT_TRUE(fakes.log.entries[3].contains("macappstore://"));
  EXPECT_TRUE(fakes.log.entries[3].endsWith("?mt=12)"));
}

}  // namespace

namespace {

// The live answer: the program shows while one of its windows is visible and not minimised.
// The application is the main window's shell from its making to its end: the window's menu items
// are the shared bar's, and without the application the window has none and kiosk mode refuses.
TEST_F(AppTest, TheApplicationIsTheMainWindowsShellWhileItLives) {
  EXPECT_EQ(&winMain::shell(), static_cast<AppShell*>(app.get()));
  ASSERT_NE(MenuBar1::Instance().Item(QStringLiteral("FileQuit")), nullptr);
  EXPECT_EQ(winMain::shell().MenuItem(QStringLiteral("FileQuit"), -1),
            MenuBar1::Instance().Item(QStringLiteral("FileQuit")));
  app.reset();
  EXPECT_EQ(winMain::shell().MenuItem(QStringLiteral("FileQuit"), -1), nullptr);
  ShellState::KioskMode = true;
  EXPECT_FALSE(winMain::shell().ActionAuthorized());
  ShellState::KioskMode = false;
  EXPECT_TRUE(winMain::shell().ActionAuthorized());
}

TEST(AppLiveSeams, VisibleFollowsTheProgramsWindows) {
  App app;
  QWidget window;
  EXPECT_FALSE(app.Visible());
  window.show();
  EXPECT_TRUE(app.Visible());
  window.showMinimized();
  EXPECT_FALSE(app.Visible());
  window.hide();
  EXPECT_FALSE(app.Visible());
}

// Hiding the player at start (or at each activation from a script menu) needs no answer: it is
// sent in turn with the actions and the start goes on without waiting for the player.
TEST(AppLiveSeams, HidingThePlayerDoesNotWaitForIt) {
  HeldPlayer player({QStringLiteral("DoHideAppByBundleID")});
  ASSERT_TRUE(player.Listening());
  AppSeams::Live().player->HideiTunes();
  EXPECT_TRUE(PlayerActionQueue::Busy());  // still waiting for the answer, the caller gone on
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return player.Waiting(QStringLiteral("DoHideAppByBundleID")) == 1; }));
  EXPECT_EQ(player.Received(), QStringList{QStringLiteral("DoHideAppByBundleID com.apple.iTunes")});
  player.Release();
  EXPECT_TRUE(TestEnvironment::WaitUntil([] { return !PlayerActionQueue::Busy(); }));
}

// Only showing the window makes it: a menu command, a key or a track event that comes before the
// start has shown it, or after the quit has closed it, acts on nothing and builds no second window.
TEST(AppLiveSeams, WithoutAMainWindowItsCommandsBuildNone) {
  winMain::DestroyInstance();
  Seams::MainWindow& seam = *AppSeams::Live().mainWindow;
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"UpdatePlaylistInfo", [&] { seam.UpdatePlaylistInfo(); }},
      {"StopSleepTimer", [&] { seam.StopSleepTimer(); }},
      {"DoMouseMoveUpdate", [&] { seam.DoMouseMoveUpdate(); }},
      {"UpdatePlayer", [&] { seam.UpdatePlayer(true); }},
      {"SetUIScale", [&] { seam.SetUIScale(150); }},
      {"SetSidebarSize", [&] { seam.SetSidebarSize(0.5); }},
      {"ToggleBrowser", [&] { seam.ToggleBrowser(false); }},
      {"AlignControls", [&] { seam.AlignControls(); }},
      {"ToggleInfo", [&] { seam.ToggleInfo(QString(), false, false); }},
      {"ShowLyrics", [&] { seam.ShowLyrics(); }},
      {"ShowDescription", [&] { seam.ShowDescription(); }},
      {"ToggleKaraokeMode", [&] { seam.ToggleKaraokeMode(); }},
      {"ToggleMenu", [&] { seam.ToggleMenu(); }},
      {"SetRating", [&] { seam.SetRating(60); }},
      {"LocateCurrentSong", [&] { seam.LocateCurrentSong(true); }},
      {"ShowSearchField", [&] { seam.ShowSearchField(); }},
      {"Redraw", [&] { seam.Redraw(); }},
      {"ToggleFullScreen", [&] { seam.ToggleFullScreen(); }},
      {"OpenCMM", [&] { seam.OpenCMM(1, 1); }},
  };
  for (const auto& [name, command] : commands) {
    command();
    EXPECT_EQ(winMain::Instance(), nullptr) << name;
  }
  EXPECT_EQ(seam.Window(), nullptr);
  EXPECT_TRUE(seam.DisplayingNoTrack());
  EXPECT_FALSE(seam.CanRate());
  EXPECT_FALSE(seam.HandleKeyDown(QStringLiteral(" ")));
  EXPECT_EQ(seam.TrackViewImage(), nullptr);
  EXPECT_EQ(winMain::Instance(), nullptr);

  seam.Show();  // the application's one maker
  ASSERT_NE(winMain::Instance(), nullptr);
  EXPECT_EQ(seam.Window(), winMain::Instance());
  winMain::DestroyInstance();
}

}  // namespace
