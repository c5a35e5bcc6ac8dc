// The asynchronous GET against the fixture server: into memory and into a file, its progress, the
// ways a transfer fails (each leaving no file behind), and closing from inside its own signals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include "platform/HttpClient.h"
#include "support/FixtureHttpServer.h"

namespace {

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(folder.isValid());
  }
  QUrl Url(const char* path) const { return QUrl(server.BaseUrl() + QString::fromLatin1(path)); }
  QString FilePath() const { return folder.filePath(QStringLiteral("download.bin")); }

  // Waits (bounded) for the one completion of the running transfer.
  HttpReply Finish(HttpClient& client) {
    QSignalSpy spy(&client, &HttpClient::Finished);
    if (!spy.wait(5000)) return HttpReply{.error = HttpReply::Error::Timeout, .errorText = "test gave up"};
    return spy.first().first().value<HttpReply>();
  }

  FixtureHttpServer server;
  QTemporaryDir folder;
};

TEST_F(HttpClientTest, AReplyArrivesInMemoryWithStatusHeadersAndTheRequestHeadersSent) {
  server.SetRoute(QStringLiteral("/feed.xml"), {.body = "<song>ok</song>", .headers = {{"X-Extra", "one"}}});
  HttpClient client;
  client.SetRequestHeader("User-Agent", "Varnolite/1 (test)");
  client.SetRequestHeader("Accept-Encoding", "gzip, deflate");
  QSignalSpy progress(&client, &HttpClient::Progress);
  client.Get(Url("/feed.xml?x=1"));
  EXPECT_TRUE(client.Busy());
  const HttpReply reply = Finish(client);
  EXPECT_TRUE(reply.Ok()) << reply.errorText.toStdString();
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, QByteArray("<song>ok</song>"));
  EXPECT_EQ(reply.Header("x-extra"), QByteArray("one"));
  EXPECT_FALSE(client.Busy());
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.last().at(0).toLongLong(), 15);
  EXPECT_EQ(progress.last().at(1).toLongLong(), 15);
  const QByteArray head = server.Requests().value(0);
  EXPECT_TRUE(head.startsWith("GET /feed.xml?x=1 HTTP/1.1\r\n")) << head.constData();
  EXPECT_TRUE(head.contains("User-Agent: Varnolite/1 (test)\r\n")) << head.constData();
  EXPECT_TRUE(head.contains("Accept-Encoding: gzip, deflate\r\n")) << head.constData();
}

TEST_F(HttpClientTest, AnHttpErrorStatusStillDeliversItsBody) {
  server.SetRoute(QStringLiteral("/missing"), {.status = 404, .body = "not here"});
  HttpClient client;
  client.Get(Url("/missing"));
  const HttpReply reply = Finish(client);
  EXPECT_TRUE(reply.Transferred());
  EXPECT_FALSE(reply.Ok());
  EXPECT_EQ(reply.status, 404);
  EXPECT_EQ(reply.body, QByteArray("not here"));
}

TEST_F(HttpClientTest, AFileDownloadIsTheOwnersOnlyAndReportsAnUnannouncedLengthAsZero) {
  const QByteArray body(100'000, 'x');
  server.SetRoute(QStringLiteral("/big"), {.body = body, .noContentLength = true});
  QFile old(FilePath());
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("left over from before, longer than nothing");
  old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  old.close();
  HttpClient client;
  QSignalSpy progress(&client, &HttpClient::Progress);
  client.GetToFile(Url("/big"), FilePath());
  const HttpReply reply = Finish(client);
  ASSERT_TRUE(reply.Ok()) << reply.errorText.toStdString();
  EXPECT_EQ(reply.file, FilePath());
  EXPECT_TRUE(reply.body.isEmpty());
  QFile file(FilePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), body);
  EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.first().at(1).toLongLong(), 0);
}

TEST_F(HttpClientTest, EveryFailureEndsOnceWithItsKindAndLeavesNoFile) {
  const QByteArray big(4096, 'b');
  server.SetRoute(QStringLiteral("/cut"), {.body = QByteArray(800, 'c'), .truncateAt = 100});
  server.SetRoute(QStringLiteral("/stalled"), {.body = "late", .delayMs = 3000});
  server.SetRoute(QStringLiteral("/announced-big"), {.body = big});
  server.SetRoute(QStringLiteral("/open-big"), {.body = big, .noContentLength = true});
  // A byte every 20 ms keeps the time-out between bytes from ever passing: the deadline ends it.
  server.SetRoute(QStringLiteral("/drip"), {.body = QByteArray(900, 'd'), .dripMs = 20});
  server.SetRoute(QStringLiteral("/flood"), {.noContentLength = true, .floodBytes = qint64(64) << 20});
  server.SetRoute(QStringLiteral("/loop"), {.status = 302, .headers = {{"Location", "/loop"}}});
  // Two bodies each within the limit, past it together.
  server.SetRoute(QStringLiteral("/heavy-move"),
                  {.status = 302, .body = QByteArray(600, 'm'), .headers = {{"Location", "/heavy"}}});
  server.SetRoute(QStringLiteral("/heavy"), {.body = QByteArray(600, 'h')});
  const struct {
    QString address;
    HttpReply::Error error;
  } cases[] = {
      {server.BaseUrl() + "/cut", HttpReply::Error::Network},
      {server.BaseUrl() + "/stalled", HttpReply::Error::Timeout},
      {server.BaseUrl() + "/announced-big", HttpReply::Error::TooLarge},
      {server.BaseUrl() + "/open-big", HttpReply::Error::TooLarge},
      {server.BaseUrl() + "/drip", HttpReply::Error::Timeout},
      {server.BaseUrl() + "/flood", HttpReply::Error::TooLarge},
      {server.BaseUrl() + "/loop", HttpReply::Error::Network},  // redirected on and on
      {server.BaseUrl() + "/heavy-move", HttpReply::Error::TooLarge},
      {"file:///etc/hostname", HttpReply::Error::BadAddress},
      {"ftp://127.0.0.1/x", HttpReply::Error::BadAddress},
      {"http://127.0.0.1:1/", HttpReply::Error::Network},  // nobody listens
  };
  for (const auto& c : cases) {
    for (const bool toFile : {false, true}) {
      HttpClient client;
      // Time enough for a loaded machine to answer at all; well below the stalled route's 3 s and the
      // drip's 18 s.
      client.SetTimeoutMs(1500);
      client.SetDeadlineMs(4000);
      client.SetMaxBodyBytes(1000);
      QSignalSpy finished(&client, &HttpClient::Finished);
      if (toFile) {
        client.GetToFile(QUrl(c.address), FilePath());
      } else {
        client.Get(QUrl(c.address));
      }
      EXPECT_TRUE(finished.isEmpty()) << "failures arrive after Get returns";
      const HttpReply reply = Finish(client);
      EXPECT_EQ(reply.error, c.error) << c.address.toStdString() << " " << reply.errorText.toStdString();
      EXPECT_FALSE(reply.Ok());
      EXPECT_TRUE(reply.body.isEmpty());
      EXPECT_TRUE(reply.file.isEmpty());
      EXPECT_FALSE(QFile::exists(FilePath())) << c.address.toStdString();
      EXPECT_FALSE(finished.wait(50)) << "a second completion";
    }
  }
}

// A server out there may move a resource within itself or to another public server, but must not
// send the program to a service on this machine or its link (such as the web remote's key input).
TEST(HttpClientRedirects, OnlyWithinTheServerOrToAnotherPublicServerOnItsPort) {
  const struct {
    const char* from;
    const char* to;
    bool allowed;
  } cases[] = {
      {"http://dir.example/a", "http://dir.example/b", true},
      {"http://127.0.0.1:8123/a", "http://127.0.0.1:8123/b?c", true},  // a local service moving within itself
      {"http://dir.example/a", "https://dir.example/a", true},
      {"http://dir.example/a", "http://cdn.example/a", true},
      {"http://dir.example/a", "https://cdn.example:443/a", true},
      {"http://dir.example:8000/a", "http://cdn.example:8000/a", true},
      {"https://dir.example/a", "http://dir.example/a", false},  // never down to plain http
      {"http://dir.example/a", "http://127.0.0.1:24523/input?action=right_start", false},
      {"http://dir.example/a", "http://127.0.0.1/a", false},
      {"http://dir.example/a", "http://127.8.9.10/a", false},
      {"http://dir.example/a", "http://[::1]:24523/input", false},
      {"http://dir.example/a", "http://[::ffff:127.0.0.1]/a", false},
      {"http://dir.example/a", "http://localhost:24523/a", false},
      {"http://dir.example/a", "http://LocalHost./a", false},
      {"http://dir.example/a", "http://remote.localhost/a", false},
      {"http://dir.example/a", "http://169.254.169.254/latest/meta-data/", false},
      {"http://dir.example/a", "http://[fe80::1]/a", false},
      {"http://dir.example/a", "http://0.0.0.0:24523/input", false},
      {"http://dir.example/a", "http://cdn.example:24523/a", false},  // another port
      {"http://127.0.0.1:8123/a", "http://127.0.0.1:8124/a", false},
      {"http://127.0.0.1:8123/a", "http://localhost:8123/a", false},
      {"http://dir.example/a", "file:///etc/passwd", false},
      {"http://dir.example/a", "ftp://dir.example/a", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HttpClient::RedirectAllowed(QUrl(QString::fromLatin1(c.from)), QUrl(QString::fromLatin1(c.to))),
              c.allowed)
        << c.from << " -> " << c.to;
  }
}

// A directory that answers with a redirect to another port of this machine: the client fails the
// transfer there and never asks the other service; a redirect within the server is still followed.
TEST_F(HttpClientTest, ARedirectToAnotherServiceOnThisMachineIsNotFollowed) {
  FixtureHttpServer remote;
  ASSERT_TRUE(remote.Start());
  remote.SetRoute(QStringLiteral("/input"), {.body = "<html></html>"});
  server.SetRoute(
      QStringLiteral("/elsewhere"),
      {.status = 302, .headers = {{"Location", (remote.BaseUrl() + "/input?action=right_start").toLatin1()}}});
  server.SetRoute(QStringLiteral("/moved"), {.status = 301, .headers = {{"Location", "/again"}}});
  server.SetRoute(QStringLiteral("/again"), {.status = 307, .body = "not this", .headers = {{"Location", "here"}}});
  server.SetRoute(QStringLiteral("/here"), {.body = "arrived"});
  for (const bool toFile : {false, true}) {
    HttpClient client;
    if (toFile) {
      client.GetToFile(Url("/elsewhere"), FilePath());
    } else {
      client.Get(Url("/elsewhere"));
    }
    const HttpReply refused = Finish(client);
    EXPECT_EQ(refused.error, HttpReply::Error::Network) << refused.errorText.toStdString();
    EXPECT_FALSE(QFile::exists(FilePath()));
    client.Get(Url("/moved"));
    const HttpReply followed = Finish(client);
    EXPECT_TRUE(followed.Ok()) << followed.errorText.toStdString();
    EXPECT_EQ(followed.body, QByteArray("arrived"));
  }
  EXPECT_TRUE(remote.Requests().isEmpty());
}

// An address named in a reply is judged by what it resolves to: nothing of this machine, the
// networks it is on (public ones too), its link or a private network, whatever form it is written
// in, an IPv4 address carried in IPv6 judged as itself; servers out there pass.
TEST(HttpClientRedirects, AnAddressFromAReplyMustLeadOutOfThisMachineAndItsNetworks) {
  const QList<HttpClient::Network> own{
      {QHostAddress("192.0.2.2"), 24}, {QHostAddress("2001:db8:5:6::2"), 64}, {QHostAddress("203.0.113.9"), -1}};
  const struct {
    const char* address;
    bool reachable;
  } cases[] = {
      {"93.184.216.34", true},
      {"172.32.0.1", true},
      {"198.51.100.7", true},
      {"203.0.113.10", true},  // beside an address whose prefix is not known
      {"2606:2800:220:1::1", true},
      {"2001:db8:5:7::1", true},
      {"::ffff:93.184.216.34", true},
      {"::ffff:0:5db8:d822", true},  // 93.184.216.34, IPv4-translated
      {"64:ff9b::5db8:d822", true},  // 93.184.216.34 through NAT64
      {"2002:5db8:d822::1", true},   // 93.184.216.34 through 6to4
      {"192.0.2.2", false},          // this machine's own, on its network card
      {"192.0.2.1", false},          // its gateway, on the same public /24
      {"192.0.2.200", false},
      {"2001:db8:5:6::2", false},
      {"2001:db8:5:6:aaaa:bbbb:cccc:dddd", false},  // another device on its /64
      {"203.0.113.9", false},
      {"::ffff:192.0.2.2", false},
      {"::ffff:192.0.2.77", false},
      {"127.0.0.1", false},
      {"127.0.1.1", false},
      {"::1", false},
      {"0.0.0.0", false},
      {"::", false},
      {"10.20.30.40", false},
      {"172.16.0.1", false},
      {"172.31.255.255", false},
      {"192.168.1.1", false},
      {"100.64.0.1", false},
      {"169.254.169.254", false},
      {"fe80::1", false},
      {"fd00::2", false},
      {"fc00::1", false},
      {"fec0::1", false},
      {"::ffff:10.0.0.1", false},
      {"::ffff:0:a00:1", false},      // 10.0.0.1, IPv4-translated
      {"::ffff:0:7f00:1", false},     // 127.0.0.1, IPv4-translated
      {"::a00:1", false},             // 10.0.0.1, IPv4-compatible
      {"64:ff9b::a00:1", false},      // 10.0.0.1 through NAT64
      {"64:ff9b::7f00:1", false},     // 127.0.0.1 through NAT64
      {"64:ff9b::a9fe:a9fe", false},  // 169.254.169.254 through NAT64
      {"64:ff9b::c000:201", false},   // the gateway through NAT64
      {"64:ff9b:1::a00:1", false},    // the site's own NAT64 prefix
      {"2002:a00:1::1", false},       // 10.0.0.1 through 6to4
      {"2002:7f00:1::", false},       // 127.0.0.1 through 6to4
      {"2002:c000:201:1::5", false},  // the gateway through 6to4
      {"224.0.0.251", false},
      {"255.255.255.255", false},
      {"ff02::1", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HttpClient::ReachableFromReply(QHostAddress(QString::fromLatin1(c.address)), own), c.reachable)
        << c.address;
  }
  EXPECT_FALSE(HttpClient::ReachableFromReply(QHostAddress(), own));
  const QString name = QSysInfo::machineHostName();
  for (const QString& host : {name, name.toUpper(), name + ".local", name + "."}) {
    EXPECT_TRUE(HttpClient::IsThisMachinesName(host)) << host.toStdString();
  }
  EXPECT_FALSE(HttpClient::IsThisMachinesName(name + "x.example"));
}

// A reply of the named server (a redirect, or an address in its body) that names this machine by
// its own name, by one of its own addresses on a network card, or names a private address, is
// refused before anything is sent. The fixture server is the application's proxy as well, so a
// request the client should not make would still reach 127.0.0.1 and nothing else, and be counted.
TEST_F(HttpClientTest, ARepliesAddressOfThisMachineOrItsNetworkIsRefusedBeforeAnythingIsSent) {
  struct ProxyForThisTest {
    explicit ProxyForThisTest(quint16 port) {
      QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port));
    }
    ~ProxyForThisTest() { QNetworkProxy::setApplicationProxy(saved); }
    const QNetworkProxy saved = QNetworkProxy::applicationProxy();
  } proxy(server.Port());
  const QString port = QString::number(server.Port());
  QStringList hosts{QSysInfo::machineHostName(), QStringLiteral("10.1.2.3"), QStringLiteral("192.168.0.9"),
                    QStringLiteral("[fd12::1]")};
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.isLoopback() || address.isLinkLocal()) continue;
    hosts << (address.protocol() == QAbstractSocket::IPv6Protocol ? "[" + address.toString() + "]"
                                                                  : address.toString());
  }
  server.SetRoute(QStringLiteral("/secret"), {.body = "a service of this machine"});
  server.SetRoute(QStringLiteral("/here"), {.body = "arrived"});
  for (const QString& host : hosts) {
    const QUrl target(QStringLiteral("http://%1:%2/secret").arg(host, port));
    ASSERT_TRUE(target.isValid()) << host.toStdString();
    // Whatever goes wrong, a request there goes to the proxy on 127.0.0.1.
    ASSERT_EQ(QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(target)).value(0).type(), QNetworkProxy::HttpProxy)
        << host.toStdString();
    server.SetRoute(QStringLiteral("/move"), {.status = 302, .headers = {{"Location", target.toEncoded()}}});
    for (const bool redirected : {true, false}) {
      HttpClient client;
      if (redirected)
        client.Get(Url("/move"));
      else
        client.Get(target, QUrl(server.BaseUrl()));
      const HttpReply reply = Finish(client);
      EXPECT_EQ(reply.error, HttpReply::Error::BadAddress)
          << host.toStdString() << (redirected ? " redirected: " : " named: ") << reply.errorText.toStdString();
    }
  }
  EXPECT_EQ(server.Hits(QStringLiteral("/secret")), 0);
  // The server the settings name is asked as it is written, on loopback, and names its own pages.
  HttpClient client;
  client.Get(Url("/here"), QUrl(server.BaseUrl()));
  const HttpReply own = Finish(client);
  EXPECT_TRUE(own.Ok()) << own.errorText.toStdString();
  EXPECT_EQ(own.body, QByteArray("arrived"));
}

// The networks a reply's address is judged against are the interfaces' own, public ones too: a
// host on this machine's own subnets, written plainly or carried in IPv6, is refused before
// anything is sent, and a host elsewhere is asked. The interfaces are handed by the test; the
// fixture server is the application's proxy, so whatever is asked reaches 127.0.0.1 and is counted.
TEST_F(HttpClientTest, AHostOnTheSubnetsOfThisMachinesInterfacesIsRefused) {
  struct ProxyAndNetworksForThisTest {
    explicit ProxyAndNetworksForThisTest(quint16 port) {
      QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port));
    }
    ~ProxyAndNetworksForThisTest() {
      QNetworkProxy::setApplicationProxy(saved);
      HttpClient::SetNetworksForTest(savedNetworks);
    }
    const QNetworkProxy saved = QNetworkProxy::applicationProxy();
    const HttpClient::NetworkLister savedNetworks = HttpClient::SetNetworksForTest([] {
      return QList<HttpClient::Network>{{QHostAddress("192.0.2.2"), 24}, {QHostAddress("2001:db8:1::5"), 64}};
    });
  } context(server.Port());
  const QString port = QString::number(server.Port());
  server.SetRoute(QStringLiteral("/secret"), {.body = "a service on this machine's network"});
  const struct {
    const char* host;
    bool asked;
  } cases[] = {
      {"192.0.2.1", false},           {"[2001:db8:1::99]", false},    {"[::ffff:192.0.2.1]", false},
      {"[::ffff:0:c000:201]", false}, {"[64:ff9b::c000:201]", false}, {"[2002:c000:201::1]", false},
      {"198.51.100.7", true},         {"[2001:db8:2::1]", true},
  };
  int asked = 0;
  for (const auto& c : cases) {
    const QUrl target(QStringLiteral("http://%1:%2/secret").arg(QString::fromLatin1(c.host), port));
    ASSERT_EQ(QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(target)).value(0).type(), QNetworkProxy::HttpProxy)
        << c.host;
    HttpClient client;
    client.Get(target, QUrl(server.BaseUrl()));
    const HttpReply reply = Finish(client);
    if (c.asked) {
      ++asked;
      EXPECT_TRUE(reply.Ok()) << c.host << ": " << reply.errorText.toStdString();
    } else {
      EXPECT_EQ(reply.error, HttpReply::Error::BadAddress) << c.host << ": " << reply.errorText.toStdString();
    }
    EXPECT_EQ(server.Hits(QStringLiteral("/secret")), asked) << c.host;
  }
}

// Every client has a deadline, its own or the default.
TEST_F(HttpClientTest, AClientWithoutADeadlineOfItsOwnHasTheDefault) {
  const int saved = HttpClient::DefaultDeadlineMs;
  HttpClient client;
  EXPECT_EQ(client.DeadlineMs(), saved);
  HttpClient::DefaultDeadlineMs = 700;
  EXPECT_EQ(client.DeadlineMs(), 700);
  client.SetDeadlineMs(300);
  EXPECT_EQ(client.DeadlineMs(), 300);
  HttpClient::DefaultDeadlineMs = saved;
}

TEST_F(HttpClientTest, AReplacedOrClosedTransferNeverCallsBack) {
  server.SetRoute(QStringLiteral("/slow"), {.body = "first", .delayMs = 200});
  server.SetRoute(QStringLiteral("/fast"), {.body = "second"});
  HttpClient client;
  QSignalSpy finished(&client, &HttpClient::Finished);
  client.Get(Url("/slow"));
  client.Get(Url("/fast"));
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_EQ(finished.first().first().value<HttpReply>().body, QByteArray("second"));
  EXPECT_FALSE(finished.wait(400));
  EXPECT_EQ(finished.size(), 1);

  client.Get(QUrl(QStringLiteral("file:///x")));  // its failure was queued, then closed
  client.Close();
  EXPECT_FALSE(finished.wait(100));
  EXPECT_EQ(finished.size(), 1);
}

TEST_F(HttpClientTest, CloseAndANewGetAreSafeInsideTheClientsOwnSignals) {
  server.SetRoute(QStringLiteral("/page"), {.body = QByteArray(50'000, 'p'), .noContentLength = true});
  server.SetRoute(QStringLiteral("/next"), {.body = "next"});

  HttpClient closing;
  int progressCalls = 0;
  QObject::connect(&closing, &HttpClient::Progress, &closing, [&] {
    ++progressCalls;
    closing.Close();  // nothing more of this transfer arrives
  });
  QSignalSpy closedFinished(&closing, &HttpClient::Finished);
  closing.Get(Url("/page"));
  EXPECT_FALSE(closedFinished.wait(400));
  EXPECT_EQ(progressCalls, 1);

  HttpClient chaining;
  QList<QByteArray> bodies;
  QObject::connect(&chaining, &HttpClient::Finished, &chaining, [&](const HttpReply& reply) {
    bodies.append(reply.body);
    if (bodies.size() == 1) {
      chaining.Close();  // harmless once the transfer is over
      chaining.Get(Url("/next"));
    }
  });
  QSignalSpy chainedFinished(&chaining, &HttpClient::Finished);
  chaining.Get(Url("/page"));
  for (int i = 0; i < 2 && bodies.size() < 2; ++i) chainedFinished.wait(5000);
  ASSERT_EQ(bodies.size(), 2);
  EXPECT_EQ(bodies[0].size(), 50'000);
  EXPECT_EQ(bodies[1], QByteArray("next"));
}

}  // namespace
