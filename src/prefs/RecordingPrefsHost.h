#pragma once
#include <QString>
#include <QStringList>

#include "prefs/PrefsHost.h"

// A host that acts on nothing and writes down every call, in order, as "Name" or "Name(argument)",
// answering from the fields below. Tests and benchmarks put it in place of the live host
// (PrefsHost::Use) to check what the window asks of the program, and how often.
class RecordingPrefsHost : public PrefsHost {
 public:
  QStringList calls;
  QString displayFont;       // the display's font, changed by SetDisplayFont
  bool listVisible = false;  // whether the browser list shows
  bool showsGenericArt = false;  // the display shows the no-artwork picture
  bool viewHasRoom = true;  // the display has room for a transition
  bool kioskMode = false;    // the program is in kiosk mode
  bool browserOpen = false;  // the main window's browser is open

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
  void CrossFadeList() override { calls << QStringLiteral("CrossFadeList"); }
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

 private:
  static QString Flag(const QString& name, bool value) {
    return name + (value ? QStringLiteral("(true)") : QStringLiteral("(false)"));
  }
};
