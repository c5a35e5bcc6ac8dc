// Web remote requests per second: 32 load clients at once, each request on its own connection (as
// the remote page sends its key presses), against the web server answering 1 KB from a handler on
// a thread of its own, with the log at the final build stage. The reference measured in the same
// run is a bare QTcpServer on its own thread that accepts, reads up to the end of the head, writes
// the same answer bytes and closes, parsing nothing: the floor set by Qt's sockets and the
// machine's TCP. Goal: the server within 1.5x of the reference ("ratio" at most 1.5). Also
// reported: the 99th percentile of a request's time and the process's peak memory.
//
// Folder serving: the same load asking for a 1 KB file of a registered folder, against the same
// bytes answered by a handler in the same run. Goal: "ratio" at most 1.2 (the look-up and reading
// of the file cost no more than a fifth of a request). And the listing page of a 1,000-entry folder
// against QDir::entryInfoList of that folder alone ("ratio": the page's time over the reference's).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Bundle.h"
#include "remote/MyRequesterImage.h"
#include "remote/MyRequesterInput.h"
#include "remote/RemoteKeyRouter.h"
#include "remote/RemoteKeyTarget.h"
#include "remote/http/MyHTTPServerLogModule.h"
#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"
#include "remote/http/MyHTTPServerRequestHandler.h"
#include "remote/http/MyHTTPServerSocket.h"

namespace {

constexpr int kClients = 32;
constexpr int kClientsPerHost = 4;
static_assert(kClientsPerHost < MyHTTPServerSocket::kMaxConnectionsPerPeer, "the load must not be refused per host");
constexpr int kRequests = 10000;
using Clock = std::chrono::steady_clock;

const QByteArray& Kilobyte() {
  static const QByteArray page(1024, 'k');
  return page;
}

struct KilobyteHandler : MyHTTPServerRequestHandler {
  void HandleRequest(MyHTTPServerRequestContext& context) override {
    context.Print(Kilobyte());
    context.StatusCode = 200;
  }
};

// Runs `make` on a thread of its own with an event loop; `make` returns the listening port.
class ServerThread : public QThread {
 public:
  explicit ServerThread(std::function<quint16()> make) : make_(std::move(make)) {}
  quint16 Port() { return port_.get_future().get(); }
  // The CPU time the thread has used so far; valid once Port() has answered.
  double CpuSeconds() const {
    timespec used{};
    ::clock_gettime(cpuClock_, &used);
    return double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
  }
  ~ServerThread() override {
    quit();
    wait();
  }

 protected:
  void run() override {
    ::pthread_getcpuclockid(::pthread_self(), &cpuClock_);
    port_.set_value(make_());
    exec();
    cleanup_();
  }

 public:
  std::function<void()> cleanup_ = [] {};

 private:
  std::function<quint16()> make_;
  std::promise<quint16> port_;
  clockid_t cpuClock_ = CLOCK_THREAD_CPUTIME_ID;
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

quint16 StartServer(std::unique_ptr<MyHTTPServerSocket>& holder,
                    const std::function<void(MyHTTPServerSocket&)>& registerURLs) {
  holder = std::make_unique<MyHTTPServerSocket>(0);
  holder->SetListenAddress(QHostAddress::LocalHost);
  registerURLs(*holder);
  holder->Listen();
  return quint16(holder->Port());
}

constexpr char kInputPath[] = "/input?action=left_start";

// As the remote's page sends it: a key is taken only from a request that shows it comes from there.
QByteArray Request(quint16 port, const QByteArray& path = kInputPath) {
  const QByteArray authority = "127.0.0.1:" + QByteArray::number(port);
  return "GET " + path + " HTTP/1.1\r\nHost: " + authority + "\r\nUser-Agent: bench\r\nReferer: http://" + authority +
         "/\r\nSec-Fetch-Site: same-origin\r\n\r\n";
}

// One request on a new connection from loopback host 127.0.0.`fromHost`; the whole answer, or
// empty on failure. The server holds only a few connections per host, as phones on a network are
// many hosts: the load's clients come from several.
QByteArray OneRequest(quint16 port, const QByteArray& request, int fromHost = 1) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  source.sin_addr.s_addr = htonl((127u << 24) | unsigned(fromHost));
  ::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source);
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

LoadResult Load(quint16 port, const QByteArray& path = kInputPath, int requests = kRequests) {
  const QByteArray request = Request(port, path);
  std::atomic<int> next{0};
  std::atomic<int> failures{0};
  std::vector<std::vector<double>> latencies(kClients);
  const auto start = Clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      while (next++ < requests) {
        const auto begin = Clock::now();
        if (!OneRequest(port, request, 1 + c / kClientsPerHost).startsWith("HTTP/1.1 200")) ++failures;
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
  result.requestsPerSecond = requests / seconds;
  result.p99Microseconds = all.empty() ? 0 : all[size_t(double(all.size() - 1) * 0.99)];
  result.failures = failures;
  return result;
}

LoadResult MeasureServer(const std::function<void(MyHTTPServerSocket&)>& registerURLs,
                         const QByteArray& path = kInputPath, int requests = kRequests) {
  std::unique_ptr<MyHTTPServerSocket> server;
  ServerThread thread([&] { return StartServer(server, registerURLs); });
  thread.cleanup_ = [&] { server.reset(); };
  thread.start();
  const quint16 port = thread.Port();
  ReferenceAnswer() = OneRequest(port, Request(port, path));
  return Load(port, path, requests);
}

LoadResult MeasureServer(KilobyteHandler* handler) {
  return MeasureServer([handler](MyHTTPServerSocket& server) { server.AddURL("/input", handler); });
}

LoadResult MeasureReference(int requests = kRequests) {
  std::unique_ptr<QTcpServer> reference;
  ServerThread thread([&] { return StartReference(reference); });
  thread.cleanup_ = [&] { reference.reset(); };
  thread.start();
  return Load(thread.Port(), kInputPath, requests);
}

// Each run leaves thousands of closed connections waiting out their time in the kernel, which
// slows the run after it; the two are measured in turn, each first in every other iteration.
void BM_WebRemoteRequests(benchmark::State& state) {
  MyHTTPServerLogModule::BuildStage = 3;
  MyHTTPServerLogModule::SystemLog = [](const QByteArray&) {};
  KilobyteHandler handler;
  ReferenceAnswer() = QByteArray();
  LoadResult server, reference;
  int iteration = 0;
  for (auto _ : state) {
    LoadResult measured, floor;
    if (iteration++ % 2 == 0 || ReferenceAnswer().isEmpty()) {
      measured = MeasureServer(&handler);
      floor = MeasureReference();
    } else {
      floor = MeasureReference();
      measured = MeasureServer(&handler);
    }
    state.SetIterationTime(kRequests / measured.requestsPerSecond);
    server.requestsPerSecond += measured.requestsPerSecond;
    server.p99Microseconds = std::max(server.p99Microseconds, measured.p99Microseconds);
    server.failures += measured.failures;
    reference.requestsPerSecond += floor.requestsPerSecond;
    reference.p99Microseconds = std::max(reference.p99Microseconds, floor.p99Microseconds);
    reference.failures += floor.failures;
  }
  state.counters["server_rps"] = server.requestsPerSecond / iteration;
  state.counters["reference_rps"] = reference.requestsPerSecond / iteration;
  state.counters["ratio"] = reference.requestsPerSecond / server.requestsPerSecond;
  state.counters["p99_us"] = server.p99Microseconds;
  state.counters["reference_p99_us"] = reference.p99Microseconds;
  state.counters["failures"] = server.failures + reference.failures;
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WebRemoteRequests)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same 1 KB, once read from a file of a registered folder and once printed by a handler. Both
// are registered on one server and asked for in short rounds, in turns and each first in every
// other round: the two then meet the same listener, the same load of the machine and the same
// closed connections left by the rounds before, which long runs on servers of their own did not
// (two handlers measured that way differed by up to 15 %; in 40 rounds of 1,000 requests they stay
// within 3 % on a busy machine). The handler gives the file's type too, so both answers differ only
// in "Date".
void BM_FolderFileRequests(benchmark::State& state) {
  constexpr int kRounds = 10;
  constexpr int kRoundRequests = kRequests / kRounds;
  MyHTTPServerLogModule::BuildStage = 3;
  MyHTTPServerLogModule::SystemLog = [](const QByteArray&) {};
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("k.txt")));
  if (!file.open(QIODevice::WriteOnly) || file.write(Kilobyte()) != Kilobyte().size()) {
    state.SkipWithError("cannot write the file");
    return;
  }
  file.close();
  struct TypedHandler : KilobyteHandler {
    void HandleRequest(MyHTTPServerRequestContext& context) override {
      context.Headers.Set("Content-Type", "text/plain");
      KilobyteHandler::HandleRequest(context);
    }
  } handler;
  // Paths of the same length, so the requests differ in no more than their names.
  const QByteArray fromFolder = "/files/k.txt";
  const QByteArray fromHandler = "/bytes/k.txt";
  std::unique_ptr<MyHTTPServerSocket> server;
  ServerThread thread([&] {
    return StartServer(server, [&](MyHTTPServerSocket& s) {
      s.AddURL("/files/", QFileInfo(folder.path()));
      s.AddURL(fromHandler, &handler);
    });
  });
  thread.cleanup_ = [&] { server.reset(); };
  thread.start();
  const quint16 port = thread.Port();
  struct Spent {
    double seconds = 0;
    double serverCpuSeconds = 0;
  } fromFile, fromBytes;
  int failures = 0, round = 0;
  const auto measure = [&](const QByteArray& path, Spent& spent) {
    const double cpuBefore = thread.CpuSeconds();
    const LoadResult result = Load(port, path, kRoundRequests);
    spent.serverCpuSeconds += thread.CpuSeconds() - cpuBefore;
    spent.seconds += kRoundRequests / result.requestsPerSecond;
    failures += result.failures;
    return kRoundRequests / result.requestsPerSecond;
  };
  // A round of each first, not measured: the server thread's first connections and memory would
  // otherwise count against whichever goes first.
  for (const QByteArray& path : {fromFolder, fromHandler}) failures += Load(port, path, kRoundRequests).failures;
  for (auto _ : state) {
    double iterationSeconds = 0;
    for (int r = 0; r < kRounds; ++r) {
      if (round++ % 2 == 0) {
        iterationSeconds += measure(fromFolder, fromFile);
        measure(fromHandler, fromBytes);
      } else {
        measure(fromHandler, fromBytes);
        iterationSeconds += measure(fromFolder, fromFile);
      }
    }
    state.SetIterationTime(iterationSeconds);
  }
  const double requests = double(round) * kRoundRequests;
  state.counters["folder_rps"] = requests / fromFile.seconds;
  state.counters["handler_rps"] = requests / fromBytes.seconds;
  state.counters["ratio"] = fromFile.seconds / fromBytes.seconds;
  // The server thread's own CPU time a request (system calls included), which a busy machine's
  // scheduling blurs less than the rates: what the folder's look-up and reading add.
  state.counters["folder_cpu_us"] = fromFile.serverCpuSeconds / requests * 1e6;
  state.counters["handler_cpu_us"] = fromBytes.serverCpuSeconds / requests * 1e6;
  state.counters["cpu_ratio"] = fromFile.serverCpuSeconds / fromBytes.serverCpuSeconds;
  state.counters["failures"] = failures;
}
BENCHMARK(BM_FolderFileRequests)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

// The listing page of a folder of 1,000 files against listing the folder's entries alone, in turns.
void BM_FolderListing(benchmark::State& state) {
  QTemporaryDir folder;
  for (int i = 0; i < 1000; ++i) {
    QFile file(folder.filePath(QStringLiteral("track %1.mp3").arg(i, 4, 10, QLatin1Char('0'))));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(i % 97, 'x')) != i % 97) {
      state.SkipWithError("cannot write the folder");
      return;
    }
  }
  const QFileInfo info(folder.path());
  double pageSeconds = 0, referenceSeconds = 0;
  qsizetype bytes = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const QByteArray page = MyHTTPServerModule::HTTPDirectoryHTML(QStringLiteral("/files/"), info);
    const double pageTime = std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    const QFileInfoList entries =
        QDir(folder.path())
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    const double referenceTime = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(entries.size());
    bytes = page.size();
    pageSeconds += pageTime;
    referenceSeconds += referenceTime;
    state.SetIterationTime(pageTime);
  }
  state.counters["ratio"] = pageSeconds / referenceSeconds;
  state.counters["page_kb"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_FolderListing)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Counts the keys the router sends; nothing else happens, so the measure is the remote's own work.
struct CountingTarget : RemoteKeyTarget {
  bool BrowserVisible() override { return false; }
  bool FocusOnKeyboard() override { return false; }
  bool BrowserKey(const QString&, bool) override { return true; }
  bool PlayerKey(const QString&) override {
    ++keys;
    return true;
  }
  bool PlayerKeysLocked() override { return false; }
  void KeyboardMove(const QString&) override {}
  void KeyboardClick() override {}
  void ToggleBrowser(bool) override {}
  void UserActivity() override {}
  std::atomic<int> keys{0};
};

// A key press of the remote page, each on its own connection as the page sends them: the input
// handler with its origin check, the queued action and the router on a counting target, against
// the reference server writing the same answer bytes in the same run. "ratio": the reference's
// rate over the remote's; "keys" the presses that reached the target.
void BM_RemoteInputRoundTrip(benchmark::State& state) {
  MyHTTPServerLogModule::BuildStage = 3;
  MyHTTPServerLogModule::SystemLog = [](const QByteArray&) {};
  CountingTarget target;
  MyRequesterInput input([&](const QString& action) { RemoteKeyRouter::HandleAction(action, target); });
  const auto registerInput = [&](MyHTTPServerSocket& server) { server.AddURL("/input", &input); };
  const QByteArray path = "/input?action=play_start";
  double remoteRate = 0, referenceRate = 0;
  int failures = 0, iteration = 0;
  for (auto _ : state) {
    LoadResult remote, reference;
    // The reference writes the answer the remote gave (captured by MeasureServer); they run in
    // turns so that neither always follows the other's closed connections.
    if (iteration++ % 2 == 0) {
      remote = MeasureServer(registerInput, path);
      reference = MeasureReference();
    } else {
      reference = MeasureReference();
      remote = MeasureServer(registerInput, path);
    }
    state.SetIterationTime(kRequests / remote.requestsPerSecond);
    remoteRate += remote.requestsPerSecond;
    referenceRate += reference.requestsPerSecond;
    failures += remote.failures + reference.failures;
  }
  state.counters["remote_rps"] = remoteRate / iteration;
  state.counters["reference_rps"] = referenceRate / iteration;
  state.counters["ratio"] = referenceRate / remoteRate;
  state.counters["keys"] = target.keys.load();
  state.counters["failures"] = failures;
}
BENCHMARK(BM_RemoteInputRoundTrip)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The touch icon, drawn and encoded anew for each request, against its bytes printed by a handler.
// "ratio": the handler's rate over the icon's, the price of making the icon every time.
void BM_RemoteIcon(benchmark::State& state) {
  constexpr int kIconRequests = 400;
  MyHTTPServerLogModule::BuildStage = 3;
  MyHTTPServerLogModule::SystemLog = [](const QByteArray&) {};
  Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
  const QByteArray icon = MyRequesterImage::IconJpeg();  // loads the logo once, on this thread
  MyRequesterImage image;
  struct BytesHandler : MyHTTPServerRequestHandler {
    QByteArray bytes;
    void HandleRequest(MyHTTPServerRequestContext& context) override {
      context.Headers.Set("Content-Type", "image/jpeg");
      context.Print(bytes);
      context.StatusCode = 200;
    }
  } stored;
  stored.bytes = icon;
  const QByteArray path = "/apple-touch-iphone.jpg";
  double iconRate = 0, storedRate = 0;
  int failures = 0;
  for (auto _ : state) {
    const LoadResult made = MeasureServer([&](MyHTTPServerSocket& s) { s.AddURL(path, &image); }, path, kIconRequests);
    const LoadResult kept = MeasureServer([&](MyHTTPServerSocket& s) { s.AddURL(path, &stored); }, path, kIconRequests);
    state.SetIterationTime(kIconRequests / made.requestsPerSecond);
    iconRate += made.requestsPerSecond;
    storedRate += kept.requestsPerSecond;
    failures += made.failures + kept.failures;
  }
  state.counters["icon_rps"] = iconRate / state.iterations();
  state.counters["stored_rps"] = storedRate / state.iterations();
  state.counters["ratio"] = storedRate / iconRate;
  state.counters["icon_kb"] = double(icon.size()) / 1024.0;
  state.counters["failures"] = failures;
}
BENCHMARK(BM_RemoteIcon)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
