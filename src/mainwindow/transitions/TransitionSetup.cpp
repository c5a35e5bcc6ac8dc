#include "mainwindow/transitions/TransitionSetup.h"

#include <algorithm>
#include <numeric>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/TransitionKinds.h"
#include "core/TransitionManager.h"
#include "mainwindow/transitions/TransitionDrawing.h"
#include "mainwindow/transitions/TransitionRandom.h"
#include "platform/Graphics.h"
#include "platform/PixelReserve.h"

namespace TransitionSetup {

qint64 LengthInTicks(qint64 seconds) { return seconds == 0 ? 19 : seconds * 60; }

Progress FrameProgress(qint64 start, qint64 length, qint64 now) {
  Progress p;
  const double l = double(std::max<qint64>(length, 1));
  p.d = 1.0 - (double(start + length) - double(now)) / l;
  if (p.d > 1) {
    p.d = 1;
    p.last = true;
  } else if (p.d < 0) {
    p.d = 0;
  }
  return p;
}

namespace {

void SetupStripes(TransitionsState& s, int viewWidth, int viewHeight, TransitionRandom& random) {
  s.FlipRB_aSub = random.Between(0, 1);
  if (s.FlipRB_aSub == 0) {
    s.FlipRB_iScatHWidth = viewWidth;
    s.FlipRB_iScatHSections = 10;
    s.FlipRB_iScatHHeight = viewHeight / 10;
  } else {
    s.FlipRB_iScatVHeight = viewHeight;
    s.FlipRB_iScatVSections = 10;
    s.FlipRB_iScatVWidth = viewWidth / 10;
  }
  // Half the time only the new face's stripes move, over what the view shows already.
  s.FlipRB_bRenderOld = random.Between(0, 1) == 0;
}

// Blur's step pictures are the face reduced to 30 hundredths of its size plus one at most, then
// blurred; a new one every few frames, each a little smaller (or, turned to the new face, larger)
// than the last.
constexpr double kLargestBlurStepPercent = 31;

// Two step pictures of the largest sizes, made and let go before the first frame: their working
// pictures hand their memory on to the steps' (the pixel reserve's buffers, and the heap's for the
// framework's scaling), so the first steps find it in use. Two, as a step is made while the one
// before still shows. Without them the first blurred frames faulted in fresh pages for every one
// of them: at multiple 2 after the quiet-moment trim, two frames' time.
void WarmBlurSteps(const TransitionsState& s) {
  const PicturePtr& face = s.FlipRB_O ? s.FlipRB_O : s.FlipRB_P;
  if (!face) return;
  // A radius of two takes the path of every larger radius (a half-size pass and an enlargement);
  // the exact blur of radius one needs only a canvas of the reduced picture's size.
  auto step = [&face](double percent) {
    return ImagePlayEffectsLibrary::Blur(ImagePlayEffectsLibrary::Resize(face, percent, 1), 2, 1, 0, false, false);
  };
  const PicturePtr showing = step(kLargestBlurStepPercent);
  step(kLargestBlurStepPercent - 1);
}

// Keys the background out of a face and makes its masked form at once: made in the first frame
// instead, it took that frame a second or more for a full-screen face at pixel multiple 2.
void MaskOutBeforeTheFirstFrame(const PicturePtr& face, Color background) {
  if (!face) return;
  GlobalModule::MaskOut(face, background, true);
  face->Composite();
}

}  // namespace

void SetupGrid(TransitionsState& s, int viewWidth, int viewHeight, TransitionRandom& random) {
  const int n = 10 * random.Between(1, 6);
  s.FlipRB_iBlockW = viewWidth / n;
  s.FlipRB_iBlockH = viewHeight / n;
  s.FlipRB_iBlockCount = qint64(n) * n - 1;
  const qsizetype blocks = qsizetype(n) * n;
  s.FlipRB_xBlocks.resize(blocks);
  s.FlipRB_yBlocks.resize(blocks);
  s.FlipRB_iBlockIndex.resize(blocks);
  for (qsizetype q = 0; q < blocks; ++q) {
    s.FlipRB_xBlocks[q] = (q % n) * s.FlipRB_iBlockW;
    s.FlipRB_yBlocks[q] = (q / n) * s.FlipRB_iBlockH;
    s.FlipRB_iBlockIndex[q] = q;
  }
  std::shuffle(s.FlipRB_iBlockIndex.begin(), s.FlipRB_iBlockIndex.end(), random.Generator());
  s.FlipRB_iLastBlock = 0;
  s.FlipRB_iTargetBlock = 0;
}

void ApplyKind(TransitionsState& s, qint64 kind, int viewWidth, int viewHeight, TransitionRandom& random) {
  using namespace TransitionKinds;
  s.FlipTransitionAType = kind;
  switch (kind) {
    case kBlocky:
      s.FlipRB_tPic = GlobalModule::NewPictureSafe(viewWidth, viewHeight, 32);
      s.FlipRB_i = std::min(viewWidth, viewHeight) / 3;
      s.FlipRB_bRenderOld = true;
      break;
    case kBlur:
    case kWall:
    case kZoomPush:
      s.FlipRB_aSub = random.Between(0, 1);
      s.FlipRB_bRenderOld = true;
      break;
    case kCover:
    case kReveal:
    case kSlide:
      s.FlipRB_aSub = random.Between(0, 7);
      s.FlipRB_bRenderOld = true;
      break;
    case kDissolve:
    case kFadeOutIn:
    case kFlip:
    case kZoomFade:
      s.FlipRB_bRenderOld = true;
      break;
    case kSpin:
      s.FlipRB_bRenderOld = true;
      if (TransitionManager::iSpinResize == 0) TransitionManager::iSpinResize = 2;
      break;
    case kGrid:
      SetupGrid(s, viewWidth, viewHeight, random);
      break;
    case kStripes:
      SetupStripes(s, viewWidth, viewHeight, random);
      break;
    case kZoom:
      s.FlipRB_aSub = random.Between(0, 1);
      s.FlipRB_bRenderOld = s.FlipRB_aSub == 1;
      break;
    default:
      break;
  }
  if (kind == kNextTrack || kind == kPreviousTrack) {
    s.FlipTransitionAType = kSlide;
    s.FlipRB_aSub = kind == kNextTrack ? 0 : 1;
    s.FlipRB_bRenderOld = true;
  }
}

void PrepareKindPictures(TransitionsState& s, Color background) {
  using namespace TransitionKinds;
  if (s.FlipTransitionAType == kSpin) {
    const double percent = 100.0 / double(std::max<qint64>(1, TransitionManager::iSpinResize));
    s.FlipRB_O = TransitionDrawing::LikeFace(ImagePlayEffectsLibrary::Resize(s.FlipRB_O, percent), s.FlipRB_O);
    s.FlipRB_P = TransitionDrawing::LikeFace(ImagePlayEffectsLibrary::Resize(s.FlipRB_P, percent), s.FlipRB_P);
    // Faces kept whole turn from their halves while turned well away from rest: made here, so no
    // frame pays for them.
    if (percent == 100) {
      s.spinHalves[0] = {s.FlipRB_O, TransitionDrawing::Half(s.FlipRB_O)};
      s.spinHalves[1] = {s.FlipRB_P, TransitionDrawing::Half(s.FlipRB_P)};
      // The picture each frame veils its half in, its pages written once here: the first frame
      // that turned far enough faulted them in, several times a frame's time at multiple 2.
      for (const TransitionsState::HalfFace& h : s.spinHalves) {
        if (!h.half) continue;
        const QImage& pixels = h.half->Image();
        if (s.spinVeiledHalf.size() == pixels.size() && s.spinVeiledHalf.format() == pixels.format()) continue;
        s.spinVeiledHalf = PixelReserve::NewImage(pixels.width(), pixels.height(), pixels.format());
        s.spinVeiledHalf.fill(0);
      }
    }
  } else if (s.FlipTransitionAType == kWall) {
    // Both faces' halvings before the first frame, so no frame pays for them.
    s.wallHalvings[0] = {s.FlipRB_O, TransitionDrawing::Halvings(s.FlipRB_O)};
    s.wallHalvings[1] = {s.FlipRB_P, TransitionDrawing::Halvings(s.FlipRB_P)};
    // The tile picture too, its pages written once here rather than faulted in by a frame.
    if (s.FlipRB_O) {
      s.wallTile = PixelReserve::NewImage(s.FlipRB_O->Width(), s.FlipRB_O->Height(), s.FlipRB_O->Composite().format());
      s.wallTile.fill(0);
    }
  } else if (s.FlipTransitionAType == kBlur) {
    WarmBlurSteps(s);
  } else if (s.FlipTransitionAType == kZoomPush) {
    MaskOutBeforeTheFirstFrame(s.FlipRB_aSub == 0 ? s.FlipRB_O : s.FlipRB_P, background);
  } else if (s.FlipTransitionAType == kZoom) {
    s.FlipRB_bDidMaskOut = false;
    if (s.FlipRB_aSub == 0) {
      MaskOutBeforeTheFirstFrame(s.FlipRB_P, background);
    } else if (s.FlipRB_aSub == 1 && s.FlipRB_O) {
      // The key is computed on a quarter of the pixels; the painter applies it to the old face once.
      PicturePtr key = GlobalModule::NewPictureSafe(s.FlipRB_O->Width() / 2, s.FlipRB_O->Height() / 2, 32);
      TransitionDrawing::DrawInto(key->Surface(), s.FlipRB_O, 0, 0, key->Width(), key->Height());
      key->Surface().End();
      GlobalModule::MaskOut(key, background, true);
      s.FlipRB_tPic = key;
    }
  }
}

qint64 AdaptSpinResize(qint64 factor, qint64 slowestFrameTicks) {
  if (slowestFrameTicks > 8) {
    ++factor;
  } else if (slowestFrameTicks < 4) {
    --factor;
  }
  return std::clamp<qint64>(factor, 1, 4);
}

}  // namespace TransitionSetup
