#include "kiosk/KioskSwitch.h"

#include <QObject>
#include <memory>

#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "kiosk/KioskKeyGuard.h"
#include "kiosk/SuicideDialog.h"
#include "platform/SystemUiMode.h"

namespace KioskSwitch {

namespace {

// Entering: the info pane stays only where kiosk mode allows it, and shows lyrics.
void ApplyEnteringInfoRules(Host& host) {
  if (Preferences::ShowInfo && !Preferences::KioskAllowInfo) Preferences::ShowInfo = false;
  if (Preferences::TrackInfoType != QLatin1String("lyr")) {
    if (Preferences::ShowInfo && Preferences::KioskAllowInfo) host.ToggleInfo(QStringLiteral("lyr"), true, true);
    Preferences::TrackInfoType = QStringLiteral("lyr");
  }
}

// Both directions: the window, the browser and the player bar follow the new rules.
void ApplyToWindow(Host& host) {
  if (Preferences::ShowInfo && host.LyricsText().isEmpty()) host.LoadExtendedInfoFromQue();
  if (host.BrowserDidOpen()) host.BrowserReloadList();
  host.UpdatePlayerPositionNow();
  host.UpdatePlayer();
  host.UpdateForFullscreen();
  host.AlignControls();
  host.SetMenuCheck(host.KioskMode());
}

void SwitchPlaylist(Host& host) {
  const PlaylistSwitch decision =
      DecidePlaylistSwitch(host.KioskMode(), Preferences::KioskHasBrowser, Preferences::KioskSwitchPlaylistOnStart,
                           host.CurrentPlaylistID(), BrowserPreferences::KioskTargetPlaylistID, host.IsPlaying());
  if (decision.playTarget) host.PlayPlaylist(QStringLiteral(":") + BrowserPreferences::KioskTargetPlaylistID);
  if (decision.startPlayback) host.StartPlayback();
}

}  // namespace

PlaylistSwitch DecidePlaylistSwitch(bool kioskMode, bool hasBrowser, bool switchOnStart,
                                    const QString& currentPlaylistID, const QString& targetPlaylistID, bool isPlaying) {
  if (!kioskMode || !hasBrowser || !switchOnStart || currentPlaylistID == targetPlaylistID) return {};
  return {true, !isPlaying};
}

void SetKioskMode(Host& host, bool enter, bool atStart) {
  if (enter) {
    if (!atStart && !host.AskPassword()) return host.ShowMainWindow();
    host.SetKioskFlag(true);
    ApplyEnteringInfoRules(host);
    ApplyToWindow(host);
    SwitchPlaylist(host);
    return;
  }
  if (!host.AskPassword()) return;
  host.SetSystemUiMode(SystemUiMode::kModeNormal, 0);
  host.SetKioskFlag(false);
  ApplyToWindow(host);
}

void LeaveForStop(Host& host) {
  if (!host.KioskMode()) return;
  host.SetSystemUiMode(SystemUiMode::kModeNormal, 0);
  host.SetKioskFlag(false);
  host.SetMenuCheck(false);
}

void ToggleKiosk(Host& host) {
  if (host.IsResizing()) return;
  if (host.KioskMode()) return SetKioskMode(host, false, false);
  SuicideDialog* shown = host.KioskDialog();
  if (!shown) return;
  SuicideDialog& dialog = *shown;
  dialog.Message = kDialogMessage;
  dialog.Explanation = kDialogExplanation;
  dialog.CancelButton.Visible = true;
  dialog.ActionButton.Caption = QStringLiteral("Authorize");
  dialog.AlternateAction.Caption = QStringLiteral("Kiosk Settings...");
  dialog.AlternateAction.Visible = true;
  // From the command until the dialog's answer has been acted on (the password set up or given, the
  // settings opened), keys never reach the window behind. The hold goes with the connection: at the
  // answer, or with the dialog when it is never answered.
  auto hold = std::make_shared<KioskKeyGuard::Hold>();
  QObject::connect(
      &dialog, &SuicideDialog::Action, &dialog, [hold]() mutable { hold.reset(); }, Qt::SingleShotConnection);
  dialog.Show();
}

}  // namespace KioskSwitch
