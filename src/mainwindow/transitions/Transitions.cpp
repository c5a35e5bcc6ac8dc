// The main window's part in the animated change from one track to the next.
#include "mainwindow/transitions/Transitions.h"

#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"

void Transitions::tmrAutoFlip_Action(Timer* timer) {
  if (!isDoingAnimation() && w.tmrMouseDrag()->Mode() == Timer::ModeOff) StartAnimation_WithPreload();
}

void Transitions::view_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

bool Transitions::isDoingAnimation() {
  const Frame::State& frame = w.frame().state();
  return w.list()->IsScrolling() || frame.bIsResizing || w.tmrMouseDrag()->Mode() != Timer::ModeOff ||
         frame.bDoingScaleAnimation;
}

// Until the animated change is built, a change shows at once, as it does while the window is
// hidden: the pending track goes straight onto the display.
void Transitions::StartAnimation_WithPreload() {
  if (!w.nowPlaying().state().bReadyToLoadFromQue) return;
  w.nowPlaying().LoadFromQue(false);
  // The display's setters only record the change: one redraw shows it.
  w.trackView()->RePaint(nullptr, -1, -1, -1, -1);
  // The new face is in place: an announced change is spoken three seconds later.
  if (bSpeakonFlip) {
    w.tmrSpeakTracks()->SetPeriod(3000);
    w.tmrSpeakTracks()->SetMode(Timer::ModeSingle);
    bSpeakonFlip = false;
  }
}
