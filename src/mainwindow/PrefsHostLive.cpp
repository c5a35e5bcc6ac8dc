/*
 * Carries out what the preferences ask of the running program. Callers get a host from
 * PrefsHost::Current(); requests about the view go on to the parts of the open main window, which
 * is looked up anew at each such call, so no pointer to it is kept here. Saving, colour schemes,
 * speech, links and the web remote go to their own modules without passing through the window.
 * With no window, its commands do nothing and its questions answer false, a null image or the
 * stored font. ShowClearCaches() can hold its caller until a dialog is destroyed.
 */
#include "mainwindow/PrefsHostLive.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QUrl>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "browser/BrowserGlobal.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserPathSetting.h"
#include "browser/SourceManager.h"
#include "controls/LargeList.h"
#include "controls/TrackInfoDisplay.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "lyrics/LyricsPane.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/VirtualDJ.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"
#include "platform/Dialogs.h"
#include "platform/PopupMenu.h"
#include "platform/Speech.h"
#include "platform/UrlOpener.h"
#include "remote/WebRemoteManager.h"
#include "windows/winClearCaches.h"

namespace {

PrefsHost* gHost = nullptr;

// The open main window, or null: without one there is nothing on it to change.
winMain* Main() { return winMain::Instance(); }

}  // namespace

// Answers the host last given to Use(), or else the single live host, which is built on the first
// call and kept until the program ends. The choice is made at each call, so a reference kept by a
// caller does not follow a later Use().
PrefsHost& PrefsHost::Current() {
  static PrefsHostLive live;
  return gHost ? *gHost : live;
}

// Only the pointer is stored and nothing here deletes it: the host must live as long as it is in
// use. Passing null brings the live host back.
void PrefsHost::Use(PrefsHost* host) { gHost = host; }

void PrefsHostLive::SaveSettings() { Preferences::Save(); }

void PrefsHostLive::ToggleBrowser(bool animate) {
  if (winMain* w = Main()) w->frame().ToggleBrowser(animate);
}

void PrefsHostLive::ForgetGenericArt() {
  if (winMain* w = Main()) w->nowPlaying().ForgetGenericArt();
}

void PrefsHostLive::LoadArtworkWithFade() {
  if (winMain* w = Main()) w->nowPlaying().LoadArtworkWithFade(nullptr, false);
}

void PrefsHostLive::ShowAutoHideItems() {
  if (winMain* w = Main()) w->frame().SetShowAutoHideItems(true);
}

void PrefsHostLive::LoadFromQue(bool refreshOnly) {
  if (winMain* w = Main()) w->nowPlaying().LoadFromQue(refreshOnly);
}

void PrefsHostLive::AlignControls() {
  if (winMain* w = Main()) w->frame().AlignControls();
}

void PrefsHostLive::RedrawMainWindow() {
  winMain* w = Main();
  if (!w) return;
  // The whole window: its own area and every control in it.
  w->Content()->update();
  // findChildren() searches all levels, so controls nested inside others are marked too. update()
  // only schedules the painting, which happens once control is back in the event loop.
  for (QWidget* child : w->Content()->findChildren<QWidget*>()) child->update();
}

void PrefsHostLive::ResetIdleTimer() {
  if (winMain* w = Main()) w->ResetIdleTimer();
}

void PrefsHostLive::CheckID(bool forget) {
  if (winMain* w = Main()) w->nowPlaying().CheckID(forget);
}

void PrefsHostLive::UpdateToColorScheme() {
  if (winMain* w = Main()) w->frame().UpdateToColorScheme();
}

// The comparison is exact and case-sensitive, so an empty or differently written state counts as
// not generic.
bool PrefsHostLive::ShowsGenericArt() {
  winMain* w = Main();
  return w && w->nowPlaying().state().sLastArtGeneric == QLatin1String("generic");
}

// Both sides must be above zero: a view of 800 by 0 has no room.
bool PrefsHostLive::ViewHasRoom() {
  winMain* w = Main();
  return w && w->frame().ViewWidth() > 0 && w->frame().ViewHeight() > 0;
}

void PrefsHostLive::PlayTransition(int kind, int seconds) {
  winMain* w = Main();
  if (!w) return;
  // The timer is left repeating after this call; its interval is not touched here but set through
  // SetAutoFlipPeriod().
  w->tmrAutoFlip()->SetMode(Timer::ModeMultiple);
  w->transitions().FlipRBTransition(kind, seconds);
}

void PrefsHostLive::SetAutoFlipPeriod(int ms) {
  if (winMain* w = Main()) w->tmrAutoFlip()->SetPeriod(ms);
}

// With a window the answer is the font its track display uses now, which may differ from the
// stored preference used as the fallback.
QString PrefsHostLive::DisplayFont() {
  winMain* w = Main();
  return w ? w->trackView()->TextFont() : Preferences::DisplayFont;
}

void PrefsHostLive::SetDisplayFont(const QString& family) {
  if (winMain* w = Main()) w->trackView()->SetTextFont(family);
}

void PrefsHostLive::ClearDisplayCache() {
  if (winMain* w = Main()) w->trackView()->ClearCache();
}

void PrefsHostLive::DisplayBufferNeedsUpdate() {
  if (winMain* w = Main()) w->trackView()->BufferNeedsUpdate();
}

void PrefsHostLive::RedrawDisplay() {
  if (winMain* w = Main()) w->trackView()->ReDraw();
}

bool PrefsHostLive::ListVisible() {
  winMain* w = Main();
  return w && w->list()->isVisible();
}

// Renders the list as it looks at this moment. To serve as the start of CrossFadeList() it must be
// taken before the settings change, since afterwards the old look can no longer be drawn.
QImage PrefsHostLive::ListLook() {
  winMain* w = Main();
  return w ? w->list()->RenderAnimationFrame() : QImage();
}

// The list cross-fades from the look it showed before the settings changed to the one they now
// give it; the fade's end draws the list anew.
void PrefsHostLive::CrossFadeList(const QImage& from) {
  winMain* w = Main();
  if (!w) return;
  LargeList* list = w->list();
  // The start look and the fade flag are set before the animation is started, so that it begins
  // from the given picture and as a fade.
  list->AnimationSetStartLook(from);
  list->AnimIsFade = true;
  list->AnimationDoAnimation(true);
}

void PrefsHostLive::ReloadBrowserList() { Browser::ReloadList(); }

// A changed layout setting rebuilds the on-screen keyboard's keys.
void PrefsHostLive::InitKeyboardLayout() {
  if (winMain* w = Main()) w->vKeyboard()->InitLayout();
}

// The source and genre icons are tinted in the theme's colours: a new theme makes them again.
void PrefsHostLive::ClearSourceCache() { SourceManager::ClearCache(); }

void PrefsHostLive::LoadCurrentScheme() { ColorScheme::LoadCurrentScheme(); }

// This and BrowserOpen() read program-wide state, so they answer truly even while no main window
// exists.
bool PrefsHostLive::KioskMode() { return ShellState::KioskMode; }
bool PrefsHostLive::BrowserOpen() { return GlobalModule::BrowserOpen; }
void PrefsHostLive::UpdatePlayer(bool redraw) {
  if (winMain* w = Main()) w->playerBar().UpdatePlayer(redraw);
}
void PrefsHostLive::ToggleInfo(const QString& type, bool force, bool animated) {
  if (winMain* w = Main()) w->lyricsPane().ToggleInfo(type, force, animated);
}

// The display's setting is a negative one, hence false to make the line appear.
void PrefsHostLive::ShowWebsiteLine() {
  if (winMain* w = Main()) w->trackView()->SetHideWebsite(false);
}

void PrefsHostLive::ResetBrowserIdleTimer() {
  if (winMain* w = Main()) w->browserPane().ResetBrowserIdleTimer();
}

bool PrefsHostLive::BrowserDidOpen() { return Browser::DidOpen(); }

void PrefsHostLive::ClearBrowserPathSettings() { BrowserPathSetting::Clear(); }

void PrefsHostLive::PopulatePlaylistPopupMenu(PopupMenu* menu, bool target, const QString& id) {
  BrowserGlobal::PopulatePlaylistPopupMenu(menu, target, id);
}

void PrefsHostLive::ShowClearCaches() {
  // A QPointer turns null when the dialog is destroyed, so the check before the wait does not
  // touch a dialog that has already gone.
  QPointer<winClearCaches> dialog = winClearCaches::Instance();
  // Without a screen, or while quitting, nobody could close it: the wait would never end.
  if (Dialogs::Quitting() || QGuiApplication::platformName() == QLatin1String("offscreen") ||
      QGuiApplication::platformName() == QLatin1String("minimal"))
    return;
  // A nested event loop: this call returns only after the wait, yet timers, painting and input go
  // on meanwhile. Callers must expect program state to have changed when it returns.
  QEventLoop loop;
  // The wait ends at the dialog's destruction, not at its hiding: a dialog that is closed but kept
  // alive would hold the caller. The connection is made before exec(), so the signal cannot be
  // missed.
  QObject::connect(dialog.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  // With no dialog left, no destroyed signal would come to end the loop, so it is not entered.
  if (dialog && winClearCaches::HasInstance()) loop.exec();
}

void PrefsHostLive::AnnounceManual(const QString& text, int volume) { VirtualDJ::AnnounceManual(text, volume); }

bool PrefsHostLive::IsSpeaking() { return Speech::Instance().IsSpeaking(); }

void PrefsHostLive::Speak(const QString& text) { Speech::Instance().Speak(text); }

// In turn with the player actions, without holding the window.
QCoro::Task<QByteArray> PrefsHostLive::RevealTTSprefpane() {
  // The coroutine is suspended here until the queue has the reply; only its text is passed on to
  // the caller, not its answered flag.
  const ScriptReply reply = co_await PlayerActionQueue::Call(_x_RevealTTSprefpane);
  co_return reply.text;
}

bool PrefsHostLive::LaunchProgram(const QString& program) {
  // Splits at spaces but keeps quoted parts whole: "/opt/my app/run" -x, with those quotes, gives
  // the program /opt/my app/run and the one argument -x. No shell is involved, so wildcards and
  // variables are not expanded.
  QStringList words = QProcess::splitCommand(program);
  // An empty or blank command gives no words, and takeFirst() must not be called on an empty list.
  if (words.isEmpty()) return false;
  const QString executable = words.takeFirst();
  // The program runs on independently, even after this one ends. True means that it was started,
  // not that it succeeded.
  return QProcess::startDetached(executable, words);
}

void PrefsHostLive::OpenURL(const QUrl& url) { UrlOpener::Open(url); }

bool PrefsHostLive::WebRemoteIsRunning() { return WebRemoteManager::IsRunning(); }
void PrefsHostLive::WebRemoteStart() { WebRemoteManager::Start(); }
void PrefsHostLive::WebRemoteStop() { WebRemoteManager::Stop(); }
QString PrefsHostLive::WebRemoteURL() { return WebRemoteManager::GetRemoteURL(); }
void PrefsHostLive::WebRemoteCheckRunState() { WebRemoteManager::CheckRunState(); }
