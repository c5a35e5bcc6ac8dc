// Status requests through the bridge against a running stand-in player. The application polls once
// a second, so this is the idle cost of following the player; the goal is at least 5,000 status
// round trips per second on one machine. The reference measured in the same run is a bare
// round trip of the same size over a Unix socket pair to an echoing thread: the floor that no
// request between two processes can beat.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "platform/ScriptRunner.h"
#include "support/BenchPlayer.h"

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

// One request and one reply of `size` bytes each way over a socket pair to an echoing thread.
class Echo {
 public:
  Echo() {
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_);
    thread_ = std::thread([fd = fds_[1]] {
      char buffer[4096];
      for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n <= 0 || ::write(fd, buffer, size_t(n)) != n) return;
      }
    });
  }
  ~Echo() {
    ::shutdown(fds_[0], SHUT_RDWR);
    thread_.join();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void RoundTrip(const QByteArray& message) {
    if (::write(fds_[0], message.constData(), size_t(message.size())) != message.size()) return;
    char buffer[4096];
    qsizetype got = 0;
    while (got < message.size()) {
      const ssize_t n = ::read(fds_[0], buffer, sizeof(buffer));
      if (n <= 0) return;
      got += n;
    }
  }

 private:
  int fds_[2] = {-1, -1};
  std::thread thread_;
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
  const QByteArray sample = _x_DoGetStatus(args);
  Echo echo;
  double statusSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    echo.RoundTrip(sample);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(_x_DoGetStatus(args));
    const auto t2 = Clock::now();
    bareSeconds += std::chrono::duration<double>(t1 - t0).count();
    statusSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = double(state.iterations());
  state.counters["status_per_s"] = n / statusSeconds;
  state.counters["bare_per_s"] = n / bareSeconds;
  state.counters["status_vs_bare"] = statusSeconds / bareSeconds;
  state.counters["goal_per_s"] = 5000;
}
BENCHMARK(BM_StatusVsBareRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
