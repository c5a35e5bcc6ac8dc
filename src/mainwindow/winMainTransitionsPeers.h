#pragma once
#include "mainwindow/transitions/TransitionsPeers.h"

struct winMainParts;

// The main window's answer to its transitions: its frame, now-playing part, player bar and browser
// pane.
class winMainTransitionsPeers : public TransitionsPeers {
 public:
  explicit winMainTransitionsPeers(const winMainParts& parts) : parts(parts) {}

  int ViewWidth() const override;
  int ViewHeight() const override;
  void AlignControls() override;
  void HandOverPendingTrack() override;
  void CheckArtQuality() override;
  void ShowDisplay() override;
  void SwapDisplaySides() override;
  void SpeakTrackSoon() override;
  void DrawDisplayOnto(Graphics& face, int viewTop, int multiple) override;
  void NoteFirstAnimation() override;
  bool BrowserIsScrolling() const override;
  void HoldBrowserDrawing() override;
  void ReleaseBrowserDrawing() override;

 private:
  const winMainParts& parts;
};
