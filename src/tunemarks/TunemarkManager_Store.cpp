// The stored form of the tunemark and recent-song lists: one binary key list of "item" records,
// the tunemarks first, then (in the settings) the recent songs marked with "r".
#include <algorithm>

#include "core/KeyList.h"
#include "tunemarks/TunemarkGarbageCleanupTimer.h"
#include "tunemarks/TunemarkManager.h"

namespace TunemarkManager {

namespace {

void AddItems(KeyList& list, std::vector<TrackInfo>& tracks, const std::vector<qint64>& ids, const QString& favorite) {
  for (size_t i = 0; i < tracks.size(); ++i) {
    tracks[i].RefID = ids[i];
    tracks[i].Favorite = favorite;
    list.AddItem("item", tracks[i].AsString());
  }
}

// Ids must be unique and positive in their list, since commands name entries by id: an import into
// lists that already count from 1, or a damaged value, gets the next free id instead.
void Append(std::vector<TrackInfo>& tracks, std::vector<qint64>& ids, TrackInfo& song) {
  if (song.RefID <= 0 || std::find(ids.begin(), ids.end(), song.RefID) != ids.end()) song.RefID = NewId(ids);
  ids.push_back(song.RefID);
  tracks.push_back(song);
}

bool CarriesRecentMark(const QByteArray& item) {
  KeyList fields;
  fields.BinaryFormat = true;
  fields.AddData(item);
  return fields.HasItem("r");
}

// Of entries with equal title, artist, album, shop and stream addresses, the earliest stays.
void RemoveDuplicates(const std::vector<TrackInfo>& tracks, const std::vector<qint64>& ids, void (*remove)(qint64)) {
  QStringList keys;
  // Folded once, so equal keys in any letter case compare equal.
  for (const TrackInfo& song : tracks) {
    keys.append((song.Title + song.Artist + song.Album + song.AmazonURL + song.StreamURL).toCaseFolded());
  }
  const std::vector<qint64> idsBefore = ids;
  for (int n = int(keys.size()) - 1; n >= 0; --n) {
    if (keys.indexOf(keys[n]) < n) remove(idsBefore[size_t(n)]);
  }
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

void LoadList(const QByteArray& stored) {
  if (!tmrAutoClear) {
    tmrAutoClear = new TunemarkGarbageCleanupTimer();
    tmrAutoClear->SetPeriod(kIconCleanupPeriodMs);
    tmrAutoClear->SetMode(Timer::ModeMultiple);
  }
  if (stored.isEmpty()) return;
  KeyList list;
  list.BinaryFormat = true;
  list.RemoveItemsAsFound = true;
  list.AddData(stored);
  while (list.HasItem("item")) {
    const QByteArray item = list.GetItem("item");
    list.ReduceBuffer();
    TrackInfo song;
    song.FromString(item);
    // Any "r" marks a recent song, whatever its value.
    if (CarriesRecentMark(item)) {
      song.Favorite = QStringLiteral("true");
      Append(recent_track, recent_id, song);
    } else {
      song.Favorite.clear();
      Append(favorite_track, favorite_id, song);
    }
  }
  RemoveDuplicates(favorite_track, favorite_id, RemoveTunemark);
  RemoveDuplicates(recent_track, recent_id, RemoveRecent);
}

}  // namespace TunemarkManager
