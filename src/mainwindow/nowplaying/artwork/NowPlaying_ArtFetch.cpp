// Which art cache file the pending track has, whether its picture is fresh, when the player is
// asked to export the artwork into it, and how a picture that arrives later reaches the display.
#include <QDateTime>
#include <cstdlib>

#include "artwork/AlbumArt.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/artwork/ArtChoice.h"
#include "mainwindow/winMain.h"


namespace {

constexpr int kExportDelayMs = 1000;
constexpr int kPullDelayMs = 100;

bool HasBytes(const QString& path) {
  const QFileInfo file(path);
  return file.exists() && file.size() > 0;
}

}  // namespace

QFileInfo NowPlaying::GetArtFile() {
  const QString key = ArtChoice::ArtKey(queTitle, queArtist, queAlbum, iTrackKind, trackIsVideo);
  // A cache folder that cannot be made is no cache folder either.
  const QString folder = GlobalModule::GetCacheFolder();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return QFileInfo();
  // Asked aloud: the web shop's stored link and track length for this picture come back with it.
  return AlbumArt::LookupFile(key, false);
}

void NowPlaying::CheckID_getArtwork() {
  queFile.clear();
  if (iTrackKind == 1 || iTrackKind == 2) {
    // A stream or a CD shows its no-art choice at once; only a picture already cached follows.
    LoadArtwork();
    fArtTemp = GetArtFile();
    if (!fArtTemp.filePath().isEmpty() && HasBytes(fArtTemp.filePath())) {
      queFile = fArtTemp.absoluteFilePath();
      return;
    }
    fArtTemp = QFileInfo();
    if (Preferences::DownloadArt) AlbumArt::doArtLookup();
    return;
  }
  fArtTemp = GetArtFile();
  if (fArtTemp.filePath().isEmpty()) return;
  const QString path = fArtTemp.absoluteFilePath();
  if (HasBytes(path)) queFile = path;
  // Showing a picture stamps its file, so "fresh" means written or shown lately.
  const QFileInfo now(path);
  const qint64 age = now.exists() ? now.lastModified().secsTo(QDateTime::currentDateTime()) : 0;
  if (ArtChoice::IsStale(!queFile.isEmpty(), HasBytes(path), age)) {
    SetProgress(-1);
    w.tmrLocalArtLookup()->SetPeriod(kExportDelayMs);
    w.tmrLocalArtLookup()->SetMode(Timer::ModeSingle);
  }
}

void NowPlaying::tmrLocalArtLookup_Action(Timer* timer) {
  fArtTemp = GetArtFile();
  if (fArtTemp.filePath().isEmpty()) {
    // No cache folder: there is nowhere to export to.
    SetProgress(0);
    return;
  }
  const QString path = fArtTemp.absoluteFilePath();
  if (GlobalModule::iTunesResponsive) _x_DoExportArtwork(ScriptArguments::ExportArtwork(path));
  if (HasBytes(path)) queFile = path;
  if (queFile.isEmpty() && Preferences::DownloadArt && iTrackKind == 3) {
    SetProgress(0);
    AlbumArt::doArtLookup();
    return;
  }
  w.tmrCheckArt()->SetMode(Timer::ModeOff);
  w.tmrPullArtworkFromQue()->SetPeriod(kPullDelayMs);
  w.tmrPullArtworkFromQue()->SetMode(Timer::ModeSingle);
}

void NowPlaying::tmrPullArtworkFromQue_Action(Timer* timer) {
  LoadArtworkWithFade(nullptr, false);
  SetProgress(0);
  timer->SetMode(Timer::ModeOff);
}

void NowPlaying::SetProgress(double progress) {
  // An unchanged value needs no redraw; the busy state always restarts its animation. A value still
  // waiting for its tick is the one that will show: "busy" quickly followed by "idle" must not leave
  // the bar busy.
  const double shown = w.tmrUpdatePlayerProgress()->IsRunning() ? newPlayerProgress : w.cPlayer()->Progress;
  if (progress != shown || progress == -1) {
    newPlayerProgress = progress;
    w.tmrUpdatePlayerProgress()->SetPeriod(10);
    w.tmrUpdatePlayerProgress()->SetMode(Timer::ModeSingle);
  }
}
