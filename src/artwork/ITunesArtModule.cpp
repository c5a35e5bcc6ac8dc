#include "artwork/ITunesArtModule.h"

#include <QDir>
#include <QLoggingCategory>
#include <QUrl>
#include <cmath>
#include <memory>

#include "artwork/AlbumArt.h"
#include "artwork/AlbumArt_WebShop.h"
#include "artwork/ArtworkTarget.h"
#include "artwork/LookupByteBudget.h"
#include "artwork/iTMSsearch.h"
#include "artwork/iTunesTrackArtSocket.h"
#include "artwork/iTunesTrackSearchSocket.h"
#include "core/GlobalModule_System.h"
#include "core/KeyList.h"
#include "core/ServiceAddresses.h"
#include "platform/HeldFolder.h"

// Quiet unless asked for (QT_LOGGING_RULES="varnolite.artwork.store.debug=true").
Q_LOGGING_CATEGORY(lcStoreArt, "varnolite.artwork.store", QtInfoMsg)

namespace ITunesArtModule {

namespace {

void SetProgress(double value) { AlbumArt::Target().SetProgress(value); }

// Closed now, deleted later: the socket's own signal may be what is running.
template <class Socket>
void Drop(QPointer<Socket>& socket) {
  Socket* old = socket.data();
  socket = nullptr;
  if (!old) return;
  old->Close();
  old->deleteLater();
}

bool Differs(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) != 0; }

// The song's entry in the store-art cache, handed over when its picture is on disk.
bool HandOverCachedPicture() {
  if (resultCacheIndex < 0) return false;
  StoreArtEntry& entry = dCacheItem[resultCacheIndex];
  const QFileInfo file = cacheGetFileForHash(MetaHashToHash(entry.hash));
  if (file.filePath().isEmpty() || !file.exists()) return false;
  // In memory only: the file keeps it from the next added entry on.
  entry.last_open = QString::number(Seconds1904());
  sendImageToMain(file, entry.url, entry.duration, false, entry.title, entry.artist, entry.album);
  return true;
}

// What the running lookup may still take in, its searches and pictures together.
std::shared_ptr<LookupByteBudget>& Budget() {
  static std::shared_ptr<LookupByteBudget> budget = std::make_shared<LookupByteBudget>();
  return budget;
}

void StartStoreStep(const QString& title, const QString& artist, const QString& album) {
  iStartedGeneration = AlbumArt::iLookupGeneration;
  CancelLookups();
  SetProgress(-1);
  auto* socket = new iTunesTrackSearchSocket();
  searchSocket = socket;
  socket->budget = Budget();
  socket->DownloadArtwork = &downloadArtwork;
  socket->GiveUpLookup = &giveUpLookup;
  sSearchTitle = AlbumArt::CleanupField(title, false);
  sSearchArtist = AlbumArt::CleanupField(artist, false);
  sSearchAlbum = AlbumArt::CleanupField(album, false);
  socket->trackTitle = title;
  socket->trackArtist = artist;
  socket->trackAlbum = album;
  const QString term = title + QLatin1Char(' ') + artist + QLatin1Char(' ') + album;
  resultHash = album.isEmpty() ? TitleArtistName(title, artist) : ArtistAlbumName(artist, album);
  resultCacheIndex = cacheLookup(title, artist, album);
  resultCacheEntryHash = resultCacheIndex >= 0 ? dCacheItem[resultCacheIndex].hash : QString();
  if (HandOverCachedPicture()) return;
  ++iStoreSearches;
  socket->Search(term);
}

}  // namespace

bool IsAddress(const QString& name) {
  const QString text = name.trimmed();
  const qsizetype schemeEnd = text.indexOf(QStringLiteral("://"));
  if (schemeEnd <= 0) return false;
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

void DoLookup(const QString& title, const QString& artist, const QString& album) {
  iStoreSearches = 0;
  // A station whose record carries its stream address as its name: an address is no name to
  // search the store by (its first-result fallback would put any cover on the station), and the
  // user's stream addresses are nothing to send there, nor to the web shop after it.
  if (IsAddress(title) || IsAddress(artist) || IsAddress(album)) {
    iStartedGeneration = AlbumArt::iLookupGeneration;
    CancelLookups();
    return;
  }
  Budget() = std::make_shared<LookupByteBudget>();
  StartStoreStep(title, artist, album);
}

void CancelLookups() {
  SetProgress(0);
  Drop(artSocket);
  Drop(searchSocket);
}

void giveUpLookup() {
  SetProgress(-1);
  const iTunesTrackSearchSocket* socket = searchSocket.data();
  // A second search only when cleaning changed every name of the track; never a third, whatever
  // cleaning does. The track's own names decide, not the store's (a match holds those): a store
  // must not be able to buy itself a second search by answering with other names.
  const QString title = socket ? AlbumArt::CleanupField(socket->trackTitle, false) : QString();
  const QString artist = socket ? AlbumArt::CleanupField(socket->trackArtist, false) : QString();
  const QString album = socket ? AlbumArt::CleanupField(socket->trackAlbum, false) : QString();
  const bool searchAgain = socket && iStoreSearches < kMaxStoreSearches && Differs(socket->trackTitle, title) &&
                           Differs(socket->trackArtist, artist) && Differs(socket->trackAlbum, album);
  if (searchAgain)
    StartStoreStep(title, artist, album);
  else
    AlbumArt::LookupAmazon(sSearchTitle, sSearchArtist, sSearchAlbum);
}

QString SizeTemplate(const QString& imageURL) {
  QString sized = imageURL;
  if (sized.contains(QStringLiteral("60x60"), Qt::CaseInsensitive))
    sized.replace(QStringLiteral("60x60"), QStringLiteral("%%x%%"), Qt::CaseInsensitive);
  else if (sized.contains(QStringLiteral("100x100"), Qt::CaseInsensitive))
    sized.replace(QStringLiteral("100x100"), QStringLiteral("%%x%%"), Qt::CaseInsensitive);
  else
    return QString();
  return sized.replace(QStringLiteral("-50."), QStringLiteral("-75."), Qt::CaseInsensitive);
}

void downloadArtwork(const QString& imageURL, const QString& trackURL, const QString& duration, const QString& title,
                     const QString& artist, const QString& album) {
  sSearchTitle = title;
  sSearchArtist = artist;
  sSearchAlbum = album;
  resultTrackDuration = duration;
  resultImageURL = imageURL;
  resultTrackURL = trackURL;
  Drop(artSocket);
  auto* socket = new iTunesTrackArtSocket();
  artSocket = socket;
  socket->budget = Budget();
  socket->ArtDownloaded = &artDownloaded;
  socket->GiveUpLookup = &giveUpLookup;
  socket->SetProgress = &SetProgress;
  socket->targetURL = SizeTemplate(imageURL);
  // The address came from a store reply, or from the cache of earlier ones.
  socket->namedBy = QUrl(ServiceAddresses::MusicStoreSearchService);
  socket->currentSize = 0;
  socket->tryNextStep();
}

void artDownloaded(const QByteArray& data, const QString& address) {
  resultImageURL = address;
  const QString folder = GlobalModule::GetCacheFolder();
  const QString name = MetaHashToHash(resultHash) + QLatin1Char('.') + PictureExtension(address);
  // The picture is on disk before the table names it: a failed write records nothing.
  // A link in the picture's place is replaced, never written through.
  const QString path = QDir(folder).filePath(name);
  if (folder.isEmpty() || !HeldFolder::ReplaceFile(path, data)) {
    giveUpLookup();
    return;
  }
  cacheAdd();
  sendImageToMain(QFileInfo(path), resultTrackURL, resultTrackDuration, true, sSearchTitle, sSearchArtist,
                  sSearchAlbum);
}

void logDebug(const QString& text) { qCDebug(lcStoreArt).noquote() << text; }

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
  // The window the lookup worked for is gone (a reply that came during the quit): nothing to show.
  if (!AlbumArt::HasTarget()) return;
  ArtworkTarget& pending = AlbumArt::Target();
  pending.SetArtFile(file);
  pending.SetStoreFields(url, SecondsText(duration));
  const PendingTrack& track = pending.Track();
  const bool sameNames = track.title.compare(title, Qt::CaseInsensitive) == 0 &&
                         track.artist.compare(artist, Qt::CaseInsensitive) == 0 &&
                         track.album.compare(album, Qt::CaseInsensitive) == 0;
  if (!sameNames) {
    pending.SetNames(title, artist, album);
    pending.RefreshShownTrack();
  }
  pending.SetupForStoreTrackTime();
  if (fromDownload) {
    pending.PullArtworkSoon();
  } else {
    pending.SetProgress(0);
  }
}

}  // namespace ITunesArtModule
