#pragma once
#include <QString>

// What the web remote's part asks of the window that builds it: the window's browser panel and its
// on-screen keyboard, showing the panel, and the player's keys through the window's player bar.
// The window hands its answer at construction; the part never reaches the window otherwise.
class RemoteWindow {
 public:
  virtual ~RemoteWindow() = default;

  // The library browser panel shows.
  virtual bool BrowserPanelVisible() = 0;
  // The keyboard focus is on the search field or the on-screen keyboard.
  virtual bool FocusOnKeyboard() = 0;
  // Moves the on-screen keyboard's highlight one key; types its highlighted key.
  virtual void KeyboardMove(const QString& direction) = 0;
  virtual void KeyboardClick() = 0;
  virtual void ToggleBrowser(bool animate) = 0;
  // A player key sent to the window's player bar; true when it was a player key.
  virtual bool PlayerKey(const QString& key) = 0;
};
