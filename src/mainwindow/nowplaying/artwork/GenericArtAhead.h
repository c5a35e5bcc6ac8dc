#pragma once
#include <functional>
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

// Runs `make` on the worker as Start does with the placeholder's rendering (tests hold the worker
// with it).
Offer StartWith(std::function<PicturePtr()> make, bool darkTheme);

// Waits until no worker started here runs any more. The worker decodes and paints with the
// toolkit, which must outlive it, yet the offer may never be let go: a main window still
// animating, or closed during start-up, is not deleted at quit and keeps the offer to the end.
// The program calls this before its application object goes. A worker that failed is waited
// for like one that succeeded: its error stays in the offer.
void WaitForWorkers();

}  // namespace GenericArtAhead
