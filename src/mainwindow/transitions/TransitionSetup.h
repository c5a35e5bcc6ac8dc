#pragma once
#include <QtGlobal>

#include "mainwindow/transitions/TransitionsState.h"
#include "platform/Color.h"

class TransitionRandom;

// The pure steps of a transition's set-up and timing: what each kind prepares before the faces
// are rendered, the length, the progress of a frame and the Spin kind's self-tuning.
namespace TransitionSetup {

// Ticks a transition lasts: 19 for 0 seconds (the automatic length), else seconds x 60.
qint64 LengthInTicks(qint64 seconds);

struct Progress {
  double d = 0;       // 0 to 1
  bool last = false;  // the clock has passed the end: this frame is drawn at 1 and ends the run
};
// The progress of a frame read at tick `now` of a run that started at `start` and lasts `length`
// ticks. A frame exactly at the end is drawn at 1 but does not end the run; the next one does.
Progress FrameProgress(qint64 start, qint64 length, qint64 now);

// Sets the kind and applies its set-up: variant, stripes, grid, Blocky's work picture, and
// whether the old face is needed. The next and previous commands' 400 and 500 become a Slide to
// the left or to the right. `viewWidth` is the display area's width, `viewHeight` the view's.
void ApplyKind(TransitionsState& s, qint64 kind, int viewWidth, int viewHeight, TransitionRandom& random);

// What some kinds make of the rendered faces before the first frame: Spin turns copies reduced
// by its factor (and, for faces kept whole, halves for its far turns), Zoom Push and Zoom draw
// faces keyed against the background.
void PrepareKindPictures(TransitionsState& s, Color background);

// The grid of 10 to 60 blocks a side, in a shuffled order, with nothing drawn yet.
void SetupGrid(TransitionsState& s, int viewWidth, int viewHeight, TransitionRandom& random);

// The next Spin reduction from the slowest Spin frame so far: one more above 8 ticks, one less
// below 4, always within 1 to 4.
qint64 AdaptSpinResize(qint64 factor, qint64 slowestFrameTicks);

}  // namespace TransitionSetup
