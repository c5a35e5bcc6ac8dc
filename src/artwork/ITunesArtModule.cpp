#include "artwork/ITunesArtModule.h"

#include <cmath>

#include "artwork/AlbumArt.h"
#include "core/KeyList.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"

namespace ITunesArtModule {

void DoLookup(const QString& title, const QString& artist, const QString& album) {
  iStartedGeneration = AlbumArt::iLookupGeneration;
  giveUpLookup();
}

void CancelLookups() {}

void giveUpLookup() { AlbumArt::LookupAmazon(); }

QString SecondsText(const QString& milliseconds) {
  // Read as the stored texts are: the number at the start, 0 when there is none.
  const double value = KeyList::ToDouble(milliseconds.toUtf8());
  if (!std::isfinite(value)) return QStringLiteral("0");
  // Up to 15 significant digits reads back as the same number of seconds: "1.5", "1", "229.5".
  const QString seconds = QString::number(value / 1000.0, 'g', 15);
  return seconds.contains(QLatin1Char('e')) ? QString::number(value / 1000.0, 'f', 3) : seconds;
}

void sendImageToMain(const QFileInfo& file, const QString& url, const QString& duration, bool fromDownload,
                     const QString& title, const QString& artist, const QString& album) {
  // A lookup cancelled or replaced since it started belongs to another track.
  if (iStartedGeneration != AlbumArt::iLookupGeneration) return;
  winMain* window = winMain::Instance();
  NowPlaying& pending = window->nowPlaying();
  pending.SetArtFile(file);
  pending.SetStoreFields(url, SecondsText(duration));
  const NowPlaying::State& track = pending.state();
  const bool sameNames = track.queTitle.compare(title, Qt::CaseInsensitive) == 0 &&
                         track.queArtist.compare(artist, Qt::CaseInsensitive) == 0 &&
                         track.queAlbum.compare(album, Qt::CaseInsensitive) == 0;
  if (!sameNames) {
    pending.SetNames(title, artist, album);
    pending.LoadFromQue(true);
  }
  pending.SetupForStoreTrackTime();
  if (fromDownload) window->tmrPullArtworkFromQue()->SetMode(Timer::ModeSingle);
  else pending.SetProgress(0);
}

}  // namespace ITunesArtModule
