// The lyrics or description of the track on display, read from the player without holding the
// window (a busy or stopped player would freeze it for up to the runner's time limit).
#include <QPointer>

#include "bridge/GlobalModule_iTunesAsync.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/VarnoliteWindow.h"

QCoro::Task<> NowPlaying::FetchLongField(QString trackId, QString type) {
  // The part lives as long as its window: a window still there after the wait is a part still there.
  const QPointer<QWidget> window(&w.Window());
  QCoro::Task<QString> reading = GlobalModule::GetLongFieldFromiTunesAsync(trackId, type);
  const bool late = !reading.isReady();
  const QString value = co_await reading;
  if (!window) co_return;
  if (sCurrentTrackID != trackId) co_return;
  const QVariant& field = type == QLatin1String("lyr") ? que.lyrics : que.description;
  if (!field.isNull()) co_return;
  SetLongField(type, value);
  if (late) peers.LoadExtendedInfoFromQue();
}
