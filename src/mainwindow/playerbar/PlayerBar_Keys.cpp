// The main window's single-key shortcuts: the player keys, the panes, reload and flip, the
// shortcuts overlay, revealing the artwork file and choosing the screen.
#include <QApplication>
#include <QFileInfo>

#include "bridge/GlobalModule_iTunes.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/WindowKeys.h"
#include "mainwindow/playerbar/iTunesControls.h"
#include "mainwindow/shared/AppShell.h"
#include "mainwindow/shared/HeldKeys.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/KeyCodes.h"
#include "platform/VarnoliteWindow.h"
#include "windows/winShortcuts.h"

namespace {

// The kiosk password, asked only in kiosk mode.
bool Authorized() {
  if (!ShellState::KioskMode) return true;
  return WindowServices::shell().ActionAuthorized();
}

}  // namespace

bool PlayerBar::Event_KeyDown(const QString& key) { return HandleKeyDown(key); }

// The keyboard-shortcuts overlay over the window; while it is open it only comes forward, its
// countdown running on. The keys H, / and ? and the Help menu's command come here.
void PlayerBar::ToggleMenu() { winShortcuts::ShowOver(&w.Window()); }

bool PlayerBar::HandleKeyDown(const QString& key) {
  // Outside kiosk mode a key while the window is not active is left to the system. In kiosk mode
  // the program holds the keyboard, and a key comes here from the display or its backdrop only,
  // also while the display is not (yet) the active window: its focus still on the way at start,
  // or taken elsewhere by another program. That key is the visitor's press on the display all the
  // same, and acts or asks for the password as any other; dropped, it would do neither.
  if (!w.Window().Active() && !ShellState::KioskMode) return false;
  // While the browser pane slides shut: acted on once it is closed.
  if (HeldKeys::Hold(key)) return true;
  peers.ResetBrowserIdleTimer();
  // The browser list handles its own keys first.
  if (peers.BrowserListHasFocus()) return true;
  if (KeyCodes::Code(key) == KeyCodes::kTab) {
    if (GlobalModule::BrowserOpen) peers.FocusBrowserList();
    return true;
  }
  WindowKeys::RepeatState guard{sLastKeydown, iLastKeydown};
  const bool accepted = WindowKeys::Accept(guard, key, Ticks());
  sLastKeydown = guard.key;
  iLastKeydown = guard.ticks;
  if (accepted) ActOnKey(key);
  return true;
}

void PlayerBar::ActOnKey(const QString& key) {
  const QString k = key.toLower();
  if (k == QLatin1String("h") || k == QLatin1String("/") || k == QLatin1String("?")) {
    ToggleMenu();
  } else if (k == QLatin1String("i")) {
    peers.ToggleInfo();
  } else if (k == QLatin1String("s") || k == QLatin1String("b")) {
    peers.ToggleBrowser(true);
  } else if (k == QLatin1String(",")) {
    // The modifiers that came with the key, not the keyboard's state now.
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier)) w.shell().OpenPreferences();
  } else if (k == QLatin1String("l")) {
    RevealArtworkFile();
  } else if (k == QLatin1String("u")) {
    ShowBezel(10, -1);
  } else if (const std::optional<int> screen = WindowKeys::ScreenForDigit(k)) {
    if (!Authorized()) return;
    Preferences::MainScreen = *screen;
    peers.SetScreen(*screen);
  } else if (k == QLatin1String("r")) {
    peers.ShowTrackAgain();
  } else if (k == QLatin1String("f")) {
    transitions.StartAnimation_WithPreload();
  } else if (KeyCodes::Code(k) != KeyCodes::kEscape) {
    iTunesControls::HandleKey(key, *this);
  }
}

// Shows the artwork file of the track on display in the file manager; the file manager is asked
// over its own interface with the file's address, so the name is never read by a shell.
void PlayerBar::RevealArtworkFile() {
  const QString file = peers.Track().que.file;
  if (file.isEmpty() || !QFileInfo(file).isFile()) return Dialogs::Beep();
  if (Authorized()) GlobalModule::RevealFile(file, true);
}
