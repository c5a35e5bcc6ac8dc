/*
 * Lets an installed gate decide; without one, only kiosk mode refuses.
 */
#include "core/GlobalModule_Kiosk.h"

#include "core/ShellState.h"

namespace GlobalModule {

bool ActionAuthorized() {
  if (ActionAuthorizedGate) return ActionAuthorizedGate();
  return !ShellState::KioskMode;
}

}  // namespace GlobalModule
