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

struct Reserve {
  std::mutex mutex;
  std::map<qsizetype, std::vector<char*>> kept;  // by the pixels' size in bytes
  std::map<qsizetype, int> inUse;
  // The most buffers of each size in use at once in the open run, and in the last one ended.
  std::map<qsizetype, int> runPeak;
  std::map<qsizetype, int> lastPeak;
  // The same for all sizes together, in bytes: a kind that makes pictures of many sizes one after
  // another (Blur's steps) keeps no more than it had in use at once.
  qint64 inUseBytes = 0, keptBytes = 0, runPeakBytes = 0, lastPeakBytes = 0;
  bool runOpen = false;

  int Allowed(qsizetype bytes) const {
    const auto last = lastPeak.find(bytes);
    const auto open = runPeak.find(bytes);
    return std::max(last == lastPeak.end() ? 0 : last->second, open == runPeak.end() ? 0 : open->second);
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
  // Lets the smallest buffers go until one run's worth is left: the large ones cost the most to
  // make again.
  void FitBytes() {
    for (auto it = kept.begin(); it != kept.end() && keptBytes > lastPeakBytes;) {
      Free(it->second.back(), it->first);
      it->second.pop_back();
      if (it->second.empty()) it = kept.erase(it);
    }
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
  r.lastPeak = std::move(r.runPeak);
  r.runPeak.clear();
  r.lastPeakBytes = r.runPeakBytes;
  r.runPeakBytes = 0;
  r.TrimTo(r.lastPeak);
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
