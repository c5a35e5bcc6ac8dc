/*
 * Connects the remote's keys to the window, the browser and the power manager. Construction
 * registers the pane as the shared key target, and destruction withdraws it.
 */
#include "remote/RemotePane.h"

#include "browser/Browser.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "platform/PowerManager.h"
#include "remote/RemoteSupport.h"

RemotePane::RemotePane(std::unique_ptr<RemoteWindow> window) : w(std::move(window)) { RemoteSupport::Target = this; }

RemotePane::~RemotePane() {
  // A pane made later may have taken over as target; its registration and its running repeat must
  // then stay untouched.
  if (RemoteSupport::Target != this) return;
  // The repeat stops before the target is cleared, as held keys act on that target.
  RemoteSupport::StopKeyRepeat();
  RemoteSupport::Target = nullptr;
}

bool RemotePane::BrowserVisible() { return w->BrowserPanelVisible(); }

bool RemotePane::FocusOnKeyboard() { return w->FocusOnKeyboard(); }

bool RemotePane::BrowserKey(const QString& key, bool remote) { return Browser::HandleKey(key, remote); }

bool RemotePane::PlayerKey(const QString& key) { return w->PlayerKey(key); }

bool RemotePane::PlayerKeysLocked() {
  const bool kiosk = ShellState::KioskMode;
  return kiosk && !Preferences::KioskAllowControl;
}

void RemotePane::KeyboardMove(const QString& direction) { w->KeyboardMove(direction); }

void RemotePane::KeyboardClick() { w->KeyboardClick(); }

void RemotePane::ToggleBrowser(bool animate) { w->ToggleBrowser(animate); }

void RemotePane::UserActivity() { PowerManager::UpdateIdle(); }
