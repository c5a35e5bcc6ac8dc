// A bounded load on the web server over 127.0.0.1: many clients at once, each request on its own
// connection, as the remote page's key presses arrive. Every request must be answered and, after
// the load, nothing may be left open.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <atomic>
#include <thread>
#include <vector>

#include "remote/http/MyHTTPServerLogModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"
#include "remote/http/MyHTTPServerRequestHandler.h"
#include "remote/http/MyHTTPServerSocket.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kClients = 32;
constexpr int kRequestsPerClient = 2000;

struct KeyHandler : MyHTTPServerRequestHandler {
  void HandleRequest(MyHTTPServerRequestContext& context) override {
    context.Print("<html></html>");
    context.StatusCode = 200;
  }
};

int OpenDescriptors() {
  return int(QDir(QStringLiteral("/proc/self/fd"))
                 .entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files | QDir::Dirs)
                 .size());
}

// A host of its own on the loopback network: 127.0.0.`host` (every 127.x.y.z reaches this machine).
in_addr_t LoopbackHost(int host) { return htonl(INADDR_LOOPBACK - 1 + quint32(host)); }

// A connection to the server from loopback host `fromHost` (1 is 127.0.0.1); -1 when it fails.
int Connect(quint16 port, int fromHost) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const timeval limit{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  from.sin_addr.s_addr = LoopbackHost(fromHost);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// One request on its own connection from loopback host `fromHost`; true when the answer is a 2xx.
bool OneRequest(quint16 port, const QByteArray& request, int fromHost = 1) {
  const int fd = Connect(port, fromHost);
  if (fd < 0) return false;
  bool ok = ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size();
  QByteArray answer;
  char buffer[4096];
  while (ok) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    answer.append(buffer, got);
  }
  ::close(fd);
  return ok && answer.startsWith("HTTP/1.1 2");
}

TEST(HTTPServerLoad, ThirtyTwoClientsOfTwoThousandRequestsAllAnswered) {
  const int savedStage = MyHTTPServerLogModule::BuildStage;
  MyHTTPServerLogModule::BuildStage = 3;
  MyHTTPServerLogModule::SystemLog = [](const QByteArray&) {};
  const int descriptorsBefore = OpenDescriptors();
  KeyHandler handler;
  {
    MyHTTPServerSocket server(0);
    server.SetListenAddress(QHostAddress::LocalHost);
    server.AddURL("/input", &handler);
    ASSERT_TRUE(server.Listen());
    const quint16 port = quint16(server.Port());
    const QByteArray request =
        "GET /input?action=left_start HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n";
    std::atomic<int> answered{0};
    std::atomic<int> failed{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> clients;
    // Four phones on each host, as a household's phones would be: no host reaches its own limit.
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&, host = 1 + c / 4] {
        for (int i = 0; i < kRequestsPerClient && failed < 100; ++i) {
          (OneRequest(port, request, host) ? answered : failed)++;
        }
        ++finished;
      });
    }
    // The guard is against a server that stops answering, not against a slow machine: it waits as
    // long as requests keep being answered, and gives up when none is for 30 s (or after 4 minutes).
    bool done = false;
    for (int waited = 0; !done && waited < 8; ++waited) {
      const int before = answered + failed;
      done = TestEnvironment::WaitUntil([&] { return finished == kClients; }, 30000);
      if (!done && answered + failed == before) break;
    }
    // Past the guard the clients stop after their current request (each bounded by its time-outs).
    if (!done) failed += 1000000;
    TestEnvironment::WaitUntil([&] { return finished == kClients; }, 30000);
    for (std::thread& t : clients) t.join();
    EXPECT_TRUE(done) << "the server stopped answering (or the load outlasted 4 minutes)";
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(answered.load(), kClients * kRequestsPerClient);
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return server.SocketCount() == 0; }, 10000));
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return OpenDescriptors() <= descriptorsBefore; }, 5000))
      << OpenDescriptors() << " descriptors open, " << descriptorsBefore << " before";
  MyHTTPServerLogModule::SystemLog = nullptr;
  MyHTTPServerLogModule::BuildStage = savedStage;
}

// Hosts that open many connections and send a request's head a line at a time, never finishing it,
// hold their places until their time-out (set long here, so nothing in the test depends on time).
// One such host, or five, must not keep a phone on another host from being answered every time.
TEST(HTTPServerLoad, HostsHoldingSlowConnectionsNeverLockOutAnotherHost) {
  const int savedStage = MyHTTPServerLogModule::BuildStage;
  MyHTTPServerLogModule::BuildStage = 3;
  MyHTTPServerLogModule::SystemLog = [](const QByteArray&) {};
  KeyHandler handler;
  constexpr int kSlowPerHost = 40;
  constexpr int kPhoneRequests = 28;
  for (const int slowHosts : {1, 5}) {
    MyHTTPServerSocket server(0);
    server.SetListenAddress(QHostAddress::LocalHost);
    server.ClientTimeOut = 600;
    server.HeadTimeOutMs = 600'000;
    server.AddURL("/input", &handler);
    ASSERT_TRUE(server.Listen());
    const quint16 port = quint16(server.Port());
    // The slow hosts are 127.0.0.10 and on; the phone is 127.0.0.2.
    std::vector<int> slow;
    for (int h = 0; h < slowHosts; ++h) {
      for (int c = 0; c < kSlowPerHost; ++c) {
        const int fd = Connect(port, 10 + h);
        ASSERT_GE(fd, 0);
        const QByteArray firstLine = "GET /input HTTP/1.1\r\nX-Slow: " + QByteArray::number(c) + "\r\n";
        ::send(fd, firstLine.constData(), size_t(firstLine.size()), MSG_NOSIGNAL);
        slow.push_back(fd);
        // Each connection is taken in (or turned away) before the next: the server's choice, not
        // the order the kernel hands them over, decides who keeps a place.
        QCoreApplication::processEvents();
      }
    }
    ASSERT_TRUE(TestEnvironment::WaitUntil(
        [&] {
          return server.SocketCount() ==
                 std::min(slowHosts * MyHTTPServerSocket::kMaxConnectionsPerPeer, MyHTTPServerSocket::kMaxConnections);
        },
        10000))
        << server.SocketCount() << " connections held by " << slowHosts << " slow hosts";
    std::atomic<int> answered{0};
    std::atomic<bool> finished{false};
    const QByteArray request =
        "GET /input?action=play HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n";
    std::thread phone([&] {
      for (int i = 0; i < kPhoneRequests; ++i) answered += OneRequest(port, request, 2) ? 1 : 0;
      finished = true;
    });
    const bool done = TestEnvironment::WaitUntil([&] { return finished.load(); }, 60000);
    phone.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(answered.load(), kPhoneRequests) << "with " << slowHosts << " slow hosts";
    for (const int fd : slow) ::close(fd);
    server.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  MyHTTPServerLogModule::SystemLog = nullptr;
  MyHTTPServerLogModule::BuildStage = savedStage;
}

}  // namespace
