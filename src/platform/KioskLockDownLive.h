#pragma once
#include <QDBusUnixFileDescriptor>

#include "platform/KioskLockDown.h"

// The desktop's side of the kiosk lock-down: logind over the system bus, the session manager over
// the session bus, and the X server's keyboard grab. A piece the desktop does not offer (no bus,
// no service, a refusal, Wayland) is logged once and left out.
class KioskLockDownLive : public KioskLockDown::Backend {
 public:
  bool TakeInhibitor() override;
  void ReleaseInhibitor() override;
  bool TakeSessionInhibit() override;
  void ReleaseSessionInhibit() override;
  bool GrabKeyboard(QWidget* window) override;
  void ReleaseKeyboard(QWidget* window) override;

 private:
  QDBusUnixFileDescriptor inhibitor_;  // the lock lasts while this descriptor is open
  uint sessionCookie_ = 0;
  bool loggedInhibitor_ = false;
  bool loggedSession_ = false;
  bool loggedGrab_ = false;
};
