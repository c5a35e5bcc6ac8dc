// The program against a player that answers every request, the first status request among them,
// with a reply's head and then frames marked "more follows" that carry nothing, as fast as the
// socket takes them, for 20 s. Reported: the process's peak memory and the longest the window's
// thread left a ping unanswered (as a window manager pings it), and how much the player sent.
// Run under `xvfb-run -a` with QT_QPA_PLATFORM=xcb for the pings.
//
// A program that took such frames without end grew by hundreds of megabytes a second: the player
// stops sending once the process passes kMemoryCeilingBytes, and the time it took is reported.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "bridge/GlobalModule_iTunes.h"
#include "core/Preferences.h"
#include "mainwindow/winMain.h"
#include "platform/Bundle.h"
#include "platform/PlayerChannel.h"
#include "platform/ScriptRunner.h"
#include "player/PlayerLock.h"
#include "support/OwnWindowPing.h"

namespace {

constexpr qint64 kMemoryCeilingBytes = qint64(1536) << 20;

// A field of /proc/self/status in bytes (its "kB" figures).
qint64 StatusBytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong() * 1024;
  }
  return 0;
}

// The hostile player, on a thread of its own with plain sockets: one connection at a time.
class FloodingPlayer {
 public:
  explicit FloodingPlayer(const QString& path) {
    QFile::remove(path);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::copy_n(name.constData(), std::min<size_t>(size_t(name.size()), sizeof(address.sun_path) - 1),
                address.sun_path);
    ready_ =
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && ::listen(listener_, 16) == 0;
    thread_ = std::thread([this] { Serve(); });
  }
  ~FloodingPlayer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  bool Ready() const { return ready_; }
  qint64 SentBytes() const { return sent_; }
  // When the process passed the memory ceiling, in ms from the start; -1 when it never did.
  qint64 CeilingAtMs() const { return ceilingAt_; }

 private:
  void Serve() {
    QElapsedTimer clock;
    clock.start();
    // The open reply's head, then empty frames marked "more follows".
    const QByteArray head = QByteArray::fromHex("800000025300");
    QByteArray empties(64 * 1024, '\0');
    for (qsizetype at = 0; at < empties.size(); at += 4) qToBigEndian(quint32(0x80000000u), empties.data() + at);
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 100) <= 0) continue;
      const int peer = ::accept(listener_, nullptr, nullptr);
      if (peer < 0) continue;
      char request[4096];
      pollfd asked{peer, POLLIN, 0};
      if (::poll(&asked, 1, 1000) > 0 && ::recv(peer, request, sizeof(request), 0) > 0 && Send(peer, head)) {
        while (!stop_ && ceilingAt_ < 0 && Send(peer, empties)) {
          if (StatusBytes("VmRSS:") > kMemoryCeilingBytes) ceilingAt_ = clock.elapsed();
        }
      }
      ::close(peer);
    }
  }
  // False once the program has hung up or the bench ends.
  bool Send(int peer, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
      pollfd writable{peer, POLLOUT, 0};
      if (stop_) return false;
      if (::poll(&writable, 1, 100) <= 0) continue;
      const ssize_t n = ::send(peer, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += n;
      sent_ += n;
    }
    return true;
  }

  int listener_ = -1;
  bool ready_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<qint64> sent_{0};
  std::atomic<qint64> ceilingAt_{-1};
  std::thread thread_;
};

void BM_FloodOfEmptyFrames(benchmark::State& state) {
  const int floodMs = int(state.range(0));
  // The operations' script files and the pictures come from the build's bundle.
  Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
  // This process holds the player's lock, so the window polls the player's socket as the running player's.
  player::PlayerLock lock;
  if (!lock.Take()) return state.SkipWithError("the player's lock is held");
  FloodingPlayer player(PlayerChannel::PlayerSocketPath());
  if (!player.Ready()) return state.SkipWithError("cannot listen on the player's socket");
  OwnWindowPing ping;
  Preferences::StatusUpdateDelay = 1;
  const qint64 before = StatusBytes("VmRSS:");
  LongestPing longest;
  for (auto _ : state) {
    winMain* window = winMain::Make();
    window->tmrCheckID()->SetPeriod(1);
    window->tmrCheckID()->SetMode(Timer::ModeSingle);
    ping.Start();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
      if (clock.elapsed() >= floodMs || player.CeilingAtMs() >= 0) loop.quit();
    });
    look.start(50);
    loop.exec();
    longest = ping.Stop();
    window->tmrCheckID()->SetMode(Timer::ModeOff);
  }
  state.counters["rss_before_mb"] = double(before >> 20);
  state.counters["peak_rss_mb"] = double(StatusBytes("VmHWM:") >> 20);
  state.counters["longest_ping_ms"] = double(longest.ms);
  state.counters["ping_ready"] = ping.Ready() ? 1 : 0;
  state.counters["sent_mb"] = double(player.SentBytes() >> 20);
  state.counters["ceiling_at_ms"] = double(player.CeilingAtMs());
  state.counters["responsive"] = GlobalModule::iTunesResponsive ? 1 : 0;
  state.counters["stalled"] = ScriptRunner::PlayerStalled() ? 1 : 0;
}
BENCHMARK(BM_FloodOfEmptyFrames)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
