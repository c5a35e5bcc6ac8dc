// The no-artwork picture made ahead on a worker: the quit waits for the worker, however the offer
// was kept or dropped, and whatever the worker ended with.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>

#include "browser/SourceManager.h"
#include "core/BundlePictures.h"
#include "mainwindow/nowplaying/artwork/GenericArtAhead.h"

namespace {

bool Ready(const std::shared_future<PicturePtr>& picture) {
  return picture.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The window that holds the offer may never be deleted at quit: the offer stays held, and the
// worker, still painting when the quit begins, is done once the quit's wait returns.
TEST(GenericArtAhead, TheQuitWaitsForAWorkerStillPaintingWhileTheOfferIsHeld) {
  std::promise<void> started, gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::atomic<bool> finished = false;
  const GenericArtAhead::Offer offer = GenericArtAhead::StartWith(
      [&started, opened, &finished] {
        started.set_value();
        opened.wait();
        // The placeholder's real work, painted after the quit has begun.
        PicturePtr made = SourceManager::RenderNoArtImageInTheme(BundlePictures::Placeholder(512, 512), true);
        finished = true;
        return made;
      },
      true);
  started.get_future().wait();
  ASSERT_FALSE(Ready(offer.picture));

  gate.set_value();
  GenericArtAhead::WaitForWorkers();

  EXPECT_TRUE(finished);
  ASSERT_TRUE(Ready(offer.picture));
  EXPECT_TRUE(offer.picture.get());
  EXPECT_TRUE(offer.darkTheme);
}

// A worker ending with a picture, with none, or with an error, and an offer kept or already let
// go: the wait returns and raises nothing; the offer still tells what the worker made.
TEST(GenericArtAhead, TheWaitEndsEveryWorkerWhateverItMadeAndWhoeverHoldsTheOffer) {
  enum class Ends { Picture, Nothing, Error };
  const struct {
    Ends ends;
    bool offerKept;
  } cases[] = {
      {Ends::Picture, true}, {Ends::Nothing, true}, {Ends::Error, true}, {Ends::Picture, false}, {Ends::Error, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ends) * 10 + c.offerKept);
    std::atomic<bool> ran = false;
    GenericArtAhead::Offer offer = GenericArtAhead::StartWith(
        [ends = c.ends, &ran]() -> PicturePtr {
          ran = true;
          if (ends == Ends::Error) throw std::runtime_error("no memory for the picture");
          return ends == Ends::Picture ? BundlePictures::Placeholder(8, 8) : nullptr;
        },
        false);
    const std::shared_future<PicturePtr> kept = c.offerKept ? offer.picture : std::shared_future<PicturePtr>();
    offer = {};

    EXPECT_NO_THROW(GenericArtAhead::WaitForWorkers());
    EXPECT_TRUE(ran);
    if (!c.offerKept) continue;
    ASSERT_TRUE(Ready(kept));
    if (c.ends == Ends::Error)
      EXPECT_THROW(kept.get(), std::runtime_error);
    else
      EXPECT_EQ(kept.get() != nullptr, c.ends == Ends::Picture);
  }
  // Nothing left running: a second wait returns at once.
  GenericArtAhead::WaitForWorkers();
}

}  // namespace
