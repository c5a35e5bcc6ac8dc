// The General and Network panes in the running program: "Allow Web Remote" starts the remote at
// once (its address shows as a link and the page is served on the loopback), and OK keeps it for
// the next start; "Cleanup Track Tags" shows the playing title without its parenthetic part at
// once after OK and after the settings are read again. Pictures go to VARNOLITE_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTest>

#include "app/App.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "controls/TrackInfoDisplay.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/Timer.h"
#include "prefs/winPreferences.h"
#include "remote/WebRemoteManager.h"
#include "remote/http/MyHTTPServerSocket.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace {

// Everything the server sends for one request on the loopback, until it closes or the time runs out.
QByteArray Fetch(quint16 port, const QByteArray& path) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  // A refused connection ends at once, without waiting out the time.
  TestEnvironment::WaitUntil(
      [&] {
        return socket.state() == QAbstractSocket::ConnectedState || socket.state() == QAbstractSocket::UnconnectedState;
      },
      3000);
  if (socket.state() != QAbstractSocket::ConnectedState) return {};
  socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  QByteArray received;
  TestEnvironment::WaitUntil(
      [&] {
        received += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState || received.contains("</html>");
      },
      5000);
  return received + socket.readAll();
}

class PreferencesPanesEndToEnd : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    QFile::remove(Preferences::GetPrefFile(false));
    Preferences::Load();
    Preferences::DownloadArt = false;
    WebRemoteManager::Stop();
    WebRemoteManager::Port = 0;  // a free port on the loopback
    WebRemoteManager::ListenAddress = QHostAddress::LocalHost;
  }
  void TearDown() override {
    winPreferences::DestroyInstance();
    WebRemoteManager::Stop();
    WebRemoteManager::Port = WebRemoteManager::kPort;
    WebRemoteManager::ListenAddress = QHostAddress::Any;
    Preferences::WebRemote = false;
    MainWindowTest::TearDown();
  }

  winPreferences* OpenPane(qint64 pane) {
    Preferences::PrefPane = pane;
    winPreferences* prefs = winPreferences::Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(prefs));
    return prefs;
  }

  PlayerProcess player;
};

TEST_F(PreferencesPanesEndToEnd, AllowWebRemoteServesThePageAtOnceAndRunsByItselfAfterARestart) {
  window->resize(900, 600);
  window->show();
  winPreferences* prefs = OpenPane(6);
  Label* address = prefs->lblWebRemoteAddress();
  EXPECT_EQ(address->Text(), QStringLiteral("<Not Running>"));
  QTest::mouseClick(prefs->chkWebRemote(), Qt::LeftButton);
  ASSERT_TRUE(prefs->chkWebRemote()->Value());
  ASSERT_TRUE(WebRemoteManager::IsRunning());
  EXPECT_TRUE(address->Text().startsWith(QStringLiteral("http://")));
  // The local-network name where one is published, else the machine's LAN address.
  EXPECT_EQ(address->Text(), WebRemoteManager::GetRemoteURL());
  EXPECT_TRUE(address->Text().endsWith(QStringLiteral(":%1/").arg(WebRemoteManager::Server()->Port())));
  EXPECT_TRUE(address->Underline());
  EXPECT_EQ(address->TextColor(), Color::FromHex(0x0000FE));
  QCoreApplication::processEvents();
  Screenshot(prefs, "winPreferences_network_web_remote.png");
  const QByteArray page = Fetch(quint16(WebRemoteManager::Server()->Port()), "/");
  EXPECT_TRUE(page.startsWith("HTTP/1.1 200")) << page.left(200).toStdString();
  EXPECT_TRUE(page.contains("<html")) << page.left(200).toStdString();

  QTest::mouseClick(prefs->btnOK(), Qt::LeftButton);
  EXPECT_TRUE(Preferences::WebRemote);
  EXPECT_TRUE(WebRemoteManager::IsRunning());
  ASSERT_TRUE(QFileInfo::exists(Preferences::GetPrefFile(false)));

  // The next start: nothing runs, the settings come from the file, and the start-up's check
  // starts the remote by itself.
  WebRemoteManager::Stop();
  TestEnvironment::ResetSettingsToDefaults();
  ASSERT_FALSE(Preferences::WebRemote);
  Preferences::Load();
  EXPECT_TRUE(Preferences::WebRemote);
  WebRemoteManager::CheckRunState();
  ASSERT_TRUE(WebRemoteManager::IsRunning());
  EXPECT_TRUE(Fetch(quint16(WebRemoteManager::Server()->Port()), "/").contains("<html"));
}

TEST_F(PreferencesPanesEndToEnd, AllowWebRemoteThenCancelClosesTheServerAgain) {
  winPreferences* prefs = OpenPane(6);
  QTest::mouseClick(prefs->chkWebRemote(), Qt::LeftButton);
  ASSERT_TRUE(WebRemoteManager::IsRunning());
  const quint16 port = quint16(WebRemoteManager::Server()->Port());
  QTest::mouseClick(prefs->btnCancel(), Qt::LeftButton);
  EXPECT_FALSE(Preferences::WebRemote);
  EXPECT_FALSE(WebRemoteManager::IsRunning());
  EXPECT_TRUE(Fetch(port, "/").isEmpty()) << "nothing listens any more";
}

TEST_F(PreferencesPanesEndToEnd, CleanupTrackTagsShowsTheTitleWithoutItsParentheticPartAtOnceAndAfterARestart) {
  ASSERT_TRUE(player.Start(
      {QStringLiteral("--library"), TestEnvironment::FixturePath(QStringLiteral("library_parenthetic_title.xml"))}));
  App app;
  ASSERT_TRUE(app.ListenForPlayerEvents());
  window->resize(900, 600);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  _x_BrowserCreatePlaylist(ScriptArguments::BrowserPlayFound({QStringLiteral("D1B2C3D4E5F60301")}));
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return window->trackView()->Text(0) == QStringLiteral("Harbour Lights (Live at the Pier)"); }, 10000));

  winPreferences* prefs = OpenPane(0);
  ASSERT_FALSE(prefs->chkCleanTagDisplay()->Value());
  QTest::mouseClick(prefs->chkCleanTagDisplay(), Qt::LeftButton);
  QTest::mouseClick(prefs->btnOK(), Qt::LeftButton);
  EXPECT_TRUE(Preferences::CleanTags);
  EXPECT_TRUE(TestEnvironment::WaitUntil(
      [&] { return window->trackView()->Text(0) == QStringLiteral("Harbour Lights"); }, 5000));
  QCoreApplication::processEvents();
  Screenshot(window, "winMain_cleaned_title.png");

  // The next start reads the file alone.
  TestEnvironment::ResetSettingsToDefaults();
  ASSERT_FALSE(Preferences::CleanTags);
  Preferences::Load();
  Preferences::DownloadArt = false;
  EXPECT_TRUE(Preferences::CleanTags);
  window->nowPlaying().CheckID(true);
  EXPECT_TRUE(TestEnvironment::WaitUntil(
      [&] { return window->trackView()->Text(0) == QStringLiteral("Harbour Lights"); }, 5000));
}

}  // namespace
