/*
 * Recognises a station by comparing the stream address with configured domains, and builds web
 * addresses for the current song from the track's texts. The station tests feed SongPage and
 * IsUnknownSource; SongPage tries the stations in a fixed order before the website line's own
 * address. OpenableAddress then decides whether such a text becomes a usable QUrl. ShopPath gives
 * only path and query, whereas CollectorsChoiceAddress gives a full address with its host. An
 * unset domain matches no station.
 */
#include "mainwindow/nowplaying/Stations.h"

#include "core/AlbumArt_Cleanup.h"
#include "core/GlobalModule_Text.h"
#include "core/PXMLmodule.h"
#include "core/ServiceAddresses.h"
#include "core/TextHelpers.h"

namespace Stations {

namespace {

// An unset domain names no station (an empty text would be contained in every address).
bool ContainsName(const QString& url, const QString& name) { return !name.isEmpty() && Text::Contains(url, name); }

// Percent-encoding yields ASCII only, so reading the bytes as Latin-1 loses nothing.
QString Encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QString FeedField(const QString& rpData, const char* tag) {
  return PXMLmodule::GetPXML(rpData, QString::fromLatin1(tag));
}

bool HasScheme(const QString& address) {
  return Text::Contains(address, u"http://") || Text::BeginsWith(address, u"https://");
}

}  // namespace

QString WebHost(const QString& domain) { return QStringLiteral("www.") + domain; }

bool IsRadioParadise(const QString& url) { return ContainsName(url, ServiceAddresses::RadioParadiseDomain); }

bool IsRadioParadiseLRC(const QString& url) {
  if (ServiceAddresses::RadioParadiseDomain.isEmpty()) return false;
  const QString base = QStringLiteral("http://") + WebHost(ServiceAddresses::RadioParadiseDomain);
  return Text::Equals(url, base + QStringLiteral("/content.php?name=review")) ||
         Text::Equals(url, base + QStringLiteral("/modules.php?name=review"));
}

bool IsSmoothJazz(const QString& url) { return ContainsName(url, ServiceAddresses::SmoothJazzDomain); }
bool IsSmoothLounge(const QString& url) { return ContainsName(url, ServiceAddresses::SmoothLoungeDomain); }

bool IsGoGirl(const QString& url) {
  const QString& domain = ServiceAddresses::GoGirlDomain;
  if (domain.isEmpty()) return false;
  return Text::Contains(url, WebHost(domain)) || Text::Contains(url, QStringLiteral("http://") + domain);
}

bool IsDidgHeadRadio(const QString& url) {
  const QString& label = ServiceAddresses::DidgHeadRadioLabel;
  // The dot ends the label, so a longer word that merely begins with it does not match.
  return !label.isEmpty() && Text::Contains(url, label + QLatin1Char('.'));
}

bool IsYourMacLife(const QString& url) { return ContainsName(url, ServiceAddresses::YourMacLifeDomain); }

// IsYourMacLife is not asked here, so a stream from that address still counts as unknown.
bool IsUnknownSource(qint64 trackKind, const QString& url) {
  if (trackKind != 1) return false;
  return !(IsDidgHeadRadio(url) || IsRadioParadise(url) || IsRadioParadiseLRC(url) || IsSmoothJazz(url) ||
           IsSmoothLounge(url) || IsGoGirl(url));
}

QString SongPage(const SongPageInput& in) {
  const QString rpBase = QStringLiteral("http://") + WebHost(ServiceAddresses::RadioParadiseDomain);
  // The review page's address also contains the station's domain, so this exact test must come
  // before the broader one, or the result would be a song page.
  if (IsRadioParadiseLRC(in.url)) return rpBase + QStringLiteral("/content.php?name=review");
  if (IsRadioParadise(in.url))
    return rpBase + QStringLiteral("/content.php?name=Music&file=songinfo&song_id=") + FeedField(in.rpData, "songid");
  for (const QString* domain : {&ServiceAddresses::SmoothJazzDomain, &ServiceAddresses::SmoothLoungeDomain}) {
    if (ContainsName(in.url, *domain))
      return QStringLiteral("http://") + WebHost(*domain) + QStringLiteral("/playlist");
  }
  if (IsGoGirl(in.url))
    return QStringLiteral("http://") + WebHost(ServiceAddresses::GoGirlDomain) + QStringLiteral("/playlist");
  if (in.urlFinal.isEmpty()) return QString();
  // Only the inserted text is encoded, so "A & B" becomes "A%20%26%20B" while the address keeps
  // its own separators.
  QString page = Text::ReplaceAll(in.urlFinal, QStringLiteral("$song.artist$"), Encoded(in.secondLine));
  // An address that already names its scheme is complete; "https://" must not become "http://https://".
  if (!HasScheme(page)) page.prepend(QStringLiteral("http://"));
  return page;
}

QUrl OpenableAddress(const QString& address) {
  // StrictMode refuses malformed text instead of repairing it, as QUrl's tolerant mode would.
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) return QUrl();
  return url;
}

// The product page found by the artwork lookup wins, then the station's own product number, then a
// keyword search.
QString ShopPath(const ShopInput& in) {
  const QString title = in.cleanTags ? AlbumArt::CleanupField(in.title, false) : in.title;
  const QString artist = in.cleanTags ? AlbumArt::CleanupField(in.artist, false) : in.artist;
  const QString keywords = Encoded(title + QLatin1Char(' ') + artist);
  const QString product = FeedField(in.rpData, "asin");
  // Encoding the whole address keeps its own "?" and "&" from splitting the redirect's query.
  if (!in.amazonURL.isEmpty())
    return QStringLiteral("/gp/redirect.html?ie=UTF8&location=") + Encoded(in.amazonURL) + QStringLiteral("&tag=") +
           ServiceAddresses::ShopPartnerTag + QStringLiteral("&linkCode=ur2&camp=1789&creative=390957");
  // A product of "0" is treated like none, so the search is used.
  if (in.radioParadise && !product.isEmpty() && product != u"0")
    return QStringLiteral("/exec/obidos/redirect?tag=") + ServiceAddresses::StationShopPartnerTag +
           QStringLiteral("&path=ASIN/") + product;
  return QStringLiteral("/gp/search?ie=UTF8&keywords=") + keywords + QStringLiteral("&tag=") +
         ServiceAddresses::ShopPartnerTag + QStringLiteral("&index=music&linkCode=ur2&camp=1789&creative=9325");
}

QString CollectorsChoiceAddress(const QString& title, const QString& artist, const QString& album) {
  const QString cleanAlbum = AlbumArt::CleanupField(album, false);
  // The choice rests on the cleaned album, so one that cleans down to nothing falls back to title
  // and artist.
  const QString keywords = cleanAlbum.isEmpty() ? AlbumArt::CleanupField(title, false) + QLatin1Char(' ') +
                                                      AlbumArt::CleanupField(artist, false)
                                                : AlbumArt::CleanupField(artist, false) + QLatin1Char(' ') + cleanAlbum;
  return QStringLiteral("http://") + ServiceAddresses::MusicShopSearchHost + QStringLiteral("/search?w=") +
         GlobalModule::EncodeForURL(keywords);
}

}  // namespace Stations
