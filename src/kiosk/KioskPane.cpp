// The main window's part in kiosk mode: the answer of the confirmation before kiosk mode starts.
#include "kiosk/KioskPane.h"

#include "core/Preferences.h"
#include "kiosk/KioskSwitch.h"
#include "kiosk/SuicideDialog.h"

// The answers are told apart by the very button object: "Authorize" enters kiosk mode (asking the
// password), "Kiosk Settings..." opens the preferences on the Kiosk pane, Cancel does nothing.
void KioskPane::dKioskDialog_Action(SuicideDialog* control, SuicideDialogButton* button) {
  if (!control || !button) return;
  if (button == &control->ActionButton) {
    window_->EnterKioskMode();
    return;
  }
  if (button == &control->AlternateAction) {
    Preferences::PrefPane = KioskSwitch::kKioskPrefPane;
    window_->OpenPreferences();
  }
}
