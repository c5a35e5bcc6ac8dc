// The browser's two heaviest requests on a library of 100,000 tracks, as round trips through the
// bridge to the player process: the list of all albums (BrowserGetList) and a search for a word
// that many titles hold (BrowserDoSearch). The goal is under 100 ms for each. Measured in the same
// run beside them: the same request answered inside this process (the player's own work, without
// the transport) and a reply of the same size moved over a Unix socket pair (the transport alone),
// so the ratios say where the time goes. Also reported once: how long the library takes to make,
// to write as a library file, and for the player to load it.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "player/LargeLibrary.h"
#include "player/LibraryXml.h"
#include "player/Player.h"
#include "support/BenchPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTracks = 100000;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The library made once: kept in this process for the in-process reference, written to a file for
// the player process.
struct LargeSetup {
  QTemporaryDir folder;
  std::unique_ptr<player::Player> local;
  double makeSeconds = 0, writeSeconds = 0;
  qint64 fileBytes = 0;
  bool ok = false;

  static LargeSetup& Instance() {
    static LargeSetup setup;
    return setup;
  }

 private:
  LargeSetup() {
    auto start = Clock::now();
    player::Library library = player::MakeLargeLibrary(kTracks);
    makeSeconds = Since(start);
    const QString path = folder.filePath(QStringLiteral("large-library.xml"));
    start = Clock::now();
    if (!player::WriteLibraryFile(library, path)) return;
    writeSeconds = Since(start);
    fileBytes = QFileInfo(path).size();
    local = std::make_unique<player::Player>(std::move(library));
    ok = BenchPlayer::Instance({QStringLiteral("--library"), path}).Ready();
  }
};

// Moves `size` bytes from a thread to the caller over a socket pair, after an 8-byte request.
class ReplySink {
 public:
  ReplySink() {
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_);
    thread_ = std::thread([fd = fds_[1]] {
      static const QByteArray chunk(65536, 'x');
      for (;;) {
        qint64 size = 0;
        if (::read(fd, &size, sizeof(size)) != ssize_t(sizeof(size))) return;
        for (qint64 sent = 0; sent < size;) {
          const ssize_t n = ::write(fd, chunk.constData(), size_t(std::min<qint64>(chunk.size(), size - sent)));
          if (n <= 0) return;
          sent += n;
        }
      }
    });
  }
  ~ReplySink() {
    ::shutdown(fds_[0], SHUT_RDWR);
    thread_.join();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void Fetch(qint64 size) {
    if (::write(fds_[0], &size, sizeof(size)) != ssize_t(sizeof(size))) return;
    static QByteArray buffer(65536, '\0');
    for (qint64 got = 0; got < size;) {
      const ssize_t n = ::read(fds_[0], buffer.data(), size_t(buffer.size()));
      if (n <= 0) return;
      got += n;
    }
  }

 private:
  int fds_[2] = {-1, -1};
  std::thread thread_;
};

void RoundTrips(benchmark::State& state, const char* operation, const QVariantList& args, const char* itemTag) {
  LargeSetup& setup = LargeSetup::Instance();
  if (!setup.ok) {
    state.SkipWithError("the large library or the player is not ready");
    return;
  }
  const TextScriptOperation call(operation);
  ReplySink sink;
  double bridge = 0, local = 0, transfer = 0;
  qsizetype bytes = 0, items = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const QByteArray reply = call(args);
    bridge += Since(start);
    start = Clock::now();
    const BridgeProtocol::Reply own = setup.local->Handle({QString::fromLatin1(operation), args});
    local += Since(start);
    start = Clock::now();
    sink.Fetch(reply.size());
    transfer += Since(start);
    bytes = reply.size();
    const QByteArray open = QByteArray("<") + itemTag + '>';
    const qsizetype from = reply.indexOf(open), to = reply.indexOf(QByteArray("</") + itemTag + '>');
    items = from < 0 || to <= from ? 0 : reply.mid(from, to - from).count("</>") + 1;
    benchmark::DoNotOptimize(own);
  }
  const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["items"] = double(items);
  state.counters["reply_kB"] = double(bytes) / 1024.0;
  state.counters["ms_bridge"] = 1000.0 * bridge / n;
  state.counters["ms_in_process"] = 1000.0 * local / n;
  state.counters["ms_transfer"] = 1000.0 * transfer / n;
  state.counters["us_per_item"] = items ? 1e6 * bridge / n / double(items) : 0;
  state.counters["vs_in_process"] = bridge / local;
  state.counters["vs_transfer"] = bridge / transfer;
  state.counters["goal_ms"] = 100;
}

void BM_AllAlbums(benchmark::State& state) {
  RoundTrips(state, "BrowserGetList", ScriptArguments::BrowserCategory(QStringLiteral("alm"), QString()), "alm");
}
BENCHMARK(BM_AllAlbums)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchCommonWord(benchmark::State& state) {
  RoundTrips(state, "BrowserDoSearch",
             ScriptArguments::BrowserSearch(QStringLiteral("allall"), QString(),
                                            QString::fromUtf16(player::kLargeLibraryCommonWord)),
             "sng");
}
BENCHMARK(BM_SearchCommonWord)->Unit(benchmark::kMillisecond)->UseRealTime();

// The setup's own times, once: making the library, writing its file, the player loading it.
void BM_LargeLibrarySetup(benchmark::State& state) {
  LargeSetup& setup = LargeSetup::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(setup.ok);
  state.counters["tracks"] = kTracks;
  state.counters["s_make"] = setup.makeSeconds;
  state.counters["s_write_file"] = setup.writeSeconds;
  state.counters["file_MB"] = double(setup.fileBytes) / 1e6;
  state.counters["s_player_load"] = BenchPlayer::Instance().SecondsToReady();
}
BENCHMARK(BM_LargeLibrarySetup)->Iterations(1);

}  // namespace
