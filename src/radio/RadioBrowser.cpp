#include "radio/RadioBrowser.h"

namespace RadioManager {

namespace {

// Stands in until the application hands the browser over: no level on display, nobody to tell.
class NoRadioBrowser final : public RadioBrowser {
 public:
  QString LevelKind() const override { return {}; }
  QString LevelTarget() const override { return {}; }
  bool CanChangePlaylist() const override { return true; }
  void ReloadList() override {}
  void UpdateHistory() override {}
  void UpdateHighlights() override {}
  void SelectRandomAndPlay() override {}
};

NoRadioBrowser none;
RadioBrowser* current = nullptr;

}  // namespace

RadioBrowser& TheBrowser() { return current ? *current : none; }

void SetBrowser(RadioBrowser* browser) { current = browser; }

}  // namespace RadioManager
