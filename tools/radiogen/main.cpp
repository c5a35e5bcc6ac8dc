// Writes the bundle's default radio favourites: the station records of chosen stations of the test
// directory (tests/fixtures/radio), as a station list text made by the program's own key-list code.
//
//   radiogen OUT LEVEL_FILE:STATION_ID [LEVEL_FILE:STATION_ID ...]
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "core/KeyList.h"
#include "core/StoredText.h"
#include "radio/RadioListing.h"

namespace {

// The decoded record of station `id` in the level file, or "" when it is not there.
QString StationRecord(const QString& levelFile, const QString& id) {
  QFile file(levelFile);
  if (!file.open(QIODevice::ReadOnly)) return {};
  for (const RadioListing::Station& station : RadioListing::ParseLevel(file.readAll()).stations) {
    if (station.esid == id) return station.record;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: radiogen OUT LEVEL_FILE:STATION_ID ...\n");
    return 2;
  }
  KeyList list = KeyList::BinaryWriter();
  for (const QString& choice : args.mid(1)) {
    const qsizetype colon = choice.lastIndexOf(u':');
    const QString id = choice.mid(colon + 1);
    const QString record = StationRecord(choice.left(colon), id);
    if (colon < 0 || record.isEmpty()) {
      std::fprintf(stderr, "radiogen: no station %s\n", qPrintable(choice));
      return 1;
    }
    KeyList item = KeyList::BinaryWriter();
    item.AddItem("id", StoredText::ToBytes(id));
    item.AddItem("data", StoredText::ToBytes(record));
    list.AddItem("item", item.GetData());
  }
  QSaveFile out(args.first());
  if (!out.open(QIODevice::WriteOnly) || out.write(list.GetData()) < 0 || !out.commit()) {
    std::fprintf(stderr, "radiogen: cannot write %s\n", qPrintable(args.first()));
    return 1;
  }
  return 0;
}
