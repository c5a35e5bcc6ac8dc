// The position bar: the time text that switches between length and time left, seeking by a
// click or a drag in its lower half, the download progress it also shows, and the track count.
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "controls/PlayerPosition.h"
#include "core/Preferences.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "mainwindow/shared/FramePointer.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/ControlDesign.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"

namespace {

constexpr qint64 kTicksPerSecond = 60;

}  // namespace

// The press itself is not taken: the drag timer follows the button until it is released.
bool PlayerBar::cPlayer_MouseDown(PlayerPosition* control, int x, int y) {
  w.ResetIdleTimer();
  if (ContextualClickNow()) return false;
  if (x > control->DurationTimeX && y < control->DurationTimeY) {
    control->DurationAsRemaining = !control->DurationAsRemaining;
    Preferences::ShowDurationAsRemains = control->DurationAsRemaining;
    control->Redraw();
    return false;
  }
  // The upper half holds the times; only the lower half seeks.
  if (y <= control->height() / 2.0) return false;
  if (control->AllowPositionChange()) {
    iLastDragPosition = -1;
    MouseDrag_PlayerPosition();
    peers.BeginMouseDrag(control, [this] { MouseDrag_PlayerPosition(); });
    return false;
  }
  // Nothing loaded refuses silently; a stream or a locked kiosk says why.
  if (control->Duration > 0 || control->Position > 0) {
    ShowBezel(peers.Track().iTrackKind == 1 ? 18 : 11, -1);
  }
  return false;
}

void PlayerBar::MouseDrag_PlayerPosition() {
  w.ResetIdleTimer();
  PlayerPosition* bar = cPlayer();
  const int pointerX = (FramePointer::Position() - w.Content()->mapToGlobal(QPoint(0, 0))).x();
  const int barLeft = ControlDesign::WindowRect(bar, w.Content()).left();
  const std::optional<qint64> second =
      PlayerBarLogic::SeekSecond(pointerX - barLeft, bar->SliderMinX, bar->SliderMaxX, bar->Duration);
  if (!second) return;
  const qint64 p = *second;
  // Nothing changed since the last step: no seek for the same second.
  if (double(p) == bar->Position || p == iLastDragPosition) return;
  iLastDragPosition = p;
  if (!GlobalModule::iTunesIsOpen()) return Dialogs::Beep();
  bar->ThumbPressed = true;
  bar->Position = double(p);
  bar->Redraw();
  peers.UpdateLyricsScrollIfNeeded();
  // The next position update counts on from here instead of re-applying the last status.
  peers.NoteSeek(Ticks() - p * kTicksPerSecond);
  // Sent in turn with the other actions; nothing waits for its answer.
  PlayerActionQueue::Call(_x_SetPlaybackPosition,
                          ScriptArguments::PlaybackPosition(p + peers.Track().iCurrentSongStartOffset));
}

void PlayerBar::tmrUpdatePlayerProgress_Action(Timer* timer) {
  const double progress = peers.Track().newPlayerProgress;
  PlayerPosition* bar = cPlayer();
  bar->Progress = progress;
  if (!bar->parentWidget() || bar->parentWidget() == w.Content() || cPlaybackControls()->isVisible()) bar->repaint();
  // While busy without a measure the strip keeps pulsing on its own; a timer already pulsing
  // carries on without a restart, so repeated busy reports do not hold the pulse back.
  if (progress == -1) {
    if (tmrDownloadProgress()->Mode() != Timer::ModeMultiple) tmrDownloadProgress()->SetMode(Timer::ModeMultiple);
  } else {
    tmrDownloadProgress()->SetMode(Timer::ModeOff);
  }
}

void PlayerBar::tmrDownloadProgress_Action(Timer* timer) {
  const bool floating = cPlayer()->parentWidget() == w.Content();
  if (!cPlaybackControls()->isEnabled() && !floating) return;
  if (cPlayer()->Progress == -1) {
    cPlayer()->Redraw();
  } else {
    timer->SetMode(Timer::ModeOff);
  }
}

void PlayerBar::GetTrackCountInfo() {
  peers.SetTrackCount(QString());
  if (!GlobalModule::iTunesIsOpen()) return;
  const qint64 type = Preferences::TrackCountType;
  if (type != 1 && type != 2) return;
  QString reply;
  if (GlobalModule::iTunesResponsive) {
    reply = QString::fromUtf8(type == 1 ? _x_iTunesCountAlbum() : _x_iTunesCountPlaylist());
  }
  peers.SetTrackCount(PlayerBarLogic::TrackCountText(reply, type, peers.Track().iTrackKind == 1));
}
