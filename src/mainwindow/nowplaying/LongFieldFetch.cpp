/*
 * Waits for the player's answer and stores it only if the window, the track and the still unread
 * field are as they were.
 */
#include "mainwindow/nowplaying/LongFieldFetch.h"

#include <QPointer>

#include "bridge/GlobalModule_iTunesAsync.h"
#include "lyrics/LyricsPane.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"

namespace LongFieldFetch {

QCoro::Task<> Fetch(winMain& w, QString trackId, QString type) {
  const QPointer<winMain> window(&w);
  QCoro::Task<QString> reading = GlobalModule::GetLongFieldFromiTunesAsync(trackId, type);
  // Noted before the await: afterwards the task is finished either way, and a late answer would
  // look like an immediate one.
  const bool late = !reading.isReady();
  const QString value = co_await reading;
  if (!window) co_return;
  const NowPlaying::State& track = w.nowPlaying().state();
  if (track.sCurrentTrackID != trackId) co_return;
  const QVariant& field = type == QLatin1String("lyr") ? track.que.lyrics : track.que.description;
  if (!field.isNull()) co_return;
  w.nowPlaying().SetLongField(type, value);
  if (late) w.lyricsPane().LoadExtendedInfoFromQue();
}

}  // namespace LongFieldFetch
