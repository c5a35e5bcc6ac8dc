#pragma once

// What the kiosk pane asks of the window that builds it: what "Authorize" asks of the application
// above the window. The window hands its answer at construction; the pane never reaches the window
// otherwise.
class KioskWindow {
 public:
  virtual ~KioskWindow() = default;

  // Enters kiosk mode, asking the password.
  virtual void EnterKioskMode() = 0;
};
