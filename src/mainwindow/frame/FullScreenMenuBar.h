#pragma once
#include <QPointer>

class QWidget;
class WindowServices;

// The window's menu bar while the window is full screen. A desktop hides its own menu bar over a
// full-screen window and brings it back while the pointer rests at the screen's top edge; here the
// menu bar belongs to the window, so the window does the same with it: out of the layout and hidden,
// then shown over the top of the display while the pointer is there, and hidden again once the
// pointer leaves it with no menu open. Its shortcuts belong to the window and work all the while.
// In kiosk mode it stays hidden.
class FullScreenMenuBar {
 public:
  enum class Mode {
    Docked,    // above the content area, as in an ordinary window
    AutoHide,  // full screen: out of the way until the pointer reaches the top edge
    Hidden,    // kiosk mode: never shown
  };

  explicit FullScreenMenuBar(WindowServices& window) : w(window) {}

  void SetMode(Mode mode);
  Mode mode() const { return mode_; }
  // The pointer moved, `y` pixels below the top of the window's content area.
  void PointerAt(int y);
  bool Revealed() const;

 private:
  QWidget* Bar();
  void Reveal();
  void Conceal();

  WindowServices& w;
  Mode mode_ = Mode::Docked;
  QPointer<QWidget> bar_;  // the bar, also while it is out of the layout
};
