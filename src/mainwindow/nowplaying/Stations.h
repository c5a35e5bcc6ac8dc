#pragma once
#include <QString>
#include <QUrl>

// Which stream station an address belongs to, and the web addresses of the current song: its
// song or play-list page, the web shop's page and the music shop's search. Pure functions of the
// pending track's texts; the hosts come from ServiceAddresses. Every test ignores letter case and
// looks only at the address, not at the track's kind.
namespace Stations {

bool IsRadioParadise(const QString& url);
// The feed station's review page: the whole address is that page (no more, no less).
bool IsRadioParadiseLRC(const QString& url);
bool IsSmoothJazz(const QString& url);
bool IsSmoothLounge(const QString& url);
// The web host, or "http://" directly before the bare domain.
bool IsGoGirl(const QString& url);
bool IsDidgHeadRadio(const QString& url);
bool IsYourMacLife(const QString& url);
// A stream (kind 1) of none of the stations above but the show.
bool IsUnknownSource(qint64 trackKind, const QString& url);

// "http://www." + domain: the host of a station's web pages.
QString WebHost(const QString& domain);

struct SongPageInput {
  QString url;         // the stream's address
  QString rpData;      // the feed station's last record
  QString urlFinal;    // the website line's address; may hold "$song.artist$"
  QString secondLine;  // the display's second line, which fills the placeholder
};
// The current song's web page, or "" for none. An address without any scheme gets "http://".
QString SongPage(const SongPageInput& in);

// The song page as something that may be opened or copied: only http and https addresses with a
// host are; anything else (the address comes from stream metadata) gives an invalid QUrl.
QUrl OpenableAddress(const QString& address);

struct ShopInput {
  QString title, artist;
  bool cleanTags = false;
  QString rpData;
  QString amazonURL;  // the product page the artwork lookup found
  bool radioParadise = false;
};
// Path and query of the web shop's page for the song, starting with "/".
QString ShopPath(const ShopInput& in);

// The music shop's search for the song: artist and album when there is an album, else title and
// artist; the texts are always cleaned.
QString CollectorsChoiceAddress(const QString& title, const QString& artist, const QString& album);

}  // namespace Stations
