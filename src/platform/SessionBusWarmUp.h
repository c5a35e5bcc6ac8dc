#pragma once

// The first connection to the desktop's session bus can wait on the bus library trying to start
// a bus for this login when none runs (tens of milliseconds, on every start without one). The
// window's accessibility support makes that connection when the first window shows; made earlier
// on a worker thread, the wait overlaps the building of the window instead, and the window finds
// the outcome ready.
namespace SessionBusWarmUp {

// Starts the connection on a worker thread; returns at once. Call after the application object
// exists.
void Start();

}  // namespace SessionBusWarmUp
