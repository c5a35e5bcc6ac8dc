// The browser pane's timers and the navigation bar's events: the delayed first opening, the idle
// time-out that closes the panel in full screen, and the delayed rebuild of a marked level.
#include "bridge/GlobalModule_iTunes.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserPane.h"
#include "core/BrowserPreferences.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "platform/Timer.h"

// ---- Navigation bar.

void BrowserPane::nav_ActionNext(PathNavigator* control) { Browser::HistoryNext(); }

void BrowserPane::nav_ActionBack(PathNavigator* control) { Browser::HistoryBack(); }

void BrowserPane::nav_ActionPath(PathNavigator* control, int level) { Browser::HistoryJumpTo(level); }

// ---- The first opening, after the window's first track transition has begun.

void BrowserPane::NoteFirstAnimation() { bDidFirstAnimation = true; }

void BrowserPane::tmrBrowserOpenDelay_Action(Timer* timer) {
  if (!bDidFirstAnimation) return;
  // The transition's frame loop runs this timer too; opening there would hold the first track's
  // fade still while the list slides in and the playing track is located. The next tick after the
  // fade has ended opens it.
  if (w.IsFlipAnimationInProgress()) return;
  // Opening draws the home list from the cache: while its file is still being read at start, the
  // window would wait for the reading, so a later tick opens it.
  if (BrowserCache::Reading()) return;
  timer->SetMode(Timer::ModeOff);
  if (Browser::DidOpen()) return;
  Browser::Open();
  if (Preferences::LocateTrackOnStartup && w.IsPlaying()) LocateCurrentSong(false);
}

// ---- Idle time-out: only an open panel in full screen closes by itself.

bool BrowserPane::IdleTimeoutApplies() {
  return BrowserPreferences::IdleTimeout != 0 && GlobalModule::BrowserOpen && GlobalModule::DisplayFullscreen();
}

void BrowserPane::ResetBrowserIdleTimer() {
  Timer* timer = tmrBrowserTimeout();
  if (!IdleTimeoutApplies()) {
    timer->SetMode(Timer::ModeOff);
    return;
  }
  const int period = int(BrowserPreferences::IdleTimeout * 1000);
  if (timer->Period() != period) timer->SetPeriod(period);
  timer->SetMode(Timer::ModeSingle);
}

void BrowserPane::tmrBrowserTimeout_Action(Timer* timer) {
  if (GlobalModule::BrowserOpen) w.ToggleBrowser(true);
}

// ---- The delayed rebuild of a marked level: it waits while arrived artwork is being shown.

void BrowserPane::tmrDelayBrowserReload_Action(Timer* timer) {
  if (Browser::DelayedReloadAction(w.ArtworkWaiting())) timer->SetMode(Timer::ModeOff);
}

void BrowserPane::ArmDelayedReload() {
  tmrDelayBrowserReload()->SetPeriod(350);
  tmrDelayBrowserReload()->SetMode(Timer::ModeMultiple);
}
