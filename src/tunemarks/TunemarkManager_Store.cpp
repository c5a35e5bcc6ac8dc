// The stored form of the tunemark and recent-song lists: one binary key list of "item" records,
// the tunemarks first, then (in the settings) the recent songs marked with "r".
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/KeyList.h"
#include "core/PreferencesTable.h"
#include "tunemarks/TunemarkGarbageCleanupTimer.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarkManager_Menus.h"

namespace TunemarkManager {

namespace {

void AddItems(KeyList& list, std::vector<TrackInfo>& tracks, const std::vector<qint64>& ids, const QString& favorite) {
  for (size_t i = 0; i < tracks.size(); ++i) {
    tracks[i].RefID = ids[i];
    tracks[i].Favorite = favorite;
    list.AddItem("item", tracks[i].AsString());
  }
}

// The ids of one list while a load appends to it: which are taken, and the smallest free one. Ids
// are only added during a load, so the smallest free id never moves back and finding it costs
// nothing beyond the ids themselves: a load stays linear however many entries repeat an id.
class IdSpace {
 public:
  explicit IdSpace(const std::vector<qint64>& ids) : taken_(ids.begin(), ids.end()) {}
  bool Taken(qint64 id) const { return taken_.count(id) != 0; }
  void Take(qint64 id) { taken_.insert(id); }
  qint64 NextFree() {
    while (Taken(nextFree_)) ++nextFree_;
    return nextFree_;
  }

 private:
  std::unordered_set<qint64> taken_;
  qint64 nextFree_ = 1;
};

// Ids must be unique and positive in their list, since commands name entries by id: an import into
// lists that already count from 1, or a damaged value, gets the next free id instead.
void Append(std::vector<TrackInfo>& tracks, std::vector<qint64>& ids, IdSpace& space, TrackInfo& song) {
  if (song.RefID <= 0 || space.Taken(song.RefID)) song.RefID = space.NextFree();
  space.Take(song.RefID);
  ids.push_back(song.RefID);
  tracks.push_back(std::move(song));
}

// Calls `take` with the value of each "item" record of a stored list in order, where it lies: an
// import's entries are not copied out all at once. Damaged stored text keeps the entries before
// the damage.
template <typename Take>
void ForEachStoredEntry(QByteArrayView stored, Take&& take) {
  const qsizetype whole = KeyList::CompleteRecordsLength(stored);
  if (whole == 0) return;
  const int width = static_cast<unsigned char>(stored[0]);
  for (qsizetype pos = 1; pos < whole;) {
    const qsizetype end = KeyList::RecordEnd(stored, pos, width);
    const qsizetype keyLength = static_cast<unsigned char>(stored[pos]);
    const qsizetype valueAt = pos + 1 + keyLength + width;
    if (KeyList::KeysEqual(stored.sliced(pos + 1, keyLength), "item")) take(stored.sliced(valueAt, end - valueAt));
    pos = end;
  }
}

bool CarriesRecentMark(const QByteArray& item) {
  KeyList fields;
  fields.BinaryFormat = true;
  fields.AddData(item);
  return fields.HasItem("r");
}

// What entries that are the same song share: title, artist, album, shop and stream addresses, in
// any letter case. The fields are joined with a separator no text holds, so "ab"+"c" never equals
// "a"+"bc".
QString DuplicateKey(const TrackInfo& song) {
  return QStringList{song.Title, song.Artist, song.Album, song.AmazonURL, song.StreamURL}.join(QChar(0)).toCaseFolded();
}

// Of entries that are the same song, the earliest stays. One pass with a set of the keys met: a
// list of thousands of equal entries (a damaged or hostile import) costs no more than one of
// different songs. The set holds each kept entry's place under its key's hash, not the key: for
// an import of thousands the keys' texts took as much memory as the songs. Entries whose hashes
// are equal are told apart by their keys.
void RemoveDuplicates(std::vector<TrackInfo>& tracks, std::vector<qint64>& ids) {
  std::unordered_multimap<size_t, size_t> keptByHash;
  keptByHash.reserve(tracks.size());
  size_t kept = 0;
  for (size_t n = 0; n < tracks.size(); ++n) {
    const QString key = DuplicateKey(tracks[n]);
    const size_t hash = qHash(key);
    const auto [first, last] = keptByHash.equal_range(hash);
    if (std::any_of(first, last, [&](const auto& entry) { return DuplicateKey(tracks[entry.second]) == key; }))
      continue;
    keptByHash.emplace(hash, kept);
    if (kept != n) {
      tracks[kept] = std::move(tracks[n]);
      ids[kept] = ids[n];
    }
    ++kept;
  }
  tracks.resize(kept);
  ids.resize(kept);
}

// The entries a merge added to the list it was made from. The merge keeps that list's entries with
// their ids and gives each added entry an id the list did not hold, so the ids tell them apart.
std::vector<TrackInfo> AddedByMerge(const TunemarkLists& from, TunemarkLists&& merged) {
  const std::unordered_set<qint64> held(from.ids.begin(), from.ids.end());
  std::vector<TrackInfo> added;
  for (size_t i = 0; i < merged.songs.size(); ++i) {
    if (held.count(merged.ids[i]) != 0) continue;
    merged.songs[i].RefID = merged.ids[i];
    added.push_back(std::move(merged.songs[i]));
  }
  return added;
}

// `added` behind the list's entries, as a load appends them.
void AppendAndRepair(std::vector<TrackInfo>& tracks, std::vector<qint64>& ids, std::vector<TrackInfo>&& added) {
  if (added.empty()) return;
  tracks.reserve(tracks.size() + added.size());
  ids.reserve(ids.size() + added.size());
  IdSpace space(ids);
  for (TrackInfo& song : added) Append(tracks, ids, space, song);
  RemoveDuplicates(tracks, ids);
}

// The icons' clean-up timer, made by the first load and kept for the run.
void StartIconCleanup() {
  if (tmrAutoClear) return;
  tmrAutoClear = new TunemarkGarbageCleanupTimer();
  tmrAutoClear->SetPeriod(kIconCleanupPeriodMs);
  tmrAutoClear->SetMode(Timer::ModeMultiple);
}

// The lists moved out of the module, and moved back: a load copies none of the entries there.
ListsCopy TakeLists() {
  return {{std::move(favorite_track), std::move(favorite_id)}, {std::move(recent_track), std::move(recent_id)}};
}

void SetLists(ListsCopy&& lists) {
  favorite_track = std::move(lists.tunemarks.songs);
  favorite_id = std::move(lists.tunemarks.ids);
  recent_track = std::move(lists.recent.songs);
  recent_id = std::move(lists.recent.ids);
}

}  // namespace

QByteArray StoreList(bool withRecent) {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  AddItems(list, favorite_track, favorite_id, QString());
  if (withRecent) AddItems(list, recent_track, recent_id, QStringLiteral("true"));
  return list.GetData();
}

std::function<QByteArray()> StoreListLater() {
  // Shared rather than copied again each time the encoder is passed on: the copy holds every entry.
  auto lists = std::make_shared<ListsCopy>(CopyOfLists());
  return [lists] {
    KeyList list;
    list.BinaryFormat = true;
    list.OptimizeBinaryLengthData = true;
    AddItems(list, lists->tunemarks.songs, lists->tunemarks.ids, QString());
    AddItems(list, lists->recent.songs, lists->recent.ids, QStringLiteral("true"));
    return list.GetData();
  };
}

ListsCopy MergedWithStored(ListsCopy lists, QByteArrayView stored) {
  if (stored.isEmpty()) return lists;
  std::vector<TrackInfo>& favorites = lists.tunemarks.songs;
  std::vector<TrackInfo>& recents = lists.recent.songs;
  // Room for every entry at once: a list grown entry by entry held its old and new storage
  // together, for an import of thousands twice what the songs take.
  qsizetype entries = 0;
  ForEachStoredEntry(stored, [&](QByteArrayView) { ++entries; });
  favorites.reserve(favorites.size() + size_t(entries));
  lists.tunemarks.ids.reserve(lists.tunemarks.ids.size() + size_t(entries));
  IdSpace favoriteIds(lists.tunemarks.ids);
  IdSpace recentIds(lists.recent.ids);
  ForEachStoredEntry(stored, [&](QByteArrayView value) {
    // Of a damaged entry what it holds before its own damage.
    const QByteArray item = value.first(KeyList::CompleteRecordsLength(value)).toByteArray();
    if (item.size() <= 1) return;  // nothing of it can be read
    TrackInfo song;
    song.FromString(item);
    // Any "r" marks a recent song, whatever its value.
    if (CarriesRecentMark(item)) {
      song.Favorite = QStringLiteral("true");
      Append(recents, lists.recent.ids, recentIds, song);
    } else {
      song.Favorite.clear();
      Append(favorites, lists.tunemarks.ids, favoriteIds, song);
    }
  });
  RemoveDuplicates(favorites, lists.tunemarks.ids);
  RemoveDuplicates(recents, lists.recent.ids);
  return lists;
}

ListsCopy CopyOfLists() { return {{favorite_track, favorite_id}, {recent_track, recent_id}}; }

bool PutInPlace(const ListsCopy& from, ListsCopy&& merged) {
  if (!from.tunemarks.Holds(favorite_track, favorite_id) || !from.recent.Holds(recent_track, recent_id)) return false;
  StartIconCleanup();
  SetLists(std::move(merged));
  TunemarksChanged();
  return true;
}

void PutInPlaceOverChanges(const ListsCopy& from, ListsCopy&& merged) {
  StartIconCleanup();
  AppendAndRepair(favorite_track, favorite_id, AddedByMerge(from.tunemarks, std::move(merged.tunemarks)));
  AppendAndRepair(recent_track, recent_id, AddedByMerge(from.recent, std::move(merged.recent)));
  TunemarksChanged();
}

void LoadList(const QByteArray& stored) {
  StartIconCleanup();
  if (stored.isEmpty()) return;
  SetLists(MergedWithStored(TakeLists(), stored));
  TunemarksChanged();
}

void RegisterSettingsList() {
  Preferences::RegisterListOwner("Tunemarks", {LoadList, [] { return StoreList(true); }, StoreListLater});
}

}  // namespace TunemarkManager
