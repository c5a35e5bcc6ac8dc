#pragma once
#include <functional>

#include "platform/Timer.h"

// The one-time invitation to share the program, checked a few seconds after start: from the
// eleventh start on, once, while the main window is in front and kiosk mode is off. Each check that
// finds the window away or kiosk mode on sets the timer for one more check.
class ReviewDialogTimer : public Timer {
  Q_OBJECT
 public:
  enum class Step { Nothing, CheckAgain, Invite };
  // What a check does: nothing (too few starts, or shown before), check again later, or invite.
  static Step Decide(qint64 launchCount, bool alreadyShown, bool kioskMode, bool mainWindowActive);

  explicit ReviewDialogTimer(QObject* parent = nullptr);

  // What the check reads and does; each has its live default.
  std::function<bool()> KioskMode;
  std::function<bool()> MainWindowActive;
  std::function<bool()> SaveSettings;
  std::function<void()> ShareOnFacebook;

  void Event_Action();
};
