#pragma once

// What the kiosk pane asks of the window that builds it: what "Authorize" and "Kiosk Settings..."
// ask of the application above the window (the preferences window is the application's to open:
// the kiosk folder, whose settings it edits, does not include it). The window hands its answer at
// construction; the pane never reaches the window otherwise.
class KioskWindow {
 public:
  virtual ~KioskWindow() = default;

  // Enters kiosk mode, asking the password.
  virtual void EnterKioskMode() = 0;
  // Opens the preferences window, on the pane that Preferences::PrefPane names.
  virtual void OpenPreferences() = 0;
};
