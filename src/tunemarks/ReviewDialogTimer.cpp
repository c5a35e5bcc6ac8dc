#include "tunemarks/ReviewDialogTimer.h"

#include <QDebug>
#include <exception>

#include "core/Preferences.h"
#include "core/ShellState.h"
#include "platform/Dialogs.h"
#include "tunemarks/TunemarksPane.h"

namespace {

constexpr qint64 kStartsBeforeInvitation = 10;

// The shown flag must reach the settings file before the dialog comes up; a file that cannot be
// written costs only the record of it, never the check.
void SaveShownFlag(const std::function<bool()>& save) {
  try {
    if (save && !save()) qWarning() << "The settings could not be saved after the share invitation";
  } catch (const std::exception& e) {
    qWarning() << "The settings could not be saved after the share invitation:" << e.what();
  }
}

}  // namespace

ReviewDialogTimer::Step ReviewDialogTimer::Decide(qint64 launchCount, bool alreadyShown, bool kioskMode,
                                                  bool mainWindowActive) {
  if (launchCount <= kStartsBeforeInvitation || alreadyShown) return Step::Nothing;
  if (kioskMode || !mainWindowActive) return Step::CheckAgain;
  return Step::Invite;
}

ReviewDialogTimer::ReviewDialogTimer(QObject* parent) : Timer(parent) {
  KioskMode = [] { return ShellState::KioskMode; };
  MainWindowActive = [] { return TunemarksPane::WindowActive(); };
  SaveSettings = [] { return Preferences::Save(); };
  connect(this, &Timer::Action, this, [this] { Event_Action(); });
}

void ReviewDialogTimer::Event_Action() {
  // The window's flag is not read while kiosk mode is on.
  const bool kiosk = KioskMode();
  const Step step = Decide(Preferences::LaunchCount, Preferences::MASReviewShown, kiosk, !kiosk && MainWindowActive());
  if (step == Step::Nothing) return;
  if (step == Step::CheckAgain) {
    SetMode(ModeSingle);
    return;
  }
  Preferences::MASReviewShown = true;
  SaveShownFlag(SaveSettings);
  Dialogs::Question question;
  question.message =
      QStringLiteral("Thank you for using Varnolite\n\nPlease take a moment to tell your friends about Varnolite.");
  question.explanation =
      QStringLiteral("You won't see this message again. You can always share later via the Help menu. Thank you!");
  question.buttons = {QStringLiteral("Share on Facebook"), QStringLiteral("Cancel")};
  question.cancelIndex = 1;
  question.sheetOf = TunemarksPane::DialogParent();  // a box of its own without a window
  if (Dialogs::Ask(question) == 0 && ShareOnFacebook) ShareOnFacebook();
}
