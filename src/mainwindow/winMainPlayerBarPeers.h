/*
 * Declares the adapter through which the player bar reaches the other parts. The queries are const
 * and the requests, which return nothing, are not; the definitions forward both through one shared
 * record.
 */
#pragma once
#include "mainwindow/playerbar/PlayerBarPeers.h"

struct winMainParts;

// The main window's answer to its player bar: its now-playing part, frame, transitions and panes.
class winMainPlayerBarPeers : public PlayerBarPeers {
 public:
  // Only binds the reference and reads no pointer, so it may run while the record's pointers are
  // still null.
  explicit winMainPlayerBarPeers(const winMainParts& parts) : parts(parts) {}

  const NowPlayingState& Track() const override;
  bool IsRadioParadise() const override;
  bool DisplayingNoTrack() const override;
  QString StreamURL() const override;
  void UpdatePlayerPosition(bool force, bool fromDrag) override;
  void UpdatePlayerPositionTimer() override;
  void NoteSeek(qint64 ticks) override;
  void SetPositionBase(qint64 ticks) override;
  void SetTrackCount(const QString& text) override;
  void ShowTrackAgain() override;
  void PollStatusSoon() override;
  void ExportArtwork() override;
  bool PointIsOnArtwork(const QPoint& windowPoint) const override;
  void StopPositionTicks() override;

  QSize ViewSize() const override;
  int BrowserOrientation() const override;
  void SetWindowRect(QWidget* control, const QRect& rect) override;
  void FitViewTo(int foot) override;
  void RenderRect(int x, int y, int width, int height) override;
  void BeginMouseDrag(QWidget* control, std::function<void()> step) override;
  void ToggleBrowser(bool animated) override;
  void SetScreen(qint64 screen) override;
  void DoMouseMoveUpdate() override;

  void ResetBrowserIdleTimer() override;
  bool BrowserListHasFocus() const override;
  void FocusBrowserList() override;
  void LocateCurrentSong(bool openBrowser) override;
  void ToggleInfo() override;
  void UpdateLyricsScrollIfNeeded() override;

 private:
  // Not owned, and must outlive this object. The const covers the record's pointers, not the parts
  // they point to, so requests can still change those parts.
  const winMainParts& parts;
};
