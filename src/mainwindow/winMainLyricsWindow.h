#pragma once
#include "lyrics/LyricsControls.h"
#include "lyrics/LyricsWindow.h"

class winMainBase;
struct winMainParts;

// The main window's answer to its lyrics pane: its now-playing part, its player bar and its frame.
class winMainLyricsWindow : public LyricsWindow {
 public:
  winMainLyricsWindow(winMainBase& window, const winMainParts& parts) : w(window), parts(parts) {}

  QWidget& Widget() override;
  void InfoButtonChanged() override;
  PlayedSoFar Position() override;
  ShownTrack Track() override;
  bool DisplayingNoTrack() override;
  void FetchLongField(const QString& trackId, const QString& type) override;
  void SetLongField(const QString& type, const QVariant& value) override;
  void UpdatePlayerPositionTimer() override;
  void BeginMouseDrag(Canvas* control) override;
  bool AnimateInfoToggle(bool shown) override;
  void AlignControls() override;

 private:
  winMainBase& w;
  const winMainParts& parts;
};
