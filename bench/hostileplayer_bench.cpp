// The program against a player that answers every request, the first status request among them,
// with a reply's head and then frames marked "more follows" that carry nothing, as fast as the
// socket takes them, for 20 s; and against the lock holder sending the same after an event's head
// on the program's own event socket. Reported: the process's peak memory and the longest the
// window's thread left a ping unanswered (as a window manager pings it), and how much the peer sent.
// Run each benchmark in a process of its own (--benchmark_filter), under `xvfb-run -a` with
// QT_QPA_PLATFORM=xcb for the pings: the peak is the process's.
//
// A program that took such frames without end grew by hundreds of megabytes a second: the peer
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
#include "platform/AppleEventListener.h"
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

// A hostile peer on a thread of its own with plain sockets, one connection at a time: the player,
// listening on its socket and answering each request with an open reply's head, or the lock holder,
// connecting to the program's event socket and sending an event's head. Empty frames marked "more
// follows" come after the head for as long as the program takes them; a dropped connection is
// followed by the next.
class FloodingPeer {
 public:
  enum class Role { Player, EventSender };
  FloodingPeer(Role role, const QString& path) : role_(role) {
    const QByteArray name = QFile::encodeName(path);
    std::copy_n(name.constData(), std::min<size_t>(size_t(name.size()), sizeof(address_.sun_path) - 1),
                address_.sun_path);
    address_.sun_family = AF_UNIX;
    if (role_ == Role::Player) {
      QFile::remove(path);
      listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
      ready_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&address_), sizeof(address_)) == 0 &&
               ::listen(listener_, 16) == 0;
    } else {
      ready_ = true;
    }
    thread_ = std::thread([this] { Serve(); });
  }
  ~FloodingPeer() {
    stop_ = true;
    thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  bool Ready() const { return ready_; }
  qint64 SentBytes() const { return sent_; }
  // When the process passed the memory ceiling, in ms from the start; -1 when it never did.
  qint64 CeilingAtMs() const { return ceilingAt_; }

 private:
  // The next connection to flood, its head sent; -1 when there is none yet.
  int NextConnection() {
    if (role_ == Role::EventSender) {
      const int peer = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (::connect(peer, reinterpret_cast<sockaddr*>(&address_), sizeof(address_)) == 0 &&
          Send(peer, QByteArray::fromHex("80000009") + "EupdtTRAK"))
        return peer;
      ::close(peer);
      pollfd none{-1, 0, 0};
      ::poll(&none, 1, 100);  // the program's socket is not there yet
      return -1;
    }
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 100) <= 0) return -1;
    const int peer = ::accept(listener_, nullptr, nullptr);
    if (peer < 0) return -1;
    char request[4096];
    pollfd asked{peer, POLLIN, 0};
    if (::poll(&asked, 1, 1000) > 0 && ::recv(peer, request, sizeof(request), 0) > 0 &&
        Send(peer, QByteArray::fromHex("800000025300")))
      return peer;
    ::close(peer);
    return -1;
  }
  void Serve() {
    QElapsedTimer clock;
    clock.start();
    QByteArray empties(64 * 1024, '\0');
    for (qsizetype at = 0; at < empties.size(); at += 4) qToBigEndian(quint32(0x80000000u), empties.data() + at);
    while (!stop_) {
      const int peer = NextConnection();
      if (peer < 0) continue;
      while (!stop_ && ceilingAt_ < 0 && Send(peer, empties)) {
        if (StatusBytes("VmRSS:") > kMemoryCeilingBytes) ceilingAt_ = clock.elapsed();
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

  Role role_;
  sockaddr_un address_{};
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
  FloodingPeer player(FloodingPeer::Role::Player, PlayerChannel::PlayerSocketPath());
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

// The same flood from the lock holder (this process) on the program's own event socket, as the
// start of a track event.
void BM_EventSocketFloodOfEmptyFrames(benchmark::State& state) {
  const int floodMs = int(state.range(0));
  player::PlayerLock lock;
  if (!lock.Take()) return state.SkipWithError("the player's lock is held");
  AppleEventListener listener;
  if (!listener.Start()) return state.SkipWithError("cannot listen for events");
  OwnWindowPing ping;
  const qint64 before = StatusBytes("VmRSS:");
  LongestPing longest;
  int events = 0;
  QObject::connect(&listener, &AppleEventListener::HandleAppleEvent, [&] { ++events; });
  for (auto _ : state) {
    FloodingPeer sender(FloodingPeer::Role::EventSender, listener.SocketPath());
    ping.Start();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
      if (clock.elapsed() >= floodMs || sender.CeilingAtMs() >= 0) loop.quit();
    });
    look.start(50);
    loop.exec();
    longest = ping.Stop();
    state.counters["sent_mb"] = double(sender.SentBytes() >> 20);
    state.counters["ceiling_at_ms"] = double(sender.CeilingAtMs());
  }
  state.counters["rss_before_mb"] = double(before >> 20);
  state.counters["peak_rss_mb"] = double(StatusBytes("VmHWM:") >> 20);
  state.counters["longest_ping_ms"] = double(longest.ms);
  state.counters["events"] = events;
}
BENCHMARK(BM_EventSocketFloodOfEmptyFrames)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
