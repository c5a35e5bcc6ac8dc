/*
 * Packs cache entries into one zlib-compressed binary key list and unpacks them again, and makes
 * up filler replies to put in it. The list is nested: each outer "item" holds a whole inner list
 * with an entry's key, data and date. Reading walks the same two levels and leaves the date out,
 * so a change to the layout has to be made in both directions.
 */
#include "journeys/ReplyCacheFile.h"

#include <QDir>
#include <QFile>

#include "browser/BrowserCache.h"
#include "core/KeyList.h"
#include "core/ZlibModule.h"

namespace ReplyCacheFile {

QString PathIn(const QString& home) {
  const QString folder = QDir(home).filePath(QStringLiteral("cache/com.zavri.varnolite"));
  QDir().mkpath(folder);
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return QDir(folder).filePath(QStringLiteral("itunes.dbz"));
}

bool Write(const QString& path, const QList<Entry>& entries) {
  const QByteArray stamp = QByteArray::number(BrowserCache::CurrentSeconds());
  KeyList outer = KeyList::BinaryWriter();
  for (const Entry& e : entries) {
    KeyList entry = KeyList::BinaryWriter();
    entry.AddItem("key", e.key.toUtf8());
    entry.AddItem("data", e.reply);
    entry.AddItem("date", stamp);
    outer.AddItem("item", entry.GetData());
  }
  QFile file(path);
  const QByteArray form = zlib::zlibCompressWithHeader(outer.GetData());
  // The file is opened only once there are bytes to write: opening it truncates it, so an empty
  // result leaves what was at the path untouched.
  return !form.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(form) == form.size();
}

QMap<QString, QByteArray> Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(zlib::zlibUncompressWithHeader(file.readAll()));
  QMap<QString, QByteArray> entries;
  QByteArray record;
  while (list.NextItem("item", record)) {
    KeyList entry;
    entry.BinaryFormat = true;
    entry.AddData(record);
    // Of two records with the same key, the later one wins.
    entries.insert(QString::fromUtf8(entry.GetItem("key")), entry.GetItem("data"));
  }
  return entries;
}

QByteArray ListReply(qsizetype bytes, int variant) {
  // Titles, artists and albums of a few words each, drawn from a small vocabulary as real ones
  // repeat theirs: the reply compresses about as a real list does (to a third or so).
  static const char* const kWords[] = {"Love",  "Night",   "Blue", "Heart", "Road",   "Rain",  "Fire", "Dream", "Home",
                                       "Light", "River",   "Song", "Time",  "Summer", "Stone", "Gold", "Wild",  "Moon",
                                       "Sun",   "City",    "Star", "Dance", "Blues",  "Girl",  "Boy",  "Lost",  "Free",
                                       "Young", "Forever", "Baby", "Angel", "Sweet",  "Storm"};
  constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));
  quint32 state = 2166136261u ^ quint32(variant);
  // The arithmetic wraps at 32 bits, so a variant gives the same text on every run. The shift
  // drops the lowest bits, which repeat after a few steps in such a generator and would show in
  // the remainders taken below.
  const auto next = [&state] { return (state = state * 1664525u + 1013904223u) >> 8; };
  const auto words = [&](int most) {
    QByteArray text;
    // One to `most` words: words(4) with a remainder of 2 gives three.
    for (int n = 1 + int(next() % quint32(most)); n > 0; --n) {
      if (!text.isEmpty()) text += ' ';
      text += kWords[next() % kWordCount];
    }
    return text;
  };
  QByteArray ids, titles, artists, albums;
  // Only whole rows are added, so the fields keep equal item counts and the reply ends slightly
  // over `bytes`, tags included.
  while (ids.size() + titles.size() + artists.size() + albums.size() < bytes) {
    for (QByteArray* field : {&ids, &titles, &artists, &albums})
      if (!field->isEmpty()) *field += "</>";
    ids += QByteArray::number(100000 + next() % 900000);
    titles += words(4);
    artists += words(2);
    albums += words(3);
  }
  return "<id>" + ids + "</id><sng>" + titles + "</sng><art>" + artists + "</art><alm>" + albums + "</alm>";
}

}  // namespace ReplyCacheFile
