#pragma once
#include "mainwindow/frame/FramePeers.h"

struct winMainParts;

// The main window's answer to its frame: its now-playing part, player bar and browser pane.
class winMainFramePeers : public FramePeers {
 public:
  explicit winMainFramePeers(const winMainParts& parts) : parts(parts) {}

  qint64 TrackKind() const override;
  void CheckArtQuality() override;
  void CheckArtQualityNow() override;
  void SearchStream(bool toClipboard) override;

  bool HandleKeyDown(const QString& key) override;
  void UpdatePlayer(bool redraw) override;
  void UpdatePlayer_CheckImages(bool redraw) override;
  bool RatingVisible() override;
  void HideVolumeMenu() override;
  void ClearBackdrop() override;
  void MouseDrag_PlayerPosition() override;
  void MouseDrag_Rating() override;

  void HandControlsToBrowser() override;
  void ResetBrowserIdleTimer() override;
  void ClearSearch() override;
  bool BrowserDidOpen() const override;
  bool KeepsVirtualKeyboard() const override;

 private:
  const winMainParts& parts;
};
