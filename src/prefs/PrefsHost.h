#pragma once
#include <QString>

// Everything the preferences window asks of the rest of the running program when it saves,
// cancels or closes: the main window, its display, browser list and on-screen keyboard, the
// library browser, the colour scheme, the source icons and the settings file. The window calls
// nothing of these directly, so the order and number of its calls can be checked against a
// recording host without a main window.
class PrefsHost {
 public:
  virtual ~PrefsHost() = default;

  // The host the window uses: the live one unless a test or benchmark put another in its place
  // (null puts the live one back). The host must outlive its use.
  static PrefsHost& Current();
  static void Use(PrefsHost* host);

  // ---- The settings file.
  virtual void SaveSettings() = 0;  // Preferences.Save

  // ---- The main window.
  virtual void ToggleBrowser(bool animate) = 0;
  virtual void ForgetGenericArt() = 0;  // sLastArtGeneric = ""
  virtual void LoadArtworkWithFade() = 0;  // with no old face and the artwork loaded again
  virtual void ShowAutoHideItems() = 0;  // bShowAutoHideItems = True
  virtual void LoadFromQue(bool refreshOnly) = 0;
  virtual void AlignControls() = 0;
  virtual void RedrawMainWindow() = 0;
  virtual void ResetIdleTimer() = 0;
  virtual void CheckID(bool forget) = 0;
  virtual void UpdateToColorScheme() = 0;
  virtual bool ShowsGenericArt() = 0;  // sLastArtGeneric = "generic": no artwork shows
  virtual bool ViewHasRoom() = 0;  // ViewWidth and ViewHeight both above 0
  // tmrAutoFlip to repeating, then FlipRBTransition(kind, seconds): one transition plays.
  virtual void PlayTransition(int kind, int seconds) = 0;
  virtual void SetAutoFlipPeriod(int ms) = 0;  // tmrAutoFlip's period

  // ---- The now-playing display (trackView).
  virtual QString DisplayFont() = 0;  // its TextFont
  virtual void SetDisplayFont(const QString& family) = 0;
  virtual void ClearDisplayCache() = 0;
  virtual void DisplayBufferNeedsUpdate() = 0;
  virtual void RedrawDisplay() = 0;  // its ReDraw

  // ---- The browser list, the library browser and the on-screen keyboard.
  virtual bool ListVisible() = 0;
  // AnimationSetStartFrame, AnimIsFade = True, AnimationDoAnimation(True): the list cross-fades
  // from its present look to the look its settings now give it.
  virtual void CrossFadeList() = 0;
  virtual void ReloadBrowserList() = 0;  // Browser.ReloadList
  virtual void InitKeyboardLayout() = 0;  // vKeyboard.InitLayout

  // ---- Kiosk mode (the Kiosk pane applies changed permissions at once while it is on).
  virtual bool KioskMode() = 0;           // App.KioskMode
  virtual bool BrowserOpen() = 0;         // GlobalModule.BrowserOpen
  virtual void UpdatePlayer(bool redraw) = 0;
  virtual void ToggleInfo(const QString& type, bool force, bool animated) = 0;

  // ---- Colours.
  virtual void ClearSourceCache() = 0;  // SourceManager.ClearCache
  virtual void LoadCurrentScheme() = 0;  // ColorScheme.LoadCurrentScheme
};
