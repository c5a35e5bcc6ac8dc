#pragma once
#include <QString>

// What the radio asks of the browser that shows its listings as rows: which level is on display,
// whether the visitor may change what plays, and to bring the path and its marks up to date once a
// listing's rows are in. The browser shows the radio, so it includes the radio and not the other
// way: it answers (browser/BrowserForRadio.*), handed over at start by the application
// (app/LayerHooks.cpp). Without one the radio finds no level on display and tells nobody.
class RadioBrowser {
 public:
  virtual ~RadioBrowser() = default;

  // The kind ("pls", "rad" …) and the target of the level on display; both empty for none.
  virtual QString LevelKind() const = 0;
  virtual QString LevelTarget() const = 0;
  // False in kiosk mode unless the preferences let visitors change the playlist.
  virtual bool CanChangePlaylist() const = 0;
  // Rebuilds the whole path from fresh lists.
  virtual void ReloadList() = 0;
  // The level on display took new rows: its place in the path and the rows marked as playing.
  virtual void UpdateHistory() = 0;
  virtual void UpdateHighlights() = 0;
  // Plays a row of the level on display picked at random.
  virtual void SelectRandomAndPlay() = 0;
};

namespace RadioManager {

// The browser there is, or one that shows nothing.
RadioBrowser& TheBrowser();
void SetBrowser(RadioBrowser* browser);

}  // namespace RadioManager
