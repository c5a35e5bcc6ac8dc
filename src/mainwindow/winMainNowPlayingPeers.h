#pragma once
#include "mainwindow/nowplaying/NowPlayingPeers.h"

struct winMainParts;

// The main window's answer to its now-playing part: its transitions, player bar, frame and panes.
class winMainNowPlayingPeers : public NowPlayingPeers {
 public:
  explicit winMainNowPlayingPeers(const winMainParts& parts) : parts(parts) {}

  void UpdatePlayPauseIcon(bool redraw) override;
  bool MessageOverlayShown() const override;
  PositionBarView PositionBar() const override;
  double ProgressShown() const override;
  void ShowProgressSoon() override;

  void EndFastResize() override;

  void RetryRowsThePlayerLeft() override;
  bool BrowserIsDrawing() const override;
  void ClearLyrics() override;
  void LoadExtendedInfoFromQue() override;
  void UpdateLyricsScrollIfNeeded() override;

 private:
  const winMainParts& parts;
};
