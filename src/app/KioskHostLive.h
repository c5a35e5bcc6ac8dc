#pragma once
#include "kiosk/KioskSwitch.h"

class App;

// The kiosk switch's host in the running program: the application's flag and menu, the system UI
// mode, the main window, the browser and the player.
class KioskHostLive : public KioskSwitch::Host {
 public:
  explicit KioskHostLive(App& app) : app_(app) {}

  bool KioskMode() override;
  void SetKioskFlag(bool on) override;
  bool AskPassword() override;
  void SetSystemUiMode(int mode, int options) override;
  void SetMenuCheck(bool on) override;
  void ShowMainWindow() override;
  bool IsResizing() override;
  void ToggleInfo(const QString& type, bool force, bool animated) override;
  QString LyricsText() override;
  void LoadExtendedInfoFromQue() override;
  void UpdatePlayerPositionNow() override;
  void UpdatePlayer() override;
  void UpdateForFullscreen() override;
  void AlignControls() override;
  QString CurrentPlaylistID() override;
  bool IsPlaying() override;
  SuicideDialog* KioskDialog() override;
  bool BrowserDidOpen() override;
  void BrowserReloadList() override;
  void PlayPlaylist(const QString& trackAndPlaylist) override;
  void StartPlayback() override;

 private:
  App& app_;
};
