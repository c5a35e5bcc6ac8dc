#pragma once
#include <QObject>

// The system UI mode: whether the desktop's own interface (panels, docks, switching to other
// programs, log-out) is shown, hidden or locked while the program covers the screens. An X11
// desktop offers no call to hide its panels or to lock task switching for another program, so the
// mode is recorded here and announced; the program's full-screen windows follow it (they cover
// every screen, frameless, and kiosk mode brings the program back to the front whenever it loses
// it). What the desktop itself still allows is listed in the README.
class SystemUiMode : public QObject {
  Q_OBJECT
 public:
  // Modes.
  static constexpr int kModeNormal = 0;     // panels and docks shown
  static constexpr int kModeAllHidden = 3;  // panels and docks hidden
  // Options (a mask).
  static constexpr int kOptionAutoShowMenuBar = 1;
  static constexpr int kOptionDisableProcessSwitch = 8;
  static constexpr int kOptionDisableForceQuit = 16;
  static constexpr int kOptionDisableSessionTerminate = 32;

  static SystemUiMode& Instance();

  // Requests a mode and options; answers the status, 0 for success.
  static int Set(int mode, int options);
  static int Mode() { return Instance().mode_; }
  static int Options() { return Instance().options_; }
  // Whether the desktop is to be locked against leaving the program (kiosk use).
  static bool Locked() {
    return Instance().mode_ == kModeAllHidden && (Instance().options_ & kOptionDisableProcessSwitch);
  }

 Q_SIGNALS:
  // After every request, even one that repeats the current mode.
  void Changed(int mode, int options);

 private:
  SystemUiMode() = default;
  int mode_ = kModeNormal;
  int options_ = 0;
};
