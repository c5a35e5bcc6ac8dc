#pragma once
#include "lyrics/LyricsWindow.h"

class winMain;

// The main window's answer to its lyrics pane: its controls, its now-playing part and its frame.
class winMainLyricsWindow : public LyricsWindow {
 public:
  explicit winMainLyricsWindow(winMain& window) : w(window) {}

  QWidget& Widget() override;
  cLyricsView* cLyrics() override;
  cImageButton* cInfoButton() override;
  PlayerPosition* cPlayer() override;
  ShownTrack Track() override;
  bool DisplayingNoTrack() override;
  void FetchLongField(const QString& trackId, const QString& type) override;
  void SetLongField(const QString& type, const QVariant& value) override;
  void UpdatePlayerPositionTimer() override;
  void BeginMouseDrag(Canvas* control) override;
  bool AnimateInfoToggle(bool shown) override;
  void AlignControls() override;

 private:
  winMain& w;
};
