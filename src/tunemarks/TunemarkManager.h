#pragma once
#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/TrackInfo.h"
#include "platform/Picture.h"
#include "tunemarks/TunemarkLists.h"

class TunemarkGarbageCleanupTimer;
class TunemarkMenuItemTimer;

// The songs the user keeps (tunemarks) and the last ten songs shown while playing (recent songs),
// each entry a song record with an id that is unique in its own list; the small artwork icons and
// clipped captions their menu entries show; and the one tunemark command waiting to run.
// Index 0 of each list is the newest entry.
namespace TunemarkManager {

inline std::vector<TrackInfo> favorite_track;
inline std::vector<qint64> favorite_id;
inline std::vector<TrackInfo> recent_track;
inline std::vector<qint64> recent_id;

// The recent list keeps this many songs after each addition.
inline constexpr int kRecentLimit = 10;

// ---- The lists.
// Puts a copy of `song` first in the tunemarks, replacing an entry of the same title, artist and
// album; null does nothing.
void AddTunemark(const TrackInfo* song);
// The song on display becomes a tunemark; nothing in kiosk mode.
void AddTunemark();
void RemoveTunemark(qint64 id);
void RemoveAll();
// The song on display goes first in the recent list, while the player plays and it is no advert.
void AddRecent();
// The newest recent song is taken afresh from the display (its artwork arrived, say); left alone
// when the display's song would not be taken.
void UpdateMostRecentEntry();
// A copy of the recent song with `id` becomes a tunemark; an unknown id beeps.
void AddTunemarkFromRecent(qint64 id);
void RemoveRecent(qint64 id);
void RemoveAllRecent();
// The smallest positive id not in `ids`.
qint64 NewId(const std::vector<qint64>& ids);

// ---- Stored form ("Tunemarks" in the settings, "tunemark" in an export).
// Adds the stored entries to the lists (appended, duplicates of present entries dropped). The first
// call also starts the icon clean-up timer.
void LoadList(const QByteArray& stored);
QByteArray StoreList(bool withRecent);
// StoreList(true) in two halves, for a save that writes on a worker: the lists are copied now (on
// the main thread; their texts are shared, so no characters are copied), and the returned function
// encodes that copy on any thread, whatever the lists hold by then.
std::function<QByteArray()> StoreListLater();
// Hands the lists' load and save to the settings ("Tunemarks", with the recent songs); done once at
// start, before the settings are loaded.
void RegisterSettingsList();

// ---- The same load in two halves, for stored text too large to read while the window waits (an
// import of many entries): the entries read and merged into a copy of the lists, on any thread,
// then the merged copy put in place on the main thread. The result is LoadList's.
struct ListsCopy {
  TunemarkLists tunemarks;
  TunemarkLists recent;
};
// On the main thread.
ListsCopy CopyOfLists();
// The lists with the stored entries added as LoadList adds them; touches nothing shared.
ListsCopy MergedWithStored(ListsCopy lists, QByteArrayView stored);
// On the main thread: the merged copy takes the place of the lists it was made from, as LoadList
// leaves them. False, with nothing changed, when the lists are no longer what `from` holds. Costs a
// comparison of the lists' entries (their texts are shared with `from`, so no characters) and a move.
bool PutInPlace(const ListsCopy& from, ListsCopy&& merged);
// On the main thread, for lists that changed since `from` was copied (a song played into the recent
// ones): the entries the merge added to `from` are appended to the lists as they are now, repeats
// dropped and ids repaired as LoadList does, and every change made meanwhile stays. A pass over the
// lists, none over the stored text.
void PutInPlaceOverChanges(const ListsCopy& from, ListsCopy&& merged);

// ---- Menu icons and captions.
inline QStringList sIconKey;
inline std::vector<PicturePtr> pIconCache;
inline std::vector<qint64> iIconCacheTicks;
inline PicturePtr no_art;
inline PicturePtr pTmp;
// Made by the first LoadList and kept for the run.
inline TunemarkGarbageCleanupTimer* tmrAutoClear = nullptr;

// An icon is forgotten when it was not asked for during this many ticks (five minutes).
inline constexpr qint64 kIconMaxAgeTicks = 18000;
inline constexpr int kIconCleanupPeriodMs = 120000;
inline constexpr int kClipWidth = 256;

// The song's artwork as a 32 x 32 icon, the generic icon when it has none; never null. `trackID`
// finds the picture of a song with neither artist nor album, which the display keeps under its id.
PicturePtr GetIconCache(const QString& title, const QString& artist, const QString& album,
                        const QString& trackID = QString());
void ClearUnusedIconCache();
// The artwork file was written anew: its icon is made again on the next request.
void RemoveIconCache(const QFileInfo& file);
// A caption for a menu: single blanks, "&" doubled, cut with "…" past 256 pixels (`clipped` says so).
QString ClipText(QString text, bool& clipped);

// ---- The pending menu command (at most one).
// Holding it keeps it armed; replacing it discards the earlier one unfired.
inline TunemarkMenuItemTimer* tmrMenuItem = nullptr;

// Empties every list, the icon cache and the pending command; for a fresh start in tests.
void ResetForTest();

}  // namespace TunemarkManager
