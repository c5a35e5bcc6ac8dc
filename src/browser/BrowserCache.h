#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "browser/BrowserCacheFileReader.h"
#include "core/ZlibModule.h"
#include "platform/PiecedBytes.h"

// The library browser's reply cache: player replies kept by key with the time they were last
// stored or read, so a list can be shown again without asking the player, or while it cannot be
// asked. Read from "itunes.dbz" in the cache folder on first use and written back at quit.
//
// Keys ignore letter case. The cache knows nothing of what a reply means: callers choose the key,
// decide how old an entry may be and hand in UTF-8 bytes.
//
// A large reply (the Library playlist of a big library is megabytes of text) is held compressed:
// it is compressed on a worker thread once stored or loaded, and uncompressed when it is read. The
// file holds the replies as they are, whichever form memory has; writing it copies the compressed
// forms into the file's stream without uncompressing them, so a quit never waits on megabytes.
//
// A reply may be kept in pieces (a long list as it crossed from the player, or as it was read
// from the file): each piece is compressed on its own, the file is written and read a piece at a
// time, and no block the cache holds or makes grows with the library.
namespace BrowserCache {

// The entries differ from the file and are written at quit.
inline bool bCacheChanged = false;
// The file has been read during this run (or its reading was tried).
inline bool bDidLoad = false;

// Records loaded from the file older (or further in the future) than this many seconds are dropped.
inline constexpr qint64 kMaxLoadedAgeSeconds = 604800;

// Stores the reply under the key; nothing while the player is not running. Storing again renews
// the entry's stamp, and marks the cache changed when the data or the stamp text differs (or may
// differ: a reply held compressed is only told apart by its length, not read back to compare).
void AddCache(const QString& key, const QByteArray& data);
// The stored reply, or empty when the key is absent. A hit renews the entry's stamp without
// marking the cache changed. An entry that cannot be uncompressed is dropped and reads as absent.
// For small replies: a reply held in pieces is joined into one block here (a long list is read
// with GetCachePieces instead).
QByteArray GetCache(const QString& key);
// For a caller that uncompresses a large reply on another thread: the entry's compressed form,
// its stamp renewed as a hit renews it; nothing when the key is absent or the reply is held as it
// is. A reply held in pieces comes as one form joined from its pieces' forms (nothing when they
// cannot be joined); a long list is read with GetCompressedPieces instead.
std::optional<QByteArray> GetCompressed(const QString& key);
// The reply a compressed form holds, on any thread; empty when the form is damaged.
QByteArray Uncompressed(const QByteArray& compressed);
// The same for a reply kept in pieces (a long list as it crossed from the player): held, stored
// and read back piece by piece, never joined into one block. The pieces are kept as given: a caller
// hands in pieces of a bounded size. A reply stored whole comes back from GetCachePieces as one
// piece; a reply read from the file comes back in pieces of at most a megabyte.
void AddCache(const QString& key, const PiecedBytes& data);
PiecedBytes GetCachePieces(const QString& key);
// For a caller that uncompresses a large reply on another thread, a piece at a time: the entry's
// compressed pieces, its stamp renewed as a hit renews it; nothing when the key is absent or the
// reply is held as it is.
std::optional<std::vector<QByteArray>> GetCompressedPieces(const QString& key);
// The reply compressed pieces hold, on any thread; empty when any of them is damaged.
PiecedBytes UncompressedPieces(const std::vector<QByteArray>& compressed);
// Seconds since the entry was last stored or read; 0 when the key is absent (so a caller reads 0
// as "not cached"). Ask before GetCache, which renews the stamp.
double GetCacheAge(const QString& key);
// Empties the entry's stamp: its age reads as the whole current count and the next start drops it.
void ClearCacheAge(const QString& key);

// What the file may hold (tests make them small). A file past them is damage, as is one cut short
// or not of the form: kept aside under its dated name beside itself, told of, and neither taken in
// nor written back.
inline BrowserCacheFileReader::Limits FileLimits;

// Starts reading the file on a worker thread, for the start of the program: the reading is taken
// in when it ends, and a first use that comes before then waits only for the rest of it. Nothing
// once the file has been read.
void StartLoading();
// The reading StartLoading began has not ended: a caller that will come again can leave its first
// use to then instead of waiting.
bool Reading();
// Reads the file once per run: "itunes.dbz", else the older uncompressed "itunes.db". Waits for
// the reading StartLoading began, when there was one.
void LoadCache();
// Writes "itunes.dbz" when the cache changed since the last save. Called at quit: a reading that
// StartLoading began and that has not ended is stopped first, never waited for, and so are the
// compressions still running (the file takes their replies as memory holds them). The file holds
// what its reader takes (BrowserCacheFileBounds): the entries past its bounds are left out.
void SaveCache();
// Deletes both files and empties the cache; a quit right after writes nothing.
void ClearCache();
// Removes what saves of "itunes.dbz" cut short (a crash before the rename) left beside it, and
// nothing else: for the start, before any save of the run.
void RemoveUnfinishedSaves();

// The two files in the cache folder; empty when there is no cache folder.
QString GetBrowserCache();
QString GetBrowserCacheGZIP();

// The entries' keys and stamps, in the order they were added or loaded.
const QStringList& CacheKeys();
const QList<QByteArray>& CacheDates();

// Replies from this many bytes on are held compressed (all their pieces, when that saves room).
inline qsizetype CompressFromBytes = 16 * 1024;
// What compresses them, a piece at a time, on a worker thread: the ".dbz" form (length header,
// zlib stream), made joinable so that the file takes it as it is. Tests put in one that damages
// its output.
inline std::function<QByteArray(QByteArrayView)> CompressReply = &zlib::zlibCompressJoinable;
// Replies still being compressed (their entries hold them as they are meanwhile).
int CompressionsPending();
// Bytes the entries' replies take in memory, in the form they are held.
qint64 HeldBytes();

// The current count: whole seconds since 1 January 1904, 00:00, local time.
qint64 CurrentSeconds();
// Tests move the clock by hand; empty restores the system clock.
inline std::function<qint64()> CurrentSecondsOverride;

// Forgets everything in memory, as at the start of a run, and restores FileLimits (for tests).
void ResetForTest();

}  // namespace BrowserCache
