#include "core/GlobalModule_Kiosk.h"

#include "core/GlobalModule_System.h"

namespace GlobalModule {

bool ActionAuthorized() {
  if (ActionAuthorizedGate) return ActionAuthorizedGate();
  return !(KioskModeQuery && KioskModeQuery());
}

}  // namespace GlobalModule
