#pragma once
#include <QRect>
#include <QStringList>
#include <QWidget>

#include "browser/BrowserWindow.h"

// A window around a browser pane that is no main window: a plain widget for its focus and
// coordinates, and a recording of what the pane asks of the window's other parts, whose answers
// the test sets. A pane's tests stand on it without building the main window.
class FakeBrowserWindow : public BrowserWindow {
 public:
  explicit FakeBrowserWindow(QWidget& widget) : widget_(widget) {}

  // What the window's other parts answer.
  bool doingAnimation = false;
  bool flipInProgress = false;
  bool playing = false;
  bool playerStarting = false;
  bool artworkWaiting = false;
  bool quitting = false;
  ShownTrack track;
  // What the pane asked, in order: "toggle(1)", "align", "drag", "progress(0.5)", "bezel(3)" ...
  QStringList calls;
  // The rectangle a control was last placed at, window coordinates.
  QRect placed;

  QWidget& Widget() override { return widget_; }
  void PlaceInWindow(QWidget* control, const QRect& windowRect) override {
    placed = windowRect;
    control->setGeometry(windowRect);
  }
  void ToggleBrowser(bool animated) override { calls << QStringLiteral("toggle(%1)").arg(int(animated)); }
  void AlignBrowserControls() override { calls << QStringLiteral("align"); }
  void BeginMouseDrag(Canvas*) override { calls << QStringLiteral("drag"); }
  bool IsDoingAnimation() override { return doingAnimation; }
  bool IsFlipAnimationInProgress() override { return flipInProgress; }
  bool IsPlaying() override { return playing; }
  bool PlayerStarting() override { return playerStarting; }
  bool ArtworkWaiting() override { return artworkWaiting; }
  ShownTrack Track() override { return track; }
  bool DisplayingNoTrack() override { return track.sCurrentTrackID.isEmpty(); }
  void SetProgress(double progress) override { calls << QStringLiteral("progress(%1)").arg(progress); }
  void SetCurrentRadioIcon(const PicturePtr&) override { calls << QStringLiteral("radio icon"); }
  void PollStatusSoon() override { calls << QStringLiteral("poll"); }
  void ShowBezel(qint64 kind) override { calls << QStringLiteral("bezel(%1)").arg(kind); }
  void HideListPictureBezel() override { calls << QStringLiteral("hide list bezel"); }
  bool PlayerKey(const QString& key) override {
    calls << QStringLiteral("player key");
    return !key.isEmpty();
  }
  bool ApplicationQuitting() override { return quitting; }

 private:
  QWidget& widget_;
};
