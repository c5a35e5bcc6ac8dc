// A bounded load on the web server over 127.0.0.1: many clients at once, each request on its own
// connection, as the remote page's key presses arrive. Every request must be answered and, after
// the load, nothing may be left open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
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

int OpenDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files | QDir::Dirs).size()); }

// One request on its own connection; true when the answer is a 2xx.
bool OneRequest(quint16 port, const QByteArray& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const timeval limit{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size();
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
    const QByteArray request = "GET /input?action=left_start HTTP/1.1\r\nHost: 127.0.0.1:" +
                               QByteArray::number(port) + "\r\n\r\n";
    std::atomic<int> answered{0};
    std::atomic<int> failed{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&] {
        for (int i = 0; i < kRequestsPerClient && failed < 100; ++i) (OneRequest(port, request) ? answered : failed)++;
        ++finished;
      });
    }
    const bool done = TestEnvironment::WaitUntil([&] { return finished == kClients; }, 60000);
    // Past the guard the clients stop after their current request (each bounded by its time-outs).
    if (!done) failed += 1000000;
    TestEnvironment::WaitUntil([&] { return finished == kClients; }, 30000);
    for (std::thread& t : clients) t.join();
    EXPECT_TRUE(done) << "the load did not finish within 60 s";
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

}  // namespace
