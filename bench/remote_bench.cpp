// Web remote requests per second: 32 load clients at once, each request on its own connection (as
// the remote page sends its key presses), against the web server answering 1 KB from a handler on
// a thread of its own, with the log at the final build stage. The reference measured in the same
// run is a bare QTcpServer on its own thread that accepts, reads up to the end of the head, writes
// the same answer bytes and closes, parsing nothing: the floor set by Qt's sockets and the
// machine's TCP. Goal: the server within 1.5x of the reference ("ratio" at most 1.5). Also
// reported: the 99th percentile of a request's time and the process's peak memory.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "remote/http/MyHTTPServerLogModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"
#include "remote/http/MyHTTPServerRequestHandler.h"
#include "remote/http/MyHTTPServerSocket.h"

namespace {

constexpr int kClients = 32;
constexpr int kRequests = 20000;
using Clock = std::chrono::steady_clock;

struct KilobyteHandler : MyHTTPServerRequestHandler {
  void HandleRequest(MyHTTPServerRequestContext& context) override {
    static const QByteArray page(1024, 'k');
    context.Print(page);
    context.StatusCode = 200;
  }
};

// Runs `make` on a thread of its own with an event loop; `make` returns the listening port.
class ServerThread : public QThread {
 public:
  explicit ServerThread(std::function<quint16()> make) : make_(std::move(make)) {}
  quint16 Port() { return port_.get_future().get(); }
  ~ServerThread() override {
    quit();
    wait();
  }

 protected:
  void run() override {
    port_.set_value(make_());
    exec();
    cleanup_();
  }

 public:
  std::function<void()> cleanup_ = [] {};

 private:
  std::function<quint16()> make_;
  std::promise<quint16> port_;
};

// The answer the web server gives, captured once so the reference writes the very same bytes.
QByteArray& ReferenceAnswer() {
  static QByteArray answer;
  return answer;
}

quint16 StartReference(std::unique_ptr<QTcpServer>& holder) {
  holder = std::make_unique<QTcpServer>();
  QTcpServer* server = holder.get();
  QObject::connect(server, &QTcpServer::newConnection, server, [server] {
    while (QTcpSocket* socket = server->nextPendingConnection()) {
      socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      auto* seen = new QByteArray;
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, seen] {
        seen->append(socket->readAll());
        if (!seen->contains("\r\n\r\n")) return;
        socket->write(ReferenceAnswer());
        socket->disconnectFromHost();
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, seen] {
        delete seen;
        socket->deleteLater();
      });
    }
  });
  server->listen(QHostAddress::LocalHost, 0);
  return server->serverPort();
}

quint16 StartServer(std::unique_ptr<MyHTTPServerSocket>& holder, KilobyteHandler* handler) {
  holder = std::make_unique<MyHTTPServerSocket>(0);
  holder->SetListenAddress(QHostAddress::LocalHost);
  holder->AddURL("/input", handler);
  holder->Listen();
  return quint16(holder->Port());
}

QByteArray Request(quint16 port) {
  return "GET /input?action=left_start HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
         "\r\nUser-Agent: bench\r\n\r\n";
}

// One request on a new connection; the whole answer, or empty on failure.
QByteArray OneRequest(quint16 port, const QByteArray& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  QByteArray answer;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size()) {
    char buffer[4096];
    ssize_t got;
    while ((got = ::recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, got);
  }
  ::close(fd);
  return answer;
}

struct LoadResult {
  double requestsPerSecond = 0;
  double p99Microseconds = 0;
  int failures = 0;
};

LoadResult Load(quint16 port) {
  const QByteArray request = Request(port);
  std::atomic<int> next{0};
  std::atomic<int> failures{0};
  std::vector<std::vector<double>> latencies(kClients);
  const auto start = Clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      while (next++ < kRequests) {
        const auto begin = Clock::now();
        if (!OneRequest(port, request).startsWith("HTTP/1.1 200")) ++failures;
        latencies[c].push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
      }
    });
  }
  for (std::thread& t : clients) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  for (const auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
  std::sort(all.begin(), all.end());
  LoadResult result;
  result.requestsPerSecond = kRequests / seconds;
  result.p99Microseconds = all.empty() ? 0 : all[size_t(double(all.size() - 1) * 0.99)];
  result.failures = failures;
  return result;
}

void BM_WebRemoteRequests(benchmark::State& state) {
  MyHTTPServerLogModule::BuildStage = 3;
  MyHTTPServerLogModule::SystemLog = [](const QByteArray&) {};
  KilobyteHandler handler;
  for (auto _ : state) {
    std::unique_ptr<MyHTTPServerSocket> server;
    ServerThread serverThread([&] { return StartServer(server, &handler); });
    serverThread.cleanup_ = [&] { server.reset(); };
    serverThread.start();
    const quint16 serverPort = serverThread.Port();
    ReferenceAnswer() = OneRequest(serverPort, Request(serverPort));
    const LoadResult measured = Load(serverPort);

    std::unique_ptr<QTcpServer> reference;
    ServerThread referenceThread([&] { return StartReference(reference); });
    referenceThread.cleanup_ = [&] { reference.reset(); };
    referenceThread.start();
    const LoadResult floor = Load(referenceThread.Port());

    state.SetIterationTime(kRequests / measured.requestsPerSecond);
    state.counters["server_rps"] = measured.requestsPerSecond;
    state.counters["reference_rps"] = floor.requestsPerSecond;
    state.counters["ratio"] = floor.requestsPerSecond / measured.requestsPerSecond;
    state.counters["p99_us"] = measured.p99Microseconds;
    state.counters["reference_p99_us"] = floor.p99Microseconds;
    state.counters["failures"] = measured.failures + floor.failures;
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WebRemoteRequests)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
