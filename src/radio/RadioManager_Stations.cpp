// The favourite and recent stations as the settings (and the exchange file) store them: a binary
// key list of "item" entries, each a key list of "id" and "data".
#include <QFile>

#include "core/KeyList.h"
#include "core/PreferencesTable.h"
#include "core/StoredText.h"
#include "platform/Bundle.h"
#include "radio/RadioManager.h"

namespace RadioManager {

namespace {

// Appends the stations of `text`, then drops every entry whose id (letter case ignored) an earlier
// entry has: stations held before the load win over loaded ones, and the first of repeats wins.
void AppendStations(const QByteArray& text, QStringList& ids, QStringList& records) {
  KeyList list;
  list.BinaryFormat = true;
  list.RemoveItemsAsFound = true;
  // Damaged stored text keeps the stations before the damage.
  list.AddData(QByteArrayView(text).first(KeyList::CompleteRecordsLength(text)));
  QByteArray value;
  while (list.NextItem("item", value)) {
    KeyList item;
    item.BinaryFormat = true;
    item.AddData(QByteArrayView(value).first(KeyList::CompleteRecordsLength(value)));
    // An entry damaged on the disk so far that its id or its record is gone is no station; the
    // entries around it still are.
    bool hasId = false, hasData = false;
    const QByteArray id = item.GetItem("id", hasId);
    const QByteArray data = item.GetItem("data", hasData);
    if (!hasId || !hasData || id.isEmpty()) continue;
    ids.append(StoredText::FromBytes(id));
    records.append(StoredText::FromBytes(data));
  }
  QSet<QString> seen;
  QStringList keptIds, keptRecords;
  for (qsizetype i = 0; i < ids.size(); ++i) {
    const QString key = ids[i].toLower();
    if (seen.contains(key)) continue;
    seen.insert(key);
    keptIds.append(ids[i]);
    keptRecords.append(records[i]);
  }
  ids = keptIds;
  records = keptRecords;
}

QByteArray StationListText(const QStringList& ids, const QStringList& records) {
  KeyList list = KeyList::BinaryWriter();
  for (qsizetype i = 0; i < ids.size(); ++i) {
    KeyList item = KeyList::BinaryWriter();
    item.AddItem("id", StoredText::ToBytes(ids[i]));
    item.AddItem("data", StoredText::ToBytes(records.value(i)));
    list.AddItem("item", item.GetData());
  }
  return list.GetData();
}

}  // namespace

void LoadFavorites(const QByteArray& text) {
  AppendStations(text.isEmpty() ? BrowserRadioFavoritesDefaults() : text, sFavoriteID, sFavoriteData);
  UpdateFavoriteCount();
}

QByteArray SaveFavorites() { return StationListText(sFavoriteID, sFavoriteData); }

void LoadRecent(const QByteArray& text) {
  if (!text.isEmpty()) AppendStations(text, sRecentID, sRecentData);
  UpdateRecentCount();
}

QByteArray SaveRecent() { return StationListText(sRecentID, sRecentData); }

void UpdateFavoriteCount() { iFavoriteCount = sFavoriteID.size(); }
void UpdateRecentCount() { iRecentCount = sRecentID.size(); }

namespace {
bool defaultsRead = false;
QByteArray defaults;
}  // namespace

QByteArray BrowserRadioFavoritesDefaults() {
  if (!std::exchange(defaultsRead, true)) {
    QFile file(Bundle::ResourcePath(QStringLiteral("BrowserRadioFavoritesDefaults")));
    if (file.open(QIODevice::ReadOnly)) defaults = file.readAll();
  }
  return defaults;
}

void ResetForTest() {
  ClearCache(false);
  sFavoriteID.clear();
  sFavoriteData.clear();
  sRecentID.clear();
  sRecentData.clear();
  iFavoriteCount = 0;
  iRecentCount = 0;
  defaultsRead = false;
  defaults.clear();
}

namespace {

// A copy of a station list costs nothing (the lists are shared until changed), so a background
// save of the settings takes one and encodes it on its worker.
Preferences::ListEncoder StationsLater(const QStringList& ids, const QStringList& records) {
  return [ids, records] { return StationListText(ids, records); };
}

}  // namespace

void RegisterSettingsLists() {
  Preferences::RegisterListOwner(
      "RadioFavorites", {LoadFavorites, SaveFavorites, [] { return StationsLater(sFavoriteID, sFavoriteData); }});
  Preferences::RegisterListOwner("RadioRecent",
                                 {LoadRecent, SaveRecent, [] { return StationsLater(sRecentID, sRecentData); }});
}

}  // namespace RadioManager
