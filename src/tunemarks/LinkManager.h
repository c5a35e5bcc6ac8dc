#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "core/TrackInfo.h"

// A song's links to the web: the record of the song on display, the addresses that search, find
// and share a song (pure builders: song in, address out) and their delivery, opened in the web
// browser or, with Command held, copied to the clipboard.
namespace LinkManager {

// ---- The song on display, captured now; the caller owns the record.
TrackInfo GetTrackInfoForCurrentTrack();

// ---- Store and shop addresses.
QString BuildAmazonURL(const QString& pathAndQuery);
// The store affiliate parameter ("&at=" and the token), "" while no token is set.
QString AffiliateParameter();
QString WrapiTunesAffiliateLink(const QString& address);
QString PrepareiTunesLinks(const QString& address, bool appleMusic);
QString BuildiTunesSearchURL(const QString& title, const QString& artist, bool, bool);
// Appends "key=value" (already encoded) as a query parameter: "?" when the address has no query.
QString AppendParameter(const QString& address, const QString& parameter);
QString GetSummary(const TrackInfo& song);

// ---- Share addresses; an empty link becomes the song's shop address where the service needs one.
QString FacebookShareURL(const TrackInfo& song, const QString& link);
QString TwitterShareURL(const TrackInfo& song, const QString& link);
QString TumblrShareURL(const TrackInfo& song, const QString& link);

// ---- Search addresses.
QString FacebookSearchURL(const QString& text);
QString BandcampSearchURL(const QString& text);
QString WikipediaURL(const QString& text);
QString LyricsSearchURL(const TrackInfo& song, const QString& engine);
// Every word begins with a capital letter; the rest is left as it is.
QString TitleCase(const QString& text);
// RFC 3986 percent-encoding of the text's UTF-8 bytes.
QString URLEncode(const QString& text);
// A song's title, artist or album reduced to its plain core for a search, a menu or a share: the
// player's tags are kept as their owner wrote them, so no case repair.
QString PlainField(const QString& text);

// ---- Delivery.
// With Command held, copies the address to the clipboard and answers true; else answers false.
bool SendToClipboard(const QString& address);
// Opens a web address in the browser: http and https as they are, the store's "itms" as https with
// the same host, path and query; anything else is refused (answers false).
bool OpenAddress(const QString& address);

// ---- Commands (the clipboard rule unless said otherwise).
void ShareOnFacebook(const TrackInfo& song, const QString& link);
void ShareOnTwitter(const TrackInfo& song, const QString& link);
void ShareOnTumblr(const TrackInfo& song, const QString& link, const QString& imageAddress);
// Guarded by the kiosk password: a refusal only beeps.
void SearchFacebook(const QString& text);
void SearchBandcamp(const QString& text);
void SearchWikipedia(const QString& text);
void SearchiTunes(const TrackInfo& song, bool appleMusic);
// Always opened; guarded by the kiosk password as well, since it leaves for the web browser.
void SearchLyrics(const TrackInfo* song, const QString& engine);
void LaunchAmazon(const QString& pathAndQuery);

// The store search behind SearchiTunes, in the background: `done` gets, on this thread, the entry
// of the reply that fits the song (see StoreTrackEntry), empty when none does or no reply came
// within five seconds. The reply is read on a worker thread: a store may answer with megabytes. A
// newer search drops the one before, its reply being read or not (its `done` never runs): only the
// song last asked for is delivered.
void StoreSearch(const QString& text, const QString& title, const QString& artist, const QString& album,
                 std::function<void(const QJsonObject& entry)> done);
// The address of the store search for `text`, whose reply is the JSON text the entry is picked from.
QString StoreSearchURL(const QString& text);
// The best entry of a search reply (its bytes as they came) for the song; empty when there is none
// or the reply is no JSON. Touches nothing shared: it runs on a worker.
QJsonObject StoreTrackEntry(const QByteArray& reply, const QString& title, const QString& artist, const QString& album);

}  // namespace LinkManager
