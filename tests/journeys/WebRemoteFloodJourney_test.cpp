// A measure, run by hand, not a check: how long the window's thread waits while 500 web clients
// from 100 loopback addresses ask for the web remote's page over and over, beside a program that no
// one floods, on the same machine at the same time. The window's waits are the window manager's
// ping (its round trip is how long the window's event loop takes to come round). With
// VARNOLITE_BEFORE_BIN_DIR naming another build's bin folder, that build is measured first, in the
// same run. At the end the flooded program is asked to quit, the flood still on.
//
//   VARNOLITE_BEFORE_BIN_DIR=/path/to/Varnolite/bin QT_QPA_PLATFORM=offscreen
//       build/tests/test_journeys --gtest_also_run_disabled_tests --gtest_filter='*WebRemoteFlood*'
#include <gtest/gtest.h>

#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "core/Preferences.h"
#include "journeys/JourneyHarness.h"
#include "journeys/JourneySettings.h"
#include "journeys/WindowPing.h"

namespace {

constexpr int kClients = 500;
constexpr int kAddresses = 100;  // 127.0.0.2 ... 127.0.0.101
// The clients' threads: one alone, on a busy machine, cannot keep 500 clients asking.
constexpr int kClientThreads = 4;
constexpr int kFloodMs = 30000;
constexpr qint64 kLongWaitMs = 100;
constexpr int kPingGivesUpMs = 5000;

struct FloodCounts {
  std::atomic<int> connections{0};  // connections the server took
  std::atomic<int> answers{0};      // of them, those that brought an answer
};

// One client asking for the page again as soon as each answer has come, or the server closed on
// it, or it has waited kPatienceMs (a connection the server has not taken yet waits in the
// system's queue, and its retries grow to seconds: a client that gives up sooner asks more often).
class LoopingClient : public QObject {
 public:
  static constexpr int kPatienceMs = 500;

  LoopingClient(const QHostAddress& from, quint16 port, FloodCounts* counts)
      : from_(from), port_(port), counts_(counts) {
    request_ = "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n";
    connect(&socket_, &QTcpSocket::connected, this, [this] {
      ++counts_->connections;
      socket_.write(request_);
    });
    connect(&socket_, &QTcpSocket::readyRead, this, [this] { got_ += socket_.readAll().size(); });
    connect(&socket_, &QTcpSocket::disconnected, this, &LoopingClient::Again);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &LoopingClient::Again);
    patience_.setSingleShot(true);
    connect(&patience_, &QTimer::timeout, this, &LoopingClient::Again);
  }
  void Go() {
    again_ = false;
    got_ = 0;
    socket_.abort();
    socket_.bind(from_);
    socket_.connectToHost(QHostAddress::LocalHost, port_);
    patience_.start(kPatienceMs);
  }

 private:
  void Again() {
    if (std::exchange(again_, true)) return;
    patience_.stop();
    if (got_ > 0) ++counts_->answers;
    QTimer::singleShot(0, this, &LoopingClient::Go);
  }

  QTcpSocket socket_{this};
  QTimer patience_{this};
  QHostAddress from_;
  quint16 port_;
  FloodCounts* counts_;
  QByteArray request_;
  qint64 got_ = 0;
  bool again_ = false;
};

// A share of the clients, made, run and ended on a thread of its own, so that the pings are not
// held up by them.
class ClientThread {
 public:
  ClientThread(quint16 port, int first, FloodCounts* counts) {
    thread_.start();
    anchor_.moveToThread(&thread_);
    QMetaObject::invokeMethod(
        &anchor_,
        [=, this] {
          for (int i = first; i < kClients; i += kClientThreads) {
            const QHostAddress from(QStringLiteral("127.0.0.%1").arg(2 + i % kAddresses));
            clients_.push_back(std::make_unique<LoopingClient>(from, port, counts));
            clients_.back()->Go();
          }
        },
        Qt::BlockingQueuedConnection);
  }
  ~ClientThread() {
    QMetaObject::invokeMethod(
        &anchor_, [this] { clients_.clear(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }

 private:
  QThread thread_;
  QObject anchor_;
  std::vector<std::unique_ptr<LoopingClient>> clients_;
};

// Milliseconds of CPU time (user and system) that the process `pid` has used so far, or, with
// `tid`, its thread `tid` (the process's own id is its main thread: the window's).
qint64 CpuMs(const QString& pid, const QString& tid = QString()) {
  QFile stat(tid.isEmpty() ? QStringLiteral("/proc/%1/stat").arg(pid)
                           : QStringLiteral("/proc/%1/task/%2/stat").arg(pid, tid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray text = stat.readAll();
  // The fields after the command's name (which may hold blanks) start with the third, the state;
  // the 14th and 15th are the user and system times in clock ticks.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return -1;
  const qint64 ticks = fields[11].toLongLong() + fields[12].toLongLong();
  return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
}

struct Waits {
  int pings = 0;
  int longWaits = 0;
  qint64 longestMs = 0;
  void Add(qint64 ms) {
    ++pings;
    if (ms < 0) ms = kPingGivesUpMs;
    longWaits += ms > kLongWaitMs;
    longestMs = std::max(longestMs, ms);
  }
};

class WebRemoteFloodJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = JourneyHarness::MissingTools(false);
    if (!missing.isEmpty()) GTEST_SKIP() << "needs " << missing.toStdString();
  }

  // Starts two programs of the bin folder `bin` (empty: this build) with the web remote on, floods
  // the first, pings both windows in turn for kFloodMs, and prints what each waited.
  void Measure(const QString& name, const QString& bin) {
    if (bin.isEmpty()) {
      qunsetenv("VARNOLITE_JOURNEY_BIN_DIR");
    } else {
      qputenv("VARNOLITE_JOURNEY_BIN_DIR", bin.toUtf8());
    }
    JourneyHarness flooded, quiet;
    JourneyHarness::Options options;
    options.windowManager = false;
    options.prepareHome = [](const QString& home) {
      JourneySettings::Write(home, [] { Preferences::WebRemote = true; });
    };
    ASSERT_TRUE(flooded.Start(options)) << flooded.Error().toStdString();
    ASSERT_TRUE(quiet.Start(options)) << quiet.Error().toStdString();
    WindowPing floodedPing(flooded.Display()), quietPing(quiet.Display());
    ASSERT_TRUE(floodedPing.Ready() && quietPing.Ready());
    const QString floodedWindow = flooded.MainWindow(), quietWindow = quiet.MainWindow();
    Waits floodedWaits, quietWaits;
    const QString floodedPid = flooded.XDoTool({QStringLiteral("getwindowpid"), floodedWindow}).trimmed();
    const QString quietPid = quiet.XDoTool({QStringLiteral("getwindowpid"), quietWindow}).trimmed();
    const qint64 windowCpuBefore = CpuMs(floodedPid, floodedPid), programCpuBefore = CpuMs(floodedPid);
    const qint64 quietWindowCpuBefore = CpuMs(quietPid, quietPid);
    FloodCounts counts;
    qint64 windowCpuMs = 0, programCpuMs = 0, quietWindowCpuMs = 0, quitMs = 0;
    bool quit = false;
    {
      std::vector<std::unique_ptr<ClientThread>> flood;
      for (int t = 0; t < kClientThreads; ++t) {
        flood.push_back(std::make_unique<ClientThread>(quint16(flooded.RemotePort()), t, &counts));
      }
      QElapsedTimer clock;
      clock.start();
      while (clock.elapsed() < kFloodMs) {
        floodedWaits.Add(floodedPing.RoundTripMs(floodedWindow, kPingGivesUpMs));
        quietWaits.Add(quietPing.RoundTripMs(quietWindow, kPingGivesUpMs));
      }
      windowCpuMs = CpuMs(floodedPid, floodedPid) - windowCpuBefore;
      programCpuMs = CpuMs(floodedPid) - programCpuBefore;
      quietWindowCpuMs = CpuMs(quietPid, quietPid) - quietWindowCpuBefore;
      // The desktop's quit, the flood still on: the program ends, with its server's thread.
      QElapsedTimer quitting;
      quitting.start();
      quit = flooded.Quit();
      quitMs = quitting.elapsed();
    }
    std::printf(
        "%s: the flooded program used %lld ms of CPU, %lld ms of it on the window's thread (the one "
        "beside it %lld ms there)\n",
        qPrintable(name), programCpuMs, windowCpuMs, quietWindowCpuMs);
    std::printf(
        "%s: flooded %d pings, %d over %lld ms, longest %lld ms (%d connections taken, %d answered); "
        "beside it %d pings, %d over %lld ms, longest %lld ms\n",
        qPrintable(name), floodedWaits.pings, floodedWaits.longWaits, kLongWaitMs, floodedWaits.longestMs,
        counts.connections.load(), counts.answers.load(), quietWaits.pings, quietWaits.longWaits, kLongWaitMs,
        quietWaits.longestMs);
    std::printf("%s: the flooded program quit in %lld ms: %s\n", qPrintable(name), quitMs,
                qPrintable(flooded.ProgramState()));
    EXPECT_TRUE(quit) << flooded.ProgramState().toStdString();
    EXPECT_TRUE(quiet.Alive()) << quiet.ProgramState().toStdString();
  }
};

TEST_F(WebRemoteFloodJourney, DISABLED_TheWindowsWaitsWhileTheRemoteIsFlooded) {
  const QString before = qEnvironmentVariable("VARNOLITE_BEFORE_BIN_DIR");
  if (!before.isEmpty()) Measure(QStringLiteral("before"), before);
  Measure(QStringLiteral("after"), QString());
}

}  // namespace
