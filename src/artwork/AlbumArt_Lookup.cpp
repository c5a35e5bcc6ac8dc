// The artwork lookup's driver, the art cache files and the one art download.
#include <QDebug>
#include <QDir>
#include <QFile>

#include "artwork/AlbumArt.h"
#include "artwork/AlbumArt_WebShop.h"
#include "artwork/ArtFileUser.h"
#include "artwork/ArtworkTarget.h"
#include "artwork/ITunesArtModule.h"
#include "artwork/sckArt.h"
#include "core/GlobalModule_System.h"
#include "core/GlobalModule_Text.h"
#include "core/HashURLModule.h"
#include "platform/HttpClient.h"

namespace AlbumArt {

namespace {

// The lookups work for the window's pending track and are started by it; their downloads may end
// after the window has gone (during the quit), and then show nothing.
ArtworkTarget& Pending() { return Target(); }

void SetProgress(double value) { Pending().SetProgress(value); }

// The socket is dropped later: its own signal may be what is running now.
void DropSocket() {
  sckArt* socket = sck.data();
  sck = nullptr;
  if (!socket) return;
  socket->Close();
  socket->deleteLater();
}

void OnDownloadComplete(quint64 generation, const QFileInfo& file) {
  DropSocket();
  // A track change or a newer lookup since the download began: the picture stays in the cache for
  // its own key, but the pending track is another one now.
  if (generation != iLookupGeneration) return;
  // What was made from the file it replaces (the tunemark menus' icons) goes with it.
  if (ArtFileUser* user = FileUser()) user->ArtFileReplaced(file);
  SetImage(file);
}

void OnProgress(qint64 received, qint64 total) { SetProgress(total < 1 ? -1.0 : double(received) / double(total)); }

void OnError() {
  DropSocket();
  SetProgress(0);
}

bool NameHasJpg(const QString& name) { return name.contains(QStringLiteral(".jpg"), Qt::CaseInsensitive); }

}  // namespace

void StartArtDownload(const QString& address, const QFileInfo& file, const QUrl& namedBy) {
  if (!HttpClient::RedirectAllowed(namedBy, QUrl(address))) {
    qWarning().noquote() << "Picture address refused: a reply of" << namedBy.toDisplayString() << "named"
                         << QUrl(address).toDisplayString();
    return;
  }
  SetProgress(-1);
  sckArt* socket = new sckArt();
  sck = socket;
  socket->client().ClearRequestHeaders();
  socket->client().SetRequestHeader("User-Agent", GlobalModule::DefaultUserAgent().toUtf8());
  const quint64 generation = iLookupGeneration;
  QObject::connect(socket, &sckArt::DownloadComplete, socket,
                   [generation](const QString&, int, const QFileInfo& file) { OnDownloadComplete(generation, file); });
  QObject::connect(socket, &sckArt::ReceiveProgress, socket, &OnProgress);
  QObject::connect(socket, &sckArt::Error, socket, [] { OnError(); });
  socket->Get(QUrl(address), file, namedBy);
}

void doArtLookup() {
  ++iLookupGeneration;
  const PendingTrack& track = Pending().Track();
  const QString key =
      CleanupField(track.title, false) + CleanupField(track.artist, false) + CleanupField(track.album, false);
  CurrentLookupHash = HashURLModule::HashURL(key) + QStringLiteral(".jpg");
  const ArtworkTarget& pending = Pending();
  if (pending.isRadioParadise()) {
    if (LookupRP(false)) return;
  } else if (pending.isGoGirl() || pending.isSmoothJazz() || pending.isSmoothLounge()) {
    if (LookupSJSLGG(false)) return;
  }
  ITunesArtModule::DoLookup(track.title, track.artist, track.album);
}

void LookupDirect(const QString& address, bool downloadAllowed, const QUrl& namedBy) {
  const QFileInfo file = LookupFile(address, false);
  CancelLookup();
  if (file.exists()) {
    SetImage(file);
    return;
  }
  if (!downloadAllowed || file.filePath().isEmpty()) return;
  if (address.compare(sLastLookup, Qt::CaseInsensitive) == 0) return;
  // Picture addresses come from stream metadata and from replies: only web addresses are fetched.
  if (!HttpClient::IsWebAddress(QUrl(address))) return;
  sLastLookup = address;
  StartArtDownload(address, file, namedBy);
}

void SetImage(const QFileInfo& file) {
  Pending().SetArtFile(file);
  Pending().PullArtworkSoon();
}

QFileInfo LookupFile(const QString& key, bool quiet) {
  const QString name = HashURLModule::HashURL(key) + QStringLiteral(".jpg");
  const qsizetype i = IndexOfAmazonItem(name);
  if (!quiet) {
    ArtworkTarget& pending = Pending();
    if (i >= 0)
      pending.SetShopFields(sProductURL[i], sTime[i]);
    else
      pending.SetShopFields(QString(), QString());
    pending.SetupForStoreTrackTime();
  }
  const QString folder = GlobalModule::GetCacheFolder();
  if (folder.isEmpty()) return QFileInfo();
  return QFileInfo(QDir(folder).filePath(name));
}

QString OwnTrackKey(const QString& trackID) {
  // The prefix keeps the key apart from the artist + album of a track that has them.
  return trackID.isEmpty() ? QString() : QStringLiteral("trackid:") + trackID;
}

QFileInfo LookupLocalFile(const QString& title, const QString& artist, const QString& album) {
  return LookupFile(title + artist + album, true);
}

void CancelLookup() {
  ++iLookupGeneration;
  CancelAmazonSearch();
  SetProgress(0);
  DropSocket();
}

void ClearAllArt() {
  const QString folder = GlobalModule::GetCacheFolder();
  if (!folder.isEmpty()) {
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
      // (A folder carrying the name is not removed: QFile removes files and links only.)
      if (NameHasJpg(entries[i].fileName())) QFile::remove(entries[i].absoluteFilePath());
    }
  }
  for (const QFileInfo& list : {GetAmazonCache(), GetAmazonCacheGZIP()})
    if (!list.filePath().isEmpty()) QFile::remove(list.absoluteFilePath());
  LoadAmazonList();
}

}  // namespace AlbumArt
