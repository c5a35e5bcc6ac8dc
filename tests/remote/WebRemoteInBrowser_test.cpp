// The remote page in a real browser against the running program: Debian's chromium, headless, loads
// the page at phone size from the remote on 127.0.0.1 and presses its keys; the main window follows
// the stand-in player on its sample library. Pictures go to VARNOLITE_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include "HeadlessChromium.h"
#include "RemoteKeyFakes.h"
#include "WebRemoteTestSupport.h"
#include "app/App.h"
#include "app/AppSeams.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "controls/TrackInfoDisplay.h"
#include "core/PXMLmodule.h"
#include "core/TrackDisplayModule.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "platform/Timer.h"
#include "remote/RemotePane.h"
#include "remote/RemoteSupport.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace {

using RemoteTest::RemoteOnLoopback;

// Drives the remote's page by real mouse presses and checks the far end: the window, the player's
// status and the volume. A press travels from chromium over HTTP to the remote's server, then to
// RemoteSupport::Target, where a recording wrapper notes it and hands it to the window's own pane.
// The fixture puts that wrapper in place before the server starts and takes it out before the
// window goes. Browser, server and window work at their own pace, so the tests wait for a result
// with a time limit before they compare.
const QSize kPhone(390, 844);
// Each name is the tail of an element id on the page, so "left" is found as #key-left.
const char* const kKeys[] = {"left", "right", "up", "down", "play", "menu"};

// Passes every call on to the window's own target and keeps what the player keys answered, so a
// test can tell a key that reached the player bar from one the player bar did not take.
struct WatchingTarget : RemoteKeyTarget {
  // Holds only a reference: the wrapped target must outlive this object.
  explicit WatchingTarget(RemoteKeyTarget& live) : live(live) {}
  bool BrowserVisible() override { return live.BrowserVisible(); }
  bool FocusOnKeyboard() override { return live.FocusOnKeyboard(); }
  bool BrowserKey(const QString& key, bool feedback) override {
    using namespace RemoteTest;
    calls << QStringLiteral("browser(%1)").arg(KeyName(key));
    return live.BrowserKey(key, feedback);
  }
  bool PlayerKey(const QString& key) override {
    using namespace RemoteTest;
    // Noted before the call is passed on, so the list shows that the key was routed here even when
    // the player bar declines it.
    calls << QStringLiteral("player(%1)").arg(KeyName(key));
    const bool used = live.PlayerKey(key);
    // Stays true once any player key was used; a later declined key does not clear it.
    playerKeysUsed = playerKeysUsed || used;
    return used;
  }
  bool PlayerKeysLocked() override { return live.PlayerKeysLocked(); }
  // The keyboard calls, like the queries and UserActivity, pass through without a record. An empty
  // list therefore speaks only for browser keys, player keys and toggles.
  void KeyboardMove(const QString& direction) override { live.KeyboardMove(direction); }
  void KeyboardClick() override { live.KeyboardClick(); }
  void ToggleBrowser(bool animate) override {
    calls << QStringLiteral("toggle");
    live.ToggleBrowser(animate);
  }
  void UserActivity() override { live.UserActivity(); }

  RemoteKeyTarget& live;
  QStringList calls;
  bool playerKeysUsed = false;
};

class WebRemoteInBrowser : public MainWindowTest {
 protected:
  void SetUp() override {
    // An empty string means that no tool is missing. The check comes before the base SetUp, so no
    // window is built when chromium is not installed.
    VARNOLITE_NEEDS_TOOLS(HeadlessChromium::Executable().isEmpty() ? QStringLiteral("chromium") : QString());
    MainWindowTest::SetUp();
    // With these two timers off, neither can fire while a test's waits run the event loop.
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    // The first line shows the title, which is why the tests can compare Text(0) with the status
    // field "nam".
    TrackDisplayModule::sTrackLine1 = QStringLiteral("nam");
    TrackDisplayModule::sTrackLine2 = QStringLiteral("art");
    GlobalModule::BrowserOpen = false;
    remote = std::make_unique<RemoteOnLoopback>();
    WebRemoteManager::ActionSink = nullptr;  // the keys reach the main window
    watch = std::make_unique<WatchingTarget>(window->remotePane());
    // Replaces the window's pane as the keys' target. It has to happen before Start, so that no
    // key can get past the record.
    RemoteSupport::Target = watch.get();
    WebRemoteManager::Start();
    ASSERT_TRUE(WebRemoteManager::Server()->isListening());
    // Built only now because the port in the address is that of the listening server.
    page = QStringLiteral("http://127.0.0.1:%1/index.html").arg(remote->Port());
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp ended early, and then there is no window to clean
    // up after.
    if (!window) return;
    // A test that stopped between press and release leaves the key held, and its repeats would go
    // on calling the target taken apart below.
    RemoteSupport::StopKeyRepeat();
    remote.reset();
    // The global pointer goes back to the pane before the wrapper is freed, so it does not dangle;
    // the wrapper in turn goes before the window it refers to.
    RemoteSupport::Target = &window->remotePane();
    watch.reset();
    MainWindowTest::TearDown();
    GlobalModule::BrowserOpen = false;
  }

  // The player on its sample library, playing, and the window showing the track.
  void StartPlaying() {
    ASSERT_TRUE(player.Start());
    window->resize(900, 600);
    window->show();
    app = std::make_unique<App>();
    app->SetSeams(AppSeams::Live());
    // Listening starts before play is sent, so the player's report of the new track finds a
    // listener.
    ASSERT_TRUE(app->ListenForPlayerEvents());
    _x_iTunesAction(ScriptArguments::Action(1));  // play
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !window->trackView()->Text(0).isEmpty(); }, 10000));
  }

  QString Status(const char* tag) {
    // Asks the player itself, not the window, which gives the tests a value to hold the window's
    // display against.
    return PXMLmodule::GetPXML(QString::fromUtf8(_x_DoGetStatus(ScriptArguments::Status())), QString::fromLatin1(tag));
  }

  // Presses (and releases) a key of the page as a finger would.
  void Tap(const QString& session, const char* key) {
    // A null box means the page has no such key; without the check below the press would land on a
    // meaningless point.
    const QRect box = browser.Box(session, QStringLiteral("#key-%1").arg(QString::fromLatin1(key)));
    ASSERT_FALSE(box.isNull()) << key;
    ASSERT_TRUE(browser.Mouse(session, box.center(), true));
    ASSERT_TRUE(browser.Mouse(session, box.center(), false));
  }

  // Members are destroyed in reverse order, so the browser closes first and the app goes before
  // the player process it listens to.
  PlayerProcess player;
  std::unique_ptr<App> app;
  std::unique_ptr<RemoteOnLoopback> remote;
  std::unique_ptr<WatchingTarget> watch;
  HeadlessChromium browser;
  QString page;
  QTemporaryDir pictures;
};

TEST_F(WebRemoteInBrowser, ThePageAtPhoneSizeShowsItsSixKeysAndMenuOpensTheBrowser) {
  const QString png = pictures.filePath(QStringLiteral("remote.png"));
  QString output;
  ASSERT_TRUE(browser.Screenshot(page, kPhone, png, &output)) << output.toStdString();
  const QImage shot(png);
  // Equal sizes mean one picture pixel per page pixel, so the boxes measured in the page below can
  // be used directly as coordinates in the picture.
  ASSERT_EQ(shot.size(), kPhone);
  Screenshot(shot, "web_remote_phone.png");

  QString error;
  ASSERT_TRUE(browser.Start(&error)) << error.toStdString();
  const QString session = browser.OpenPage(page, kPhone);
  ASSERT_FALSE(session.isEmpty());
  EXPECT_EQ(browser.Evaluate(session, QStringLiteral("document.querySelectorAll('button[data-key]').length")).toInt(),
            6);
  // The href property is the resolved address, so it carries the host and port even if the page's
  // markup holds a relative path.
  EXPECT_EQ(
      browser.Evaluate(session, QStringLiteral("document.querySelector('link[rel=apple-touch-icon]').href")).toString(),
      QStringLiteral("http://127.0.0.1:%1/apple-touch-iphone.jpg").arg(remote->Port()));
  // Every key stands out from the page's background in the picture, and none overlaps another.
  const QColor background = shot.pixelColor(2, kPhone.height() - 2);
  QList<QRect> boxes;
  for (const char* key : kKeys) {
    const QRect box = browser.Box(session, QStringLiteral("#key-%1").arg(QString::fromLatin1(key)));
    ASSERT_GE(box.width(), 80) << key;
    ASSERT_GE(box.height(), 80) << key;
    ASSERT_TRUE(QRect(QPoint(), kPhone).contains(box)) << key;
    // Each box is compared with those before it and added afterwards, which covers each pair once:
    // 15 pairs for six keys.
    for (const QRect& other : boxes) EXPECT_FALSE(box.intersects(other)) << key;
    boxes << box;
    // Twelve pixels inside the left edge at mid-height; the width of at least 80 checked above
    // keeps this point within the key.
    const QColor face = shot.pixelColor(box.left() + 12, box.center().y());
    // Lightness runs from 0 to 255. On a background of 20, a face needs 37 or more to pass.
    EXPECT_GT(face.lightness(), background.lightness() + 16) << key;
  }

  // The whole road to the window, which needs no player: menu opens the library browser.
  window->resize(900, 600);
  window->show();
  Tap(session, "menu");
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return GlobalModule::BrowserOpen; }, 10000));
  EXPECT_EQ(watch->calls, QStringList({"toggle"}));
  Screenshot(window->grab().toImage(), "web_remote_menu_opened_browser.png");
}

TEST_F(WebRemoteInBrowser, APageFromAnotherPortChangesNothing) {
  using namespace RemoteTest;
  LogCapture log;
  // Same address but a different port, which makes its pages a different origin from the remote's.
  auto other = LocalServer();
  const QByteArray input = "http://127.0.0.1:" + QByteArray::number(remote->Port()) + "/input?action=";
  FunctionHandler evil([&](MyHTTPServerRequestContext& context) {
    // The page tries two ways of sending a key that need no permission from the remote: a no-cors
    // fetch and an image. Both count as finished on failure too, so the title "sent" says only
    // that the requests are over, not that they were accepted.
    context.Print(
        "<!DOCTYPE html><title>evil</title><script>"
        "var p='" +
        input +
        "';"
        "var img=new Promise(function(r){var i=new Image();i.onload=i.onerror=r;i.src=p+'play_start';});"
        "Promise.all([fetch(p+'menu_start',{mode:'no-cors'}).catch(function(){}),img])"
        ".then(function(){document.title='sent';});</script>");
    context.StatusCode = 200;
  });
  other->AddURL("/evil.html", &evil);
  ASSERT_TRUE(other->Listen());

  QString error;
  ASSERT_TRUE(browser.Start(&error)) << error.toStdString();
  const QString session = browser.OpenPage(QStringLiteral("http://127.0.0.1:%1/evil.html").arg(other->Port()), kPhone);
  ASSERT_FALSE(session.isEmpty());
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return browser.Evaluate(session, QStringLiteral("document.title")).toString() == QStringLiteral("sent"); },
      15000));
  // Both requests arrived and were refused; nothing reached the window.
  EXPECT_EQ(std::count_if(log.entries.cbegin(), log.entries.cend(),
                          [](const QByteArray& e) { return e.contains("refused a key from another site"); }),
            2);
  // Keys are performed on the window's thread, so one that had slipped through could still be
  // waiting; running the events brings it out before the checks.
  QCoreApplication::processEvents();
  EXPECT_TRUE(watch->calls.isEmpty());
  EXPECT_FALSE(GlobalModule::BrowserOpen);
}

TEST_F(WebRemoteInBrowser, RightSkipsToTheNextTrackAndAHeldUpRaisesTheVolumeUntilRelease) {
  StartPlaying();
  // With the library browser open the keys would go to it instead of the player bar.
  ASSERT_FALSE(window->remotePane().BrowserVisible());
  QString error;
  ASSERT_TRUE(browser.Start(&error)) << error.toStdString();
  const QString session = browser.OpenPage(page, kPhone);
  ASSERT_FALSE(session.isEmpty());

  // Both values are read before the tap, as the skip is recognised by their change.
  const QString firstTrack = Status("trackid");
  const QString firstTitle = window->trackView()->Text(0);
  Tap(session, "right");
  ASSERT_TRUE(
      TestEnvironment::WaitUntil([&] { return watch->calls.contains(QStringLiteral("player(right)")); }, 10000));
  EXPECT_TRUE(watch->playerKeysUsed) << "the player bar did not take the key";
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Status("trackid") != firstTrack; }, 10000));
  const QString nextTitle = Status("nam");
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->trackView()->Text(0) == nextTitle; }, 10000));
  // If both tracks had the same title, the wait above would pass without the display having
  // changed.
  EXPECT_NE(nextTitle, firstTitle);
  Screenshot(window->grab().toImage(), "web_remote_next_track.png");

  // Starting at 40 leaves the volume room to rise; the value is read back rather than assumed.
  _x_DoSetVolume({QStringLiteral("40")});
  const int before = _x_DoGetVolume({}).toInt();
  const QRect up = browser.Box(session, QStringLiteral("#key-up"));
  // Pressed without Tap, which would release at once: the key has to stay down while the repeats
  // are counted.
  ASSERT_TRUE(browser.Mouse(session, up.center(), true));
  // Step by step: several performances, each one raising the volume.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return watch->calls.count(QStringLiteral("player(up)")) >= 3; }, 10000));
  ASSERT_TRUE(browser.Mouse(session, up.center(), false));
  // The release also travels over HTTP, so steps may still come until the repeat timer is off.
  // Only then are the volume and the count final.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !RemoteSupport::tmr->IsOn(); }, 10000));
  const int atRelease = _x_DoGetVolume({}).toInt();
  EXPECT_GT(atRelease, before);
  const qsizetype steps = watch->calls.count(QStringLiteral("player(up)"));
  // Gives a late step the chance to show itself; the count and the volume must both stay as they
  // were.
  QCoreApplication::processEvents();
  EXPECT_EQ(watch->calls.count(QStringLiteral("player(up)")), steps);
  EXPECT_EQ(_x_DoGetVolume({}).toInt(), atRelease);
}

}  // namespace
