/*
 * Turns the player's reply into records and then into typed devices. Parse spreads each field's
 * list over the records by position and fills the gaps; Listed picks the records that play audio
 * and converts their texts with Flag and Volume.
 */
#include "airplay/AirPlayReply.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/PXMLmodule.h"
#include "core/TextHelpers.h"

namespace AirPlayReply {

const std::vector<QString>& FieldNames() {
  static const std::vector<QString> names = {QStringLiteral("name"),       QStringLiteral("id"),
                                             QStringLiteral("active"),     QStringLiteral("available"),
                                             QStringLiteral("kind"),       QStringLiteral("protected"),
                                             QStringLiteral("selected"),   QStringLiteral("supportsAudio"),
                                             QStringLiteral("soundVolume")};
  return names;
}

bool Flag(const QString& text) { return Text::Equals(text, u"true"); }

int Volume(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return 0;
  // "57.9" gives 57, "-3" gives 0 and "250" gives 100.
  return int(std::clamp(std::trunc(value), 0.0, 100.0));
}

Parsed Parse(const QString& reply) {
  Parsed parsed;
  parsed.masterVolume = Volume(PXMLmodule::GetPXML(reply, QStringLiteral("masterVolume")));
  const QString separator = QStringLiteral("</>");
  for (const QString& field : FieldNames()) {
    const QString list = PXMLmodule::GetPXML(reply, field + QStringLiteral("List"));
    // Splitting an empty text yields one empty piece, which would create a record for a device
    // that is not there.
    if (list.isEmpty()) continue;
    const QStringList pieces = list.split(separator);
    // Records only grow, so the longest list sets their number: names "A</>B" with ids "1" make
    // two records, the second with id "".
    if (parsed.records.size() < size_t(pieces.size())) parsed.records.resize(pieces.size());
    for (qsizetype k = 0; k < pieces.size(); ++k) parsed.records[k].insert(field, pieces[k]);
  }
  for (Record& record : parsed.records) {
    for (const QString& field : FieldNames()) {
      if (!record.contains(field)) record.insert(field, QString(QLatin1String("")));
    }
  }
  return parsed;
}

std::vector<Device> Listed(const std::vector<Record>& records) {
  std::vector<Device> devices;
  for (const Record& r : records) {
    if (!Flag(r.value(QStringLiteral("supportsAudio")))) continue;
    // Filled by position, so the order must follow Device's members, id before name.
    devices.push_back({r.value(QStringLiteral("id")), r.value(QStringLiteral("name")),
                       Flag(r.value(QStringLiteral("available"))), Flag(r.value(QStringLiteral("selected"))),
                       Volume(r.value(QStringLiteral("soundVolume")))});
  }
  return devices;
}

}  // namespace AirPlayReply
