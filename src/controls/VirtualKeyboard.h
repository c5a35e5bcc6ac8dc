#pragma once
#include "platform/Canvas.h"

// The on-screen keyboard that types into the browser's search field.
class VirtualKeyboard : public Canvas {
  Q_OBJECT

 public:
  explicit VirtualKeyboard(QWidget* parent = nullptr) : Canvas(parent) {}

  // Moves the selection to the last key of the bottom row (the keys are not laid out yet).
  void SelectBottomRow() {}
  // A key typed on the real keyboard while the on-screen one is shown; returns whether it was used.
  bool HandleKeyDown(const QString& key) { return false; }
  // Moves the selected key one step ("left", "right", "up", "down"); the keys are not laid out yet.
  void SelectionMove(const QString& direction) {}
  // Presses the selected key (KeyDown with its text); with no key selected nothing happens.
  void ClickSelected() {}

 Q_SIGNALS:
  // A key clicked with the mouse or chosen with the selection.
  void KeyDown(const QString& key);
  // The selection moved down past the bottom row, or up past the top row.
  void SelectionExitBottom();
  void SelectionExitTop();
  void GotFocus();
  void LostFocus();

 protected:
  void focusInEvent(QFocusEvent* e) override {
    Canvas::focusInEvent(e);
    Q_EMIT GotFocus();
  }
  void focusOutEvent(QFocusEvent* e) override {
    Canvas::focusOutEvent(e);
    Q_EMIT LostFocus();
  }
};
