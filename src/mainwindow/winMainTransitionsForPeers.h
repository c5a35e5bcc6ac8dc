#pragma once
#include "mainwindow/shared/TransitionsForPeers.h"

struct winMainParts;

// The main window's one answer to what the frame, the now-playing part and the player bar ask of
// the transitions.
class winMainTransitionsForPeers : public TransitionsForPeers {
 public:
  explicit winMainTransitionsForPeers(const winMainParts& parts) : parts(parts) {}

  bool IsDoingAnimation() const override;
  qint64 TransitionOverride() const override;
  void SetTransitionOverride(qint64 transition) override;
  void SetSpeakOnFlip(bool speak) override;
  void StartAnimation_WithPreload() override;
  void SetAutoFlipPeriod(int milliseconds) override;
  void RestartAutoFlip() override;

 private:
  const winMainParts& parts;
};
