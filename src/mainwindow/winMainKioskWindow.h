#pragma once
#include "kiosk/KioskWindow.h"

// The main window's answer to its kiosk pane: kiosk mode is the application's, asked through the
// window's shell.
class winMainKioskWindow : public KioskWindow {
 public:
  void EnterKioskMode() override;
  void OpenPreferences() override;
};
