// The favourite and recent stations as the settings (and the exchange file) store them: a binary
// key list of "item" entries, each a key list of "id" and "data".
#include <QFile>
#include <QList>
#include <QSet>
#include <QtDebug>
#include <utility>

#include "core/KeyList.h"
#include "core/PreferencesTable.h"
#include "core/StoredText.h"
#include "platform/Bundle.h"
#include "radio/RadioListing.h"
#include "radio/RadioManager.h"

namespace RadioManager {

namespace {

// The stations of a stored station list text, in order, each as its id and record.
QList<std::pair<QString, QString>> StoredStations(const QByteArray& text) {
  QList<std::pair<QString, QString>> stations;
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
    stations.append({StoredText::FromBytes(id), StoredText::FromBytes(data)});
  }
  return stations;
}

// An id for a station whose id another station of the list has: its record's own id when that is
// free, else the id with a number behind it ("5001#2"). The number is set off so that it is no id
// the directory gives: a favourite under another station's id would take that station's heart, and
// adding that station would write its record over this one.
QString FreeId(const QString& id, const QString& record, const QSet<QString>& taken) {
  const QString own = RadioListing::Field(record, u"kb:esid");
  if (!own.isEmpty() && !taken.contains(own.toLower())) return own;
  for (qsizetype n = 2;; ++n) {
    const QString numbered = QStringLiteral("%1#%2").arg(id).arg(n);
    if (!taken.contains(numbered.toLower())) return numbered;
  }
}

// Appends the stations of `text` behind the ones held. A station whose id a held one has (letter
// case ignored) is that station again, as an import of favourites brings it: the held one stays.
// Within the text no save writes an id twice, so a repeated id is damage or an edit by hand, and
// both entries are stations the user kept: an entry repeated as it stands is left out, any other
// keeps its place under an id of its own.
void AppendStations(const QByteArray& text, QStringList& ids, QStringList& records) {
  QSet<QString> held, taken;
  for (const QString& id : std::as_const(ids)) held.insert(id.toLower());
  taken = held;
  QSet<QString> entries;  // the text's entries met so far, as id and record
  for (auto [id, record] : StoredStations(text)) {
    const QString key = id.toLower();
    if (held.contains(key)) continue;
    const QString entry = key + QChar(0) + record;
    if (entries.contains(entry)) continue;
    entries.insert(entry);
    if (taken.contains(key)) {
      const QString renumbered = FreeId(id, record, taken);
      qInfo().noquote() << "Two stored stations had the id" << id << "; the later one is kept as" << renumbered;
      id = renumbered;
    }
    taken.insert(id.toLower());
    ids.append(id);
    records.append(record);
  }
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
