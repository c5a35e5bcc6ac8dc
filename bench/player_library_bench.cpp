// The stand-in player reading its library file, at 100,000 and 1,000,000 tracks.
//
// The library files are made once per run (the large library made by code, written in the
// player's own form) into a temporary folder. Each read then runs in a child process of its own, so
// that its memory is its alone: the player's reader, and in the same run the reader as it stood
// before it read the file as a stream (kept in support/ReferenceLibraryReader.*), alternately.
//
// BM_ReadLibrary counters, per size (medians over the rounds):
//   s_read, s_reference           seconds to read the file into a library
//   reference_vs_read             how many times faster the player's reader is
//   bytes_per_track, reference_bytes_per_track
//                                 heap the library holds once read, per track
//   peak_MB, reference_peak_MB    the most memory the reading process took on top of where it
//                                 started (its resident peak)
//   file_MB, tracks               the file read and the tracks the library holds
//   largest_MB                    the largest single heap block the player's reader asked for
//
// BM_AnswerLibraryList: the Library playlist's whole track list made as the player sends it, a
// frame's piece at a time, from a library read in this process:
//   s_answer                      seconds to make every piece
//   list_MB                       the list's size
//   largest_MB                    the largest single heap block asked for while making it (goal:
//                                 about a frame's piece, whatever the library's size)
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/BridgeProtocol.h"
#include "player/LargeLibrary.h"
#include "player/LibraryXml.h"
#include "player/PlaylistTracksReply.h"
#include "support/BenchTiming.h"
#include "support/LargestAllocation.h"
#include "support/ReferenceLibraryReader.h"

namespace {

// What one read in a child process measured.
struct ReadFigures {
  double seconds = 0;
  double heapBytes = 0;  // held by the library once read
  double peakBytes = 0;  // the resident peak over the start
  double tracks = 0;
  double largestBytes = 0;  // the largest single heap block asked for while reading
  bool ok = false;
};

double HeapBytes() {
  const struct mallinfo2 info = ::mallinfo2();
  return double(info.uordblks + info.hblkhd);
}

// A figure of the process's own status ("VmRSS", "VmHWM"), in bytes.
double StatusBytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith(field)) continue;
    return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble() * 1024.0;
  }
  return 0;
}

// Runs `work` in a child process and gives back what it wrote to the pipe.
template <typename Work>
ReadFigures InChild(Work work) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    const ReadFigures figures = work();
    const ssize_t written = ::write(pipeEnds[1], &figures, sizeof(figures));
    ::_exit(written == ssize_t(sizeof(figures)) ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  ReadFigures figures;
  const bool read = child > 0 && ::read(pipeEnds[0], &figures, sizeof(figures)) == ssize_t(sizeof(figures));
  ::close(pipeEnds[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return figures;
}

// Reads the file with `read` and measures it, the resident peak counted from here, the heap held
// while the library read is still there.
template <typename Read>
ReadFigures Measure(Read read) {
  return InChild([&read] {
    ReadFigures figures;
    malloc_trim(0);
    // Writing 5 to clear_refs sets the resident peak to what the process holds now.
    if (QFile clear(QStringLiteral("/proc/self/clear_refs")); clear.open(QIODevice::WriteOnly)) clear.write("5");
    const double startResident = StatusBytes("VmRSS");
    const double startHeap = HeapBytes();
    std::optional<decltype(read())> file;
    LargestAllocation::Start();
    figures.seconds = SecondsOf([&] { file.emplace(read()); });
    figures.largestBytes = double(LargestAllocation::Largest());
    figures.heapBytes = HeapBytes() - startHeap;
    figures.peakBytes = StatusBytes("VmHWM") - startResident;
    figures.tracks = double(file->library.Tracks().size());
    figures.ok = file->ok;
    return figures;
  });
}

// The library files, made once per run (each in a child, so that the library made to write them
// leaves this process as it was).
class LibraryFiles {
 public:
  static LibraryFiles& Instance() {
    static LibraryFiles files;
    return files;
  }
  // The file of `tracks` tracks; empty when it could not be made.
  QString Path(int tracks) {
    if (const auto it = paths_.find(tracks); it != paths_.end()) return it->second;
    const QString path = folder_.filePath(QStringLiteral("library-%1.xml").arg(tracks));
    const ReadFigures made = InChild([&] {
      ReadFigures figures;
      QFile file(path);
      figures.ok = file.open(QIODevice::WriteOnly) && player::WriteLibraryXml(player::MakeLargeLibrary(tracks), file);
      return figures;
    });
    return paths_[tracks] = made.ok ? path : QString();
  }

 private:
  QTemporaryDir folder_;
  std::map<int, QString> paths_;
};

void BM_ReadLibrary(benchmark::State& state) {
  const int tracks = int(state.range(0));
  const QString path = LibraryFiles::Instance().Path(tracks);
  if (path.isEmpty()) {
    state.SkipWithError("the library file could not be made");
    return;
  }
  // The reference takes over a minute and a half at a million tracks: one round there.
  const int rounds = tracks > 100000 ? 1 : 3;
  std::vector<double> seconds, referenceSeconds, bytes, referenceBytes, peak, referencePeak, counted, largest;
  for (auto _ : state) {
    for (int round = 0; round < rounds; ++round) {
      const ReadFigures now = Measure([&path] { return player::ReadLibraryFile(path); });
      const ReadFigures before = Measure([&path] { return reference_reader::ReadLibraryFile(path); });
      if (!now.ok || !before.ok) {
        state.SkipWithError("a reader failed");
        return;
      }
      seconds.push_back(now.seconds);
      referenceSeconds.push_back(before.seconds);
      bytes.push_back(now.heapBytes / now.tracks);
      referenceBytes.push_back(before.heapBytes / before.tracks);
      peak.push_back(now.peakBytes / 1e6);
      referencePeak.push_back(before.peakBytes / 1e6);
      counted.push_back(now.tracks == before.tracks ? now.tracks : -1);
      largest.push_back(now.largestBytes / 1e6);
    }
  }
  state.counters["tracks"] = Median(counted);
  state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
  state.counters["s_read"] = Median(seconds);
  state.counters["s_reference"] = Median(referenceSeconds);
  state.counters["reference_vs_read"] = Median(referenceSeconds) / Median(seconds);
  state.counters["bytes_per_track"] = Median(bytes);
  state.counters["reference_bytes_per_track"] = Median(referenceBytes);
  state.counters["peak_MB"] = Median(peak);
  state.counters["reference_peak_MB"] = Median(referencePeak);
  state.counters["largest_MB"] = Median(largest);
}
BENCHMARK(BM_ReadLibrary)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_AnswerLibraryList(benchmark::State& state) {
  const int tracks = int(state.range(0));
  const QString path = LibraryFiles::Instance().Path(tracks);
  const player::LibraryFileResult read = path.isEmpty() ? player::LibraryFileResult{} : player::ReadLibraryFile(path);
  const player::Playlist* library = read.ok ? read.library.LibraryPlaylist() : nullptr;
  if (!library) {
    state.SkipWithError("the library could not be made or read");
    return;
  }
  double seconds = 0, listBytes = 0;
  LargestAllocation::Start();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    player::PlaylistTracksReply reply(read.library, *library, std::numeric_limits<qsizetype>::max());
    QByteArray piece;
    listBytes = 0;
    for (bool more = true; more;) {
      piece.clear();
      while ((more = reply.Next(piece)) && piece.size() < BridgeProtocol::kFramePieceBytes) {
      }
      listBytes += double(piece.size());
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["s_answer"] = seconds;
  state.counters["list_MB"] = listBytes / 1e6;
  state.counters["largest_MB"] = double(LargestAllocation::Largest()) / 1e6;
}
BENCHMARK(BM_AnswerLibraryList)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
