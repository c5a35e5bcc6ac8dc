#pragma once
#include <QImage>

namespace player {

// The generated cover of a track with artwork: a picture drawn from the track's artwork seed, the
// same for every track of an album. Shapes only, no text, so it needs no fonts or display.
QImage SampleArtwork(int seed, int size = 300);

}  // namespace player
