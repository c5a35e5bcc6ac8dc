#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

// Everything the preferences window asks of the rest of the running program when it saves,
// cancels or closes: the main window, its display, browser list and on-screen keyboard, the
// library browser, the colour scheme, the source icons and the settings file. The window calls
// nothing of these directly, so the order and number of its calls can be checked against a
// recording host without a main window.
class PopupMenu;
class QUrl;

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
  virtual void ForgetGenericArt() = 0;     // sLastArtGeneric = ""
  virtual void LoadArtworkWithFade() = 0;  // with no old face and the artwork loaded again
  virtual void ShowAutoHideItems() = 0;    // bShowAutoHideItems = True
  virtual void LoadFromQue(bool refreshOnly) = 0;
  virtual void AlignControls() = 0;
  virtual void RedrawMainWindow() = 0;
  virtual void ResetIdleTimer() = 0;
  virtual void CheckID(bool forget) = 0;
  virtual void UpdateToColorScheme() = 0;
  virtual bool ShowsGenericArt() = 0;  // sLastArtGeneric = "generic": no artwork shows
  virtual bool ViewHasRoom() = 0;      // ViewWidth and ViewHeight both above 0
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
  // The list's present look, taken before the panes write their settings: they change what the
  // list draws (its check boxes), so a cross-fade after them must start from this.
  virtual QImage ListLook() = 0;
  // AnimationSetStartFrame (with `from`, the look kept before the change), AnimIsFade = True,
  // AnimationDoAnimation(True): the list cross-fades to the look its settings now give it.
  virtual void CrossFadeList(const QImage& from) = 0;
  virtual void ReloadBrowserList() = 0;   // Browser.ReloadList
  virtual void InitKeyboardLayout() = 0;  // vKeyboard.InitLayout

  // ---- Kiosk mode (the Kiosk pane applies changed permissions at once while it is on).
  virtual bool KioskMode() = 0;    // App.KioskMode
  virtual bool BrowserOpen() = 0;  // GlobalModule.BrowserOpen
  virtual void UpdatePlayer(bool redraw) = 0;
  virtual void ToggleInfo(const QString& type, bool force, bool animated) = 0;

  // ---- Colours.
  virtual void ClearSourceCache() = 0;   // SourceManager.ClearCache
  virtual void LoadCurrentScheme() = 0;  // ColorScheme.LoadCurrentScheme

  // ---- The General, Virtual DJ, Browser, Advanced and Network panes.
  virtual void ShowWebsiteLine() = 0;           // trackView.HideWebsite = False
  virtual void ResetBrowserIdleTimer() = 0;     // winMain.ResetBrowserIdleTimer
  virtual bool BrowserDidOpen() = 0;            // Browser.DidOpen
  virtual void ClearBrowserPathSettings() = 0;  // BrowserPathSetting.Clear
  // BrowserGlobal.PopulatePlaylistPopupMenu: fills `menu` with the playlists, selecting `id`.
  virtual void PopulatePlaylistPopupMenu(PopupMenu* menu, bool target, const QString& id) = 0;
  virtual void ShowClearCaches() = 0;                                // winClearCaches, modal: returns once it is closed
  virtual void AnnounceManual(const QString& text, int volume) = 0;  // VirtualDJ.AnnounceManual
  virtual bool IsSpeaking() = 0;                                     // the program's own speech
  virtual void Speak(const QString& text) = 0;                       // interrupts what is being said
  // The player operation, its reply; waited for without holding the window.
  virtual QCoro::Task<QByteArray> RevealTTSprefpane() = 0;
  // Starts `program` detached; false when it could not be started.
  virtual bool LaunchProgram(const QString& program) = 0;
  virtual void OpenURL(const QUrl& url) = 0;  // in the default web browser
  virtual bool WebRemoteIsRunning() = 0;
  virtual void WebRemoteStart() = 0;
  virtual void WebRemoteStop() = 0;
  virtual QString WebRemoteURL() = 0;         // "" unless the server listens
  virtual void WebRemoteCheckRunState() = 0;  // runs exactly when Preferences.WebRemote is on
};
