#pragma once
#include <QString>

// What the web remote's keys act on: the main window's browser, on-screen keyboard and player keys.
// The live one is the main window's remote part; tests record the calls.
class RemoteKeyTarget {
 public:
  virtual ~RemoteKeyTarget() = default;

  // The library browser panel shows.
  virtual bool BrowserVisible() = 0;
  // The keyboard focus is on the search field or the on-screen keyboard.
  virtual bool FocusOnKeyboard() = 0;
  // A navigation key for the browser (one-character key codes); true when it was used.
  virtual bool BrowserKey(const QString& key, bool feedback) = 0;
  // A player key: " " play/pause, 28 previous, 29 next, 30 volume up, 31 volume down.
  virtual bool PlayerKey(const QString& key) = 0;
  // In kiosk mode without playback control a passer-by must not drive the player from a phone, and
  // must not be asked for the kiosk password either.
  virtual bool PlayerKeysLocked() = 0;
  // Moves the on-screen keyboard's highlight one key ("left", "right", "up", "down").
  virtual void KeyboardMove(const QString& direction) = 0;
  // Types the on-screen keyboard's highlighted key.
  virtual void KeyboardClick() = 0;
  virtual void ToggleBrowser(bool animate) = 0;
  // Tells the system that the user is there, so the display does not sleep.
  virtual void UserActivity() = 0;
};
