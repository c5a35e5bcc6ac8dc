#pragma once

namespace GlobalModule {

// Asks the system for an administrator's authorization, as setting up or changing the kiosk
// password needs. Granted only when the check ran and said so; a refusal, a check that could not
// run or one that failed in any way answers false and never escapes to the caller.
bool GetAdminAuthorization();

}  // namespace GlobalModule
