#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The station directory's levels as the program reads them: XML cut at literal tags (no parser),
// with category records ("kb:menu_record") and station records ("kb:station_record", each with its
// streams, "kb:station_url_record"). Pure functions: bytes or text in, records out.
namespace RadioListing {

struct Stream {
  QString bitrateText;  // "kb:bandwidth_kbps" as written
  QString url;          // "kb:url", with a plain "&"
  // The bit rate as a whole number: the number at the start of the text, 0 when there is none.
  qint64 Bitrate() const;
};

struct Station {
  QString record;       // the decoded text inside "kb:station_record" (what the station lists store)
  QString title;        // "kb:station", raw
  QString description;  // "kb:description", raw
  QString esid;
  std::vector<Stream> streams;
};

struct Category {
  QString name;  // raw
  QString menuId;
};

struct Level {
  std::vector<Category> categories;
  std::vector<Station> stations;
  bool hasCategories = false;  // the text holds "<kb:menu_record>"
  bool hasStations = false;    // the text holds "<kb:station_record>"
};

// Windows code page 1252: bytes 0x80-0x9F are its own characters (five of them unassigned, kept as
// the control characters of Latin-1), the others are Latin-1.
QString DecodeCp1252(QByteArrayView bytes);

// The records of one element in document order: the text after each opening tag "<tag>", up to the
// first closing tag after it (to the next opening tag, or the end, when there is none). Tags are
// matched without regard to letter case.
QStringList Records(QStringView text, QStringView tag);
// The text between the first "<tag>" and the first "</tag>" after it; "" when either is missing.
QString Field(QStringView record, QStringView tag);

// A station record taken out of a listing: every "&amp;" becomes "&" (nothing else is decoded).
QString DecodeStationRecord(QString record);
// The fields of a decoded station record, as a listing or a station list holds it.
Station ParseStation(const QString& record);
// A whole level as downloaded.
Level ParseLevel(QByteArrayView bytes);

// Entities and quote marks made plain, the text cut at "###", runs of blanks made one. Nothing
// is trimmed.
QString CleanStationTitle(QString text);

// "3 categories / 12 stations", either part absent when its count is 0; "" when both are.
QString CategoryCountText(qint64 rows);
QString StationCountText(qint64 stations);
QString CountText(qint64 categories, qint64 stations);

}  // namespace RadioListing
