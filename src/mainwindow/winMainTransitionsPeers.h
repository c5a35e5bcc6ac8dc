#pragma once
#include "mainwindow/transitions/TransitionsPeers.h"

struct winMainParts;

// The main window's answer to its transitions: its frame, now-playing part and browser pane.
class winMainTransitionsPeers : public TransitionsPeers {
 public:
  explicit winMainTransitionsPeers(const winMainParts& parts) : parts(parts) {}

  const FrameState& Layout() const override;
  int ViewWidth() const override;
  int ViewHeight() const override;
  void AlignControls() override;
  void InitFastResize(const QString& name) override;
  void HandOverPendingTrack() override;
  void CheckArtQuality() override;
  void NoteFirstAnimation() override;

 private:
  const winMainParts& parts;
};
