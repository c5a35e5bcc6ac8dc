// The position bar between statuses: the player reports the position once per status, and the
// bar moves on from that report by the tick counter.
#include <algorithm>

#include "bridge/GlobalModule_iTunes.h"
#include "core/GlobalModule_Text.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/StationFeed.h"
#include "mainwindow/nowplaying/StatusReply.h"
#include "mainwindow/shared/PlayerNews.h"
#include "mainwindow/shared/PositionBarView.h"
#include "mainwindow/shared/PositionUpdate.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Clock.h"
#include "platform/Timer.h"

namespace {
constexpr qint64 kTicksPerSecond = 60;
// A little over a second per second of the status delay: a forced read then follows each poll.
constexpr qint64 kForcedReadTicksPerDelaySecond = 62;
const QString kUsed = QStringLiteral("[used]");

}  // namespace

void NowPlaying::tmrUpdatePlayerPosition_Action(Timer* timer) {
  if (!transitions.IsDoingAnimation()) UpdatePlayerPosition(false, false, true);
}

void NowPlaying::UpdatePlayerPosition(bool force, bool fromDrag, bool paintNow) {
  if (!GlobalModule::iTunesIsOpen()) return;
  if (Ticks() - iLastForceUpdatePositionToiTunes > Preferences::StatusUpdateDelay * kForcedReadTicksPerDelaySecond)
    force = true;
  // As the play button's picture reads it: allowed and the bar enabled (not floating).
  const bool couldSeek = peers.PositionBar().changeAllowed;
  const bool storeTimedStream = iTrackKind == 1 && !que.storeTrackDuration.isEmpty();
  if (isRadioParadise() && !isRadioParadiseLRC()) {
    Q_EMIT news.PositionChanged({.position = StationFeed::Position(GlobalModule::GetUnixTime(), iRadioParadiseTimeStart,
                                                                   qint32(Preferences::RPtimeoffset)),
                                 .allowChange = false});
  } else if (force && sLastPositionData != kUsed && !storeTimedStream) {
    if (!ReadPositionReport()) return;
  } else {
    if (iTicksFromLastPositionUpdate == 0) iTicksFromLastPositionUpdate = Ticks();
    Q_EMIT news.PositionChanged({.position = double(Ticks() - iTicksFromLastPositionUpdate) / kTicksPerSecond});
  }
  peers.UpdateLyricsScrollIfNeeded();
  if (peers.PositionBar().changeAllowed != couldSeek) peers.UpdatePlayPauseIcon(true);
  Q_EMIT news.PositionChanged(
      {.redraw = paintNow ? PositionUpdate::Redraw::WhenChangedPaintNow : PositionUpdate::Redraw::WhenChanged});
}

// The latest posi text onto the bar, as the new reference; false when there was none to read.
// Its caller has just found the player running, so the player is not probed again here.
bool NowPlaying::ReadPositionReport() {
  iLastForceUpdatePositionToiTunes = Ticks();
  QString posi;
  if (GlobalModule::iTunesResponsive) {
    iTicksFromLastPositionUpdate = Ticks();
    posi = sLastPositionData;
    sLastPositionData = kUsed;
  }
  if (posi.isEmpty()) return false;
  const StatusReply::Position report = StatusReply::ParsePosi(posi);
  iCurrentSongStartOffset = report.start;
  // The report tells where the track was when its status came in, which may be most of a poll
  // ago; taken as it is, it would set the bar back by that much each time it is read.
  const double age = isPlaying ? double(Ticks() - iPositionDataAtTicks) / kTicksPerSecond : 0.0;
  const double position = report.position + std::max(0.0, age);
  const bool kiosk = ShellState::KioskMode;
  Q_EMIT news.PositionChanged({.position = position,
                               .duration = report.duration,
                               .allowChange = report.duration > 0 && (!kiosk || Preferences::KioskAllowControl)});
  iTicksFromLastPositionUpdate = qint64(double(Ticks()) - position * kTicksPerSecond);
  return true;
}

void NowPlaying::UpdatePlayerPositionTimer() {
  const bool shows = peers.PositionBar().shown || (Preferences::ShowInfo && Preferences::KaraokeMode);
  Timer* timer = tmrUpdatePlayerPosition();
  const int mode = isPlaying && shows ? Timer::ModeMultiple : Timer::ModeOff;
  if (timer->Mode() != mode) timer->SetMode(mode);
}

void NowPlaying::SetupForStoreTrackTime() {
  if (iTrackKind != 1) return;
  // The feed station's record times its songs; a store's length (or none) must not undo that.
  if (isRadioParadise() && !isRadioParadiseLRC()) return;
  iTicksFromLastPositionUpdate = iTrackChangedAtTicks;
  Q_EMIT news.PositionChanged({.position = 0,
                               .duration = StatusReply::LeadingNumber(que.storeTrackDuration),
                               .allowChange = !que.url.isEmpty()});
}
