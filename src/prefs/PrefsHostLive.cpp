/*
 * Forwards the requests of the preferences window to the objects that do the work: parts of the
 * main window, or program-wide modules such as Preferences, ColorScheme and SourceManager. Callers
 * get their host from PrefsHost::Current(), which prefers one set with Use(). The main window is
 * looked up through Main() at the moment of a call, so no pointer to it is kept between calls.
 * Without a window, commands meant for it are dropped and questions about it get a fallback
 * answer.
 */
#include "prefs/PrefsHostLive.h"

#include "browser/SourceManager.h"
#include "controls/LargeList.h"
#include "controls/TrackInfoDisplay.h"
#include "core/ColorScheme.h"
#include "bridge/GlobalModule_iTunes.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/lyricspane/LyricsPane.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/NowPlayingNeighbours.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"

namespace {

// Not owned: nothing here deletes it, and null means the live host.
PrefsHost* gHost = nullptr;

// The open main window, or null: asking winMain::Instance() would build one.
winMain* Main() { return winMain::HasInstance() ? winMain::Instance() : nullptr; }

}  // namespace

PrefsHost& PrefsHost::Current() {
  // Built on the first call, even while another host is in place. The choice between the two is
  // made afresh on each call, but a reference fetched earlier stays with the host it was given.
  static PrefsHostLive live;
  return gHost ? *gHost : live;
}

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
  // findChildren searches the whole tree below, not just direct children. update() only queues a
  // repaint, so repeated calls before the event loop runs are drawn together.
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

bool PrefsHostLive::ShowsGenericArt() {
  winMain* w = Main();
  return w && w->nowPlaying().state().sLastArtGeneric == QLatin1String("generic");
}

bool PrefsHostLive::ViewHasRoom() {
  winMain* w = Main();
  return w && w->frame().ViewWidth() > 0 && w->frame().ViewHeight() > 0;
}

void PrefsHostLive::PlayTransition(int kind, int seconds) {
  winMain* w = Main();
  if (!w) return;
  // Only the timer's mode changes here; its period is left to SetAutoFlipPeriod.
  w->tmrAutoFlip()->SetMode(Timer::ModeMultiple);
  w->transitions().FlipRBTransition(kind, seconds);
}

void PrefsHostLive::SetAutoFlipPeriod(int ms) {
  if (winMain* w = Main()) w->tmrAutoFlip()->SetPeriod(ms);
}

QString PrefsHostLive::DisplayFont() {
  winMain* w = Main();
  // Without a window the stored setting answers in place of the display's own font.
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

// The list's captured start frame and its fade come with the list's animations.
void PrefsHostLive::CrossFadeList() {}

// Goes through NowPlayingNeighbours instead of Main(), so no check for an open window is made
// here.
void PrefsHostLive::ReloadBrowserList() { NowPlayingNeighbours::Call(NowPlayingNeighbours::BrowserReloadList); }

// The on-screen keyboard lays out no keys yet.
void PrefsHostLive::InitKeyboardLayout() {}

// The source and genre icons are tinted in the theme's colours: a new theme makes them again.
void PrefsHostLive::ClearSourceCache() { SourceManager::ClearCache(); }

void PrefsHostLive::LoadCurrentScheme() { ColorScheme::LoadCurrentScheme(); }

// The query is a hook that may be unset. Testing it first keeps an unset one from being called,
// and kiosk mode then reads as off.
bool PrefsHostLive::KioskMode() { return GlobalModule::KioskModeQuery && GlobalModule::KioskModeQuery(); }
// Read from a global flag, so it answers without a main window too.
bool PrefsHostLive::BrowserOpen() { return GlobalModule::BrowserOpen; }
void PrefsHostLive::UpdatePlayer(bool redraw) {
  if (winMain* w = Main()) w->playerBar().UpdatePlayer(redraw);
}
void PrefsHostLive::ToggleInfo(const QString& type, bool force, bool animated) {
  if (winMain* w = Main()) w->lyricsPane().ToggleInfo(type, force, animated);
}
