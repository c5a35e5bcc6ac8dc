#include "browser/BrowserCache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "bridge/GlobalModule_iTunes.h"
#include "core/GlobalModule_System.h"
#include "core/JoinedDeflate.h"
#include "core/KeyList.h"
#include "core/StoredText.h"
#include "core/ZlibModule.h"
#include "platform/HeldFolder.h"
#include "platform/MemoryRelease.h"

namespace BrowserCache {

namespace {

// A reply as held: as it is, or in its compressed form.
struct Held {
  QByteArray bytes;
  bool compressed = false;
  // The reply's length, whichever form holds it.
  qsizetype plainSize = 0;
  // Which store put it there: a compression that ends after a newer reply was stored finds
  // another number, and its result is dropped.
  quint64 version = 0;
};

// The entries as three parallel lists, and the first index of each folded key: a lookup costs the
// same however many replies the cache holds.
QStringList keys;
QList<Held> data;
QList<QByteArray> dates;
QHash<QString, int> indexOfKey;
quint64 lastVersion = 0;
int compressionsPending = 0;

// Seconds from 1 January 1904 to 1 January 1970.
constexpr qint64 kSeconds1904To1970 = 2082844800;
// Freeing a reply this large leaves pages the heap keeps unless asked to give them back.
constexpr qsizetype kReleaseFromBytes = 1024 * 1024;
// zlib's fastest compression level.
constexpr int kFastestLevel = 1;

int Lookup(const QString& key) { return indexOfKey.value(key.toCaseFolded(), -1); }

// After an entry went: the index is built again as Append builds it.
void Reindex() {
  indexOfKey.clear();
  for (int i = 0; i < int(keys.size()); ++i) indexOfKey.insert(keys[i].toCaseFolded(), i);
}

// The reply's compressed form, made on a worker thread. The worker lets go of the reply before it
// reports, so that once the entry takes the result nothing holds the reply any more.
QByteArray Compressed(QByteArray plain) {
  QByteArray packed = CompressReply(plain);
  packed.squeeze();  // the output buffer was sized for the worst case
  const bool worthIt = !packed.isEmpty() && packed.size() < plain.size();
  plain = QByteArray();
  return worthIt ? packed : QByteArray();
}

// The entry takes its compressed form, unless it was replaced or dropped meanwhile.
void TakeCompressed(const QString& foldedKey, quint64 version, QByteArray packed) {
  --compressionsPending;
  const int i = indexOfKey.value(foldedKey, -1);
  if (i < 0 || data[i].version != version || packed.isEmpty()) return;
  const qsizetype freed = data[i].bytes.size();
  data[i].bytes = std::move(packed);
  data[i].compressed = true;
  if (freed >= kReleaseFromBytes) MemoryRelease::ReturnFreedMemoryWhenQuiet();
}

void CompressInBackground(int i) {
  QObject* const home = QCoreApplication::instance();
  if (!home) return;  // no event loop to hand the result back to: it stays as it is
  ++compressionsPending;
  QtConcurrent::run(&Compressed, data[i].bytes)
      .then(home, [key = keys[i].toCaseFolded(), version = data[i].version](QByteArray packed) {
        TakeCompressed(key, version, std::move(packed));
      });
}

void Hold(int i, const QByteArray& value) {
  data[i] = Held{value, false, value.size(), ++lastVersion};
  if (value.size() >= CompressFromBytes) CompressInBackground(i);
}

// The reply an entry holds; none when its compressed form cannot be read.
std::optional<QByteArray> Reply(const Held& held) {
  if (!held.compressed) return held.bytes;
  QByteArray plain = Uncompressed(held.bytes);
  if (plain.isEmpty()) return std::nullopt;  // only non-empty replies are compressed
  return plain;
}

bool SameReply(const Held& held, const QByteArray& value) {
  if (!held.compressed) return held.bytes == value;
  // Uncompressing megabytes on the window's thread to compare would cost more than storing again.
  return false;
}

void Append(const QString& key, const QByteArray& value, const QByteArray& stamp) {
  keys.append(key);
  data.append(Held{});
  dates.append(stamp);
  indexOfKey.insert(key.toCaseFolded(), int(keys.size()) - 1);  // a key read twice keeps its first
  Hold(int(keys.size()) - 1, value);
}

void Remove(int i) {
  keys.removeAt(i);
  data.removeAt(i);
  dates.removeAt(i);
  Reindex();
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

// One entry as the file holds it: the record KeyList writes for {key, data, date} at the narrowest
// width, with the reply apart, so that a reply held compressed is copied into the file as it is.
struct FileEntry {
  QByteArray head;      // the entry's width byte, its key record and the head of its data record
  QByteArray joinable;  // the reply's compressed form, when the file can take it as it is
  QByteArray plain;     // else the reply itself
  qsizetype replyLength = 0;
  QByteArray tail;  // the date record
  qsizetype Length() const { return head.size() + replyLength + tail.size(); }
};

std::optional<FileEntry> EntryForFile(int i) {
  FileEntry entry;
  const Held& held = data[i];
  if (held.compressed && JoinedDeflate::IsJoinable(held.bytes, held.plainSize)) {
    entry.joinable = held.bytes;
    entry.replyLength = held.plainSize;
  } else {
    std::optional<QByteArray> reply = Reply(held);
    if (!reply) return std::nullopt;
    entry.plain = std::move(*reply);
    entry.replyLength = entry.plain.size();
  }
  const QByteArray key = StoredText::ToBytes(keys[i]);
  const int width = KeyList::OptimalWidth(std::max({key.size(), entry.replyLength, dates[i].size()}));
  entry.head.append(static_cast<char>(width));
  KeyList::AppendRecordHead(entry.head, "key", key.size(), width);
  entry.head.append(key);
  KeyList::AppendRecordHead(entry.head, "data", entry.replyLength, width);
  KeyList::AppendRecordHead(entry.tail, "date", dates[i].size(), width);
  entry.tail.append(dates[i]);
  return entry;
}

// The file's ".dbz" form: one "item" per entry whose reply can be read. The replies held
// compressed are never uncompressed: at quit, a cache of many large replies is written in the
// time it takes to copy their compressed forms. What is compressed here is what memory holds as it
// is: small replies, and large ones whose compression has not ended yet (a quit right after they
// were stored or loaded), which the fastest level keeps from holding the quit up.
QByteArray FileContent() {
  std::vector<FileEntry> entries;
  qsizetype longest = 0;
  for (int i = 0; i < int(keys.size()); ++i) {
    std::optional<FileEntry> entry = EntryForFile(i);
    if (!entry) continue;
    longest = std::max(longest, entry->Length());
    entries.push_back(std::move(*entry));
  }
  const int width = KeyList::OptimalWidth(longest);
  JoinedDeflate file(kFastestLevel);
  QByteArray between(1, static_cast<char>(width));  // the plain bytes up to the next reply
  for (const FileEntry& entry : entries) {
    KeyList::AppendRecordHead(between, "item", entry.Length(), width);
    between.append(entry.head);
    file.AddPlain(between);
    if (entry.joinable.isEmpty())
      file.AddPlain(entry.plain);
    else
      file.AddJoinable(entry.joinable, entry.replyLength);
    between = entry.tail;
  }
  file.AddPlain(between);
  return file.Finish();
}

// The stored file's bytes as one binary key list: the compressed file when there is one, else the
// older uncompressed file. A damaged compressed file gives nothing.
QByteArray ReadStoredList(const QString& compressed, const QString& plain) {
  if (!compressed.isEmpty() && QFile::exists(compressed)) {
    QFile file(compressed);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return zlib::zlibUncompressWithHeader(file.readAll());
  }
  if (!plain.isEmpty() && QFile::exists(plain)) {
    QFile file(plain);
    if (file.open(QIODevice::ReadOnly)) return file.readAll();
  }
  return {};
}

// One entry as the file holds it.
struct StoredRecord {
  QByteArray key;
  QByteArray data;
  QByteArray stamp;
};
using StoredRecords = std::vector<StoredRecord>;

// The key-list reader tells the user of a list whose form it does not know, but only on the
// window's thread; elsewhere it only logs.
bool FormKnown(QByteArrayView list) { return list.isEmpty() || KeyList::CompleteRecordsLength(list) > 0; }

// Every record of the stored file, of any age. A reading on a worker gives up (nothing) at a list
// whose form is unknown, so that the window's thread reads that file itself and the user is told.
std::optional<StoredRecords> ReadStoredRecords(const QString& compressed, const QString& plain, bool onWorker) {
  const QByteArray stored = ReadStoredList(compressed, plain);
  if (onWorker && !FormKnown(stored)) return std::nullopt;
  KeyList list;
  list.BinaryFormat = true;
  list.RemoveItemsAsFound = true;
  list.AddData(stored);
  StoredRecords records;
  QByteArray record;
  while (list.NextItem("item", record)) {
    if (onWorker && !FormKnown(record)) return std::nullopt;
    KeyList entry;
    entry.BinaryFormat = true;
    entry.AddData(record);
    records.push_back({entry.GetItem("key"), entry.GetItem("data"), entry.GetItem("date")});
  }
  return records;
}

// A reading started ahead of the first use, and which start it belongs to: a reading that a reset
// or a clearing set aside must not fill the cache when it ends. It is not waited for: it only
// reads, and what it finds is dropped.
QFuture<std::optional<StoredRecords>> reading;
quint64 readingNumber = 0;

void SetReadingAside() {
  reading = {};
  ++readingNumber;
}

// The file's records: those the early reading found, waited for when it is still under way, else
// read here.
StoredRecords TakeStoredRecords() {
  std::optional<StoredRecords> records;
  if (reading.isValid()) records = std::exchange(reading, {}).result();
  if (!records) records = ReadStoredRecords(GetBrowserCacheGZIP(), GetBrowserCache(), false);
  return std::move(*records);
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
  if (!SameReply(data[i], value)) {
    Hold(i, value);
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
  std::optional<QByteArray> reply = Reply(data[i]);
  if (!reply) {
    qWarning() << "A cached reply could not be read and was dropped:" << keys[i];
    Remove(i);
    bCacheChanged = true;
    return {};
  }
  dates[i] = CurrentStamp();
  return *reply;
}

std::optional<QByteArray> GetCompressed(const QString& key) {
  LoadCache();
  const int i = Lookup(key);
  if (i < 0 || !data[i].compressed) return std::nullopt;
  dates[i] = CurrentStamp();
  return data[i].bytes;
}

QByteArray Uncompressed(const QByteArray& compressed) { return zlib::zlibUncompressWithHeader(compressed); }

// Until entries hold pieces of their own, a pieced reply is held joined.
void AddCache(const QString& key, const PiecedBytes& value) { AddCache(key, value.Joined()); }

PiecedBytes GetCachePieces(const QString& key) { return PiecedBytes(GetCache(key)); }

std::optional<std::vector<QByteArray>> GetCompressedPieces(const QString& key) {
  std::optional<QByteArray> compressed = GetCompressed(key);
  if (!compressed) return std::nullopt;
  return std::vector<QByteArray>{std::move(*compressed)};
}

PiecedBytes UncompressedPieces(const std::vector<QByteArray>& compressed) {
  std::vector<QByteArray> pieces;
  for (const QByteArray& piece : compressed) {
    pieces.push_back(Uncompressed(piece));
    if (pieces.back().isEmpty()) return {};
  }
  return PiecedBytes(std::move(pieces));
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

void StartLoading() {
  if (bDidLoad || reading.isValid()) return;
  reading = QtConcurrent::run(&ReadStoredRecords, GetBrowserCacheGZIP(), GetBrowserCache(), true);
  // Taken in as soon as it ends, so that the large replies go to their compressed form then
  // rather than wait, as they are, for the first use.
  QObject* const home = QCoreApplication::instance();
  if (!home) return;
  auto* const watcher = new QFutureWatcher<std::optional<StoredRecords>>(home);
  QObject::connect(watcher, &QFutureWatcherBase::finished, home, [watcher, number = readingNumber] {
    watcher->deleteLater();
    if (number == readingNumber) LoadCache();
  });
  watcher->setFuture(reading);
}

bool Reading() { return reading.isValid() && !reading.isFinished(); }

void LoadCache() {
  if (bDidLoad) return;
  // Set first: a load that fails is not tried again during the run.
  bDidLoad = true;
  StoredRecords records = TakeStoredRecords();
  Empty();
  // Aged at the time they are taken in, wherever they were read.
  const qint64 now = CurrentSeconds();
  for (StoredRecord& record : records) {
    if (AgeOf(record.stamp, now) > double(kMaxLoadedAgeSeconds)) continue;
    Append(QString::fromUtf8(record.key), std::exchange(record.data, {}), record.stamp);
  }
}

void SaveCache() {
  if (!bCacheChanged) return;
  bCacheChanged = false;
  const QString path = GetBrowserCacheGZIP();
  if (path.isEmpty()) return;
  // Compression that failed leaves the old file rather than an empty one in its place.
  const QByteArray content = FileContent();
  if (content.isEmpty()) return;
  // Written aside and renamed into place: a crash while writing leaves the old file whole, and a
  // link put in the file's place is replaced, never written through.
  HeldFolder::ReplaceFile(path, content);
}

void ClearCache() {
  SetReadingAside();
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
const QList<QByteArray>& CacheDates() { return dates; }

int CompressionsPending() { return compressionsPending; }

qint64 HeldBytes() {
  qint64 total = 0;
  for (const Held& held : data) total += held.bytes.size();
  return total;
}

void ResetForTest() {
  // A test's reading never runs on into the next test.
  if (reading.isValid()) reading.waitForFinished();
  SetReadingAside();
  Empty();
  bDidLoad = false;
  bCacheChanged = false;
}

}  // namespace BrowserCache
