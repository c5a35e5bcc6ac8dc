#pragma once
#include "prefs/PrefsHost.h"

// The host of the running program. Calls on the main window do nothing while there is none (the
// preferences window does not bring one into being); the calls whose owners are not part of the
// program yet (the list's cross-fade, the keyboard's layout, the source icons) do nothing either,
// and their owners fill them in when they come.
class PrefsHostLive : public PrefsHost {
 public:
  void SaveSettings() override;
  void ToggleBrowser(bool animate) override;
  void ForgetGenericArt() override;
  void LoadArtworkWithFade() override;
  void ShowAutoHideItems() override;
  void LoadFromQue(bool refreshOnly) override;
  void AlignControls() override;
  void RedrawMainWindow() override;
  void ResetIdleTimer() override;
  void CheckID(bool forget) override;
  void UpdateToColorScheme() override;
  bool ShowsGenericArt() override;
  bool ViewHasRoom() override;
  void PlayTransition(int kind, int seconds) override;
  void SetAutoFlipPeriod(int ms) override;
  QString DisplayFont() override;
  void SetDisplayFont(const QString& family) override;
  void ClearDisplayCache() override;
  void DisplayBufferNeedsUpdate() override;
  void RedrawDisplay() override;
  bool ListVisible() override;
  void CrossFadeList() override;
  void ReloadBrowserList() override;
  void InitKeyboardLayout() override;
  void ClearSourceCache() override;
  void LoadCurrentScheme() override;
  bool KioskMode() override;
  bool BrowserOpen() override;
  void UpdatePlayer(bool redraw) override;
  void ToggleInfo(const QString& type, bool force, bool animated) override;
};
