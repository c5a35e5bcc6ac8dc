// Status requests through the bridge against a running stand-in player. The application polls once
// a second, so this is the idle cost of following the player; the goal is at least 5,000 status
// round trips per second on one machine. The reference measured in the same run, alternating with
// the status, is a bare round trip of the same frames over a Unix socket pair to an echoing process:
// the floor that no request between two processes can beat; the goal is a status within 1.5 times
// of it ("status_vs_bare", medians). "status_vs_thread_echo" compares with the same echo from a
// thread of this process, which skips the switch between address spaces; "us_player_work" is the
// player's own work for the request, measured in this process on the same library.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "platform/ScriptRunner.h"
#include "player/Player.h"
#include "player/SampleLibrary.h"
#include "support/BenchPlayer.h"
#include "support/BenchTiming.h"

namespace {

// The player on its sample library; a playing track makes the status reply as large as it usually is.
BenchPlayer& Player() {
  static const bool playing = [] {
    if (!BenchPlayer::Instance().Ready()) return false;
    _x_iTunesAction(ScriptArguments::Action(0));
    return true;
  }();
  (void)playing;
  return BenchPlayer::Instance();
}

// The same frames as a status run, over a socket pair to a peer that answers every request frame
// with the reply frame at once: the request and the reply move as they do to and from the player,
// with nothing done between them. The peer is another process, as the player is (waking another
// process costs more than waking a thread of this one, the more so on a virtual machine), or, for
// comparison, a thread of this process.
class Echo {
 public:
  enum class Peer { Process, Thread };
  Echo(QByteArray request, QByteArray reply, Peer peer) : request_(std::move(request)), reply_(std::move(reply)) {
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_);
    if (peer == Peer::Thread) {
      thread_ = std::thread([this] { Answer(); });
      return;
    }
    child_ = ::fork();
    if (child_ == 0) {  // the child only reads and writes its socket, then leaves
      ::close(fds_[0]);
      Answer();
      ::_exit(0);
    }
  }
  ~Echo() {
    ::shutdown(fds_[0], SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void RoundTrip() {
    if (::write(fds_[0], request_.constData(), size_t(request_.size())) != request_.size()) return;
    ReadFull(fds_[0], answer_.data(), reply_.size());
  }

 private:
  void Answer() {
    QByteArray buffer(request_.size(), '\0');
    for (;;) {
      if (!ReadFull(fds_[1], buffer.data(), buffer.size())) return;
      if (::write(fds_[1], reply_.constData(), size_t(reply_.size())) != reply_.size()) return;
    }
  }
  static bool ReadFull(int fd, char* into, qsizetype size) {
    for (qsizetype got = 0; got < size;) {
      const ssize_t n = ::read(fd, into + got, size_t(size - got));
      if (n <= 0) return false;
      got += n;
    }
    return true;
  }

  int fds_[2] = {-1, -1};
  const QByteArray request_, reply_;
  QByteArray answer_{reply_.size(), '\0'};
  std::thread thread_;
  pid_t child_ = -1;
};

void BM_StatusRoundTrip(benchmark::State& state) {
  if (!Player().Ready()) {
    state.SkipWithError("the player did not start");
    return;
  }
  const QVariantList args = ScriptArguments::Status();
  qsizetype bytes = 0;
  for (auto _ : state) {
    const QByteArray reply = _x_DoGetStatus(args);
    bytes += reply.size();
    benchmark::DoNotOptimize(reply);
  }
  state.counters["round_trips_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["reply_bytes"] = double(bytes) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_StatusRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_StatusVsBareRoundTrip(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  if (!Player().Ready()) {
    state.SkipWithError("the player did not start");
    return;
  }
  const QVariantList args = ScriptArguments::Status();
  // The frames as they travel: the request, and a reply carrying a status as the player sends it.
  const QByteArray requestFrame =
      BridgeProtocol::Frame(BridgeProtocol::EncodeRequest({QStringLiteral("DoGetStatus"), args}));
  const QByteArray replyFrame =
      BridgeProtocol::Frame(BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, _x_DoGetStatus(args)}));
  Echo echo(requestFrame, replyFrame, Echo::Peer::Process), threadEcho(requestFrame, replyFrame, Echo::Peer::Thread);
  // The player's own work for the same request, on the same library in this process.
  player::Player local(player::MakeSampleLibrary());
  local.Handle({QStringLiteral("iTunesAction"), ScriptArguments::Action(0)});
  const BridgeProtocol::Request request{QStringLiteral("DoGetStatus"), args};
  std::vector<double> status, bare, thread, own;
  auto seconds = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
  };
  for (auto _ : state) {
    const auto t0 = Clock::now();
    echo.RoundTrip();
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(_x_DoGetStatus(args));
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(local.Handle(request));
    const auto t3 = Clock::now();
    threadEcho.RoundTrip();
    const auto t4 = Clock::now();
    bare.push_back(seconds(t0, t1));
    status.push_back(seconds(t1, t2));
    own.push_back(seconds(t2, t3));
    thread.push_back(seconds(t3, t4));
  }
  // Medians: a round trip now and then waits for a busy core, and that says nothing of either path.
  const double medianStatus = Median(status), medianBare = Median(bare);
  state.counters["status_per_s"] = 1 / medianStatus;
  state.counters["bare_per_s"] = 1 / medianBare;
  state.counters["status_vs_bare"] = medianStatus / medianBare;
  state.counters["goal_vs_bare"] = 1.5;
  state.counters["us_player_work"] = 1e6 * Median(own);
  state.counters["status_vs_thread_echo"] = medianStatus / Median(thread);
  state.counters["goal_per_s"] = 5000;
}
BENCHMARK(BM_StatusVsBareRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
