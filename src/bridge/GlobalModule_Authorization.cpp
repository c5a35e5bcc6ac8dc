/*
 * Asks a script operation for administrator authorization and turns any exception into a logged
 * refusal, so that callers see only true or false.
 */
#include "bridge/GlobalModule_Authorization.h"

#include <QDebug>
#include <exception>

#include "bridge/ScriptOperations.h"
#include "bridge/ScriptReplies.h"

namespace GlobalModule {

bool GetAdminAuthorization() {
  try {
    return ScriptReplies::AuthorizationGranted(_x_CheckAuthorization.Call({}));
  } catch (const std::exception& e) {
    qWarning() << "administrator authorization failed:" << e.what();
  } catch (...) {
    qWarning() << "administrator authorization failed";
  }
  return false;
}

}  // namespace GlobalModule
