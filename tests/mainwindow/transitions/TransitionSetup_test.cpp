// The pure steps of a transition: length, progress, each kind's set-up, the grid order, the Spin
// self-tuning and the face geometry.
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/TransitionKinds.h"
#include "core/TransitionManager.h"
#include "mainwindow/transitions/FaceGeometry.h"
#include "mainwindow/transitions/TransitionRandom.h"
#include "mainwindow/transitions/TransitionSetup.h"

namespace {

// Zero seconds is a length of its own, not an empty run. The driver tests count two frames more
// than the value returned here (21 for 19 ticks, 122 for 120), so a change to either rule shifts
// those counts too.
TEST(TransitionSetup, LengthIsNineteenTicksForZeroSecondsElseSixtyPerSecond) {
  EXPECT_EQ(TransitionSetup::LengthInTicks(0), 19);
  EXPECT_EQ(TransitionSetup::LengthInTicks(1), 60);
  EXPECT_EQ(TransitionSetup::LengthInTicks(2), 120);
}

TEST(TransitionSetup, ProgressFollowsTheClockAndOnlyAFramePastTheEndIsTheLast) {
  // Progress is held within 0 to 1: tick 99, before the start, gives 0 and tick 500 gives 1. Tick
  // 119 is exactly 19 ticks on and reaches 1 without being the last; only 120 ends the run, so a
  // frame at full progress comes before the final one.
  struct Case {
    qint64 now;
    double d;
    bool last;
  };
  // Started at tick 100, 19 ticks long.
  const Case cases[] = {{99, 0, false},  {100, 0, false}, {109, 9 / 19.0, false},
                        {119, 1, false}, {120, 1, true},  {500, 1, true}};
  for (const Case& c : cases) {
    const TransitionSetup::Progress p = TransitionSetup::FrameProgress(100, 19, c.now);
    EXPECT_NEAR(p.d, c.d, 1e-12) << c.now;
    EXPECT_EQ(p.last, c.last) << c.now;
  }
}

// Which kinds need the old face, the range of each variant, and what the commands turn into.
TEST(TransitionSetup, EachKindPreparesItsVariantAndTheFacesItNeeds) {
  using namespace TransitionKinds;
  // The variant and the old-face flag are checked apart, because a kind may set both, one or
  // neither. Grid and the numbers 3 and 4 must leave both untouched.
  struct Case {
    qint64 kind;
    qint64 typeAfter;
    int maxVariant;  // -1: the variant is not drawn
    int oldFace;     // 1 needed, 0 not, -1 left as it was, 2 either (drawn at random)
  };
  const Case cases[] = {
      {kBlocky, kBlocky, -1, 1},
      {kBlur, kBlur, 1, 1},
      {kCover, kCover, 7, 1},
      {kDissolve, kDissolve, -1, 1},
      {kFadeOutIn, kFadeOutIn, -1, 1},
      {kFlip, kFlip, -1, 1},
      {kSpin, kSpin, -1, 1},
      {kGrid, kGrid, -1, -1},
      {kReveal, kReveal, 7, 1},
      {kStripes, kStripes, 1, 2},
      {kSlide, kSlide, 7, 1},
      {kWall, kWall, 1, 1},
      {kZoomFade, kZoomFade, -1, 1},
      {kZoomPush, kZoomPush, 1, 1},
      {kZoom, kZoom, 1, 2},
      {3, 3, -1, -1},
      {4, 4, -1, -1},
  };
  for (const Case& c : cases) {
    // Both starting values are tried, so a kind that must set the flag cannot pass on a value that
    // was already right, and one that must leave it alone is caught whichever value it writes.
    for (bool before : {false, true}) {
      // The variant is a random draw, so each kind is set up under twenty seeds. The test holds
      // the draw to its range and does not ask that every value turns up.
      for (quint32 seed = 0; seed < 20; ++seed) {
        TransitionsState s;
        s.FlipRB_bRenderOld = before;
        // No variant range includes -7, so finding it afterwards shows that the kind drew nothing.
        s.FlipRB_aSub = -7;
        TransitionRandom random(seed);
        TransitionSetup::ApplyKind(s, c.kind, 600, 400, random);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " seed " << seed);
        EXPECT_EQ(s.FlipTransitionAType, c.typeAfter);
        if (c.maxVariant >= 0) {
          EXPECT_GE(s.FlipRB_aSub, 0);
          EXPECT_LE(s.FlipRB_aSub, c.maxVariant);
        } else {
          EXPECT_EQ(s.FlipRB_aSub, -7);
        }
        if (c.oldFace == -1) {
          EXPECT_EQ(s.FlipRB_bRenderOld, before);
        }
        if (c.oldFace == 0 || c.oldFace == 1) {
          EXPECT_EQ(s.FlipRB_bRenderOld, c.oldFace == 1);
        }
        // Zoom needs the old face exactly in its second variant.
        if (c.kind == kZoom) {
          EXPECT_EQ(s.FlipRB_bRenderOld, s.FlipRB_aSub == 1);
        }
      }
    }
  }
}

TEST(TransitionSetup, NextAndPreviousSlideLeftAndRightWithTheOldFace) {
  using namespace TransitionKinds;
  // Slide itself draws from 0 to 7, but here the command fixes the variant: 0 for next, 1 for
  // previous. The command is also replaced by kSlide in the state, so later steps see an ordinary
  // slide.
  for (auto [command, variant] : {std::pair{kNextTrack, 0}, std::pair{kPreviousTrack, 1}}) {
    TransitionsState s;
    TransitionRandom random(1);
    TransitionSetup::ApplyKind(s, command, 600, 400, random);
    EXPECT_EQ(s.FlipTransitionAType, kSlide);
    EXPECT_EQ(s.FlipRB_aSub, variant);
    EXPECT_TRUE(s.FlipRB_bRenderOld);
  }
}

TEST(TransitionSetup, StripesAndBlockyMeasureTheView) {
  using namespace TransitionKinds;
  // Neither side divides evenly, which pins the rounding down: 407 / 10 gives stripes 40 high and
  // 605 / 10 gives stripes 60 wide, with the remainder dropped. The seed decides the direction, so
  // only the fields belonging to the drawn variant are compared.
  for (quint32 seed = 0; seed < 8; ++seed) {
    TransitionsState s;
    TransitionRandom random(seed);
    TransitionSetup::ApplyKind(s, kStripes, 605, 407, random);
    if (s.FlipRB_aSub == 0) {
      EXPECT_EQ((QList<qint64>{s.FlipRB_iScatHWidth, s.FlipRB_iScatHSections, s.FlipRB_iScatHHeight}),
                (QList<qint64>{605, 10, 40}));
    } else {
      EXPECT_EQ((QList<qint64>{s.FlipRB_iScatVHeight, s.FlipRB_iScatVSections, s.FlipRB_iScatVWidth}),
                (QList<qint64>{407, 10, 60}));
    }
  }
  // A fresh state, so the picture checked below can only come from Blocky's own set-up.
  TransitionsState s;
  TransitionRandom random(3);
  TransitionSetup::ApplyKind(s, kBlocky, 605, 407, random);
  EXPECT_EQ(s.FlipRB_i, 135);
  ASSERT_TRUE(s.FlipRB_tPic);
  EXPECT_EQ(s.FlipRB_tPic->Width(), 605);
  EXPECT_EQ(s.FlipRB_tPic->Height(), 407);
}

// Every block once, at its place in the grid, in an order that differs from row order and that
// starts from the first entry each time the grid is set up again.
TEST(TransitionSetup, GridOrderHoldsEveryBlockOnceAndStartsFromTheFirstEntry) {
  // One state goes through all three set-ups, so each grid must replace the lists of the one
  // before; entries added to the old ones would break the size check.
  TransitionsState s;
  // Values other than zero, so the checks at the end of the loop prove a reset rather than an
  // untouched default.
  s.FlipRB_iLastBlock = 77;
  s.FlipRB_iTargetBlock = 76;
  for (quint32 seed : {1u, 2u, 3u}) {
    TransitionRandom random(seed);
    TransitionSetup::SetupGrid(s, 600, 400, random);
    // FlipRB_iBlockCount holds the highest block number, one less than the number of blocks.
    const qint64 blocks = s.FlipRB_iBlockCount + 1;
    const qint64 n = qint64(std::lround(std::sqrt(double(blocks))));
    SCOPED_TRACE(n);
    EXPECT_EQ(n * n, blocks);
    EXPECT_EQ(n % 10, 0);
    EXPECT_EQ(s.FlipRB_iBlockW, 600 / n);
    EXPECT_EQ(s.FlipRB_iBlockH, 400 / n);
    // Stops the test here on a wrong size, since the loop below indexes the lists up to this
    // count.
    ASSERT_EQ(s.FlipRB_iBlockIndex.size(), blocks);
    // Sorting a copy proves the order complete: if entry q equals q throughout, no block is
    // missing or doubled.
    QList<qint64> sorted = s.FlipRB_iBlockIndex;
    std::sort(sorted.begin(), sorted.end());
    for (qint64 q = 0; q < blocks; ++q) {
      EXPECT_EQ(sorted[q], q);
      // Positions are stored by block number in row order; only the index list is shuffled. With n
      // = 10, block 23 lies at x = 3 * 60 = 180 and y = 2 * 40 = 80.
      EXPECT_EQ(s.FlipRB_xBlocks[q], (q % n) * s.FlipRB_iBlockW);
      EXPECT_EQ(s.FlipRB_yBlocks[q], (q / n) * s.FlipRB_iBlockH);
    }
    EXPECT_NE(sorted, s.FlipRB_iBlockIndex);
    EXPECT_EQ(s.FlipRB_iLastBlock, 0);
    EXPECT_EQ(s.FlipRB_iTargetBlock, 0);
  }
}

TEST(TransitionSetup, SameSeedGivesTheSameTransition) {
  TransitionsState a, b;
  // Two generators from one seed, because a shared one would carry on its sequence into the second
  // set-up.
  TransitionRandom ra(42), rb(42);
  TransitionSetup::SetupGrid(a, 600, 400, ra);
  TransitionSetup::SetupGrid(b, 600, 400, rb);
  EXPECT_EQ(a.FlipRB_iBlockIndex, b.FlipRB_iBlockIndex);
}

TEST(TransitionSetup, SpinFactorMovesByOneOutsideFourToEightTicksWithinOneToFour) {
  struct Case {
    qint64 factor, ticks, next;
  };
  // Four and 8 ticks both count as inside the band and change nothing; 9 raises the factor and 3
  // lowers it. The limits hold even when the ticks ask for no change: at 5 ticks a factor of 0
  // becomes 1 and 9 becomes 4.
  const Case cases[] = {{2, 8, 2}, {2, 4, 2}, {2, 9, 3}, {2, 3, 1}, {4, 100, 4}, {1, 0, 1}, {0, 5, 1}, {9, 5, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(TransitionSetup::AdaptSpinResize(c.factor, c.ticks), c.next) << c.factor << " " << c.ticks;
  }
}

TEST(TransitionSetup, SpinStartsItsFactorAtTwoOnce) {
  using namespace TransitionKinds;
  // The factor is static and outlives any one transition's state. Zero means that none has been
  // chosen yet.
  TransitionManager::iSpinResize = 0;
  TransitionsState s;
  TransitionRandom random(1);
  TransitionSetup::ApplyKind(s, kSpin, 600, 400, random);
  EXPECT_EQ(TransitionManager::iSpinResize, 2);
  // Stands for a factor that earlier runs have tuned; setting up Spin again must not throw it
  // away.
  TransitionManager::iSpinResize = 4;
  TransitionSetup::ApplyKind(s, kSpin, 600, 400, random);
  EXPECT_EQ(TransitionManager::iSpinResize, 4);
  // Back to unset, so a later test in the same process does not inherit the factor.
  TransitionManager::iSpinResize = 0;
}

TEST(FaceGeometry, FaceSizeAndBufferRectangle) {
  // The margins come off before the multiple is applied: (403 - 3) * 2 = 800 and (303 - 3) * 2 =
  // 600. A side of zero gives an invalid size instead of a negative one.
  EXPECT_EQ(FaceGeometry::FacePixels(403, 303, 3, 3, 2), QSize(800, 600));
  EXPECT_EQ(FaceGeometry::FacePixels(0, 303, 3, 3, 1), QSize());
  EXPECT_EQ(FaceGeometry::FacePixels(403, 0, 3, 3, 1), QSize());
  EXPECT_EQ(FaceGeometry::FaceMultiple(0), 1);
  EXPECT_EQ(FaceGeometry::FaceMultiple(2), 2);
  // The track view's origin is taken off first, then the rectangle is scaled by buffer over view,
  // here 2: x = 150 * 2 = 300, y = (90 - 40) * 2 = 100, and 200 becomes 400 each way.
  EXPECT_EQ(FaceGeometry::BufferSourceRect(QRect(150, 90, 200, 200), QRect(0, 40, 500, 300), QSize(1000, 600)),
            QRect(300, 100, 400, 400));
  // A track view without a size maps nothing rather than dividing by zero.
  EXPECT_TRUE(
      FaceGeometry::BufferSourceRect(QRect(150, 90, 200, 200), QRect(0, 40, 0, 300), QSize(1000, 600)).isEmpty());
}

}  // namespace
