#include "mainwindow/winMainRemoteWindow.h"

#include "browser/BrowserPane.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/playerbar/iTunesControls.h"
#include "mainwindow/winMainBase.h"
#include "mainwindow/winMainParts.h"

bool winMainRemoteWindow::BrowserPanelVisible() { return !w.cBrowser()->isHidden(); }

bool winMainRemoteWindow::FocusOnKeyboard() { return parts.browserPane->FocusIsOnVirtualKeyboard(); }

void winMainRemoteWindow::KeyboardMove(const QString& direction) { w.vKeyboard()->SelectionMove(direction); }

void winMainRemoteWindow::KeyboardClick() { w.vKeyboard()->ClickSelected(); }

void winMainRemoteWindow::ToggleBrowser(bool animate) { parts.frame->ToggleBrowser(animate); }

// A phone in the room drives the player whatever has the keyboard here: the window's own key handler
// would drop the key while another window is active or the browser list has the focus.
bool winMainRemoteWindow::PlayerKey(const QString& key) { return iTunesControls::HandleKey(key, *parts.playerBar); }
