#pragma once
#include "kiosk/KioskWindow.h"

// A window around the kiosk pane that is no main window: it counts the pane's requests to enter
// kiosk mode and to open the preferences. The pane's tests stand on it without building the main window.
class FakeKioskWindow : public KioskWindow {
 public:
  int kioskModeEntered = 0;
  int preferencesOpened = 0;

  void EnterKioskMode() override { ++kioskModeEntered; }
  void OpenPreferences() override { ++preferencesOpened; }
};
