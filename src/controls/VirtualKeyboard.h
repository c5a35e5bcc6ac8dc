#pragma once
#include <functional>

#include "controls/VirtualKeyboardKeys.h"
#include "platform/Canvas.h"

// The on-screen keyboard that types into the browser's search field: an alphabetical or QWERTY
// layout of keys, a selected key moved by the arrow keys and the web remote, and presses by mouse,
// by Return or by typing the key. It never edits text itself: every press leaves as KeyDown.
class VirtualKeyboard : public Canvas {
  Q_OBJECT

 public:
  // Lays out the keys of the layout setting at once, so that a paint never meets an empty keyboard.
  explicit VirtualKeyboard(QWidget* parent = nullptr);
  void OpenControl() override;

  // Rebuilds the keys when the layout setting changed since the last build (then Clear is selected).
  void InitLayout();
  // Selects the last key of the bottom row (Clear).
  void SelectBottomRow();
  bool HasFocus() const { return bGotFOcus; }
  // Lays out and paints the keys on g; without a surface, repaints the control at once.
  void Draw(Graphics* g);
  // Moves the selected key one step ("left", "right", "up", "down", any letter case).
  void SelectionMove(const QString& direction);
  // Presses the selected key (KeyDown with its value); with no key selected nothing happens.
  void ClickSelected();
  // A key typed while the keyboard is shown: arrows move, Return and Enter press the selected key,
  // anything else selects its key when there is one and is passed on as typed.
  void HandleKeyDown(const QString& key);

  const VirtualKeyboardKeys::Keyboard& Keys() const { return keys; }
  qint64 Selected() const { return keys.iSelected; }
  void SetSelected(qint64 index) { keys.iSelected = index; }
  // Called after every paint with the selection it showed: a press shows as two paints, the first
  // with no key selected.
  std::function<void(qint64 selected)> DidPaint;

 Q_SIGNALS:
  // A key pressed: its value, or the typed text as typed.
  void KeyDown(const QString& key);
  // The selection moved down past the bottom row, or up past the top row.
  void SelectionExitBottom();
  void SelectionExitTop();
  void GotFocus();
  void LostFocus();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool HandleMouseDown(int x, int y) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void PaintKeys(Graphics& g);

  VirtualKeyboardKeys::Keyboard keys;
  VirtualKeyboardKeys::SizeCache sizeCache;
  bool bGotFOcus = false;
};
