#include "app/KioskHostLive.h"

#include <QAction>

#include "app/App.h"
#include "app/MenuAccessors.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "kiosk/PasswordDialog.h"
#include "lyrics/LyricsPane.h"
#include "lyrics/cLyricsView.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/winMain.h"
#include "platform/KioskLockDown.h"
#include "platform/SystemUiMode.h"

namespace {
// Kiosk mode shows on the main window: at start it is what brings the window up, so entering or
// leaving it builds the window when there is none yet.
winMain& Window() { return *winMain::Make(); }
}  // namespace

bool KioskHostLive::KioskMode() { return app_.KioskMode; }
void KioskHostLive::SetKioskFlag(bool on) { app_.KioskMode = on; }

bool KioskHostLive::AskPassword() {
  PasswordDialog request;
  return request.Show();
}

void KioskHostLive::SetSystemUiMode(int mode, int options) { SystemUiMode::Set(mode, options); }

void KioskHostLive::SetMenuCheck(bool on) {
  if (QAction* item = FileKioskMode()) item->setChecked(on);
}

void KioskHostLive::ShowMainWindow() { app_.Seams().mainWindow->Show(); }
bool KioskHostLive::IsResizing() {
  const winMain* window = winMain::Instance();
  return window && window->frame().state().bIsResizing;
}
void KioskHostLive::ToggleInfo(const QString& type, bool force, bool animated) {
  Window().lyricsPane().ToggleInfo(type, force, animated);
}
QString KioskHostLive::LyricsText() { return Window().cLyrics()->sRawText; }
void KioskHostLive::LoadExtendedInfoFromQue() {
  if (winMain* window = winMain::Instance()) window->lyricsPane().LoadExtendedInfoFromQue();
}
void KioskHostLive::UpdatePlayerPositionNow() { Window().nowPlaying().UpdatePlayerPosition(true); }
void KioskHostLive::UpdatePlayer() { Window().playerBar().UpdatePlayer(false); }
void KioskHostLive::UpdateForFullscreen() {
  // The window takes the keyboard when the kiosk lock-down starts with the mode set below.
  KioskLockDown::Instance().SetKeyboardWindow(&Window());
  Window().frame().UpdateForFullscreen(true);
}
void KioskHostLive::AlignControls() { Window().frame().AlignControls(); }
QString KioskHostLive::CurrentPlaylistID() { return Window().nowPlaying().state().sCurrentPlaylistID; }
bool KioskHostLive::IsPlaying() { return Window().nowPlaying().state().isPlaying; }
SuicideDialog& KioskHostLive::KioskDialog() { return *Window().dKioskDialog(); }
bool KioskHostLive::BrowserDidOpen() { return Browser::DidOpen(); }
void KioskHostLive::BrowserReloadList() { Browser::ReloadList(); }
// In turn with the other actions (the play that may follow comes after it), without holding the window.
void KioskHostLive::PlayPlaylist(const QString& trackAndPlaylist) {
  PlayerActionQueue::Call(_x_BrowserPlayTrack, QVariantList{trackAndPlaylist});
}
void KioskHostLive::StartPlayback() { Window().playerBar().SendActionUngated(1); }
