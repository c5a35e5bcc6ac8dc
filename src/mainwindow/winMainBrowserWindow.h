/*
 * Declares the browser pane's view of the main window, so that the pane depends on the
 * BrowserWindow interface alone and not on the window or its parts.
 */
#pragma once
#include "browser/BrowserWindow.h"

class winMainBase;
struct winMainParts;

// The main window's answer to its browser pane: its frame, transitions, now-playing part and
// player bar.
class winMainBrowserWindow : public BrowserWindow {
 public:
  // Only binds the references and does not look into parts, so this object may be built before the
  // parts themselves exist.
  winMainBrowserWindow(winMainBase& window, const winMainParts& parts) : w(window), parts(parts) {}

  QWidget& Widget() override;
  void PlaceInWindow(QWidget* control, const QRect& windowRect) override;
  void ToggleBrowser(bool animated) override;
  void AlignBrowserControls() override;
  void BeginMouseDrag(Canvas* control) override;
  bool IsDoingAnimation() override;
  bool IsFlipAnimationInProgress() override;
  bool IsPlaying() override;
  bool PlayerStarting() override;
  bool ArtworkWaiting() override;
  ShownTrack Track() override;
  bool DisplayingNoTrack() override;
  void SetProgress(double progress) override;
  void SetCurrentRadioIcon(const PicturePtr& icon) override;
  void PollStatusSoon() override;
  void ShowBezel(qint64 kind) override;
  void HideListPictureBezel() override;
  bool PlayerKey(const QString& key) override;
  bool ApplicationQuitting() override;

 private:
  winMainBase& w;
  // Held by reference, so a part set later is seen here too. The struct must outlive this object.
  const winMainParts& parts;
};
