#pragma once
#include <QList>
#include <QRect>

#include "mainwindow/transitions/TransitionsState.h"

class Canvas;
class Graphics;
class Timer;
class winMain;
struct PartTestAccess;

// The main window's part in the animated change from one track to the next.
class Transitions : private TransitionsState {
 public:
  using State = TransitionsState;
  explicit Transitions(winMain& window) : w(window) {}
  const State& state() const { return *this; }

  void tmrAutoFlip_Action(Timer* timer);
  void view_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);

  bool isDoingAnimation();
  void StartAnimation_WithPreload();
  // The slide a next or previous command asked for (0 none).
  void SetTransitionOverride(qint64 transition) { iTransitionOverride = transition; }
  // Whether the change now starting is announced once its new face is in place.
  void SetSpeakOnFlip(bool speak) { bSpeakonFlip = speak; }

 private:
  winMain& w;
  friend struct PartTestAccess;
};
