#include "platform/PixelReserve.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

#include "platform/BandPainter.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace PixelReserve {

namespace {

// Each buffer starts with its size, ahead of the pixels: an image's clean-up is given one pointer.
constexpr qsizetype kHeader = 64;

// Buffers earlier runs had in use beyond what the last run had are kept up to this share (in
// thirds) of the last run's bytes: the program's faces and frame are three face-sized pictures,
// and every kind's extra pictures fit in two more (Zoom Push's keyed face and its shown form,
// Wall's tile and halvings), so a kind that follows another finds its pictures' pages in memory.
constexpr qint64 kEarlierRunsShareOfThree = 2;

struct Reserve {
  std::mutex mutex;
  std::map<qsizetype, std::vector<char*>> kept;  // by the pixels' size in bytes
  std::map<qsizetype, int> inUse;
  // The most buffers of each size in use at once in the open run, and in the last one ended.
  std::map<qsizetype, int> runPeak;
  std::map<qsizetype, int> lastPeak;
  // The same over the runs before the last, while the runs' largest size stays the same (the
  // faces of one display): a change of the faces' size lets them go.
  std::map<qsizetype, int> earlierPeak;
  qsizetype lastLargest = 0;
  // The same for all sizes together, in bytes: a kind that makes pictures of many sizes one after
  // another (Blur's steps) keeps no more than it had in use at once.
  qint64 inUseBytes = 0, keptBytes = 0, runPeakBytes = 0, lastPeakBytes = 0;
  bool runOpen = false;

  static int CountIn(const std::map<qsizetype, int>& peaks, qsizetype bytes) {
    const auto found = peaks.find(bytes);
    return found == peaks.end() ? 0 : found->second;
  }
  int Allowed(qsizetype bytes) const {
    return std::max({CountIn(lastPeak, bytes), CountIn(runPeak, bytes), CountIn(earlierPeak, bytes)});
  }
  void Free(char* buffer, qsizetype bytes) {
    keptBytes -= bytes;
    std::free(buffer);
  }
  void TrimTo(const std::map<qsizetype, int>& allowed) {
    for (auto it = kept.begin(); it != kept.end();) {
      const auto a = allowed.find(it->first);
      const size_t keep = a == allowed.end() ? 0 : size_t(a->second);
      while (it->second.size() > keep) {
        Free(it->second.back(), it->first);
        it->second.pop_back();
      }
      it = it->second.empty() ? kept.erase(it) : std::next(it);
    }
    FitBytes();
  }
  // Lets the smallest buffers go until no more is kept than one run's worth of the counts the
  // last run had in use at once, and than the earlier runs' share beyond those counts: the large
  // buffers cost the most to make again.
  void FitBytes() {
    qint64 ownBytes = 0, extraBytes = 0;
    for (const auto& [bytes, buffers] : kept) {
      const qint64 own = std::min<qint64>(qint64(buffers.size()), CountIn(lastPeak, bytes));
      ownBytes += own * bytes;
      extraBytes += (qint64(buffers.size()) - own) * bytes;
    }
    const qint64 extraLimit = lastPeakBytes * kEarlierRunsShareOfThree / 3;
    DropSmallest(
        ownBytes, extraBytes, [&] { return extraBytes > extraLimit; }, true);
    DropSmallest(
        ownBytes, extraBytes, [&] { return ownBytes > lastPeakBytes; }, false);
  }
  // Lets kept buffers go, the smallest first (of sizes kept beyond the last run's count only with
  // `extrasOnly`), while `tooMuch` holds.
  template <typename TooMuch>
  void DropSmallest(qint64& ownBytes, qint64& extraBytes, TooMuch tooMuch, bool extrasOnly) {
    for (auto it = kept.begin(); it != kept.end() && tooMuch();) {
      const bool extra = qint64(it->second.size()) > CountIn(lastPeak, it->first);
      if (extrasOnly && !extra) {
        ++it;
        continue;
      }
      (extra ? extraBytes : ownBytes) -= it->first;
      Free(it->second.back(), it->first);
      it->second.pop_back();
      if (it->second.empty()) it = kept.erase(it);
    }
  }
  // At a run's end: what the runs before it had in use at once stays allowed beside its own while
  // their largest size is the same.
  void EndRun() {
    const qsizetype largest = runPeak.empty() ? 0 : runPeak.rbegin()->first;
    if (largest == lastLargest) {
      for (const auto& [bytes, count] : lastPeak) earlierPeak[bytes] = std::max(earlierPeak[bytes], count);
    } else {
      earlierPeak.clear();
    }
    lastLargest = largest;
    lastPeak = std::move(runPeak);
    runPeak.clear();
    lastPeakBytes = runPeakBytes;
    runPeakBytes = 0;
    std::map<qsizetype, int> allowed = earlierPeak;
    for (const auto& [bytes, count] : lastPeak) allowed[bytes] = std::max(allowed[bytes], count);
    TrimTo(allowed);
  }
};

// Never destroyed: an image made in a run may outlive every other object of the program.
Reserve& TheReserve() {
  static Reserve* reserve = new Reserve;
  return *reserve;
}

thread_local bool tDrawingHere = false;

qsizetype SizeOf(const char* buffer) { return *reinterpret_cast<const qsizetype*>(buffer); }

void GiveBack(void* pixels) {
  char* buffer = static_cast<char*>(pixels) - kHeader;
  const qsizetype bytes = SizeOf(buffer);
  Reserve& r = TheReserve();
  std::lock_guard lock(r.mutex);
  if (--r.inUse[bytes] == 0) r.inUse.erase(bytes);
  r.inUseBytes -= bytes;
  const auto found = r.kept.find(bytes);
  if (int(found == r.kept.end() ? 0 : found->second.size()) >= r.Allowed(bytes)) return std::free(buffer);
  r.kept[bytes].push_back(buffer);
  r.keptBytes += bytes;
  // While a run is open it may hold more (Blur's steps of many sizes, each handed back as the next
  // is made); its end trims the rest.
  if (!r.runOpen) r.FitBytes();
}

// Buffers from this size on are made of whole huge pages where the system offers them.
constexpr qsizetype kHugePage = 2 * 1024 * 1024;

// A new buffer for `bytes` of pixels after the header. A large one is asked for in huge pages:
// its first writes then fault in a page per 2 MB instead of per 4 KB, a few milliseconds for a
// full-screen face at pixel multiple 2 where small pages took a hundred on a virtual machine.
char* NewBuffer(qsizetype bytes) {
  const qsizetype block = kHeader + bytes >= kHugePage ? kHugePage : 64;
  // Whole blocks, so the pixels after the header keep the block's alignment.
  const size_t total = size_t((kHeader + bytes + block - 1) / block * block);
  char* buffer = static_cast<char*>(std::aligned_alloc(size_t(block), total));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (buffer && block == kHugePage) madvise(buffer, total, MADV_HUGEPAGE);
#endif
  return buffer;
}

// A kept buffer serves a request this many times smaller at most. Blur makes a picture a little
// smaller than the last at every step of its size: each step takes a buffer an earlier one let
// go instead of faulting in fresh pages (at pixel multiple 2 tens of milliseconds a step once the
// quiet-moment trim has handed the freed memory back), while a face-sized buffer is never spent
// on a small working picture.
constexpr qsizetype kLargestFit = 2;

// Writes a new buffer's pages once, in bands on the helper threads: its first writes fault its
// pages in, and the first transition of a kind that needs more pictures than the last one (Zoom
// Push's keyed face, Wall's tiles) faulted in tens of megabytes on the window's thread alone.
void FaultInOnHelpers(QImage& image) {
  if (image.depth() != 32) return;
  const QRect whole = image.rect();
  BandPainter::Paint(image, [whole](QPainter& painter, int) {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(whole, Qt::white);
  });
}

// A buffer of at least `bytes` for the open run, kept or new (`fresh`); none when no run is open.
// It is counted under its own size, which its header holds.
char* TakeBuffer(qsizetype bytes, bool& noRun, bool& fresh) {
  Reserve& r = TheReserve();
  std::lock_guard lock(r.mutex);
  noRun = !r.runOpen;
  if (noRun) return nullptr;
  char* buffer = nullptr;
  const auto found = r.kept.lower_bound(bytes);
  if (found != r.kept.end() && found->first / kLargestFit <= bytes) {
    bytes = found->first;
    buffer = found->second.back();
    found->second.pop_back();
    if (found->second.empty()) r.kept.erase(found);
    r.keptBytes -= bytes;
  } else {
    buffer = NewBuffer(bytes);
    if (!buffer) return nullptr;
    *reinterpret_cast<qsizetype*>(buffer) = bytes;
    fresh = true;
  }
  const int used = ++r.inUse[bytes];
  int& peak = r.runPeak[bytes];
  peak = std::max(peak, used);
  r.inUseBytes += bytes;
  r.runPeakBytes = std::max(r.runPeakBytes, r.inUseBytes);
  return buffer;
}

}  // namespace

Run::Run() {
  Reserve& r = TheReserve();
  std::lock_guard lock(r.mutex);
  r.runPeak.clear();
  r.runPeakBytes = 0;
  r.runOpen = true;
}

Run::~Run() {
  Reserve& r = TheReserve();
  std::lock_guard lock(r.mutex);
  r.runOpen = false;
  r.EndRun();
}

Drawing::Drawing() : outer_(!tDrawingHere) { tDrawingHere = true; }

Drawing::~Drawing() {
  if (outer_) tDrawingHere = false;
}

QImage NewImage(int width, int height, QImage::Format format) {
  if (!tDrawingHere || width <= 0 || height <= 0) return QImage(width, height, format);
  const int depth = format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
  // Rows on 32-bit boundaries, as QImage lays them out.
  const qsizetype bytesPerLine = (qsizetype(width) * depth + 31) / 32 * 4;
  // What QImage refuses (no format, a size past its limits) it refuses here too.
  if (bytesPerLine <= 0 || height > std::numeric_limits<int>::max() / bytesPerLine) {
    return QImage(width, height, format);
  }
  const qsizetype bytes = bytesPerLine * height;
  bool noRun = false, fresh = false;
  char* buffer = TakeBuffer(bytes, noRun, fresh);
  if (noRun) return QImage(width, height, format);
  if (!buffer) return QImage();
  QImage image(reinterpret_cast<uchar*>(buffer + kHeader), width, height, bytesPerLine, format, &GiveBack,
               buffer + kHeader);
  if (fresh && bytes >= kHugePage) FaultInOnHelpers(image);
  return image;
}

void Release() {
  Reserve& r = TheReserve();
  std::lock_guard lock(r.mutex);
  r.lastPeak.clear();
  r.runPeak.clear();
  r.earlierPeak.clear();
  r.lastLargest = 0;
  r.lastPeakBytes = r.runPeakBytes = 0;
  r.TrimTo({});
}

Holding Held() {
  Reserve& r = TheReserve();
  std::lock_guard lock(r.mutex);
  Holding h;
  for (const auto& [bytes, buffers] : r.kept) {
    h.buffers += int(buffers.size());
    h.bytes += bytes * qint64(buffers.size());
  }
  return h;
}

}  // namespace PixelReserve
