/*
 * Builds the rows the browser shows, either from a parsed directory level or from stored station
 * records. BuildLevel lets AddCategories and then AddStations append to the same result, so the
 * order of these calls sets the order of the rows and of the two parts of the count text; a
 * message row stands in when neither adds a row. BuildStationList parses its records itself and
 * sorts the finished rows at the end. Both ways make station rows with StationRow and give a
 * station at most one row per bit-rate text.
 */
#include "radio/RadioListingRows.h"

#include <QCryptographicHash>
#include <QSet>
#include <QUrl>
#include <algorithm>

#include "core/GlobalModule_Text.h"

namespace RadioListingRows {

namespace {

using RadioListing::CleanStationTitle;

// Indices 0..n-1 ordered by their keys, letter case ignored; equal keys keep their order.
std::vector<int> OrderByKeys(const QStringList& keys) {
  // Indices are sorted instead of the keys, so the caller can look up records held in parallel to
  // them: the keys "b", "A", "a" give 1, 2, 0.
  std::vector<int> order(size_t(keys.size()));
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::stable_sort(order.begin(), order.end(),
                   [&keys](int a, int b) { return keys[a].compare(keys[b], Qt::CaseInsensitive) < 0; });
  return order;
}

Row OwnListRow(const QString& title, const QString& tag, const Options& options) {
  Row row{.title = title, .tag = tag, .kind = QStringLiteral("rad"), .buttonPlay = options.canPlay};
  if (options.infoUnderTitle) row.subTitle = QStringLiteral(" ");  // the row loader writes the count there
  return row;
}

Row CategoryRow(const RadioListing::Category& category, const Options& options) {
  Row row = OwnListRow(CleanStationTitle(category.name), QStringLiteral("radio_") + category.menuId, options);
  row.iconID = IconKey(category.menuId);
  return row;
}

// Order of the rows: the program's own lists (top level only), the special categories as the level
// lists them, then the others sorted by name.
void AddCategories(const RadioListing::Level& level, const Options& options, Level& out) {
  if (options.topLevel) {
    out.rows.push_back(OwnListRow(QStringLiteral("My Favorites"), QStringLiteral("radio_favs"), options));
    out.rows.push_back(OwnListRow(QStringLiteral("Last 10 Stations"), QStringLiteral("radio_recent"), options));
    out.rows.back().hasDivider = true;
  }
  // A category with this id gets no row, whether special or not.
  static const QString kHidden = QStringLiteral("9999999");
  std::vector<const RadioListing::Category*> others;
  bool anySpecial = false;
  for (const RadioListing::Category& category : level.categories) {
    if (!IsSpecialCategory(category.name)) {
      others.push_back(&category);
    } else if (category.menuId != kHidden) {
      out.rows.push_back(CategoryRow(category, options));
      anySpecial = true;
    }
  }
  // Set before the other categories are added, while back() is still a special row. Without
  // anySpecial the list could be empty here, and back() on an empty vector is undefined.
  if (anySpecial) out.rows.back().hasDivider = true;  // the last special row so far
  QStringList names;
  for (const auto* category : others) names.append(category->name);
  // The keys must line up with `others`, so hidden categories are sorted too and only dropped when
  // the rows are made.
  const QStringList keys = GlobalModule::GetSortArray(names);
  for (const int i : OrderByKeys(keys)) {
    if (others[size_t(i)]->menuId != kHidden) out.rows.push_back(CategoryRow(*others[size_t(i)], options));
  }
  // Counts rows, not records: the two own lists are included and hidden categories are not, so
  // five visible categories at the top level give "7 categories".
  out.countText = RadioListing::CategoryCountText(qint64(out.rows.size()));
}

QString DirectoryDescription(const QString& description) {
  const QString cleaned = CleanStationTitle(description);
  // CleanStationTitle leaves "&quot;" alone, so it is decoded here. An empty description becomes a
  // single blank.
  return cleaned.isEmpty()
             ? QStringLiteral(" ")
             : QString(cleaned).replace(QLatin1String("&quot;"), QLatin1String("\""), Qt::CaseInsensitive);
}

Row StationRow(const RadioListing::Station& station, const RadioListing::Stream& stream, const QString& title,
               const QString& description, int indent, const Options& options, const QString& heart) {
  Row row{.title = title,
          .tag = stream.url,
          .kind = QStringLiteral("url"),
          .buttonPlay = options.canPlay,
          .buttonAdd = heart,
          .indent = indent};
  // An indented row, a further stream of the station above, leads with its rate: the note is
  // "128k" and the description goes below. A first row does so only with infoUnderTitle; otherwise
  // its note is the description.
  if (options.infoUnderTitle || indent == 1) {
    row.note = stream.bitrateText + u'k';
    row.subTitle = description;
  } else {
    row.note = description;
  }
  // The address is part of the key, so two streams of one station get different keys.
  row.iconID = IconKey(stream.url + station.esid);
  return row;
}

// The streams of a directory station that get rows; sets `refused` when the bit-rate test refused one.
std::vector<const RadioListing::Stream*> ListedStreams(const RadioListing::Station& station, const Options& options,
                                                       bool& refused) {
  // The pointers lead into station.streams and hold only while the station lives unchanged.
  // Example with minBitrate 64 and rates 32, 128, 128, 96, all playable: 32 is refused, the first
  // 128 listed, the second skipped, 96 listed; without multipleBitrates the walk ends at the first
  // 128.
  std::vector<const RadioListing::Stream*> listed;
  QSet<QString> rates;
  for (const RadioListing::Stream& stream : station.streams) {
    const qint64 rate = stream.Bitrate();
    // A rate of 0, as for a text without a number, is refused even when minBitrate is 0.
    if (rate <= 0 || rate < options.minBitrate) {
      refused = true;
      continue;
    }
    if (rates.contains(stream.bitrateText)) continue;
    if (stream.url.contains(QLatin1String("index.ram"), Qt::CaseInsensitive) || !IsPlayableAddress(stream.url))
      continue;
    // Noted only once the address has passed, so an unplayable 128 stream does not shut out a
    // playable one after it.
    rates.insert(stream.bitrateText);
    listed.push_back(&stream);
    if (!options.multipleBitrates) break;
  }
  return listed;
}

void AddStations(const RadioListing::Level& level, const Options& options, Level& out, bool& refused) {
  QStringList titles;
  for (const RadioListing::Station& station : level.stations) titles.append(CleanStationTitle(station.title));
  // Ids are lowered here and at the lookup, so letter case does not matter when a favorite is
  // recognized.
  const QSet<QString> favorites = [&] {
    QSet<QString> ids;
    for (const QString& id : options.favoriteIDs) ids.insert(id.toLower());
    return ids;
  }();
  // One index serves both titles and level.stations, so the two must stay parallel.
  for (const int i : OrderByKeys(GlobalModule::GetSortArray(titles))) {
    const RadioListing::Station& station = level.stations[size_t(i)];
    const QString description = DirectoryDescription(station.description);
    const QString heart =
        favorites.contains(station.esid.toLower()) ? QStringLiteral("fav_rem") : QStringLiteral("fav_add");
    int indent = 0;
    for (const auto* stream : ListedStreams(station, options, refused)) {
      out.rows.push_back(StationRow(station, *stream, titles[i], description, indent, options, heart));
      // Only the first listed stream stands at the margin; the station's further ones are indented
      // under it.
      indent = 1;
    }
  }
  if (!out.countText.isEmpty()) out.countText += QStringLiteral(" / ");
  // Counts the stations of the level, including those that got no row because no stream was
  // listed.
  out.countText += RadioListing::StationCountText(qint64(level.stations.size()));
}

Row MessageRow(const QString& title, const QString& subTitle = {}) { return Row{.title = title, .subTitle = subTitle}; }

}  // namespace

bool IsSpecialCategory(const QString& name) {
  // The added blanks let a whole word match at either end of the name: "Staff Choice" is found,
  // "Staffing" is not. "Favorite" needs no blanks and also matches inside "Favorites".
  const QString padded = u' ' + name + u' ';
  return name.contains(QLatin1String("Favorite"), Qt::CaseInsensitive) ||
         padded.contains(QLatin1String(" Pics "), Qt::CaseInsensitive) ||
         padded.contains(QLatin1String(" Staff "), Qt::CaseInsensitive);
}

bool IsPlayableAddress(const QString& url) {
  const QUrl parsed(url);
  const QString scheme = parsed.scheme().toLower();
  // Empty text, a relative address or another scheme such as "ftp" fails here, and its stream gets
  // no row.
  return (scheme == u"http" || scheme == u"https") && !parsed.host().isEmpty();
}

QByteArray IconKey(const QString& text) {
  return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex();
}

QString ShownDescription(const QString& description) {
  if (description.isEmpty()) return QStringLiteral(" ");
  // Unlike DirectoryDescription this does no further cleaning: "###" and runs of blanks stay as
  // stored.
  return QString(description).replace(QLatin1String("&quot;"), QLatin1String("\""), Qt::CaseInsensitive);
}

Level BuildLevel(const RadioListing::Level& level, const Options& options) {
  Level out;
  bool refused = false;
  if (level.hasCategories) AddCategories(level, options, out);
  if (level.hasStations) AddStations(level, options, out, refused);
  if (out.rows.empty()) {
    // The level held no known record at all, as with an empty body or a page of another kind.
    if (!level.hasCategories && !level.hasStations) {
      out.rows.push_back(MessageRow(QStringLiteral("Content Error 4"), QStringLiteral("Please try another section")));
    } else if (level.hasStations) {
      // The hint about the preference appears only if the bit-rate test turned a stream away;
      // other reasons leave the subtitle empty.
      out.rows.push_back(
          MessageRow(QStringLiteral("0 Stations Found"),
                     refused ? QStringLiteral("Lower the \"Radio Bitrate\" in Preferences>Browser") : QString()));
    } else {
      // Reached below the top level when every category is hidden; at the top level the two own
      // lists already fill the rows.
      out.rows.push_back(MessageRow(QStringLiteral("Empty Listing")));
    }
  }
  return out;
}

// Expects records with "&amp;" already decoded, as Station::record holds them. minBitrate is not
// applied here, so a stored station stays listed whatever its rate, as long as that is above 0.
std::vector<Row> BuildStationList(const QStringList& records, bool favorites, const Options& options) {
  struct Pending {
    Row row;
    QString sortText;
  };
  std::vector<Pending> pending;
  const QString heart = favorites ? QStringLiteral("fav_rem") : QStringLiteral("fav_add");
  for (const QString& record : records) {
    const RadioListing::Station station = RadioListing::ParseStation(record);
    const QString description = ShownDescription(station.description);
    QSet<QString> rates;
    int indent = 0;
    for (const RadioListing::Stream& stream : station.streams) {
      if (stream.Bitrate() <= 0 || rates.contains(stream.bitrateText) || !IsPlayableAddress(stream.url)) continue;
      rates.insert(stream.bitrateText);
      Row row = StationRow(station, stream, CleanStationTitle(station.title), description, indent, options, heart);
      row.iconID.clear();  // the station lists show no station icons
      // The raw title is the sort text and is the same for all rows of one station.
      pending.push_back({std::move(row), station.title});
      indent = 1;
      if (!options.multipleBitrates) break;
    }
  }
  // Stability matters: a station's rows have equal sort texts, and keeping their order leaves the
  // indented streams under their first row.
  std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
    return a.sortText.compare(b.sortText, Qt::CaseInsensitive) < 0;
  });
  std::vector<Row> rows;
  for (Pending& p : pending) rows.push_back(std::move(p.row));
  return rows;
}

}  // namespace RadioListingRows
