// Starting and stopping the web remote, its address, and what its log says.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTcpServer>
#include <QThread>
#include <functional>
#include <memory>

#include "RemoteKeyFakes.h"
#include "WebRemoteTestSupport.h"
#include "app/AppSeams.h"
#include "remote/AvahiHostNameSource.h"
#include "remote/LanAddress.h"
#include "remote/RemoteCommandQueue.h"

namespace {

using RemoteTest::LogCapture;

// The server's own lines of the log, without their level and time.
QList<QByteArray> ServerLines(const LogCapture& log) {
  QList<QByteArray> lines;
  for (const QByteArray& entry : log.entries) {
    const qsizetype at = entry.indexOf("HTTPServSock: ");
    if (at >= 0) lines << entry.mid(at);
  }
  return lines;
}

// One exchange through blocking calls, which need no event loop: for a thread of the test's own.
QByteArray BlockingExchange(quint16 port, const QByteArray& request) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  if (!socket.waitForConnected(10000)) return "<no connection>";
  socket.write(request);
  QByteArray answer;
  while (socket.waitForReadyRead(10000)) answer += socket.readAll();  // until the server closes
  return answer + socket.readAll();
}

// Runs `client` on a thread of its own while the window's thread waits for it on a latch, running
// no event of its own meanwhile, as a window busy with something else does.
void WhileTheWindowIsBusy(const std::function<void()>& client) {
  QSemaphore done;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    client();
    done.release();
  }));
  thread->start();
  EXPECT_TRUE(done.tryAcquire(1, 60000)) << "the clients were not answered while the window was busy";
  thread->wait();
}

TEST(WebRemoteManager, CheckRunStateFollowsTheSettingAndIsSilentWhenInLine) {
  using namespace RemoteTest;
  RemoteOnLoopback remote;
  LogCapture log;
  Preferences::WebRemote = false;
  WebRemoteManager::CheckRunState();
  WebRemoteManager::Stop();
  EXPECT_FALSE(WebRemoteManager::IsRunning());
  EXPECT_TRUE(log.entries.isEmpty());  // nothing to stop, nothing said
  EXPECT_EQ(WebRemoteManager::GetRemoteURL(), QString());

  Preferences::WebRemote = true;
  WebRemoteManager::CheckRunState();
  ASSERT_TRUE(WebRemoteManager::IsRunning());
  MyHTTPServerSocket* server = WebRemoteManager::Server();
  ASSERT_TRUE(server && server->isListening());
  const qsizetype logged = log.entries.size();
  WebRemoteManager::CheckRunState();
  EXPECT_EQ(WebRemoteManager::Server(), server);
  EXPECT_EQ(log.entries.size(), logged);

  Preferences::WebRemote = false;
  WebRemoteManager::CheckRunState();
  EXPECT_FALSE(WebRemoteManager::IsRunning());
  EXPECT_EQ(WebRemoteManager::Server(), nullptr);
  EXPECT_EQ(WebRemoteManager::GetRemoteURL(), QString());
}

TEST(WebRemoteManager, ARestartTearsTheOldServerDownBeforeBuildingTheNew) {
  using namespace RemoteTest;
  RemoteOnLoopback remote;
  WebRemoteManager::Start();
  LogCapture log;
  WebRemoteManager::Start();
  const QList<QByteArray> lines = ServerLines(log);
  const auto at = [&](const char* text) { return lines.indexOf(QByteArray(text)); };
  ASSERT_GE(at("HTTPServSock: Stop Listening"), 0) << lines.join('\n').constData();
  EXPECT_LT(at("HTTPServSock: Stop Listening"), at("HTTPServSock: Constuct"));
  EXPECT_LT(at("HTTPServSock: Constuct"), at("HTTPServSock: Start Listening"));
  EXPECT_EQ(lines.count("HTTPServSock: Start Listening"), 1);
  EXPECT_TRUE(WebRemoteManager::Server()->isListening());
}

TEST(WebRemoteManager, TheAddressNamesTheLocalHostAndTheListeningPort) {
  using namespace RemoteTest;
  RemoteOnLoopback remote;
  WebRemoteManager::Start();
  const QString url = WebRemoteManager::GetRemoteURL();
  EXPECT_EQ(url, QStringLiteral("http://varnobox.local:%1/").arg(remote.Port()));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^http://varnobox\\.local:[1-9][0-9]*/$")).match(url).hasMatch());
  // The name is read anew for every address.
  remote.hostName->name = QStringLiteral("renamed");
  EXPECT_TRUE(WebRemoteManager::GetRemoteURL().startsWith(QStringLiteral("http://renamed.local:")));
}

// A phone resolves NAME.local only where the name is published; elsewhere it is given the
// machine's LAN address, which it can open (the server takes an IP address as host).
TEST(WebRemoteManager, WithoutAPublishedNameTheAddressIsTheMachinesLanAddress) {
  using namespace RemoteTest;
  const struct {
    const char* name;
    const char* address;
    QString url;
  } cases[] = {
      {"varnobox", "192.168.1.20", "http://varnobox.local:%1/"},
      {"", "192.168.1.20", "http://192.168.1.20:%1/"},
      {"", "fd12:3456::20", "http://[fd12:3456::20]:%1/"},
      {"", "", "http://" + AvahiHostNameSource::MachineName() + ".local:%1/"},
  };
  RemoteOnLoopback remote;
  WebRemoteManager::Start();
  for (const auto& c : cases) {
    remote.hostName->name = QString::fromLatin1(c.name);
    remote.hostName->address = QString::fromLatin1(c.address);
    EXPECT_EQ(WebRemoteManager::GetRemoteURL(), c.url.arg(remote.Port())) << c.name << " " << c.address;
  }
  const QByteArray byAddress =
      remote.Exchange(QByteArray("GET /input HTTP/1.1\r\nHost: 192.168.1.20:") + QByteArray::number(remote.Port()) +
                      "\r\nSec-Fetch-Site: same-origin\r\n\r\n");
  EXPECT_EQ(StatusOf(byAddress), 200);
}

TEST(LanAddress, PicksTheAddressAPhoneOnTheSameNetworkReaches) {
  const struct {
    QStringList addresses;
    const char* picked;  // "" for none
  } cases[] = {
      {{}, ""},
      {{"192.168.1.20"}, "192.168.1.20"},
      {{"169.254.3.4", "fe80::1", "10.0.0.7"}, "10.0.0.7"},
      {{"203.0.113.5", "172.20.1.2"}, "172.20.1.2"},  // a private address before a public one
      {{"203.0.113.5", "fe80::1"}, "203.0.113.5"},
      {{"fe80::1", "fd12:3456::20"}, "fd12:3456::20"},
      {{"2001:db8::5", "192.168.7.7"}, "192.168.7.7"},
      {{"169.254.3.4", "fe80::1"}, ""},
  };
  for (const auto& c : cases) {
    QList<QHostAddress> addresses;
    for (const QString& a : c.addresses) addresses << QHostAddress(a);
    EXPECT_EQ(LanAddress::Pick(addresses).toString(), QString::fromLatin1(c.picked))
        << c.addresses.join(", ").toStdString();
  }
}

TEST(WebRemoteManager, ATakenPortLeavesItRunningWithoutAnAddress) {
  using namespace RemoteTest;
  RemoteOnLoopback remote;
  QTcpServer squatter;
  ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 0));
  WebRemoteManager::Port = squatter.serverPort();
  LogCapture log;
  WebRemoteManager::Start();
  EXPECT_TRUE(WebRemoteManager::IsRunning());
  EXPECT_EQ(WebRemoteManager::GetRemoteURL(), QString());
  EXPECT_TRUE(log.Contains("HTTPServSock: Error Num"));
  // The next start, once the port is free, listens.
  squatter.close();
  WebRemoteManager::Start();
  EXPECT_FALSE(WebRemoteManager::GetRemoteURL().isEmpty());
}

// The port the environment names at start; anything that is no port keeps the usual one.
TEST(WebRemoteManager, ThePortNamedAtStartIsTakenWhenItIsAPort) {
  const struct {
    const char* value;
    int port;
  } cases[] = {
      {"", 24523},  {"  ", 24523},    {"24600", 24600}, {" 4000\n", 4000}, {"1", 1},        {"65535", 65535},
      {"0", 24523}, {"65536", 24523}, {"-5", 24523},    {"80x", 24523},    {"port", 24523}, {"2.5", 24523},
  };
  for (const auto& c : cases) EXPECT_EQ(WebRemoteManager::PortFromSetting(c.value), c.port) << '"' << c.value << '"';
}

TEST(WebRemoteManager, StoppingTheRemoteStopsAHeldKey) {
  using namespace RemoteTest;
  RemoteOnLoopback remote;
  RepeatFixture keys;
  WebRemoteManager::Start();
  keys.Action(QStringLiteral("left_start"));
  ASSERT_TRUE(keys.Repeating());
  WebRemoteManager::Stop();
  EXPECT_FALSE(keys.Repeating());
}

// Phones name the server by its local-network name; the server refuses names it does not know.
TEST(WebRemoteManager, TheLocalNamesAreAcceptedAsHost) {
  using namespace RemoteTest;
  RemoteOnLoopback remote;
  WebRemoteManager::Start();
  for (const char* host : {"varnobox.local:1", "VARNOBOX", "127.0.0.1"}) {
    const QByteArray response =
        remote.Exchange(QByteArray("GET /input HTTP/1.1\r\nHost: ") + host + "\r\nSec-Fetch-Site: same-origin\r\n\r\n");
    EXPECT_EQ(StatusOf(response), 200) << host;
  }
  EXPECT_EQ(StatusOf(remote.Exchange("GET /input HTTP/1.1\r\nHost: rebound.example\r\n\r\n")), 403);
}

// The server reads, refuses and serves on a thread of its own: the page and a key are answered while
// the window's thread is busy, and the key is performed on the window's thread once it comes round.
TEST(WebRemoteManager, TheServerAnswersWhileTheWindowsThreadIsBusy) {
  using namespace RemoteTest;
  QStringList performedOn;
  RemoteOnLoopback remote;
  WebRemoteManager::ActionSink = [&](const QString& action) {
    remote.actions << action;
    performedOn << (QThread::currentThread() == qApp->thread() ? "window" : "other");
  };
  WebRemoteManager::Start();
  const quint16 port = remote.Port();
  QByteArray page, refused, key;
  WhileTheWindowIsBusy([&] {
    page = BlockingExchange(port, Get("/index.html"));
    refused = BlockingExchange(port, "GET / HTTP/9.9\r\nHost: 127.0.0.1\r\n\r\n");
    key = BlockingExchange(port, FromThePage("/input?action=play_start"));
  });
  EXPECT_EQ(StatusOf(page), 200);
  EXPECT_EQ(StatusOf(refused), 505);
  EXPECT_EQ(StatusOf(key), 200);
  EXPECT_TRUE(remote.actions.isEmpty());  // the window has not come round yet
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !remote.actions.isEmpty(); }));
  EXPECT_EQ(remote.actions, QStringList({"play_start"}));
  EXPECT_EQ(performedOn, QStringList({"window"}));
}

// A phone's keys are a few a second; a flood of them, here while the window is busy, reaches the
// window as a few keys, and the release at its end still stops a held key.
TEST(WebRemoteManager, AFloodOfKeysReachesTheWindowBounded) {
  using namespace RemoteTest;
  RemoteOnLoopback remote;
  WebRemoteManager::Start();
  const quint16 port = remote.Port();
  constexpr int kPresses = 40;
  int answered = 0;
  WhileTheWindowIsBusy([&] {
    for (int i = 0; i < kPresses; ++i) {
      answered += StatusOf(BlockingExchange(port, FromThePage("/input?action=left_start"))) == 200;
    }
    answered += StatusOf(BlockingExchange(port, FromThePage("/input?action=left_end"))) == 200;
  });
  EXPECT_EQ(answered, kPresses + 1);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return remote.actions.contains("left_end"); }));
  QCoreApplication::processEvents();
  QStringList expected(RemoteCommandQueue::kMaxWaiting, QStringLiteral("left_start"));
  expected << QStringLiteral("left_end");
  EXPECT_EQ(remote.actions, expected);
}

// Stopping ends the server's thread with connections open in every state, and a key it had taken
// but the window had not yet performed is dropped with it: nothing arrives after the stop.
TEST(WebRemoteManager, StoppingWithConnectionsOpenEndsEverything) {
  using namespace RemoteTest;
  RemoteOnLoopback remote;
  WebRemoteManager::Start();
  const quint16 port = remote.Port();
  Client idle(port), halfHead(port, 2), halfBody(port, 3);
  ASSERT_TRUE(idle.Connected() && halfHead.Connected() && halfBody.Connected());
  halfHead.socket.write("GET /index.html HTTP/1.1\r\nHo");
  halfBody.socket.write("POST /input HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 20\r\n\r\naction=");
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return halfHead.socket.bytesToWrite() == 0 && halfBody.socket.bytesToWrite() == 0; }));
  WhileTheWindowIsBusy(
      [&] { EXPECT_EQ(StatusOf(BlockingExchange(port, FromThePage("/input?action=play_start"))), 200); });
  WebRemoteManager::Stop();
  EXPECT_EQ(WebRemoteManager::Server(), nullptr);
  for (Client* client : {&idle, &halfHead, &halfBody}) EXPECT_TRUE(client->Closed());
  QCoreApplication::processEvents();
  EXPECT_TRUE(remote.actions.isEmpty());
}

// The application's start-up and the preferences reach the remote through the application's seam.
TEST(WebRemoteManager, TheApplicationsSeamBringsTheRemoteInLineWithTheSetting) {
  using namespace RemoteTest;
  RemoteOnLoopback remote;
  Seams::WebRemote* seam = AppSeams::Live().webRemote;
  Preferences::WebRemote = true;
  seam->CheckRunState();
  EXPECT_TRUE(WebRemoteManager::IsRunning());
  // Quitting stops the server: it takes no more requests.
  const quint16 port = remote.Port();
  seam->StopListener();
  EXPECT_FALSE(WebRemoteManager::IsRunning());
  EXPECT_EQ(WebRemoteManager::Server(), nullptr);
  Client phone(port);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return phone.socket.state() == QAbstractSocket::UnconnectedState; }));
  seam->CheckRunState();  // the setting still on: the remote comes back
  EXPECT_TRUE(WebRemoteManager::IsRunning());
  Preferences::WebRemote = false;
  seam->CheckRunState();
  EXPECT_FALSE(WebRemoteManager::IsRunning());
}

}  // namespace
