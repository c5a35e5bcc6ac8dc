#pragma once
#include <functional>
#include <utility>

class SuicideDialog;
class SuicideDialogButton;

// The main window's part in kiosk mode: the answer of the confirmation before kiosk mode starts.
class KioskPane {
 public:
  // `enterKioskMode`: what "Authorize" asks of the application above the window (entering kiosk
  // mode, with the password), handed by the window that builds the pane.
  explicit KioskPane(std::function<void()> enterKioskMode) : enterKioskMode_(std::move(enterKioskMode)) {}

  void dKioskDialog_Action(SuicideDialog* control, SuicideDialogButton* button);

 private:
  std::function<void()> enterKioskMode_;
};
