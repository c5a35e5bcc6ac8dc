#pragma once
#include <QObject>
#include <functional>

class WindowServices;

// Passes the mouse's moves over the window's controls on to the window, as moves over its own
// area, so that resting the mouse anywhere on the window hides the auto-hiding items and moving
// it anywhere wakes them. The controls still get their moves. `moved` takes each move, in the
// content area's coordinates.
class FrameMouseFilter : public QObject {
 public:
  FrameMouseFilter(WindowServices& window, std::function<void(int x, int y)> moved);

  // Follows every control now in the window's content area.
  void Watch();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowServices& w;
  std::function<void(int x, int y)> moved_;
};
