#pragma once
// Artwork lookup for tracks that the player has no picture for: the station covers, the art cache
// files and their downloads, and the list of what the web shop said about each picture. Its text
// clean-up is shared with the rest of the program and lives in core.
//
// Everything runs on the main thread (the browser's row loader is a coroutine there too), so the
// module state below is read and written without locks.
#include <QFileInfo>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "artwork/CleanTimer.h"
#include "core/AlbumArt_Cleanup.h"

class sckArt;

namespace AlbumArt {

// ---- Module state.

// The one art download under way, or null.
inline QPointer<sckArt> sck;
// The last picture address downloaded (or search started); the same address is not asked for twice
// in a row.
inline QString sLastLookup;
// The art cache name of the track the driver last started on.
inline QString CurrentLookupHash;

// The web-shop result list: for row i, the art cache file name, the shop's product page, the running
// time in seconds and the address the picture came from. Four columns of equal length, written only
// through the functions below (a name index sits beside them).
inline QStringList sHash, sProductURL, sTime, sImageURL;
inline bool bLoadedAmazon = false;
inline bool bAmazonNeedsSave = false;

// Every driver run and every cancel starts a new generation; a download delivers only while the
// generation it started in is still the current one.
inline quint64 iLookupGeneration = 0;

// ---- The web-shop result list.

// Loads "amazon.dbz" (else the older "amazon.db") from the cache folder, replacing the list in
// memory. A missing or damaged file gives an empty list.
void LoadAmazonList();
// Writes "amazon.dbz" when the list changed; the change stays pending until a write succeeded.
void StoreAmazonList();
// Removes what saves of "amazon.dbz" and downloads of pictures cut short (a crash before the
// rename) left in the cache folder, and nothing else: for the start, before any save of the run.
void RemoveUnfinishedSaves();
// Adds the row of `name`, or replaces the other three columns of its row, and stores the list.
void AddToCache(const QString& name, const QString& productURL, const QString& time, const QString& pictureURL);
// Removes the row of `name`, if any; the file is written at the next store.
void RemoveAmazonItem(const QString& name);
// Index of the first row whose name is `name` (letter case ignored), or -1. Loads the list first.
qsizetype IndexOfAmazonItem(const QString& name);
// "amazon.dbz" and "amazon.db" in the cache folder (they need not exist).
QFileInfo GetAmazonCacheGZIP();
QFileInfo GetAmazonCache();
// The rows as the cache cleaning reads them, first to last.
QList<WebShopArtEntry> WebShopEntries();
// Puts a web-shop country suffix outside the offered ones back to "com".
void ValidateAmazonLocation();

// ---- The driver and the art cache.

// Looks for a picture for the main window's pending track: the station's covers in the art cache,
// then the music store (which hands over to the web shop when it gives up).
void doArtLookup();
// Shows the cached copy of a picture address, or (when allowed, and only for http and https)
// downloads it into the art cache and shows it when it arrives.
void LookupDirect(const QString& address, bool downloadAllowed, const QUrl& namedBy);
// Downloads a picture address into an art cache file with the one art download socket; the picture
// goes to the main window when it arrives for the lookup that is still current. Picture addresses
// come from replies and stream data: `namedBy` is the service, as the settings name it, whose reply
// (or whose station's stream) named the address, and an address where a redirect from there could
// not lead (a service of this machine) is not fetched.
void StartArtDownload(const QString& address, const QFileInfo& file, const QUrl& namedBy);
// Hands an art file to the main window, which fades it in after its art-pull timer.
void SetImage(const QFileInfo& file);
// The art cache file of a key (it need not exist). Unless `quiet`, the pending track's shop fields
// follow the file's row of the result list. An empty file when there is no cache folder.
QFileInfo LookupFile(const QString& key, bool quiet);
// The art key of a library track with neither artist nor album: its own track id, as its title may
// be another track's too. The display and the browser's song rows both name such a cover by it.
// Empty for an empty id.
QString OwnTrackKey(const QString& trackID);
// The art cache file of title + artist + album, asked quietly.
QFileInfo LookupLocalFile(const QString& title, const QString& artist, const QString& album);
// Stops whatever lookup is running; the progress goes to 0.
void CancelLookup();
// Deletes every cache-folder file whose name contains ".jpg" and the two result list files, and
// reloads the (now empty) list.
void ClearAllArt();

// ---- Station covers.

// The feed station's covers: from its metadata (when downloading is allowed) or from a picture
// address that the stream itself carries. True when a cached cover was handed over.
bool LookupRP(bool downloadAllowed);
// The cover folders of the three smooth stations, named after artist and album. True when the cover
// was already in the art cache and has been handed over.
bool LookupSJSLGG(bool downloadAllowed);
// The word without every character outside a-z (either case), "_" and 0-9.
QString SanitizeSJSLGG(const QString& word);
// The text without ".", "'" and ",".
QString StripPunctuation(const QString& text);

}  // namespace AlbumArt
