#include "radio/RadioListing.h"

#include "core/KeyList.h"

namespace RadioListing {

namespace {

QString OpenTag(QStringView tag) { return u'<' + tag.toString() + u'>'; }
QString CloseTag(QStringView tag) { return QStringLiteral("</") + tag.toString() + u'>'; }

}  // namespace

qint64 Stream::Bitrate() const { return qint64(KeyList::ToDouble(bitrateText.toLatin1())); }

QString DecodeCp1252(QByteArrayView bytes) {
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(kHigh[byte - 0x80]) : QChar(byte);
  }
  return text;
}

QStringList Records(QStringView text, QStringView tag) {
  const QString open = OpenTag(tag);
  const QString close = CloseTag(tag);
  QStringList records;
  qsizetype at = text.indexOf(open, 0, Qt::CaseInsensitive);
  while (at >= 0) {
    const qsizetype start = at + open.size();
    const qsizetype next = text.indexOf(open, start, Qt::CaseInsensitive);
    const QStringView piece = text.mid(start, (next < 0 ? text.size() : next) - start);
    const qsizetype end = piece.indexOf(close, 0, Qt::CaseInsensitive);
    records.append((end < 0 ? piece : piece.left(end)).toString());
    at = next;
  }
  return records;
}

QString Field(QStringView record, QStringView tag) {
  const QString open = OpenTag(tag);
  const qsizetype start = record.indexOf(open, 0, Qt::CaseInsensitive);
  if (start < 0) return {};
  const qsizetype from = start + open.size();
  const qsizetype end = record.indexOf(CloseTag(tag), from, Qt::CaseInsensitive);
  return end < 0 ? QString() : record.mid(from, end - from).toString();
}

QString DecodeStationRecord(QString record) {
  record.replace(QLatin1String("&amp;"), QLatin1String("&"), Qt::CaseInsensitive);
  return record;
}

Station ParseStation(const QString& record) {
  Station station;
  station.record = record;
  station.title = Field(station.record, u"kb:station");
  station.description = Field(station.record, u"kb:description");
  station.esid = Field(station.record, u"kb:esid");
  for (const QString& stream : Records(station.record, u"kb:station_url_record")) {
    station.streams.push_back({Field(stream, u"kb:bandwidth_kbps"), Field(stream, u"kb:url")});
  }
  return station;
}

Level ParseLevel(QByteArrayView bytes) {
  const QString text = DecodeCp1252(bytes);
  Level level;
  level.hasCategories = text.contains(QLatin1String("<kb:menu_record>"), Qt::CaseInsensitive);
  level.hasStations = text.contains(QLatin1String("<kb:station_record>"), Qt::CaseInsensitive);
  if (level.hasCategories) {
    for (const QString& record : Records(text, u"kb:menu_record")) {
      level.categories.push_back({Field(record, u"kb:name"), Field(record, u"kb:menu_id")});
    }
  }
  if (level.hasStations) {
    for (const QString& record : Records(text, u"kb:station_record")) level.stations.push_back(ParseStation(DecodeStationRecord(record)));
  }
  return level;
}

QString CleanStationTitle(QString text) {
  text.replace(QLatin1String("&#45;"), QLatin1String("-"), Qt::CaseInsensitive);
  text.replace(QLatin1String("&amp;"), QLatin1String("&"), Qt::CaseInsensitive);
  text.replace(u'`', u'\'');
  text.replace(QChar(0x2018), u'\'');
  text.replace(QLatin1String("&lt;"), QLatin1String("<"), Qt::CaseInsensitive);
  text.replace(QLatin1String("&gt;"), QLatin1String(">"), Qt::CaseInsensitive);
  const qsizetype cut = text.indexOf(QLatin1String("###"));
  if (cut >= 0) text.truncate(cut);
  while (text.contains(QLatin1String("  "))) text.replace(QLatin1String("  "), QLatin1String(" "));
  return text;
}

QString CategoryCountText(qint64 rows) {
  if (rows <= 0) return {};
  return QString::number(rows) + (rows == 1 ? QStringLiteral(" category") : QStringLiteral(" categories"));
}

QString StationCountText(qint64 stations) {
  if (stations <= 0) return {};
  return QString::number(stations) + (stations == 1 ? QStringLiteral(" station") : QStringLiteral(" stations"));
}

QString CountText(qint64 categories, qint64 stations) {
  const QString a = CategoryCountText(categories);
  const QString b = StationCountText(stations);
  return a.isEmpty() ? b : (b.isEmpty() ? a : a + QStringLiteral(" / ") + b);
}

}  // namespace RadioListing
