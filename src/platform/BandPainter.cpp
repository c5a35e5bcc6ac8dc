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

// One image's bands. A helper that starts after every band was taken finds nothing to do and
// touches nothing but this record, which it shares; the painting function is called only for a
// band taken, and the caller waits for every band taken to be done.
struct Job {
  uchar* bits = nullptr;
  int width = 0, height = 0, bytesPerLine = 0, rowsPerBand = 0, count = 0;
  QImage::Format format = QImage::Format_Invalid;
  qreal ratio = 1;
  const PaintBand* paint = nullptr;
  std::atomic<int> next{0};
  std::mutex mutex;
  std::condition_variable allDone;
  int done = 0;
};

void PaintOne(Job& job, int band) {
  const int top = band * job.rowsPerBand;
  const int rows = std::min(job.rowsPerBand, job.height - top);
  // A window onto the band's rows of the image: drawing into it writes them, copying nothing.
  QImage window(job.bits + qsizetype(top) * job.bytesPerLine, job.width, rows, job.bytesPerLine, job.format);
  window.setDevicePixelRatio(job.ratio);
  QPainter painter(&window);
  painter.translate(0, -top / job.ratio);
  (*job.paint)(painter, band);
}

void TakeBands(Job& job) {
  for (;;) {
    const int band = job.next.fetch_add(1);
    if (band >= job.count) return;
    PaintOne(job, band);
    std::lock_guard lock(job.mutex);
    if (++job.done == job.count) job.allDone.notify_all();
  }
}

}  // namespace

int BandCount(const QImage& image) {
  const int rows = RowsPerBand(image);
  return (image.height() + rows - 1) / rows;
}

void Paint(QImage& image, const PaintBand& paint, bool helped) {
  if (image.isNull()) return;
  auto job = std::make_shared<Job>();
  job->bits = image.bits();
  job->width = image.width();
  job->height = image.height();
  job->bytesPerLine = int(image.bytesPerLine());
  job->format = image.format();
  job->ratio = image.devicePixelRatio();
  job->rowsPerBand = RowsPerBand(image);
  job->count = BandCount(image);
  job->paint = &paint;
  QThreadPool& helpers = Helpers();
  const int helperCount = helped ? std::min(helpers.maxThreadCount(), job->count - 1) : 0;
  for (int i = 0; i < helperCount; ++i) helpers.start([job] { TakeBands(*job); });
  TakeBands(*job);
  std::unique_lock lock(job->mutex);
  job->allDone.wait(lock, [&] { return job->done == job->count; });
}

}  // namespace BandPainter
