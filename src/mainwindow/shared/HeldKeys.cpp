/*
 * A shared flag gates a key list between Start and Release.
 */
#include "mainwindow/shared/HeldKeys.h"

#include <utility>

namespace HeldKeys {

namespace {
bool holding = false;
QStringList kept;
}  // namespace

bool Start() {
  if (holding) return false;
  holding = true;
  return true;
}

bool Hold(const QString& key) {
  if (holding) kept << key;
  return holding;
}

QStringList Release() {
  holding = false;
  // Leaves the list empty for the next Start.
  return std::exchange(kept, {});
}

}  // namespace HeldKeys
