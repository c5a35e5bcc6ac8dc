// The station cover checks: the feed station's covers and the smooth stations' cover folders,
// looked up in the art cache first and downloaded only when the caller allows it.
#include "artwork/AlbumArt.h"
#include "artwork/ArtworkTarget.h"
#include "artwork/StationCovers.h"
#include "core/ServiceAddresses.h"

namespace AlbumArt {

namespace {

ArtworkTarget& StationTarget() { return Target(); }

// The result list remembers which picture address was found for the current track.
void RecordCover(const QString& cover) { AddToCache(CurrentLookupHash, QString(), QString(), cover); }

// Points the pending art file at the cache file of `address` and hands it over when it exists.
bool ShowCached(const QString& address) {
  const QFileInfo file = LookupFile(address, false);
  StationTarget().SetArtTemp(file);
  if (!file.exists()) return false;
  SetImage(file);
  return true;
}

// A station's covers lie on its cover host as the settings name it: an address the station's feed or
// stream names is fetched where a redirect from there could lead.
QUrl CoverService(const QString& host) { return QUrl(QStringLiteral("http://") + host + QLatin1Char('/')); }

QString SmoothCoverHost(const ArtworkTarget& pending) {
  namespace S = ServiceAddresses;
  if (pending.isGoGirl()) return StationCovers::CoverHost(S::GoGirlCoverHost, S::GoGirlDomain);
  if (pending.isSmoothJazz()) return StationCovers::CoverHost(S::SmoothJazzCoverHost, S::SmoothJazzDomain);
  if (pending.isSmoothLounge()) return StationCovers::CoverHost(S::SmoothLoungeCoverHost, S::SmoothLoungeDomain);
  return QString();
}

}  // namespace

bool LookupRP(bool downloadAllowed) {
  const PendingTrack& track = StationTarget().Track();
  const QString address = track.url;
  if (address.trimmed().isEmpty()) return false;
  const QString host =
      StationCovers::CoverHost(ServiceAddresses::RadioParadiseCoverHost, ServiceAddresses::RadioParadiseDomain);
  if (downloadAllowed) {
    const QString cover = StationCovers::FeedRecordCover(address, track.rpData, host);
    if (!cover.isEmpty()) {
      RecordCover(cover);
      LookupDirect(cover, true, CoverService(host));
      return false;
    }
  }
  if (StationCovers::IsFeedMetadataPage(address, host) || !StationCovers::IsPictureAddress(address)) return false;
  const QString large = StationCovers::LargeCover(address);
  if (ShowCached(large) || ShowCached(address)) return true;
  if (downloadAllowed) {
    RecordCover(large);
    LookupDirect(large, true, CoverService(host));
  }
  return false;
}

bool LookupSJSLGG(bool downloadAllowed) {
  const ArtworkTarget& pending = StationTarget();
  const QString name = StationCovers::CoverFolderName(pending.Track().artist, pending.Track().album);
  const QString host = SmoothCoverHost(pending);
  const QString cover = StationCovers::CoverFolderAddress(host, name);
  RecordCover(cover);
  // Whether the cover was already cached is known only before LookupDirect hands it over: a true
  // answer keeps the driver from searching the store for a cover already shown.
  const bool cached = LookupFile(cover, true).exists();
  LookupDirect(cover, downloadAllowed, CoverService(host));
  return cached;
}

QString SanitizeSJSLGG(const QString& word) { return StationCovers::SanitizeWord(word); }

QString StripPunctuation(const QString& text) { return StationCovers::StripPunctuation(text); }

}  // namespace AlbumArt
