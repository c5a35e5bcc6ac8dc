#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

#include "core/Preferences.h"
#include "platform/PopupMenu.h"

#include "prefs/PrefsHost.h"

// A host that acts on nothing and writes down every call, in order, as "Name" or "Name(argument)",
// answering from the fields below. Tests and benchmarks put it in place of the live host
// (PrefsHost::Use) to check what the window asks of the program, and how often.
class RecordingPrefsHost : public PrefsHost {
 public:
  QStringList calls;
  QString displayFont;           // the display's font, changed by SetDisplayFont
  bool listVisible = false;      // whether the browser list shows
  bool showsGenericArt = false;  // the display shows the no-artwork picture
  bool viewHasRoom = true;       // the display has room for a transition
  bool kioskMode = false;        // the program is in kiosk mode
  bool browserOpen = false;      // the main window's browser is open
  bool browserDidOpen = false;   // the library browser has had its first opening
  bool speaking = false;         // the program's speech is speaking; Speak("." or "") ends it
  QByteArray revealReply;        // the player's answer to RevealTTSprefpane
  bool remoteRunning = false;    // the web remote's server runs
  bool remoteListens = true;     // a running server listens (and so has an address)
  QString remoteURL = QStringLiteral("http://host.local:24523/");
  // Playlists given to PopulatePlaylistPopupMenu as (name, id); the given id's row is selected,
  // else the first; none at all leaves the menu empty and disabled.
  QList<QPair<QString, QString>> playlists;

  int Count(const QString& call) const { return int(calls.count(call)); }

  void SaveSettings() override { calls << QStringLiteral("SaveSettings"); }
  void ToggleBrowser(bool animate) override { calls << Flag(QStringLiteral("ToggleBrowser"), animate); }
  void ForgetGenericArt() override { calls << QStringLiteral("ForgetGenericArt"); }
  void LoadArtworkWithFade() override { calls << QStringLiteral("LoadArtworkWithFade"); }
  void ShowAutoHideItems() override { calls << QStringLiteral("ShowAutoHideItems"); }
  void LoadFromQue(bool refreshOnly) override { calls << Flag(QStringLiteral("LoadFromQue"), refreshOnly); }
  void AlignControls() override { calls << QStringLiteral("AlignControls"); }
  void RedrawMainWindow() override { calls << QStringLiteral("RedrawMainWindow"); }
  void ResetIdleTimer() override { calls << QStringLiteral("ResetIdleTimer"); }
  void CheckID(bool forget) override { calls << Flag(QStringLiteral("CheckID"), forget); }
  void UpdateToColorScheme() override { calls << QStringLiteral("UpdateToColorScheme"); }
  bool ShowsGenericArt() override { return showsGenericArt; }
  bool ViewHasRoom() override { return viewHasRoom; }
  void PlayTransition(int kind, int seconds) override {
    calls << QStringLiteral("PlayTransition(%1,%2)").arg(kind).arg(seconds);
  }
  void SetAutoFlipPeriod(int ms) override { calls << QStringLiteral("SetAutoFlipPeriod(%1)").arg(ms); }
  QString DisplayFont() override { return displayFont; }
  void SetDisplayFont(const QString& family) override {
    calls << QStringLiteral("SetDisplayFont(%1)").arg(family);
    displayFont = family;
  }
  void ClearDisplayCache() override { calls << QStringLiteral("ClearDisplayCache"); }
  void DisplayBufferNeedsUpdate() override { calls << QStringLiteral("DisplayBufferNeedsUpdate"); }
  void RedrawDisplay() override { calls << QStringLiteral("RedrawDisplay"); }
  bool ListVisible() override { return listVisible; }
  QImage ListLook() override {
    calls << QStringLiteral("ListLook");
    return {};
  }
  void CrossFadeList(const QImage&) override { calls << QStringLiteral("CrossFadeList"); }
  void ReloadBrowserList() override { calls << QStringLiteral("ReloadBrowserList"); }
  void InitKeyboardLayout() override { calls << QStringLiteral("InitKeyboardLayout"); }
  void ClearSourceCache() override { calls << QStringLiteral("ClearSourceCache"); }
  void LoadCurrentScheme() override { calls << QStringLiteral("LoadCurrentScheme"); }
  bool KioskMode() override { return kioskMode; }
  bool BrowserOpen() override { return browserOpen; }
  void UpdatePlayer(bool redraw) override { calls << Flag(QStringLiteral("UpdatePlayer"), redraw); }
  void ToggleInfo(const QString& type, bool force, bool animated) override {
    calls << QStringLiteral("ToggleInfo(%1,%2,%3)")
                 .arg(type, QLatin1String(force ? "true" : "false"), QLatin1String(animated ? "true" : "false"));
  }
  void ShowWebsiteLine() override { calls << QStringLiteral("ShowWebsiteLine"); }
  void ResetBrowserIdleTimer() override { calls << QStringLiteral("ResetBrowserIdleTimer"); }
  bool BrowserDidOpen() override { return browserDidOpen; }
  void ClearBrowserPathSettings() override { calls << QStringLiteral("ClearBrowserPathSettings"); }
  void PopulatePlaylistPopupMenu(PopupMenu* menu, bool target, const QString& id) override {
    calls << QStringLiteral("PopulatePlaylistPopupMenu(%1,%2)").arg(QLatin1String(target ? "true" : "false"), id);
    menu->clear();
    for (const auto& [name, playlistId] : playlists) menu->addItem(name, playlistId);
    menu->setCurrentIndex(-1);
    for (int row = 0; row < menu->count(); ++row) {
      if (menu->itemData(row).toString() == id) menu->setCurrentIndex(row);
    }
    if (menu->currentIndex() < 0 && menu->count() > 0) menu->setCurrentIndex(0);
    menu->setEnabled(menu->count() > 0);
  }
  void ShowClearCaches() override { calls << QStringLiteral("ShowClearCaches"); }
  void AnnounceManual(const QString& text, int volume) override {
    calls << QStringLiteral("AnnounceManual(%1,%2)").arg(text).arg(volume);
    speaking = true;
  }
  bool IsSpeaking() override { return speaking; }
  void Speak(const QString& text) override {
    calls << QStringLiteral("Speak(%1)").arg(text);
    speaking = !(text.isEmpty() || text == QLatin1String("."));
  }
  QCoro::Task<QByteArray> RevealTTSprefpane() override {
    calls << QStringLiteral("RevealTTSprefpane");
    co_return revealReply;
  }
  bool LaunchProgram(const QString& program) override {
    calls << QStringLiteral("LaunchProgram(%1)").arg(program);
    return true;
  }
  void OpenURL(const QUrl& url) override { calls << QStringLiteral("OpenURL(%1)").arg(url.toString()); }
  bool WebRemoteIsRunning() override { return remoteRunning; }
  void WebRemoteStart() override {
    calls << QStringLiteral("WebRemoteStart");
    remoteRunning = true;
  }
  void WebRemoteStop() override {
    calls << QStringLiteral("WebRemoteStop");
    remoteRunning = false;
  }
  QString WebRemoteURL() override { return remoteRunning && remoteListens ? remoteURL : QString(); }
  void WebRemoteCheckRunState() override {
    calls << QStringLiteral("WebRemoteCheckRunState");
    remoteRunning = Preferences::WebRemote;
  }

 private:
  static QString Flag(const QString& name, bool value) {
    return name + (value ? QStringLiteral("(true)") : QStringLiteral("(false)"));
  }
};
