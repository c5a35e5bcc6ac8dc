/*
 * Keeps the stored favourites and tunemarks up to date by taking their text in Preferences apart
 * into records and joining a new list from them. A merge compares records by an identity read from
 * their fields, a station's id or a song's five texts, while the record bytes themselves pass
 * through unparsed and unchanged. Nothing is held between calls: the text behind KeptListText is
 * the whole state, which the two Load functions replace and the other two only read.
 */
#include "windows/StoredFavorites.h"

#include <QSet>
#include <QString>
#include <vector>

#include "core/KeyList.h"
#include "core/PreferencesTable.h"
#include "core/TrackInfo.h"

namespace StoredFavorites {

namespace {

constexpr const char* kFavoritesKey = "RadioFavorites";
constexpr const char* kTunemarksKey = "Tunemarks";

KeyList BinaryList() {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  return list;
}

// The "item" values of a stored or imported list, in order.
std::vector<QByteArray> Items(const QByteArray& text) {
  std::vector<QByteArray> items;
  if (text.isEmpty()) return items;
  KeyList list = BinaryList();
  list.AddData(text);
  QByteArray value;
  while (list.NextItem("item", value)) items.push_back(value);
  return items;
}

QByteArray Join(const std::vector<QByteArray>& items) {
  KeyList list = BinaryList();
  for (const QByteArray& item : items) list.AddItem("item", item);
  return list.GetData();
}

QByteArray StationId(const QByteArray& station) {
  KeyList record = BinaryList();
  record.AddData(station);
  return record.GetItem("id");
}

bool IsRecent(const QByteArray& entry) {
  KeyList record = BinaryList();
  record.AddData(entry);
  return record.HasItem("r");
}

QString SongIdentity(const QByteArray& entry) {
  TrackInfo song;
  song.FromString(entry);
  // The null character keeps the borders between the fields: title "AB" with artist "C" gives
  // another key than title "A" with artist "BC".
  return QStringList{song.Title, song.Artist, song.Album, song.AmazonURL, song.StreamURL}
      .join(QChar(0))
      .toCaseFolded();
}

// Appends `extra` to `held`, leaving out every entry whose identity an earlier one already has.
template <typename Identity>
void AppendNew(std::vector<QByteArray>& held, const std::vector<QByteArray>& extra, Identity identity) {
  QSet<decltype(identity(QByteArray()))> seen;
  // Held entries only fill the set, so repeats already among them stay.
  for (const QByteArray& entry : held) seen.insert(identity(entry));
  for (const QByteArray& entry : extra) {
    // Parsing a song record is the costly part of a merge: once per entry.
    const auto key = identity(entry);
    // Adding the key at once also drops repeats within `extra`: held ids 1, 2 merged with 2, 3, 3
    // give 1, 2, 3.
    if (!seen.contains(key)) {
      seen.insert(key);
      held.push_back(entry);
    }
  }
}

struct SongLists {
  std::vector<QByteArray> tunemarks, recent;
};

SongLists Split(const QByteArray& text) {
  SongLists lists;
  for (QByteArray& entry : Items(text)) (IsRecent(entry) ? lists.recent : lists.tunemarks).push_back(std::move(entry));
  return lists;
}

}  // namespace

QByteArray SaveFavorites() { return Join(Items(Preferences::KeptListText(kFavoritesKey))); }

void LoadFavorites(const QByteArray& text) {
  std::vector<QByteArray> held = Items(Preferences::KeptListText(kFavoritesKey));
  AppendNew(held, Items(text), StationId);
  Preferences::KeptListText(kFavoritesKey) = Join(held);
}

QByteArray StoreList(bool withRecent) {
  SongLists lists = Split(Preferences::KeptListText(kTunemarksKey));
  if (withRecent) lists.tunemarks.insert(lists.tunemarks.end(), lists.recent.begin(), lists.recent.end());
  return Join(lists.tunemarks);
}

void LoadList(const QByteArray& text) {
  SongLists held = Split(Preferences::KeptListText(kTunemarksKey));
  const SongLists extra = Split(text);
  // The two lists are compared separately, so a song may stand once among the tunemarks and once
  // among the recent tracks.
  AppendNew(held.tunemarks, extra.tunemarks, SongIdentity);
  AppendNew(held.recent, extra.recent, SongIdentity);
  // Recent entries go last, whatever the order was before: T1, R1, T2 is written back as T1, T2,
  // R1.
  held.tunemarks.insert(held.tunemarks.end(), held.recent.begin(), held.recent.end());
  Preferences::KeptListText(kTunemarksKey) = Join(held.tunemarks);
}

}  // namespace StoredFavorites
