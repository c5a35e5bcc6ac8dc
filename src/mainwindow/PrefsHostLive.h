/*
 * Declares the host that joins the preferences to the live program by overriding the PrefsHost
 * interface. It adds no fields of its own: answers are read from the main window or from
 * program-wide modules at the moment of the call, so they can change between two calls.
 */
#pragma once
#include "prefs/PrefsHost.h"

// The host of the running program. Calls on the main window do nothing while there is none (the
// preferences window does not bring one into being).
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
  // True only when the view's width and height are both above zero.
  bool ViewHasRoom() override;
  void PlayTransition(int kind, int seconds) override;
  void SetAutoFlipPeriod(int ms) override;
  // Falls back to the stored preference when there is no main window.
  QString DisplayFont() override;
  void SetDisplayFont(const QString& family) override;
  void ClearDisplayCache() override;
  void DisplayBufferNeedsUpdate() override;
  void RedrawDisplay() override;
  bool ListVisible() override;
  // A null image when there is no main window.
  QImage ListLook() override;
  // Expects the picture that ListLook() gave before the settings were changed.
  void CrossFadeList(const QImage& from) override;
  void ReloadBrowserList() override;
  void InitKeyboardLayout() override;
  void ClearSourceCache() override;
  void LoadCurrentScheme() override;
  bool KioskMode() override;
  bool BrowserOpen() override;
  void UpdatePlayer(bool redraw) override;
  void ToggleInfo(const QString& type, bool force, bool animated) override;
  void ShowWebsiteLine() override;
  void ResetBrowserIdleTimer() override;
  bool BrowserDidOpen() override;
  void ClearBrowserPathSettings() override;
  void PopulatePlaylistPopupMenu(PopupMenu* menu, bool target, const QString& id) override;
  // Can block its caller in a nested event loop until the dialog is destroyed.
  void ShowClearCaches() override;
  void AnnounceManual(const QString& text, int volume) override;
  bool IsSpeaking() override;
  void Speak(const QString& text) override;
  // Must be awaited for the reply's text.
  QCoro::Task<QByteArray> RevealTTSprefpane() override;
  // False for a blank command or a failed start.
  bool LaunchProgram(const QString& program) override;
  void OpenURL(const QUrl& url) override;
  bool WebRemoteIsRunning() override;
  void WebRemoteStart() override;
  void WebRemoteStop() override;
  QString WebRemoteURL() override;
  void WebRemoteCheckRunState() override;
};
