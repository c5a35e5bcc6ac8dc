/*
 * Turns the bytes of one directory level into category and station records, and makes the count
 * and title texts shown with them. ParseLevel decodes the bytes once, looks for each kind of
 * record, then cuts the text with Records and reads single values with Field. Both search through
 * IndexOfTag, so a tag matches in any letter case but must carry no attributes. ParseStation also
 * takes a record stored earlier, which is why the decoding of "&amp;" is a separate step before
 * it.
 */
#include "radio/RadioListing.h"

#include "core/KeyList.h"

namespace RadioListing {

namespace {

QString OpenTag(QStringView tag) { return u'<' + tag.toString() + u'>'; }
QString CloseTag(QStringView tag) { return QStringLiteral("</") + tag.toString() + u'>'; }

// Where `tag` (plain ASCII, starting with '<') next stands in `text` from `from`, letter case
// ignored. A level holds megabytes of markup and is searched once per field of every record, so
// this jumps from one '<' to the next and compares only there, instead of a general case-folding
// search over every character.
qsizetype IndexOfTag(QStringView text, QStringView tag, qsizetype from = 0) {
  // Only A to Z are folded, 'K' (75) to 'k' (107); any other character must match exactly.
  const auto folded = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
  // The search stops at the first '<' with too little text behind it, since a later one has even
  // less; this also keeps text[at + i] in range.
  for (qsizetype at = text.indexOf(u'<', from); at >= 0 && at + tag.size() <= text.size();
       at = text.indexOf(u'<', at + 1)) {
    // Index 0 is known to match: `at` stands on a '<' and the tag starts with one.
    qsizetype i = 1;
    while (i < tag.size() && folded(text[at + i].unicode()) == folded(tag[i].unicode())) ++i;
    if (i == tag.size()) return at;
  }
  return -1;
}

}  // namespace

// The cast drops a fraction instead of rounding, so a value of 127.9 counts as 127.
qint64 Stream::Bitrate() const { return qint64(KeyList::ToDouble(bitrateText.toLatin1())); }

QString DecodeCp1252(QByteArrayView bytes) {
  // Indexed by the byte minus 0x80, so the 32 entries must stay complete and in order: 0x9F reads
  // entry 31.
  static constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                         0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Left uninitialized because the loop writes exactly one character for each byte.
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    // A plain char may be signed; without the cast a byte such as 0x85 could be negative and miss
    // the range test.
    const auto byte = static_cast<unsigned char>(c);
    *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(kHigh[byte - 0x80]) : QChar(byte);
  }
  return text;
}

QStringList Records(QStringView text, QStringView tag) {
  const QString open = OpenTag(tag);
  const QString close = CloseTag(tag);
  QStringList records;
  qsizetype at = IndexOfTag(text, open);
  while (at >= 0) {
    const qsizetype start = at + open.size();
    // The next opening tag bounds this record, so one without a closing tag cannot swallow its
    // neighbour: "<a>1<a>2</a>" gives "1" and "2".
    const qsizetype next = IndexOfTag(text, open, start);
    const QStringView piece = text.mid(start, (next < 0 ? text.size() : next) - start);
    const qsizetype end = IndexOfTag(piece, close);
    records.append((end < 0 ? piece : piece.left(end)).toString());
    at = next;
  }
  return records;
}

QString Field(QStringView record, QStringView tag) {
  const QString open = OpenTag(tag);
  const qsizetype start = IndexOfTag(record, open);
  if (start < 0) return {};
  const qsizetype from = start + open.size();
  const qsizetype end = IndexOfTag(record, CloseTag(tag), from);
  // A field that is never closed reads as empty, not as the rest of the record.
  return end < 0 ? QString() : record.mid(from, end - from).toString();
}

QString DecodeStationRecord(QString record) {
  if (!record.contains(u'&')) return record;
  // Replaced text is not scanned again, so one level of escaping goes: "&amp;lt;" becomes "&lt;",
  // which CleanStationTitle can still decode.
  record.replace(QLatin1String("&amp;"), QLatin1String("&"), Qt::CaseInsensitive);
  return record;
}

Station ParseStation(const QString& record) {
  Station station;
  station.record = record;
  station.title = Field(station.record, u"kb:station");
  station.description = Field(station.record, u"kb:description");
  station.esid = Field(station.record, u"kb:esid");
  // Streams keep document order and are not filtered here; one without a rate or address stays in
  // with empty text, and the row builders pass over it.
  for (const QString& stream : Records(station.record, u"kb:station_url_record")) {
    station.streams.push_back({Field(stream, u"kb:bandwidth_kbps"), Field(stream, u"kb:url")});
  }
  return station;
}

Level ParseLevel(QByteArrayView bytes) {
  const QString text = DecodeCp1252(bytes);
  Level level;
  level.hasCategories = IndexOfTag(text, u"<kb:menu_record>") >= 0;
  level.hasStations = IndexOfTag(text, u"<kb:station_record>") >= 0;
  if (level.hasCategories) {
    for (const QString& record : Records(text, u"kb:menu_record")) {
      level.categories.push_back({Field(record, u"kb:name"), Field(record, u"kb:menu_id")});
    }
  }
  if (level.hasStations) {
    // Decoding comes before ParseStation so that the stored record and the fields cut from it,
    // stream addresses included, hold a plain "&".
    for (const QString& record : Records(text, u"kb:station_record"))
      level.stations.push_back(ParseStation(DecodeStationRecord(record)));
  }
  return level;
}

QString CleanStationTitle(QString text) {
  if (text.contains(u'&')) {  // most titles hold no entity: spare them four case-folding scans
    text.replace(QLatin1String("&#45;"), QLatin1String("-"), Qt::CaseInsensitive);
    // Must come before the two below: "&amp;lt;" turns into "&lt;" here and then into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"), Qt::CaseInsensitive);
    text.replace(QLatin1String("&lt;"), QLatin1String("<"), Qt::CaseInsensitive);
    text.replace(QLatin1String("&gt;"), QLatin1String(">"), Qt::CaseInsensitive);
  }
  text.replace(u'`', u'\'');
  text.replace(QChar(0x2018), u'\'');
  const qsizetype cut = text.indexOf(QLatin1String("###"));
  // Blanks before the cut stay: "Jazz ###x" becomes "Jazz ".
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
