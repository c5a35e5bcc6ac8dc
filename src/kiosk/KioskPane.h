#pragma once
#include <memory>
#include <utility>

#include "kiosk/KioskWindow.h"

class SuicideDialog;
class SuicideDialogButton;

// The main window's part in kiosk mode: the answer of the confirmation before kiosk mode starts.
class KioskPane {
 public:
  // The window hands what the pane asks of it as it builds the pane.
  explicit KioskPane(std::unique_ptr<KioskWindow> window) : window_(std::move(window)) {}

  void dKioskDialog_Action(SuicideDialog* control, SuicideDialogButton* button);

 private:
  std::unique_ptr<KioskWindow> window_;
};
