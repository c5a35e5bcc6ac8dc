/*
 * Declares everything the frame may ask of the other parts, so the frame can work against
 * FramePeers without including their headers. The methods are grouped by the part that answers
 * them.
 */
#pragma once
#include "mainwindow/frame/FramePeers.h"

struct winMainParts;

// The main window's answer to its frame: its now-playing part, transitions, player bar and panes.
class winMainFramePeers : public FramePeers {
 public:
  // Stores the reference without reading it, so the parts may be filled in after this object is
  // made.
  explicit winMainFramePeers(const winMainParts& parts) : parts(parts) {}

  // These five can each reach more than one part.
  void ColorSchemeChanged() override;
  void BeginFastResize(const QString& name) override;
  void BeginPanesFastResize() override;
  void AutoHideItemsShown(bool shown) override;
  void SetPanesScale(double multiplier) override;

  // Answered by the now-playing part.
  qint64 TrackKind() const override;
  void CheckArtQuality() override;
  void CheckArtQualityNow() override;
  void SetDisplayFont(const QString& font) override;
  void PollStatusNow() override;
  int DisplayTextAlign() const override;

  // Answered by the player bar.
  bool HandleKeyDown(const QString& key) override;
  void UpdatePlayer(bool redraw) override;
  void UpdatePlayer_CheckImages(bool redraw) override;
  bool BarEnabled() const override;
  void UpdateRatingShown() override;
  bool VolumeMenuOpen() const override;
  void HideVolumeMenu() override;
  void RedrawBrowserButton() override;
  void FitMessageHeight() override;

  // Answered by the browser pane.
  void HandControlsToBrowser() override;
  void ResetBrowserIdleTimer() override;
  void ClearSearch() override;
  bool BrowserDidOpen() const override;
  bool KeepsVirtualKeyboard() const override;
  void ShowVirtualKeyboard() override;
  void SetBrowserBorderLeft(bool border) override;
  void ArmBrowserFirstOpening() override;
  void StopBrowserFirstOpening() override;
  void LeaveSearchOnClose() override;

  // Answered by the lyrics pane.
  void ShowLyricsLoading() override;
  void SetLyricsInsets(int navHeight, bool borderLeft, bool borderBottom, int footerSpace) override;

 private:
  // Not owned. The pointers inside are read afresh at each call, so the struct must outlive this
  // object.
  const winMainParts& parts;
};
