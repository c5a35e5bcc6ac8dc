// The player at library scale, 100,000 tracks.
//
// The browser's two heaviest requests as round trips through the bridge to the player process:
// the list of all albums (BrowserGetList) and a search for a word that many titles hold
// (BrowserDoSearch). The goal is under 100 ms for each ("x_goal" is the time over the goal).
// Measured in the same run beside them: the same request answered inside this process by a player
// on the very library the player process serves (read from the same file), and a reply of the same
// size moved over a Unix socket pair (the transport alone), so the ratios say where the time goes.
//
// The library read from its file against the same library built in memory: the memory each holds
// and how fast each answers the same requests ("file_vs_built"), both measured in this process in
// the same run.
//
// The status request while a 100,000-track playlist plays, against the same request to a second
// player on the sample library, in alternating batches ("large_vs_sample", goal 2).
//
// Also reported once: how long the library takes to make, to write, to read, and for the player to
// load it.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <thread>

#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "player/LargeLibrary.h"
#include "player/LibraryXml.h"
#include "player/Player.h"
#include "player/SampleLibrary.h"
#include "support/BenchPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTracks = 100000;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Bytes the allocator holds for the program right now.
double HeapBytes() {
  const struct mallinfo2 info = ::mallinfo2();
  return double(info.uordblks + info.hblkhd);
}

// The library made once: built in memory, written to a file, and read back from that file both
// here and by the player process.
struct LargeSetup {
  QTemporaryDir folder;
  std::unique_ptr<player::Player> built;  // the library as made in memory
  std::unique_ptr<player::Player> local;  // the library as read from the file the player serves
  double makeSeconds = 0, writeSeconds = 0, readSeconds = 0;
  double builtBytes = 0, readBytes = 0;
  qint64 fileBytes = 0;
  bool ok = false;

  static LargeSetup& Instance() {
    static LargeSetup setup;
    return setup;
  }
  // The player process on the file, as the target of the runs that follow.
  BenchPlayer& Player() {
    BenchPlayer& player = BenchPlayer::Instance({QStringLiteral("--library"), path});
    player.Use();
    return player;
  }

 private:
  QString path;

  LargeSetup() : path(folder.filePath(QStringLiteral("large-library.xml"))) {
    double heap = HeapBytes();
    auto start = Clock::now();
    player::Library library = player::MakeLargeLibrary(kTracks);
    makeSeconds = Since(start);
    builtBytes = HeapBytes() - heap;
    start = Clock::now();
    if (!player::WriteLibraryFile(library, path)) return;
    writeSeconds = Since(start);
    fileBytes = QFileInfo(path).size();
    built = std::make_unique<player::Player>(std::move(library));

    malloc_trim(0);
    heap = HeapBytes();
    start = Clock::now();
    player::LibraryFileResult read = player::ReadLibraryFile(path);
    readSeconds = Since(start);
    if (!read.ok) return;
    readBytes = HeapBytes() - heap;
    local = std::make_unique<player::Player>(std::move(read.library));
    ok = Player().Ready();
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

// How many items of `itemTag` the reply's list holds.
qsizetype ItemCount(const QByteArray& reply, const char* itemTag) {
  const QByteArray open = QByteArray("<") + itemTag + '>';
  const qsizetype from = reply.indexOf(open), to = reply.indexOf(QByteArray("</") + itemTag + '>');
  return from < 0 || to <= from ? 0 : reply.mid(from, to - from).count("</>") + 1;
}

void RoundTrips(benchmark::State& state, const char* operation, const QVariantList& args, const char* itemTag) {
  LargeSetup& setup = LargeSetup::Instance();
  if (!setup.ok) {
    state.SkipWithError("the large library or the player is not ready");
    return;
  }
  setup.Player();
  const TextScriptOperation call(operation);
  const BridgeProtocol::Request request{QString::fromLatin1(operation), args};
  ReplySink sink;
  double bridge = 0, local = 0, transfer = 0;
  qsizetype bytes = 0, items = 0;
  bool same = true;
  for (auto _ : state) {
    auto start = Clock::now();
    const QByteArray reply = call(args);
    bridge += Since(start);
    start = Clock::now();
    const BridgeProtocol::Reply own = setup.local->Handle(request);
    local += Since(start);
    start = Clock::now();
    sink.Fetch(reply.size());
    transfer += Since(start);
    bytes = reply.size();
    items = ItemCount(reply, itemTag);
    same = same && own.text == reply;
  }
  const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["same_reply_in_process"] = same ? 1 : 0;  // the reference answers exactly as the player
  state.counters["items"] = double(items);
  state.counters["reply_kB"] = double(bytes) / 1024.0;
  state.counters["ms_bridge"] = 1000.0 * bridge / n;
  state.counters["ms_in_process"] = 1000.0 * local / n;
  state.counters["ms_transfer"] = 1000.0 * transfer / n;
  state.counters["us_per_item"] = items ? 1e6 * bridge / n / double(items) : 0;
  state.counters["vs_in_process"] = bridge / local;
  state.counters["vs_transfer"] = bridge / transfer;
  state.counters["goal_ms"] = 100;
  state.counters["x_goal"] = 1000.0 * bridge / n / 100;
}

QVariantList AllAlbumsArgs() { return ScriptArguments::BrowserCategory(QStringLiteral("alm"), QString()); }
QVariantList SearchArgs() {
  return ScriptArguments::BrowserSearch(QStringLiteral("allall"), QString(),
                                        QString::fromUtf16(player::kLargeLibraryCommonWord));
}

void BM_AllAlbums(benchmark::State& state) { RoundTrips(state, "BrowserGetList", AllAlbumsArgs(), "alm"); }
BENCHMARK(BM_AllAlbums)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchCommonWord(benchmark::State& state) { RoundTrips(state, "BrowserDoSearch", SearchArgs(), "sng"); }
BENCHMARK(BM_SearchCommonWord)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same request answered by the library read from the file and by the one built in memory,
// alternately; and the memory each holds.
void FileAgainstBuilt(benchmark::State& state, const char* operation, const QVariantList& args) {
  LargeSetup& setup = LargeSetup::Instance();
  if (!setup.built || !setup.local) {
    state.SkipWithError("the large library is not ready");
    return;
  }
  const BridgeProtocol::Request request{QString::fromLatin1(operation), args};
  double fromFile = 0, built = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(setup.local->Handle(request));
    fromFile += Since(start);
    start = Clock::now();
    benchmark::DoNotOptimize(setup.built->Handle(request));
    built += Since(start);
  }
  const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["ms_from_file"] = 1000.0 * fromFile / n;
  state.counters["ms_built"] = 1000.0 * built / n;
  state.counters["time_file_vs_built"] = fromFile / built;
  state.counters["MB_from_file"] = setup.readBytes / 1e6;
  state.counters["MB_built"] = setup.builtBytes / 1e6;
  state.counters["memory_file_vs_built"] = setup.readBytes / setup.builtBytes;
}

void BM_FileVsBuilt_AllAlbums(benchmark::State& state) { FileAgainstBuilt(state, "BrowserGetList", AllAlbumsArgs()); }
BENCHMARK(BM_FileVsBuilt_AllAlbums)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FileVsBuilt_Search(benchmark::State& state) { FileAgainstBuilt(state, "BrowserDoSearch", SearchArgs()); }
BENCHMARK(BM_FileVsBuilt_Search)->Unit(benchmark::kMillisecond)->UseRealTime();

// A second player, on the sample library, playing its library playlist.
struct SampleSetup {
  std::unique_ptr<player::Player> local{std::make_unique<player::Player>(player::MakeSampleLibrary())};
  BenchPlayer process{QStringList()};
  static SampleSetup& Instance() {
    static SampleSetup setup;
    return setup;
  }
};

// Plays the library playlist from its start on the player in use and on its in-process twin.
bool PlayLibrary(player::Player& local) {
  const QVariantList args = ScriptArguments::BrowserPlayPlaylist(local.GetLibrary().LibraryPlaylist()->id);
  local.Handle({QStringLiteral("BrowserPlayTrack"), args});
  const TextScriptOperation play("BrowserPlayTrack");
  return play.Call(args).answered;
}

void BM_StatusLargeVsSample(benchmark::State& state) {
  LargeSetup& large = LargeSetup::Instance();
  SampleSetup& sample = SampleSetup::Instance();
  if (!large.ok || !sample.process.Ready()) {
    state.SkipWithError("a player is not ready");
    return;
  }
  sample.process.Use();
  const bool samplePlays = PlayLibrary(*sample.local);
  large.Player();
  if (!samplePlays || !PlayLibrary(*large.local)) {
    state.SkipWithError("a player did not play");
    return;
  }
  constexpr int kBatch = 200;
  const QVariantList args = ScriptArguments::Status();
  const BridgeProtocol::Request request{QStringLiteral("DoGetStatus"), args};
  // One batch of status round trips on the player in use; the first run after a switch connects
  // afresh and is left out.
  auto batch = [&args] {
    _x_DoGetStatus(args);
    const auto start = Clock::now();
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(_x_DoGetStatus(args));
    return Since(start);
  };
  auto inProcess = [&request](player::Player& player) {
    const auto start = Clock::now();
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(player.Handle(request));
    return Since(start);
  };
  double largeTrips = 0, sampleTrips = 0, largeOwn = 0, sampleOwn = 0;
  for (auto _ : state) {
    large.Player();
    largeTrips += batch();
    sample.process.Use();
    sampleTrips += batch();
    largeOwn += inProcess(*large.local);
    sampleOwn += inProcess(*sample.local);
  }
  large.Player();
  const double n = double(std::max<benchmark::IterationCount>(1, state.iterations())) * kBatch;
  state.counters["playlist_entries"] = double(large.local->GetLibrary().LibraryPlaylist()->entries.size());
  state.counters["us_large"] = 1e6 * largeTrips / n;
  state.counters["us_sample"] = 1e6 * sampleTrips / n;
  state.counters["large_vs_sample"] = largeTrips / sampleTrips;
  state.counters["goal"] = 2;
  state.counters["us_in_process_large"] = 1e6 * largeOwn / n;
  state.counters["us_in_process_sample"] = 1e6 * sampleOwn / n;
  state.counters["in_process_large_vs_sample"] = largeOwn / sampleOwn;
}
BENCHMARK(BM_StatusLargeVsSample)->Unit(benchmark::kMillisecond)->UseRealTime();

// The setup's own times, once: making the library, writing its file, reading it here, the player
// loading it.
void BM_LargeLibrarySetup(benchmark::State& state) {
  LargeSetup& setup = LargeSetup::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(setup.ok);
  state.counters["tracks"] = kTracks;
  state.counters["s_make"] = setup.makeSeconds;
  state.counters["s_write_file"] = setup.writeSeconds;
  state.counters["s_read_file"] = setup.readSeconds;
  state.counters["file_MB"] = double(setup.fileBytes) / 1e6;
  state.counters["s_player_load"] = setup.Player().SecondsToReady();
}
BENCHMARK(BM_LargeLibrarySetup)->Iterations(1);

}  // namespace
