#pragma once
#include "mainwindow/nowplaying/NowPlayingPeers.h"

struct winMainParts;

// The main window's answer to its now-playing part: its transitions, player bar, frame and panes.
class winMainNowPlayingPeers : public NowPlayingPeers {
 public:
  explicit winMainNowPlayingPeers(const winMainParts& parts) : parts(parts) {}

  bool IsDoingAnimation() const override;
  qint64 TransitionOverride() const override;
  void SetTransitionOverride(qint64 transition) override;
  void SetSpeakOnFlip(bool speak) override;
  void StartAnimation_WithPreload() override;

  qint64 BezelKind() const override;
  qint64 BezelKindPrevious() const override;
  void ShowBezel(qint64 kind) override;
  void UpdatePlayPauseIcon(bool redraw) override;
  void UpdatePlaylistInfo() override;
  void UpdatePlayer_CheckImages(bool redraw) override;
  void UpdateRatingMenuToControl() override;
  void ToggleMessageOverlay() override;

  void InitFastResize(const QString& name) override;

  void RetryRowsThePlayerLeft() override;
  void LoadExtendedInfoFromQue() override;
  void UpdateLyricsScrollIfNeeded() override;

 private:
  const winMainParts& parts;
};
