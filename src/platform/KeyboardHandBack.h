#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Gives the keyboard back when one of the program's windows closes. A window manager hands the
// keyboard to the window left in front; without one the X server leaves it on the root window, and
// the program's shortcuts (Ctrl+Q, Ctrl+B) reach nothing until a click. So, with no window manager
// running, a window that hides while it held the keyboard hands it on: to the modal window still
// open, else to the window it stood over, else to the main window.
class KeyboardHandBack : public QObject {
 public:
  static KeyboardHandBack& Instance();

  // Starts following the program's windows; `mainWindow` answers the main window (null while there
  // is none).
  void Follow(std::function<QWidget*()> mainWindow);

  // The window that gets the keyboard once `closed` has gone; null for none.
  QWidget* Heir(QWidget* closed) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyboardHandBack() = default;
  void HandOn(const QPointer<QWidget>& closed);

  std::function<QWidget*()> mainWindow_;
  bool following_ = false;
};
