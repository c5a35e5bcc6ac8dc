#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QFile>
#include <QRegularExpression>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/MemoryRelease.h"

namespace {

long NewPagesTouched() {
  rusage use{};
  getrusage(RUSAGE_THREAD, &use);
  return use.ru_minflt;
}

long ResidentHeapKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("RssAnon:\\s*(\\d+)")).match(QString::fromLatin1(status.readAll()));
  return match.hasMatch() ? match.captured(1).toLong() : -1;
}

constexpr long kPage = 4096;

// Blocks of the sizes a large list's columns take (its texts, row starts, numbers), written
// through so that each page is touched.
struct Blocks {
  std::vector<std::unique_ptr<char[]>> held;
  long bytes = 0;
  long sum = 0;
  void Make() {
    for (int round = 0; round < 3; ++round) {
      for (long size : {6L << 20, 3L << 20, 3L << 19, 800L << 10, 400L << 10, 200L << 10}) {
        held.emplace_back(new char[size_t(size)]);
        std::memset(held.back().get(), round + 1, size_t(size));
        sum += held.back()[size_t(size) - 1];
        bytes += size;
      }
    }
  }
};

// A large list emptied and filled again reuses the pages the last one touched, rather than each
// fill touching all of its memory afresh; the quiet moment's hand-back still returns it all.
TEST(MemoryRelease, FreedLargeBlocksAreReusedWarmAndHandedBackWhenQuiet) {
  MemoryRelease::KeepFreedBlocksUntilQuiet();
  MemoryRelease::ReturnFreedMemory();
  const long residentBefore = ResidentHeapKb();
  ASSERT_GT(residentBefore, 0);

  long bytes = 0;
  {
    Blocks first;
    first.Make();
    bytes = first.bytes;
  }
  const long pagesBefore = NewPagesTouched();
  {
    Blocks second;
    second.Make();
    EXPECT_EQ(second.sum, 6 * (1 + 2 + 3));  // read back, so that the writes cannot be left out
  }
  const long newPages = NewPagesTouched() - pagesBefore;
  EXPECT_LT(newPages, bytes / kPage / 10) << "of " << bytes / kPage << " pages written";

  // Freed but kept: the hand-back at a quiet moment returns it.
  MemoryRelease::ReturnFreedMemory();
  const long residentAfter = ResidentHeapKb();
  EXPECT_LT(residentAfter - residentBefore, 2 * 1024) << "kB still resident of " << bytes / 1024 << " kB freed";
}

}  // namespace
