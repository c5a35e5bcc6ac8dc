/*
 * Calls the given work and turns whatever it throws into one logged warning naming `where`, after
 * which the caller continues normally.
 */
#include "controls/EventBoundary.h"

#include <QDebug>
#include <exception>

namespace EventBoundary {

void Run(const char* where, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    qWarning().noquote() << "<Error>" << where << "ended by an error:" << error.what();
  } catch (...) {
    qWarning().noquote() << "<Error>" << where << "ended by an unknown error";
  }
}

}  // namespace EventBoundary
