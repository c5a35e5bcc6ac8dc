// Which art cache file the pending track has, whether its picture is fresh, when the player is
// asked to export the artwork into it, and how a picture that arrives later reaches the display.
#include <QDateTime>
#include <QPointer>
#include <cstdlib>

#include "artwork/AlbumArt.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/artwork/ArtChoice.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Timer.h"
#include "platform/VarnoliteWindow.h"

namespace {

constexpr int kExportDelayMs = 1000;
constexpr int kPullDelayMs = 100;

bool HasBytes(const QString& path) {
  const QFileInfo file(path);
  return file.exists() && file.size() > 0;
}

}  // namespace

QFileInfo NowPlaying::GetArtFile() {
  // A status without a track id reads as track "0": no track of its own to name the picture by.
  const QString ownID = sCurrentTrackID == QStringLiteral("0") ? QString() : sCurrentTrackID;
  const QString key = ArtChoice::ArtKey(que.title, que.artist, que.album, iTrackKind, que.isVideo, ownID);
  // A cache folder that cannot be made is no cache folder either.
  const QString folder = GlobalModule::GetCacheFolder();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return QFileInfo();
  // Asked aloud: the web shop's stored link and track length for this picture come back with it.
  return AlbumArt::LookupFile(key, false);
}

void NowPlaying::CheckID_getArtwork() {
  ++artExport_;  // an export still on its way was for the track before
  que.file.clear();
  if (iTrackKind == 1 || iTrackKind == 2) {
    // A stream or a CD shows its no-art choice at once; only a picture already cached follows.
    LoadArtwork();
    que.artTemp = GetArtFile();
    if (!que.artTemp.filePath().isEmpty() && HasBytes(que.artTemp.filePath())) {
      que.file = que.artTemp.absoluteFilePath();
      return;
    }
    que.artTemp = QFileInfo();
    if (Preferences::DownloadArt) AlbumArt::doArtLookup();
    return;
  }
  que.artTemp = GetArtFile();
  if (que.artTemp.filePath().isEmpty()) return;
  const QString path = que.artTemp.absoluteFilePath();
  if (HasBytes(path)) que.file = path;
  // Showing a picture stamps its file, so "fresh" means written or shown lately.
  const QFileInfo now(path);
  const qint64 age = now.exists() ? now.lastModified().secsTo(QDateTime::currentDateTime()) : 0;
  if (ArtChoice::IsStale(!que.file.isEmpty(), HasBytes(path), age)) {
    SetProgress(-1);
    tmrLocalArtLookup()->SetPeriod(kExportDelayMs);
    tmrLocalArtLookup()->SetMode(Timer::ModeSingle);
  }
}

void NowPlaying::tmrLocalArtLookup_Action(Timer* timer) {
  que.artTemp = GetArtFile();
  if (que.artTemp.filePath().isEmpty()) {
    // No cache folder: there is nowhere to export to.
    SetProgress(0);
    return;
  }
  ExportThenPullArtwork(que.artTemp.absoluteFilePath());  // runs on by itself; its task is not kept
}

// The player writes the picture into our cache file, asked without holding the window: a player
// stopped just as the track began would otherwise freeze it for the runner's whole time limit,
// before any status poll could find it stopped. Another track, or another export, may have come
// while it worked: only the newest export of the track still pending goes on.
QCoro::Task<> NowPlaying::ExportThenPullArtwork(QString path) {
  const quint64 exportNumber = ++artExport_;
  if (GlobalModule::iTunesResponsive) {
    const QPointer<QWidget> window(&w.Window());
    co_await _x_DoExportArtwork.CallAsync(ScriptArguments::ExportArtwork(path));
    if (!window || WindowServices::ApplicationQuitting() || exportNumber != artExport_) co_return;
  }
  if (HasBytes(path)) que.file = path;
  if (que.file.isEmpty() && Preferences::DownloadArt && iTrackKind == 3) {
    SetProgress(0);
    AlbumArt::doArtLookup();
    co_return;
  }
  tmrCheckArt()->SetMode(Timer::ModeOff);
  tmrPullArtworkFromQue()->SetPeriod(kPullDelayMs);
  tmrPullArtworkFromQue()->SetMode(Timer::ModeSingle);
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
  if (progress != peers.ProgressShown() || progress == -1) {
    newPlayerProgress = progress;
    peers.ShowProgressSoon();
  }
}
