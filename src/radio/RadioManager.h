#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "radio/RadioListing.h"

class LargeList;
class HTTPRadioSocket;

// The internet radio as the library browser uses it: the directory's levels, downloaded as
// gzip-compressed XML, held in memory and in the cache file "radio.dbz" for seven days and shown as
// category and station rows; the user's favourite stations and the last ten played.
//
// The store is four parallel lists, one entry per level, always of one length; an entry keeps its
// index until the whole store is cleared. The store is read and written on the main thread only;
// workers read a large level and write the cache file from copies, and hand their results back.
namespace RadioManager {

// Tick of the browser's last request to play a random station of a category, which the category's
// download plays once its rows are in; 0 when none is pending.
inline qint64 RadioRandomPlay = 0;

// ---- The listing store (RadioManager_Store.cpp).
inline QStringList sListingID;          // directory id of each stored level
inline QList<QByteArray> sListingData;  // the level's XML as downloaded and decompressed
inline QStringList sListingCount;       // the level's count text, "" until known
inline QStringList sListingDate;        // seconds when stored, decimal; "" for no usable copy
// The level's records as read from sListingData, kept so that a level is parsed once rather than
// at every opening; null until first read (a level from the cache file). Not in the cache file.
inline QList<std::shared_ptr<const RadioListing::Level>> sListingLevel;
inline bool bDidLoad = false;     // the cache file has been read in this run
inline bool bChangeMade = false;  // the store differs from the cache file

// A level older (or further in the future) than this is downloaded again.
inline constexpr qint64 kMaxListingAgeSeconds = 604'800;

// The clock of the store's dates, in seconds; tests set their own.
inline std::function<qint64()> NowSeconds;
// The version written into the cache file; a file of another version is not read.
inline std::function<QString()> LongVersion;

// Shows the level `id` in the list: "" for the root, "favs" and "recent" for the station lists.
void GetListing(const QString& id, LargeList* list);
// Stores a downloaded level (renewing its date, keeping its count text) and writes the cache;
// `level`, when given, is its text already read into records.
void SetListing(const QString& id, const QByteArray& data, std::shared_ptr<const RadioListing::Level> level = nullptr);
// Stores a downloaded level as SetListing does, without writing the cache.
void StoreListing(const QString& id, const QByteArray& data,
                  std::shared_ptr<const RadioListing::Level> level = nullptr);
void LoadCache();
// Writes the cache file when the store changed; a failed write leaves it marked changed. A write
// running on a worker ends first.
void SaveCache();
// SaveCache with the compression and the write on a worker thread: a cache of megabytes takes a
// tenth of a second. A change made meanwhile is written by a further save once this one ends.
void SaveCacheInBackground();
// Removes what saves of "radio.dbz" cut short (a crash before the rename) left beside it, and
// nothing else: for the start, before any save of the run.
void RemoveUnfinishedSaves();
// Empties the store; with `deleteFiles` also deletes both cache files.
void ClearCache(bool deleteFiles);
QString GetRadioCache();      // "radio.db" in the cache folder, the older uncompressed form
QString GetRadioCacheGZIP();  // "radio.dbz"
// The root level's id: "1" for a player of version 9 or later, "-12" before.
QString GetBaseID();
bool IncludeMutlipleBitrates();
// The index of the level in the store, -1 when absent.
int ListingIndex(const QString& id);
// The one directory download socket, made at the first download.
HTTPRadioSocket* Socket();

// ---- Rendering (RadioManager_Render.cpp).
// Rebuilds the list from the stored level (or the station lists for "favs" and "recent") and
// stores the level's count text; `fade` makes the list cross-fade to its new rows. A level not read
// into records yet is read now, and kept.
void RenderListing(const QString& id, LargeList* list, bool fade);
// How RenderListingOffThread ended: rows shown before it returned, shown later from the worker's
// results, or dropped because the list was emptied or refilled before they came.
enum class Shown { Now, Later, Dropped };
// RenderListing, but a large directory level is read and its rows built on a worker thread, and
// the list keeps what it shows until they come; `done` says how it ended.
void RenderListingOffThread(const QString& id, LargeList* list, bool fade, std::function<void(Shown)> done);
QString CleanStationTitle(const QString& text);

// ---- Favourite and recent stations (RadioManager_Stations.cpp, RadioManager_Favorites.cpp).
inline QStringList sFavoriteID;
inline QStringList sFavoriteData;  // the station's decoded record
inline qint64 iFavoriteCount = 0;
inline QStringList sRecentID;  // newest first, at most 10 after a play
inline QStringList sRecentData;
inline qint64 iRecentCount = 0;
inline constexpr int kMaxRecent = 10;

// Appends the stations of a station list text; "" loads the default favourites.
void LoadFavorites(const QByteArray& text);
QByteArray SaveFavorites();
// Appends the stations of a station list text; "" changes nothing.
void LoadRecent(const QByteArray& text);
QByteArray SaveRecent();
// Hands both station lists' load and save to the settings ("RadioFavorites", "RadioRecent"); done
// once at start, before the settings are loaded.
void RegisterSettingsLists();
void UpdateFavoriteCount();
void UpdateRecentCount();
// The default favourites file of the bundle, read once per run ("" when missing).
QByteArray BrowserRadioFavoritesDefaults();

void AddFavorite(LargeList* list, int row);
// Adds the station that lists this stream address (found in the stored levels, else among the
// recent stations), or refreshes its record when it is a favourite already.
bool AddFavorite(const QString& url);
void RemoveFavorite(LargeList* list, int row);
// Removes every favourite that lists the address.
void RemoveFavorite(const QString& url);
void RenderFavoriteListing(LargeList* list);
void RenderRecentListing(LargeList* list);
// Puts the station with this stream address first among the recent stations; whether it was found.
bool AddRecent(const QString& address);
// Recounts the level `id`, or every stored level for "".
void UpdateCounts(const QString& id);

// Forgets everything, as at the start of a run (for tests).
void ResetForTest();

}  // namespace RadioManager
