#pragma once

class SuicideDialog;
class SuicideDialogButton;
class winMain;

// The main window's part in kiosk mode: the answer of the confirmation before kiosk mode starts.
class KioskPane {
 public:
  explicit KioskPane(winMain& window) : w(window) {}

  void dKioskDialog_Action(SuicideDialog* control, SuicideDialogButton* button);

 private:
  winMain& w;
};
