// The Advanced pane: how often iTunes is asked for its status, start-up and shut-down, display
// sleep, and three buttons that act at once (warnings, browser views, caches). The parked boxes
// "Show in all Spaces" and "Don't Hide" are loaded and saved with it.
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "platform/CheckBox.h"
#include "platform/Dialogs.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "prefs/PrefsHost.h"
#include "prefs/PrefsPaneValues.h"
#include "prefs/winPreferences.h"

void winPreferences::LoadAdvanced() {
  popStatusDelay()->SetListIndex(PrefsPaneValues::StatusDelayRow(Preferences::StatusUpdateDelay));
  chkPreventSleep()->SetValue(Preferences::PreventSleep);
  chkRevealOnStart()->SetValue(Preferences::LocateTrackOnStartup);
  chkHideiTunes()->SetValue(Preferences::HideiTunes);
  chkQuitWithiTunes()->SetValue(Preferences::QuitWithiTunes);
  if (chkAllSpaces()->isEnabled()) chkAllSpaces()->SetValue(Preferences::AllSpaces);
  chkNoHide()->SetValue(Preferences::NoHide);
}

void winPreferences::SaveAdvanced(PrefsSaveMarks&) {
  if (const qint64 seconds = PrefsPaneValues::StatusDelaySeconds(popStatusDelay()->ListIndex()); seconds > 0)
    Preferences::StatusUpdateDelay = seconds;
  Preferences::PreventSleep = chkPreventSleep()->Value();
  Preferences::HideiTunes = chkHideiTunes()->Value();
  Preferences::QuitWithiTunes = chkQuitWithiTunes()->Value();
  if (chkAllSpaces()->isEnabled()) Preferences::AllSpaces = chkAllSpaces()->Value();
  Preferences::NoHide = chkNoHide()->Value();
  Preferences::LocateTrackOnStartup = chkRevealOnStart()->Value();
}

void winPreferences::chkAllSpaces_Open(CheckBox* box) {
  if (GlobalModule::TargetMacOSX105())
    box->setEnabled(true);
  else
    box->setToolTip(QStringLiteral("Requires MacOS X 10.5 or greater"));
}

// Both come back on at once; Cancel does not undo it.
void winPreferences::btnWarnReset_Action(PushButton*) {
  Preferences::DoiTunesLocationCheck = true;
  Preferences::AskBeforeOverwriteLongField = true;
}

void winPreferences::btnViewReset_Action(PushButton*) {
  Dialogs::Question question;
  question.message = QStringLiteral("Are you sure you want to clear all Browser view settings?");
  question.explanation = QStringLiteral(
      "This action can not be undone. Selections and other persistent settings will revert to their defaults.");
  question.buttons = {QStringLiteral("Clear"), QStringLiteral("Cancel")};
  question.cancelIndex = 1;
  if (Dialogs::Ask(question) != 0) return;
  PrefsHost& host = PrefsHost::Current();
  Preferences::BrowserOrientationHorizontal = 0.5;
  Preferences::BrowserOrientationVertical = 0.5;
  host.AlignControls();  // an open browser pane takes its new share at once
  host.ClearBrowserPathSettings();
  // A browser never opened has no list to show again.
  if (host.BrowserDidOpen()) host.ReloadBrowserList();
}

void winPreferences::btnClearCaches_Action(PushButton*) { PrefsHost::Current().ShowClearCaches(); }
