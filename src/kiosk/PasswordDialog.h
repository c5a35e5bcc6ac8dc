#pragma once
#include <functional>

class winPassword;

// One request for the kiosk password: its entry, or setting up or changing it. The caller makes
// one, sets NewPassword when the password is to be set up or changed, calls Show and drops it.
class PasswordDialog {
 public:
  // False: the existing password is to be entered. Show sets it once an administrator has
  // authorized a set-up (no password is stored yet).
  bool NewPassword = false;
  // Written by the password window: the right password was typed or a new one stored.
  bool WasSuccessful = false;

  virtual ~PasswordDialog() = default;

  // Carries the request out and answers whether it succeeded. A new password, and an entry while
  // none is stored, first need an alert's "Authorize" and an administrator's authorization; the
  // old password is never asked for. Returns once every window it opened has closed.
  virtual bool Show();

  // Runs the prepared password window modally. Tests replace it to type into the window and press
  // its buttons; empty, the window runs as the program's modal windows do.
  static inline std::function<void(winPassword& window)> RunWindow;
};
