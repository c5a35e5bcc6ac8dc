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
// The window there is, or null. The application makes it (entering kiosk mode at start makes it
// first); before the start and once the quit has closed it the switch acts on no window.
winMain* Window() { return winMain::Instance(); }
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
  const winMain* window = Window();
  return window && window->frame().state().bIsResizing;
}
void KioskHostLive::ToggleInfo(const QString& type, bool force, bool animated) {
  if (winMain* window = Window()) window->lyricsPane().ToggleInfo(type, force, animated);
}
QString KioskHostLive::LyricsText() {
  winMain* window = Window();
  return window ? window->cLyrics()->sRawText : QString();
}
void KioskHostLive::LoadExtendedInfoFromQue() {
  if (winMain* window = Window()) window->lyricsPane().LoadExtendedInfoFromQue();
}
void KioskHostLive::UpdatePlayerPositionNow() {
  if (winMain* window = Window()) window->nowPlaying().UpdatePlayerPosition(true);
}
void KioskHostLive::UpdatePlayer() {
  if (winMain* window = Window()) window->playerBar().UpdatePlayer(false);
}
void KioskHostLive::UpdateForFullscreen() {
  winMain* window = Window();
  if (!window) return;
  // The window takes the keyboard when the kiosk lock-down starts with the mode set below.
  KioskLockDown::Instance().SetKeyboardWindow(window);
  window->frame().UpdateForFullscreen(true);
}
void KioskHostLive::AlignControls() {
  if (winMain* window = Window()) window->frame().AlignControls();
}
QString KioskHostLive::CurrentPlaylistID() {
  const winMain* window = Window();
  return window ? window->nowPlaying().state().sCurrentPlaylistID : QString();
}
bool KioskHostLive::IsPlaying() {
  const winMain* window = Window();
  return window && window->nowPlaying().state().isPlaying;
}
SuicideDialog* KioskHostLive::KioskDialog() {
  winMain* window = Window();
  return window ? window->dKioskDialog() : nullptr;
}
bool KioskHostLive::BrowserDidOpen() { return Browser::DidOpen(); }
void KioskHostLive::BrowserReloadList() { Browser::ReloadList(); }
// In turn with the other actions (the play that may follow comes after it), without holding the window.
void KioskHostLive::PlayPlaylist(const QString& trackAndPlaylist) {
  PlayerActionQueue::Call(_x_BrowserPlayTrack, QVariantList{trackAndPlaylist});
}
void KioskHostLive::StartPlayback() {
  if (winMain* window = Window()) window->playerBar().SendActionUngated(1);
}
