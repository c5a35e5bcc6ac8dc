#pragma once
#include <QFileInfo>
#include <QPointer>
#include <QString>

#include "artwork/ITunesArtModule_Cache.h"

// The music store's artwork for the pending track: the store-art cache first, then a store
// search whose best result's cover is downloaded in the largest size the store has. When the
// store gives nothing, one more search with the cleaned names, else the web-shop search.
// One lookup at a time, on the main thread.
namespace ITunesArtModule {

class iTunesTrackSearchSocket;
class iTunesTrackArtSocket;

// The lookup generation (AlbumArt::iLookupGeneration) that the running store lookup started in; a
// picture of an older generation is not handed over.
inline quint64 iStartedGeneration = 0;

// The running lookup's sockets; each stays (idle) until the next lookup or a cancel drops it.
inline QPointer<iTunesTrackSearchSocket> searchSocket;
inline QPointer<iTunesTrackArtSocket> artSocket;
// The cleaned names of the running search; after a match, the store's names.
inline QString sSearchTitle, sSearchArtist, sSearchAlbum;
// The match's store page, length in milliseconds and picture address (after the download, the
// address that delivered the picture).
inline QString resultTrackURL, resultTrackDuration, resultImageURL;
// The lookup's cache name, the cache entry it found (-1 for none) and that entry's meta hash then:
// a cleaning may shrink the table before the download ends, so the index is checked against it.
inline QString resultHash;
inline qsizetype resultCacheIndex = 0;
inline QString resultCacheEntryHash;
// Store searches made for the current track: a lookup runs at most two.
inline int iStoreSearches = 0;
inline constexpr int kMaxStoreSearches = 2;

// Starts the store lookup for the pending track's uncleaned names; a track with an address among
// them (a station whose record names it by its stream) is not looked up.
void DoLookup(const QString& title, const QString& artist, const QString& album);
// Whether a name is an address ("scheme://host…"), which no store knows a song by.
bool IsAddress(const QString& name);
// Stops the running store lookup: progress 0, both sockets closed and dropped.
void CancelLookups();
// The store gave nothing: a second search with the track's cleaned names when all three differ
// from the searched ones (and this was the first search), else the web-shop search.
void giveUpLookup();
// The store matched the song: remembers the match and downloads its picture, largest size first.
void downloadArtwork(const QString& imageURL, const QString& trackURL, const QString& duration, const QString& title,
                     const QString& artist, const QString& album);
// A picture arrived from `address`: written to the cache, recorded, and handed to the main window.
void artDownloaded(const QByteArray& data, const QString& address);
// The size template of a picture address: "60x60" (else "100x100") made "%%x%%", then "-50." made
// "-75.", case ignored; "" when the address has neither size.
QString SizeTemplate(const QString& imageURL);
// One line of the lookup's debug log.
void logDebug(const QString& text);

// Hands a store picture to the main window's pending track: the file, the store page, the length
// (given in milliseconds), and the store's names when they differ from the pending ones. A picture
// just downloaded fades in through the art-pull timer; one from the cache only ends the progress.
void sendImageToMain(const QFileInfo& file, const QString& url, const QString& duration, bool fromDownload,
                     const QString& title, const QString& artist, const QString& album);

// A length in milliseconds as seconds in decimal text ("1500" gives "1.5"); not a number gives "0".
QString SecondsText(const QString& milliseconds);

}  // namespace ITunesArtModule
