#include "browser/BrowserCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <cmath>

#include "bridge/GlobalModule_iTunes.h"
#include "core/GlobalModule_System.h"
#include "core/KeyList.h"
#include "core/ZlibModule.h"
#include "platform/HeldFolder.h"

namespace BrowserCache {

namespace {

// The entries as three parallel lists, and the first index of each folded key: a lookup costs the
// same however many replies the cache holds.
QStringList keys;
QList<QByteArray> data;
QList<QByteArray> dates;
QHash<QString, int> indexOfKey;

// Seconds from 1 January 1904 to 1 January 1970.
constexpr qint64 kSeconds1904To1970 = 2082844800;

int Lookup(const QString& key) { return indexOfKey.value(key.toCaseFolded(), -1); }

void Append(const QString& key, const QByteArray& value, const QByteArray& stamp) {
  keys.append(key);
  data.append(value);
  dates.append(stamp);
  indexOfKey.insert(key.toCaseFolded(), int(keys.size()) - 1);  // a key read twice keeps its first
}

void Empty() {
  keys.clear();
  data.clear();
  dates.clear();
  indexOfKey.clear();
}

QByteArray CurrentStamp() { return QByteArray::number(CurrentSeconds()); }

// The number a stamp text stands for: 0 when it is empty or not a number.
double StampValue(const QByteArray& stamp) { return KeyList::ToDouble(stamp); }

double AgeOf(const QByteArray& stamp, qint64 now) { return std::fabs(double(now) - StampValue(stamp)); }

QString CacheFile(const char* name) {
  const QString folder = GlobalModule::GetCacheFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(name));
}

// The stored file's bytes as one binary key list: the compressed file when there is one, else the
// older uncompressed file. A damaged compressed file gives nothing.
QByteArray ReadStoredList() {
  const QString compressed = GetBrowserCacheGZIP();
  if (!compressed.isEmpty() && QFile::exists(compressed)) {
    QFile file(compressed);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return zlib::zlibUncompressWithHeader(file.readAll());
  }
  const QString plain = GetBrowserCache();
  if (!plain.isEmpty() && QFile::exists(plain)) {
    QFile file(plain);
    if (file.open(QIODevice::ReadOnly)) return file.readAll();
  }
  return {};
}

}  // namespace

qint64 CurrentSeconds() {
  if (CurrentSecondsOverride) return CurrentSecondsOverride();
  // The local wall clock read as if it were UTC gives seconds counted in local time.
  const QDateTime now = QDateTime::currentDateTime();
  return QDateTime(now.date(), now.time(), Qt::UTC).toSecsSinceEpoch() + kSeconds1904To1970;
}

void AddCache(const QString& key, const QByteArray& value) {
  LoadCache();
  if (!GlobalModule::iTunesIsOpen()) return;
  const QByteArray stamp = CurrentStamp();
  const int i = Lookup(key);
  if (i < 0) {
    Append(key, value, stamp);
    bCacheChanged = true;
    return;
  }
  // Equal bytes are what an equal digest of the two would tell, without computing either.
  if (data[i] != value) {
    data[i] = value;
    bCacheChanged = true;
  }
  if (dates[i] != stamp) {
    dates[i] = stamp;
    bCacheChanged = true;
  }
}

QByteArray GetCache(const QString& key) {
  LoadCache();
  const int i = Lookup(key);
  if (i < 0) return {};
  dates[i] = CurrentStamp();
  return data[i];
}

double GetCacheAge(const QString& key) {
  LoadCache();
  const int i = Lookup(key);
  return i < 0 ? 0 : AgeOf(dates[i], CurrentSeconds());
}

void ClearCacheAge(const QString& key) {
  const int i = Lookup(key);
  if (i < 0) return;
  bCacheChanged = true;
  dates[i].clear();
}

void LoadCache() {
  if (bDidLoad) return;
  // Set first: a load that fails is not tried again during the run.
  bDidLoad = true;
  KeyList list;
  list.BinaryFormat = true;
  list.RemoveItemsAsFound = true;
  list.AddData(ReadStoredList());
  Empty();
  const qint64 now = CurrentSeconds();
  QByteArray record;
  while (list.NextItem("item", record)) {
    KeyList entry;
    entry.BinaryFormat = true;
    entry.AddData(record);
    const QByteArray stamp = entry.GetItem("date");
    if (AgeOf(stamp, now) > double(kMaxLoadedAgeSeconds)) continue;
    Append(QString::fromUtf8(entry.GetItem("key")), entry.GetItem("data"), stamp);
  }
}

void SaveCache() {
  if (!bCacheChanged) return;
  bCacheChanged = false;
  KeyList outer = KeyList::BinaryWriter();
  for (qsizetype i = 0; i < keys.size(); ++i) {
    KeyList entry = KeyList::BinaryWriter();
    entry.AddItem("key", keys[i]);
    entry.AddItem("data", data[i]);
    entry.AddItem("date", dates[i]);
    outer.AddItem("item", entry.GetData());
  }
  const QString path = GetBrowserCacheGZIP();
  if (path.isEmpty()) return;
  // Written aside and renamed into place: a crash while writing leaves the old file whole, and a
  // link put in the file's place is replaced, never written through.
  HeldFolder::ReplaceFile(path, zlib::zlibCompressWithHeader(outer.GetData()));
}

void ClearCache() {
  for (const QString& path : {GetBrowserCache(), GetBrowserCacheGZIP()}) {
    if (!path.isEmpty() && QFile::exists(path)) QFile::remove(path);
  }
  bDidLoad = false;
  bCacheChanged = false;
  LoadCache();
}

QString GetBrowserCache() { return CacheFile("itunes.db"); }
QString GetBrowserCacheGZIP() { return CacheFile("itunes.dbz"); }

const QStringList& CacheKeys() { return keys; }
const QList<QByteArray>& CacheData() { return data; }
const QList<QByteArray>& CacheDates() { return dates; }

void ResetForTest() {
  Empty();
  bDidLoad = false;
  bCacheChanged = false;
}

}  // namespace BrowserCache
