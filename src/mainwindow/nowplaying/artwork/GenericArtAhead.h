#pragma once
#include <future>

#include "platform/Picture.h"

// The track view's generic no-artwork picture, made on a worker thread while the main window is
// built: the first track without artwork then shows without decoding and recolouring the
// 512-pixel placeholder in the middle of its transition.
namespace GenericArtAhead {

struct Offer {
  std::shared_future<PicturePtr> picture;  // not valid: nothing is made (the user's own picture is used)
  bool darkTheme = false;
};

// Starts making the placeholder for the current theme. Reads the settings and the theme here, on
// the calling thread; the worker touches no shared picture.
Offer Start();

}  // namespace GenericArtAhead
