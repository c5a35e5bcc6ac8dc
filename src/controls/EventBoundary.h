#pragma once
#include <functional>

// Runs one Qt event handler's work (a paint, a timer's action) so that an exception from an owner's
// handler or a painter ends that handler only: it is logged as an error and goes no further, since
// an exception that leaves a Qt event handler ends the program.
namespace EventBoundary {

void Run(const char* where, const std::function<void()>& work);

}  // namespace EventBoundary
