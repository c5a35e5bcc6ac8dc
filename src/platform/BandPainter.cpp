#include "platform/BandPainter.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace BandPainter {

namespace {

// Helpers beyond a few gain little: the bands' drawing soon waits on memory, not on arithmetic.
constexpr int kMostHelpers = 3;

int Multiple(const QImage& image) { return std::max(1, qRound(image.devicePixelRatio())); }

int RowsPerBand(const QImage& image) {
  const int m = Multiple(image);
  return std::max(m, kMostRows / m * m);
}

QThreadPool& Helpers() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, kMostHelpers));
    return p;
  }();
  return *pool;
}

// One run's bands. A helper that starts after every band was taken finds nothing to do and
// touches nothing but this record, which it shares; the band's work is called only for a band
// taken, and the caller waits for every band taken to be done.
struct Job {
  int count = 0;
  const std::function<void(int band)>* work = nullptr;
  std::atomic<int> next{0};
  std::mutex mutex;
  std::condition_variable allDone;
  int done = 0;
};

void TakeBands(Job& job) {
  for (;;) {
    const int band = job.next.fetch_add(1);
    if (band >= job.count) return;
    (*job.work)(band);
    std::lock_guard lock(job.mutex);
    if (++job.done == job.count) job.allDone.notify_all();
  }
}

// Calls `work` for bands 0 to count - 1, on the helpers (with `helped`) and this thread.
void RunBands(int count, const std::function<void(int band)>& work, bool helped) {
  if (count <= 0) return;
  auto job = std::make_shared<Job>();
  job->count = count;
  job->work = &work;
  QThreadPool& helpers = Helpers();
  const int helperCount = helped ? std::min(helpers.maxThreadCount(), count - 1) : 0;
  for (int i = 0; i < helperCount; ++i) helpers.start([job] { TakeBands(*job); });
  TakeBands(*job);
  std::unique_lock lock(job->mutex);
  job->allDone.wait(lock, [&] { return job->done == job->count; });
}

}  // namespace

int BandCount(const QImage& image) {
  const int rows = RowsPerBand(image);
  return (image.height() + rows - 1) / rows;
}

void Paint(QImage& image, const PaintBand& paint, bool helped) {
  if (image.isNull()) return;
  uchar* const bits = image.bits();
  const int width = image.width(), height = image.height(), rowsPerBand = RowsPerBand(image);
  const qsizetype bytesPerLine = image.bytesPerLine();
  const QImage::Format format = image.format();
  const qreal ratio = image.devicePixelRatio();
  RunBands(
      BandCount(image),
      [&](int band) {
        const int top = band * rowsPerBand;
        const int rows = std::min(rowsPerBand, height - top);
        // A window onto the band's rows of the image: drawing into it writes them, copying nothing.
        QImage window(bits + qsizetype(top) * bytesPerLine, width, rows, bytesPerLine, format);
        window.setDevicePixelRatio(ratio);
        QPainter painter(&window);
        painter.translate(0, -top / ratio);
        paint(painter, band);
      },
      helped);
}

void ForEachRows(int rows, const RowsWork& work) {
  if (rows <= 0) return;
  RunBands((rows + kMostRows - 1) / kMostRows,
           [&](int band) {
             const int first = band * kMostRows;
             work(first, std::min(kMostRows, rows - first));
           },
           true);
}

}  // namespace BandPainter
