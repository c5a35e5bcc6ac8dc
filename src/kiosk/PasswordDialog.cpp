#include "kiosk/PasswordDialog.h"

#include "bridge/GlobalModule_Authorization.h"
#include "core/Preferences.h"
#include "kiosk/KioskKeyGuard.h"
#include "kiosk/KioskPasswordRules.h"
#include "kiosk/winPassword.h"
#include "platform/Dialogs.h"

namespace {

// The alert before an administrator is asked; true for "Authorize".
bool AlertAuthorizes(bool newPassword, bool passwordStored) {
  Dialogs::Question question;
  question.message = KioskPasswordRules::AuthorizeAlert(newPassword, passwordStored);
  question.buttons = {QStringLiteral("Authorize"), QStringLiteral("Cancel")};
  question.cancelIndex = 1;
  return Dialogs::Ask(question) == 0;
}

}  // namespace

bool PasswordDialog::Show() {
  // Between the alert, the system's prompt and the password window the keyboard falls back to the
  // window behind; keys typed ahead wait for the password window instead.
  const KioskKeyGuard::Hold hold;
  const bool stored = !Preferences::KioskPassword.isEmpty();
  if (NewPassword || !stored) {
    if (!AlertAuthorizes(NewPassword, stored)) return false;
    if (!GlobalModule::GetAdminAuthorization()) return false;
    NewPassword = true;
  }
  winPassword window;
  window.Setup(*this);
  if (RunWindow) {
    RunWindow(window);
  } else {
    // Typing often runs on through the authorization: what is typed as the window comes is its own.
    Dialogs::RunModalTakingKeysTypedAhead(window);
  }
  return WasSuccessful;
}
