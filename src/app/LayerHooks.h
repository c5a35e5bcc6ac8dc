#pragma once

// The lower layers never include the application's or the main window's headers: where they need
// to reach up (is the main window full screen, redraw the browser list, the shared menu bar), they
// call a hook. The application is the one place that knows every layer, so it installs them all
// here, once, at start-up (and the test programs do the same).
namespace LayerHooks {

void Install();

}  // namespace LayerHooks
