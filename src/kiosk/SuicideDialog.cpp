/*
 * Opens a fresh window for each question and passes that window's answer on as a signal.
 */
#include "kiosk/SuicideDialog.h"

#include "kiosk/winSuicideDialog.h"

SuicideDialog::SuicideDialog(QObject* parent) : QObject(parent) {
  ActionButton = {true, QStringLiteral("OK"), true, true};
  AlternateAction = {false, QStringLiteral("Alternate"), false, false};
  CancelButton = {false, QStringLiteral("Cancel"), true, false};
}

void SuicideDialog::Show() {
  bIsShown = true;
  auto* window = new winSuicideDialog(this);
  window->Load();
  window->show();
  window->repaint();
}

void SuicideDialog::CallAction(SuicideDialogButton* button, winSuicideDialog*) {
  // Cleared before the signal, so that a slot calling Show again leaves it set.
  bIsShown = false;
  Q_EMIT Action(button);
}
