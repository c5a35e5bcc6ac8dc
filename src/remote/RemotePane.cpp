#include "remote/RemotePane.h"

#include "browser/Browser.h"
#include "browser/BrowserPane.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/playerbar/iTunesControls.h"
#include "mainwindow/winMain.h"
#include "platform/PowerManager.h"
#include "remote/RemoteKeyRouter.h"
#include "remote/RemoteSupport.h"

RemotePane::RemotePane(winMain& window) : w(window) { RemoteSupport::Target = this; }

RemotePane::~RemotePane() {
  if (RemoteSupport::Target != this) return;
  RemoteSupport::StopKeyRepeat();
  RemoteSupport::Target = nullptr;
}

void RemotePane::handleWebRemoteAction(const QString& action) {
  // Tests may stand a recording target in for this window's; the action goes where the repeat goes.
  RemoteKeyRouter::HandleAction(action, RemoteSupport::Target ? *RemoteSupport::Target : *this);
}

bool RemotePane::BrowserVisible() { return !w.cBrowser()->isHidden(); }

bool RemotePane::FocusOnKeyboard() { return w.browserPane().FocusIsOnVirtualKeyboard(); }

bool RemotePane::BrowserKey(const QString& key, bool remote) { return Browser::HandleKey(key, remote); }

// A phone in the room drives the player whatever has the keyboard here: the window's own key handler
// would drop the key while another window is active or the browser list has the focus.
bool RemotePane::PlayerKey(const QString& key) { return iTunesControls::HandleKey(key, w.playerBar()); }

bool RemotePane::PlayerKeysLocked() {
  const bool kiosk = ShellState::KioskMode;
  return kiosk && !Preferences::KioskAllowControl;
}

void RemotePane::KeyboardMove(const QString& direction) { w.vKeyboard()->SelectionMove(direction); }

void RemotePane::KeyboardClick() { w.vKeyboard()->ClickSelected(); }

void RemotePane::ToggleBrowser(bool animate) { w.frame().ToggleBrowser(animate); }

void RemotePane::UserActivity() { PowerManager::UpdateIdle(); }
