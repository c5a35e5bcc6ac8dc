#pragma once
#include <QObject>

class winMain;

// Passes the mouse's moves over the window's controls on to the window, as moves over its own
// area, so that resting the mouse anywhere on the window hides the auto-hiding items and moving
// it anywhere wakes them. The controls still get their moves.
class FrameMouseFilter : public QObject {
 public:
  explicit FrameMouseFilter(winMain& window);

  // Follows every control now in the window's content area.
  void Watch();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  winMain& w;
};
