/*
 * Holds the one source as a plain pointer, without ever deleting it.
 */
#include "browser/HeldKeySource.h"

namespace Browser {

namespace {

HeldKeySource* current = nullptr;

}  // namespace

HeldKeySource* HeldKeys() { return current; }

void SetHeldKeys(HeldKeySource* source) { current = source; }

}  // namespace Browser
