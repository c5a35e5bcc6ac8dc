#pragma once
#include <functional>

// Ends the program (App::QuitOnStopRequest) when the desktop or a terminal asks it to stop
// (SIGTERM, SIGINT, SIGHUP), so the caches and the settings are saved then too. The signal is
// only noted in its handler; `quit` runs on the main thread's event loop.
namespace QuitOnSignal {

void Install(std::function<void()> quit);

}  // namespace QuitOnSignal
