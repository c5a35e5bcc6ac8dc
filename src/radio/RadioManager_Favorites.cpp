// Adding and removing favourites, recording the stations played, listing both, and the count texts
// of the stored levels.
#include "controls/LargeList.h"
#include "radio/RadioListing.h"
#include "radio/RadioListingRows.h"
#include "radio/RadioManager.h"
#include "radio/RadioManager_Rows.h"

namespace RadioManager {

namespace {

// Compares whole addresses, so one ending in "/live" does not match "/live2"; a station without
// streams never matches.
bool ListsAddress(const RadioListing::Station& station, const QString& url) {
  for (const RadioListing::Stream& stream : station.streams) {
    if (stream.url.compare(url, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// The listing text is XML, where "a=1&b=2" stands as "a=1&amp;b=2", so a search of the raw text
// needs this form.
QString Encoded(const QString& url) { return QString(url).replace(u'&', QLatin1String("&amp;")); }

// The decoded record of the first station, in store order, with a stream at this address. A level
// is split into records only when its text holds the address at all.
QString FindInListings(const QString& url) {
  const QByteArray search = Encoded(url).toLower().toLatin1();
  for (const QByteArray& data : std::as_const(sListingData)) {
    // Spares the decoding and parsing of levels without the address. Both sides are lower-cased
    // because the byte search is case-sensitive; a hit inside a longer address is ruled out by
    // ListsAddress.
    if (!data.toLower().contains(search)) continue;
    const QString text = RadioListing::DecodeCp1252(data);
    for (const QString& record : RadioListing::Records(text, u"kb:station_record")) {
      const RadioListing::Station station = RadioListing::ParseStation(RadioListing::DecodeStationRecord(record));
      if (ListsAddress(station, url)) return station.record;
    }
  }
  return {};
}

QString FindInRecent(const QString& url) {
  for (const QString& record : std::as_const(sRecentData)) {
    if (!record.contains(url, Qt::CaseInsensitive)) continue;
    if (ListsAddress(RadioListing::ParseStation(record), url)) return record;
  }
  return {};
}

qsizetype IndexOfId(const QStringList& ids, const QString& id) {
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (ids[i].compare(id, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

// A null list or a row it does not hold gives "", which AddFavorite turns down.
QString RowTag(LargeList* list, int row) {
  return list && list->rows.Contains(row) ? list->rows.Tag[size_t(row)] : QString();
}

}  // namespace

void AddFavorite(LargeList* list, int row) { AddFavorite(RowTag(list, row)); }

bool AddFavorite(const QString& url) {
  if (url.isEmpty()) return false;
  QString record = FindInListings(url);
  if (record.isEmpty()) record = FindInRecent(url);
  if (record.isEmpty()) return false;
  const QString id = RadioListing::Field(record, u"kb:esid");
  const qsizetype at = IndexOfId(sFavoriteID, id);
  if (at < 0) {
    sFavoriteID.append(id);
    sFavoriteData.append(record);
    UpdateFavoriteCount();
  } else {
    // The favourite keeps its place and the number of favourites is unchanged, so no recount is
    // needed.
    sFavoriteData[at] = record;
  }
  return true;
}

void RemoveFavorite(LargeList* list, int row) { RemoveFavorite(RowTag(list, row)); }

void RemoveFavorite(const QString& url) {
  const QString encoded = Encoded(url);
  // Runs backwards because removeAt shifts the later entries down: removing index 2 leaves 1 and
  // 0, still to be visited, where they were.
  for (qsizetype i = sFavoriteID.size() - 1; i >= 0; --i) {
    for (const QString& stream : RadioListing::Records(sFavoriteData[i], u"kb:station_url_record")) {
      const QString address = RadioListing::Field(stream, u"kb:url");
      if (address.compare(url, Qt::CaseInsensitive) == 0 || address.compare(encoded, Qt::CaseInsensitive) == 0) {
        sFavoriteID.removeAt(i);
        sFavoriteData.removeAt(i);
        // After the removal, i names another station or none, so a second matching stream must not
        // remove again.
        break;
      }
    }
  }
  UpdateFavoriteCount();
}

bool AddRecent(const QString& address) {
  if (address.isEmpty()) return false;
  const QString record = FindInListings(address);
  if (record.isEmpty()) return false;
  const QString id = RadioListing::Field(record, u"kb:esid");
  const qsizetype at = IndexOfId(sRecentID, id);
  // Dropping the earlier entry first keeps one per id: replaying the fourth of ten moves it to the
  // front and the count stays ten.
  if (at >= 0) {
    sRecentID.removeAt(at);
    sRecentData.removeAt(at);
  }
  sRecentID.prepend(id);
  sRecentData.prepend(record);
  // A loop, since LoadRecent sets no limit: with 12 loaded, a new station makes 13 and three go
  // from the end.
  while (sRecentID.size() > kMaxRecent) {
    sRecentID.removeLast();
    sRecentData.removeLast();
  }
  UpdateRecentCount();
  return true;
}

// AddRows only appends, so RenderListing empties the list before this call and starts the
// animation after it.
void RenderFavoriteListing(LargeList* list) {
  if (!list) return;
  const auto rows = RadioListingRows::BuildStationList(sFavoriteData, true, RowOptions());
  AddRows(list, rows);
  // Also true with favourites held, when none has a stream above 0 kbit/s.
  if (rows.empty()) {
    list->SetEmptyMessage(QStringLiteral("No Station Favorites"));
    list->EmptyMessageSub = QStringLiteral("Click the \u2665 next to a station to see it here");
  }
}

void RenderRecentListing(LargeList* list) {
  if (!list) return;
  const auto rows = RadioListingRows::BuildStationList(sRecentData, false, RowOptions());
  AddRows(list, rows);
  if (rows.empty()) list->SetEmptyMessage(QStringLiteral("Stations played from Varnolite will be listed here"));
}

void UpdateCounts(const QString& id) {
  for (qsizetype i = 0; i < sListingID.size(); ++i) {
    if (!id.isEmpty() && sListingID[i] != id) continue;
    const QByteArray data = sListingData[i].toLower();  // tags are matched without regard to case
    // Only opening tags match, as a closing tag has a slash after its bracket, so a record counts
    // once.
    const qint64 categories = data.count("<kb:menu_record>");
    const qint64 stations = data.count("<kb:station_record>");
    const QString text = RadioListing::CountText(categories, stations);
    // A recount that gives the same text does not mark the store as changed.
    if (text != sListingCount[i]) {
      sListingCount[i] = text;
      bChangeMade = true;
    }
    if (!id.isEmpty()) break;
  }
}

}  // namespace RadioManager
