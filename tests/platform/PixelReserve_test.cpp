#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QImage>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "platform/MemoryRelease.h"
#include "platform/Picture.h"
#include "platform/PixelReserve.h"

namespace {

long PagesFaultedIn() {
  rusage use{};
  getrusage(RUSAGE_THREAD, &use);
  return use.ru_minflt;
}

// A transition's pictures in small: two faces, the frame, and a half-size working picture, all
// written through as the program writes them.
constexpr int kW = 640, kH = 360;
std::vector<QImage> MakeRunsPictures(int w = kW, int h = kH) {
  const PixelReserve::Drawing drawing;
  std::vector<QImage> made;
  for (QSize size : {QSize(w, h), QSize(w, h), QSize(w, h), QSize(w / 2, h / 2)}) {
    made.push_back(PixelReserve::NewImage(size.width(), size.height(), QImage::Format_RGB32));
    made.back().fill(Qt::white);
  }
  return made;
}

std::set<const uchar*> PixelsOf(const std::vector<QImage>& images) {
  std::set<const uchar*> pixels;
  for (const QImage& image : images) pixels.insert(image.constBits());
  return pixels;
}

class PixelReserveTest : public ::testing::Test {
 protected:
  void SetUp() override { PixelReserve::Release(); }
  void TearDown() override { PixelReserve::Release(); }
};

TEST_F(PixelReserveTest, EqualRunsHoldOneRunsWorthAndItsPagesStayInMemory) {
  std::set<const uchar*> firstPixels;
  {
    const PixelReserve::Run run;
    firstPixels = PixelsOf(MakeRunsPictures());
  }
  const PixelReserve::Holding afterFirst = PixelReserve::Held();
  EXPECT_EQ(afterFirst.buffers, 4);
  EXPECT_EQ(afterFirst.bytes, 3 * qint64(kW) * kH * 4 + qint64(kW / 2) * (kH / 2) * 4);
  for (int run = 0; run < 5; ++run) {
    // What the window's quiet moments do between transitions: the kept pixels are not freed memory.
    MemoryRelease::ReturnFreedMemory();
    const long before = PagesFaultedIn();
    std::set<const uchar*> pixels;
    {
      const PixelReserve::Run pictures;
      pixels = PixelsOf(MakeRunsPictures());
      // Made anew, the pictures would fault in some 800 pages.
      EXPECT_LT(PagesFaultedIn() - before, 50) << "run " << run;
    }
    EXPECT_EQ(pixels, firstPixels) << "run " << run;
    const PixelReserve::Holding held = PixelReserve::Held();
    EXPECT_EQ(held.buffers, afterFirst.buffers) << "run " << run;
    EXPECT_EQ(held.bytes, afterFirst.bytes) << "run " << run;
  }
}

TEST_F(PixelReserveTest, OnlyTheRunsOwnDrawingsAreKept) {
  struct Case {
    const char* name;
    bool run, drawing;
  } cases[] = {{"no run, no drawing", false, false},
               {"a drawing without a run", false, true},
               {"a run without a drawing", true, false}};
  for (const Case& c : cases) {
    {
      std::optional<PixelReserve::Run> run;
      if (c.run) run.emplace();
      std::optional<PixelReserve::Drawing> drawing;
      if (c.drawing) drawing.emplace();
      QImage image = PixelReserve::NewImage(kW, kH, QImage::Format_ARGB32_Premultiplied);
      ASSERT_FALSE(image.isNull()) << c.name;
      image.fill(Qt::transparent);
      EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    }
    EXPECT_EQ(PixelReserve::Held().buffers, 0) << c.name;
  }
}

TEST_F(PixelReserveTest, ImagesLikeQImagesOwn) {
  const PixelReserve::Run run;
  const PixelReserve::Drawing drawing;
  struct Case {
    int w, h;
    QImage::Format format;
  } cases[] = {{3, 5, QImage::Format_RGB32}, {7, 2, QImage::Format_ARGB32}, {5, 3, QImage::Format_Grayscale8},
               {9, 1, QImage::Format_Mono},  {0, 4, QImage::Format_RGB32},  {4, 4, QImage::Format_Invalid}};
  for (const Case& c : cases) {
    const QImage mine = PixelReserve::NewImage(c.w, c.h, c.format);
    const QImage plain(c.w, c.h, c.format);
    EXPECT_EQ(mine.isNull(), plain.isNull()) << c.w << "x" << c.h << " " << c.format;
    EXPECT_EQ(mine.size(), plain.size());
    EXPECT_EQ(mine.bytesPerLine(), plain.bytesPerLine());
    EXPECT_EQ(mine.format(), plain.format());
  }
  // A copy shares the pixels; writing through one copy does not reach the other.
  QImage a = PixelReserve::NewImage(4, 4, QImage::Format_RGB32);
  a.fill(Qt::red);
  QImage b = a;
  b.setPixel(0, 0, qRgb(0, 0, 255));
  EXPECT_EQ(a.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(b.pixel(0, 0), qRgb(0, 0, 255));
}

TEST_F(PixelReserveTest, PicturesInARunStartAsTheirKindDoes) {
  const PixelReserve::Run run;
  for (int pass = 0; pass < 2; ++pass) {
    const PixelReserve::Drawing drawing;
    PicturePtr opaque = Picture::Create(kW, kH);
    PicturePtr alpha = Picture::CreateAlpha(kW, kH);
    ASSERT_TRUE(opaque && alpha);
    EXPECT_EQ(opaque->Image().pixel(kW - 1, kH - 1), qRgb(255, 255, 255)) << "pass " << pass;
    EXPECT_EQ(qAlpha(alpha->Image().pixel(kW - 1, kH - 1)), 0) << "pass " << pass;
    // Dirty the pixels: the second pass takes these buffers back.
    opaque->MutableImage().fill(Qt::red);
    alpha->MutableImage().fill(Qt::red);
  }
}

TEST_F(PixelReserveTest, ASizeNoLongerUsedGoesAtTheNextRunsEnd) {
  {
    const PixelReserve::Run run;
    MakeRunsPictures();
  }
  {
    const PixelReserve::Run run;
    const std::vector<QImage> larger = MakeRunsPictures(kW * 2 + 8, kH * 2);
    // Until then the old size stays: the run may still ask for it.
    EXPECT_EQ(PixelReserve::Held().buffers, 4);
  }
  EXPECT_EQ(PixelReserve::Held().buffers, 4);
  EXPECT_EQ(PixelReserve::Held().bytes, 3 * qint64(kW * 2 + 8) * (kH * 2) * 4 + qint64(kW + 4) * kH * 4);
}

TEST_F(PixelReserveTest, SizesMadeOneAfterAnotherKeepNoMoreThanWasInUseAtOnce) {
  const qint64 large = qint64(kW) * kH * 4;
  {
    const PixelReserve::Run run;
    const PixelReserve::Drawing drawing;
    QImage frame = PixelReserve::NewImage(kW, kH, QImage::Format_RGB32);
    // Steps of growing size, each let go as the next is made, as Blur's are.
    QImage step;
    for (int side = 20; side <= 200; side += 20) step = PixelReserve::NewImage(side, side, QImage::Format_RGB32);
  }
  const PixelReserve::Holding held = PixelReserve::Held();
  const qint64 mostInUse = large + 200 * 200 * 4 + 180 * 180 * 4;
  EXPECT_LE(held.bytes, mostInUse);
  // The large buffer is the one worth keeping.
  EXPECT_GE(held.bytes, large);
}

// Pictures a little smaller at every step, each let go once the next is made, as Blur's are:
// every step takes a buffer a step before let go, in this run and the next, instead of fresh
// pages; a buffer more than twice a picture's size is left for the pictures of its own size.
TEST_F(PixelReserveTest, ShrinkingStepsTakeTheBuffersEarlierStepsLetGo) {
  auto steps = [] {
    const PixelReserve::Drawing drawing;
    std::set<const uchar*> pixels;
    QImage step;
    for (int side = 300; side >= 220; side -= 10) {
      step = PixelReserve::NewImage(side, side, QImage::Format_RGB32);
      step.fill(Qt::white);
      pixels.insert(step.constBits());
    }
    return pixels;
  };
  std::set<const uchar*> first;
  {
    const PixelReserve::Run run;
    first = steps();
  }
  // The step in use and the one before it.
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(PixelReserve::Held().buffers, 2);
  {
    const PixelReserve::Run run;
    EXPECT_EQ(steps(), first);
    const PixelReserve::Drawing drawing;
    const QImage quarter = PixelReserve::NewImage(150, 150, QImage::Format_RGB32);
    EXPECT_EQ(first.count(quarter.constBits()), 0u);
  }
}

// A transition of a kind with more pictures (Zoom Push keys a face and composes it) after one of a
// kind with fewer finds its pictures kept, pages in memory; beyond the last run's own, no more is
// kept than two thirds of its bytes, however many an earlier run had.
TEST_F(PixelReserveTest, AKindWithMorePicturesAfterOneWithFewerFindsThemKept) {
  auto run = [](int pictures) {
    const PixelReserve::Run run;
    const PixelReserve::Drawing drawing;
    std::vector<QImage> made;
    for (int i = 0; i < pictures; ++i) {
      made.push_back(PixelReserve::NewImage(kW, kH, QImage::Format_RGB32));
      made.back().fill(Qt::white);
    }
    return PixelsOf(made);
  };
  const qint64 face = qint64(kW) * kH * 4;
  const std::set<const uchar*> first = run(5);
  run(3);
  EXPECT_EQ(PixelReserve::Held().bytes, 5 * face);
  MemoryRelease::ReturnFreedMemory();
  const long before = PagesFaultedIn();
  EXPECT_EQ(run(5), first);
  EXPECT_LT(PagesFaultedIn() - before, 50);
  run(9);
  run(3);
  EXPECT_EQ(PixelReserve::Held().bytes, 5 * face);
}

TEST_F(PixelReserveTest, ReleaseLetsKeptAndReturningBuffersGo) {
  std::vector<QImage> stillShown;
  {
    const PixelReserve::Run run;
    stillShown = MakeRunsPictures();
    MakeRunsPictures();
  }
  EXPECT_GT(PixelReserve::Held().buffers, 0);
  PixelReserve::Release();
  EXPECT_EQ(PixelReserve::Held().buffers, 0);
  stillShown.clear();
  EXPECT_EQ(PixelReserve::Held().buffers, 0);
}

TEST_F(PixelReserveTest, AnImageLetGoOnAnotherThreadComesBack) {
  std::vector<QImage> images;
  {
    const PixelReserve::Run run;
    images = MakeRunsPictures();
    std::thread([moved = std::move(images)]() mutable { moved.clear(); }).join();
  }
  EXPECT_EQ(PixelReserve::Held().buffers, 4);
}

}  // namespace
