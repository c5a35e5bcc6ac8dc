#pragma once
#include <QtGlobal>

// What the window's other parts ask of the transitions, in one place: the frame sets the automatic
// flips' period, and the now-playing part and the player bar start a transition, read whether one
// runs and choose the one the next track change uses. The window answers it once for all of them
// (winMainTransitionsForPeers), so a question of the transitions has one owner and one answer.
class TransitionsForPeers {
 public:
  virtual ~TransitionsForPeers() = default;

  // A transition runs, or something moves that a transition would wait for.
  virtual bool IsDoingAnimation() const = 0;
  // The transition the next track change uses in place of the chosen one (0: none).
  virtual qint64 TransitionOverride() const = 0;
  virtual void SetTransitionOverride(qint64 transition) = 0;
  // The next transition speaks the track it shows.
  virtual void SetSpeakOnFlip(bool speak) = 0;
  virtual void StartAnimation_WithPreload() = 0;
  virtual void SetAutoFlipPeriod(int milliseconds) = 0;
  // The display turns over by itself again, a whole period from now.
  virtual void RestartAutoFlip() = 0;
};
