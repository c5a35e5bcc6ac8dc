#pragma once
#include "mainwindow/shared/FrameForPeers.h"

struct winMainParts;

// The main window's one answer to what the now-playing part, the transitions and the player bar ask
// of the frame.
class winMainFrameForPeers : public FrameForPeers {
 public:
  explicit winMainFrameForPeers(const winMainParts& parts) : parts(parts) {}

  const FrameState& Layout() const override;
  bool MouseDragging() const override;
  void StopMouseDrag() override;
  void InitFastResize(const QString& name) override;
  void ToggleMessageOverlay() override;

 private:
  const winMainParts& parts;
};
