// Activation, visibility and the preferences command.
#include "app/App.h"

void App::Event_Activate() {
  if (quickClose) return;
  const AppSeams& s = seams_;
  Active = true;
  CheckLaunchFromScript();
  s.player->BringAllWindowsToFront();
  if (s.windows->PreferencesOpen()) s.windows->ShowPreferences();
  if (s.mainWindow->IsOpen()) {
    s.mainWindow->StopSleepTimer();
    s.mainWindow->UpdatePlaylistInfo();
    // Asking whether the player runs counts towards quitting with it, so it is asked only once
    // the browser has ever opened.
    if (s.browser->DidOpen() && s.player->IsOpen() && s.player->Responsive()) s.browser->LoadPlaylists();
  }
}

void App::Event_Deactivate() {
  if (quickClose) return;
  if (KioskMode) {
    // In kiosk mode no other program stays in front.
    seams_.player->BringCurrentProcessForward();
    return;
  }
  Active = false;
  seams_.webRemote->CheckListenState();
}

bool App::Visible() { return seams_.player->ProcessVisible(); }

void App::OpenPreferences() {
  if (seams_.kiosk->ActionAuthorized(*this)) seams_.windows->ShowPreferences();
}

void App::SetKioskMode(bool on, bool withoutPassword) { seams_.kiosk->SetKioskMode(*this, on, withoutPassword); }

void App::ToggleKiosk() { seams_.kiosk->ToggleKiosk(*this); }
