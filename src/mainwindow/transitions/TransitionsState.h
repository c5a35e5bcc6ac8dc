#pragma once
#include <QImage>
#include <QList>
#include <memory>
#include <vector>

#include "platform/Picture.h"

// The track transition's state and the painter's working state (the FlipRB_ fields).
struct TransitionsState {
  bool IsFlipAnimationInProgress = false;
  bool bSpeakonFlip = false;
  qint64 iTransitionOverride = 0;
  qint64 FlipTransitionAType = 0;
  PicturePtr FlipRB_O;  // outgoing face
  PicturePtr FlipRB_P;  // incoming face
  bool FlipRB_bRenderOld = false;
  PicturePtr FlipRB_tPic;
  qint64 FlipRB_aSub = 0;
  double FlipRB_D = 0;  // progress, 0 to 1
  qint64 FlipRB_i = 0;
  qint64 FlipRB_TT = 0;
  qint64 FlipRB_iTotalTicks = 0;
  bool FlipRB_bFlipped = false;
  bool FlipRB_bScatLeft = false;
  bool FlipRB_bDidMaskOut = false;
  qint64 FlipRB_iScatHSections = 0;
  qint64 FlipRB_iScatHWidth = 0;
  qint64 FlipRB_iScatHHeight = 0;
  qint64 FlipRB_iScatVSections = 0;
  qint64 FlipRB_iScatVWidth = 0;
  qint64 FlipRB_iScatVHeight = 0;
  QList<qint64> FlipRB_xBlocks;
  QList<qint64> FlipRB_yBlocks;
  QList<qint64> FlipRB_iBlockIndex;
  qint64 FlipRB_iBlockW = 0;
  qint64 FlipRB_iBlockH = 0;
  qint64 FlipRB_iBlockCount = 0;
  qint64 FlipRB_iLastBlock = 0;
  qint64 FlipRB_iTargetBlock = 0;
  qint64 FlipRB_xStart = 0;
  qint64 FlipRB_yStart = 0;
  qint64 FlipRB_wTotal = 0;
  qint64 FlipRB_hTotal = 0;
  // The frame as last drawn, begun with the old face: the view shows it, and the kinds that
  // build on the previous frame draw into it.
  PicturePtr FlipRB_Frame;
  // Blur's reduced and blurred face for its current step (the face, its size and the radius):
  // the frames of one step draw it again instead of making it again.
  PicturePtr blurStep;
  std::weak_ptr<Picture> blurStepFace;
  qint64 blurStepKey = -1;
  // Wall's faces (old, new) halved again and again, the face itself first, made once per
  // transition, and the picture each frame's tile is drawn into: a frame draws its tile from the
  // nearest halving at least as large, making no picture of its own.
  struct Halvings {
    std::weak_ptr<Picture> face;
    std::vector<PicturePtr> levels;
  };
  Halvings wallHalvings[2];
  QImage wallTile;
  // Spin's faces (old, new) at half their size, made once per transition: a face turned well
  // away from rest is drawn from its half, which samples a quarter of the pixels.
  struct HalfFace {
    std::weak_ptr<Picture> face;
    PicturePtr half;
  };
  HalfFace spinHalves[2];
  // The half of the frame's face under the frame's veil: veiling the half's quarter of the pixels
  // before drawing it gives the same pixels as veiling the drawn frame.
  QImage spinVeiledHalf;
};
