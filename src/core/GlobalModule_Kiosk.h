#pragma once
#include "platform/Hook.h"

// The kiosk password gate that every guarded action asks before it acts. Its window lives above
// this layer, so the application installs the gate at start-up.
namespace GlobalModule {

inline HookGroup& KioskHooks() {
  static HookGroup group("GlobalModule (kiosk)");
  return group;
}

// True when the guarded action may go ahead: outside kiosk mode always, without a word; in kiosk
// mode only after the kiosk password was given, asked again each time.
bool ActionAuthorized();

// The installed gate. Without one, kiosk mode refuses every guarded action.
inline Hook<bool()> ActionAuthorizedGate{KioskHooks(), "ActionAuthorizedGate"};

}  // namespace GlobalModule
