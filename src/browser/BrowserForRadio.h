#pragma once
#include "radio/RadioBrowser.h"

// The browser's answer to the radio, whose listings it shows as rows: the level on display is the
// current entry of the browser's history.
class BrowserForRadio final : public RadioBrowser {
 public:
  QString LevelKind() const override;
  QString LevelTarget() const override;
  bool CanChangePlaylist() const override;
  void ReloadList() override;
  void UpdateHistory() override;
  void UpdateHighlights() override;
  void SelectRandomAndPlay() override;
};
