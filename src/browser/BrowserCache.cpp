#include "browser/BrowserCache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/BrowserCacheFileBounds.h"
#include "browser/BrowserCacheFileReader.h"
#include "core/DamagedFileBackup.h"
#include "core/GlobalModule_System.h"
#include "core/JoinedDeflate.h"
#include "core/KeyList.h"
#include "core/StoredText.h"
#include "core/ZlibModule.h"
#include "platform/Dialogs.h"
#include "platform/HeldFolder.h"
#include "platform/MemoryRelease.h"
#include "platform/WorkerPools.h"

namespace BrowserCache {

namespace {

// A reply as held: its pieces (a reply stored whole is one piece), all as they are or all in
// their compressed forms, each compressed on its own so that no block grows with the reply.
struct Held {
  std::vector<QByteArray> pieces;
  std::vector<qsizetype> plainSizes;  // each piece's length as it is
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
// Set at quit (SaveCache): a compression still running stops at its next piece, and the file takes
// its reply as memory holds it; the end of the program then waits for no compression.
std::atomic<bool> stopCompressing{false};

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

qsizetype TotalSize(const std::vector<QByteArray>& pieces) {
  qsizetype total = 0;
  for (const QByteArray& piece : pieces) total += piece.size();
  return total;
}

// The reply's compressed pieces, made on a worker thread; none when compressing failed or would not
// save room. The worker lets go of each piece once compressed, so that once the entry takes the
// result nothing holds the reply any more.
std::vector<QByteArray> CompressedPieces(std::vector<QByteArray> plain) {
  std::vector<QByteArray> packed;
  qsizetype plainTotal = 0, packedTotal = 0;
  for (QByteArray& piece : plain) {
    // Stopped at a quit's save, or the program ends: no one will take the result.
    if (stopCompressing.load(std::memory_order_relaxed) || WorkerPools::Ending()) return {};
    QByteArray form = CompressReply(piece);
    form.squeeze();  // the output buffer was sized for the worst case
    if (form.isEmpty()) return {};
    plainTotal += piece.size();
    packedTotal += form.size();
    piece = QByteArray();
    packed.push_back(std::move(form));
  }
  return packedTotal < plainTotal ? packed : std::vector<QByteArray>();
}

// The entry takes its compressed pieces, unless it was replaced or dropped meanwhile.
void TakeCompressed(const QString& foldedKey, quint64 version, std::vector<QByteArray> packed) {
  --compressionsPending;
  const int i = indexOfKey.value(foldedKey, -1);
  if (i < 0 || data[i].version != version || packed.empty()) return;
  const qsizetype freed = TotalSize(data[i].pieces);
  data[i].pieces = std::move(packed);
  data[i].compressed = true;
  if (freed >= kReleaseFromBytes) MemoryRelease::ReturnFreedMemoryWhenQuiet();
}

void CompressInBackground(int i) {
  QObject* const home = QCoreApplication::instance();
  if (!home) return;  // no event loop to hand the result back to: it stays as it is
  ++compressionsPending;
  QtConcurrent::run(WorkerPools::Background(), &CompressedPieces, data[i].pieces)
      .then(home, [key = keys[i].toCaseFolded(), version = data[i].version](std::vector<QByteArray> packed) {
        TakeCompressed(key, version, std::move(packed));
      });
}

// A reply's pieces as held until they are compressed; touches nothing shared.
Held HeldAsItIs(const std::vector<QByteArray>& pieces) {
  Held held;
  for (const QByteArray& piece : pieces) {
    if (piece.isEmpty()) continue;
    held.pieces.push_back(piece);
    held.plainSizes.push_back(piece.size());
    held.plainSize += piece.size();
  }
  return held;
}

// A held reply gets its number, and a large one goes to be compressed.
void Settle(int i) {
  data[i].version = ++lastVersion;
  if (data[i].plainSize >= CompressFromBytes) CompressInBackground(i);
}

void Hold(int i, const std::vector<QByteArray>& pieces) {
  data[i] = HeldAsItIs(pieces);
  Settle(i);
}

// The reply an entry holds, in its pieces; none when a compressed piece cannot be read.
std::optional<std::vector<QByteArray>> PlainPieces(const Held& held) {
  if (!held.compressed) return held.pieces;
  std::vector<QByteArray> plain;
  for (const QByteArray& form : held.pieces) {
    plain.push_back(Uncompressed(form));
    if (plain.back().isEmpty()) return std::nullopt;  // only non-empty pieces are held
  }
  return plain;
}

// The reply in one block: a reply in many pieces is joined.
QByteArray Joined(std::vector<QByteArray> pieces) {
  if (pieces.size() == 1) return std::move(pieces.front());
  return PiecedBytes(std::move(pieces)).Joined();
}

bool SameReply(const Held& held, const PiecedBytes& value) {
  if (!held.compressed) return PiecedBytes(held.pieces) == value;
  // Uncompressing megabytes on the window's thread to compare would cost more than storing again.
  return false;
}

void Append(const QString& key, const std::vector<QByteArray>& pieces, const QByteArray& stamp) {
  keys.append(key);
  data.append(Held{});
  dates.append(stamp);
  indexOfKey.insert(key.toCaseFolded(), int(keys.size()) - 1);  // a key read twice keeps its first
  Hold(int(keys.size()) - 1, pieces);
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

void Store(const QString& key, const PiecedBytes& value) {
  LoadCache();
  if (!GlobalModule::iTunesIsOpen()) return;
  const QByteArray stamp = CurrentStamp();
  const int i = Lookup(key);
  if (i < 0) {
    Append(key, value.Pieces(), stamp);
    bCacheChanged = true;
    return;
  }
  // Equal bytes are what an equal digest of the two would tell, without computing either.
  if (!SameReply(data[i], value)) {
    Hold(i, value.Pieces());
    bCacheChanged = true;
  }
  if (dates[i] != stamp) {
    dates[i] = stamp;
    bCacheChanged = true;
  }
}

// A hit: the entry's reply in its pieces, its stamp renewed; none when the key is absent or the
// reply cannot be read (the entry is then dropped).
std::optional<std::vector<QByteArray>> Hit(const QString& key) {
  LoadCache();
  const int i = Lookup(key);
  if (i < 0) return std::nullopt;
  std::optional<std::vector<QByteArray>> reply = PlainPieces(data[i]);
  if (!reply) {
    qWarning() << "A cached reply could not be read and was dropped:" << keys[i];
    Remove(i);
    bCacheChanged = true;
    return std::nullopt;
  }
  dates[i] = CurrentStamp();
  return reply;
}

// One entry as the file holds it: the record KeyList writes for {key, data, date} at the narrowest
// width, with the reply apart, so that its pieces held compressed are copied into the file as they
// are.
struct FileEntry {
  int index = 0;
  qsizetype keyBytes = 0;
  QByteArray head;  // the entry's width byte, its key record and the head of its data record
  QByteArray tail;  // the date record
  qsizetype Length() const { return head.size() + data[index].plainSize + tail.size(); }
};

// The head of an "item" record in the file's list at its widest: the key's length, "item", the
// value's length.
constexpr qint64 kItemHeadBytes = 1 + 4 + 4;

// A compressed piece the file cannot copy as it is must be read to be written: an entry holding one
// that cannot be read is left out of the file.
bool FileCanTake(const Held& held) {
  if (!held.compressed) return true;
  for (size_t p = 0; p < held.pieces.size(); ++p) {
    if (JoinedDeflate::IsJoinable(held.pieces[p], held.plainSizes[p])) continue;
    if (Uncompressed(held.pieces[p]).size() != held.plainSizes[p] || held.plainSizes[p] == 0) return false;
  }
  return true;
}

std::optional<FileEntry> EntryForFile(int i) {
  if (!FileCanTake(data[i])) return std::nullopt;
  FileEntry entry;
  entry.index = i;
  const QByteArray key = StoredText::ToBytes(keys[i]);
  entry.keyBytes = key.size();
  const qsizetype replyLength = data[i].plainSize;
  const int width = KeyList::OptimalWidth(std::max({key.size(), replyLength, dates[i].size()}));
  entry.head.append(static_cast<char>(width));
  KeyList::AppendRecordHead(entry.head, "key", key.size(), width);
  entry.head.append(key);
  KeyList::AppendRecordHead(entry.head, "data", replyLength, width);
  KeyList::AppendRecordHead(entry.tail, "date", dates[i].size(), width);
  entry.tail.append(dates[i]);
  return entry;
}

// The reply's pieces into the file: copied as they are when held in a form it takes, else as the
// plain bytes they hold.
void AddReply(JoinedDeflate& file, const Held& held) {
  for (size_t p = 0; p < held.pieces.size(); ++p) {
    if (!held.compressed) {
      file.AddPlain(held.pieces[p]);
    } else if (!file.AddJoinable(held.pieces[p], held.plainSizes[p])) {
      file.AddPlain(Uncompressed(held.pieces[p]));
    }
  }
}

// The entries the file is written with, in the cache's order: each whose reply can be read, as many
// as the bounds of the file's reader take, the most recently used first, so that the next start
// never finds its own file past them. An entry left out is asked of the player again when needed.
std::vector<FileEntry> EntriesForFile() {
  std::vector<FileEntry> readable;
  for (int i = 0; i < int(keys.size()); ++i) {
    if (std::optional<FileEntry> entry = EntryForFile(i)) readable.push_back(std::move(*entry));
  }
  std::vector<size_t> newestFirst(readable.size());
  std::iota(newestFirst.begin(), newestFirst.end(), size_t(0));
  std::stable_sort(newestFirst.begin(), newestFirst.end(), [&readable](size_t a, size_t b) {
    return StampValue(dates[readable[a].index]) > StampValue(dates[readable[b].index]);
  });
  BrowserCacheFileBounds bounds(FileLimits);
  (void)bounds.TakeUnfolded(1);  // the list's width byte
  std::vector<bool> fits(readable.size(), false);
  qint64 leftOutBytes = 0;
  for (const size_t k : newestFirst) {
    const FileEntry& entry = readable[k];
    fits[k] = !bounds.TakeEntry(entry.keyBytes, data[entry.index].plainSize, dates[entry.index].size(),
                                kItemHeadBytes + entry.Length());
    if (!fits[k]) leftOutBytes += entry.Length();
  }
  std::vector<FileEntry> entries;
  for (size_t k = 0; k < readable.size(); ++k) {
    if (fits[k]) entries.push_back(std::move(readable[k]));
  }
  if (entries.size() < readable.size()) {
    qWarning().noquote() << QStringLiteral(
                                "The browser's cache file has no room for %1 of its entries (%2 bytes): they are "
                                "left out, and asked of the player again when they are needed.")
                                .arg(readable.size() - entries.size())
                                .arg(leftOutBytes);
  }
  return entries;
}

// Hands the file's ".dbz" form to `write` as it is made: one "item" per entry whose reply can be
// read. The pieces held compressed are never uncompressed: at quit, a cache of many large replies
// is written in the time it takes to copy their compressed forms, through buffers that never grow
// with them. What is compressed here is what memory holds as it is: small replies, and large ones
// whose compression has not ended yet (a quit right after they were stored or loaded), which the
// fastest level keeps from holding the quit up. False when the form could not be made whole.
bool WriteFileContent(const HeldFolder::Write& write) {
  const std::vector<FileEntry> entries = EntriesForFile();
  qsizetype longest = 0;
  for (const FileEntry& entry : entries) longest = std::max(longest, entry.Length());
  const int width = KeyList::OptimalWidth(longest);
  // The form's header states the list's length, so it is counted before anything is written.
  quint64 length = 1;
  for (const FileEntry& entry : entries) length += quint64(1 + 4 + width + entry.Length());
  JoinedDeflate file(kFastestLevel, length, write);
  QByteArray between(1, static_cast<char>(width));  // the plain bytes up to the next reply
  for (const FileEntry& entry : entries) {
    KeyList::AppendRecordHead(between, "item", entry.Length(), width);
    between.append(entry.head);
    file.AddPlain(between);
    AddReply(file, data[entry.index]);
    between = entry.tail;
  }
  file.AddPlain(between);
  file.Finish();
  return !file.Failed();
}

// The entries a file held, in the cache's own lists, made on the thread that read the file: taking
// them in on the window's thread then only moves the lists, however many entries there are.
struct Entries {
  QStringList keys;
  QList<Held> data;
  QList<QByteArray> dates;
  QHash<QString, int> indexOfKey;
};

// The records younger than the most a loaded record may be, as entries; the records go as they are
// taken, so that the two never both hold all of them. Nothing once `stop` is set (a quit).
Entries EntriesOf(BrowserCacheFileReader::Records& records, qint64 now, const std::atomic<bool>* stop) {
  Entries entries;
  for (; !records.empty(); records.pop_front()) {
    if (stop && stop->load(std::memory_order_relaxed)) return {};
    BrowserCacheFileReader::Record& record = records.front();
    if (AgeOf(record.stamp, now) > double(kMaxLoadedAgeSeconds)) continue;
    const QString key = QString::fromUtf8(record.key);
    entries.indexOfKey.insert(key.toCaseFolded(), int(entries.keys.size()));  // as Append indexes it
    entries.keys.append(key);
    entries.data.append(HeldAsItIs(record.data));
    entries.dates.append(record.stamp);
  }
  return entries;
}

// What a reading of the file found, and where a file past the reader's bounds was kept aside.
struct StoredFile {
  BrowserCacheFileReader::Contents contents;  // its records are taken into `entries`
  Entries entries;
  QString backup;
};

// A damaged file that could not be kept aside: the cache is not saved over it.
QString damagedFileNotKept;

// A file past the bounds is kept beside itself under its dated name and then goes, so that the
// next start neither reads it again nor writes it back: the entries it held are asked of the
// player again as they are needed. Empty when it could not be kept (it then stays as it is).
QString SetDamagedFileAside(const QString& file) {
  const QString backup = DamagedFileBackup::Keep(file, QFileInfo(file).absolutePath());
  if (!backup.isEmpty() && QFileInfo::exists(file)) QFile::remove(file);
  return backup;
}

// Reads the file, on a worker or on the window's thread, and keeps a damaged one aside there. A
// reading stopped before its end gives nothing and leaves the file as it is.
StoredFile ReadStoredFile(const QString& compressed, const QString& plain, const BrowserCacheFileReader::Limits& limits,
                          const std::atomic<bool>* stop) {
  StoredFile stored{BrowserCacheFileReader::Read(compressed, plain, limits, stop), {}, QString()};
  if (stored.contents.stopped) return stored;
  if (!stored.contents.damage.isEmpty()) stored.backup = SetDamagedFileAside(stored.contents.file);
  // Aged when they are read: a reading ahead of the first use ends within moments of the start.
  stored.entries = EntriesOf(stored.contents.records, CurrentSeconds(), stop);
  return stored;
}

void ReportDamagedFile(const StoredFile& stored) {
  const QString& file = stored.contents.file;
  QString message = QStringLiteral(
                        "The browser's cache file \"%1\" could not be read: %2. The lists it held will be asked "
                        "of the player again.")
                        .arg(file, stored.contents.damage);
  message += stored.backup.isEmpty()
                 ? QStringLiteral(" The file could not be kept as a copy, so the cache will not be saved over it.")
                 : QStringLiteral(" The file as it was is kept as \"%1\".").arg(stored.backup);
  qWarning().noquote() << message;
  Dialogs::MsgBox(message);
}

// A reading started ahead of the first use, and which start it belongs to: a reading that a reset,
// a clearing or a quit set aside must not fill the cache when it ends. It is not waited for: it is
// told to stop, ends at its next piece of the file, and what it found is dropped.
QFuture<StoredFile> reading;
std::shared_ptr<std::atomic<bool>> readingStop;
quint64 readingNumber = 0;

void SetReadingAside() {
  if (readingStop) readingStop->store(true);
  readingStop.reset();
  reading = {};
  ++readingNumber;
}

// The file as the early reading found it, waited for when it is still under way, else read here.
StoredFile TakeStoredFile() {
  // Taken, not copied: a copy would share the lists with the reading's own, and the first change to
  // the cache would then copy all of them here.
  if (reading.isValid()) return std::exchange(reading, {}).takeResult();
  return ReadStoredFile(GetBrowserCacheGZIP(), GetBrowserCache(), FileLimits, nullptr);
}

// The damaged file that could not be kept aside at load is kept before the cache is written over
// it; false while it still cannot be.
bool DamagedFileIsKept() {
  if (damagedFileNotKept.isEmpty() || !QFileInfo::exists(damagedFileNotKept)) return true;
  if (SetDamagedFileAside(damagedFileNotKept).isEmpty()) return false;
  damagedFileNotKept.clear();
  return true;
}

}  // namespace

qint64 CurrentSeconds() {
  if (CurrentSecondsOverride) return CurrentSecondsOverride();
  // The local wall clock read as if it were UTC gives seconds counted in local time.
  const QDateTime now = QDateTime::currentDateTime();
  return QDateTime(now.date(), now.time(), Qt::UTC).toSecsSinceEpoch() + kSeconds1904To1970;
}

void AddCache(const QString& key, const QByteArray& value) { Store(key, PiecedBytes(value)); }

QByteArray GetCache(const QString& key) {
  std::optional<std::vector<QByteArray>> reply = Hit(key);
  return reply ? Joined(std::move(*reply)) : QByteArray();
}

std::optional<QByteArray> GetCompressed(const QString& key) {
  LoadCache();
  const int i = Lookup(key);
  if (i < 0 || !data[i].compressed) return std::nullopt;
  const Held& held = data[i];
  QByteArray form;
  if (held.pieces.size() == 1) {
    form = held.pieces.front();
  } else {
    // Compressed pieces join into one form without being uncompressed.
    JoinedDeflate joined;
    for (size_t p = 0; p < held.pieces.size(); ++p) {
      if (!joined.AddJoinable(held.pieces[p], held.plainSizes[p])) return std::nullopt;
    }
    form = joined.Finish();
    if (form.isEmpty()) return std::nullopt;
  }
  dates[i] = CurrentStamp();
  return form;
}

QByteArray Uncompressed(const QByteArray& compressed) { return zlib::zlibUncompressWithHeader(compressed); }

void AddCache(const QString& key, const PiecedBytes& value) { Store(key, value); }

PiecedBytes GetCachePieces(const QString& key) {
  std::optional<std::vector<QByteArray>> reply = Hit(key);
  return reply ? PiecedBytes(std::move(*reply)) : PiecedBytes();
}

std::optional<std::vector<QByteArray>> GetCompressedPieces(const QString& key) {
  LoadCache();
  const int i = Lookup(key);
  if (i < 0 || !data[i].compressed) return std::nullopt;
  dates[i] = CurrentStamp();
  return data[i].pieces;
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
  readingStop = std::make_shared<std::atomic<bool>>(false);
  // The reading holds its flag itself: it outlives the cache's hold on it when it is set aside.
  reading = QtConcurrent::run(WorkerPools::Awaited(),
                              [compressed = GetBrowserCacheGZIP(), plain = GetBrowserCache(), limits = FileLimits,
                               stop = readingStop] { return ReadStoredFile(compressed, plain, limits, stop.get()); });
  // Taken in as soon as it ends, so that the large replies go to their compressed form then
  // rather than wait, as they are, for the first use.
  QObject* const home = QCoreApplication::instance();
  if (!home) return;
  auto* const watcher = new QFutureWatcher<StoredFile>(home);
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
  StoredFile stored = TakeStoredFile();
  Empty();
  const bool damaged = !stored.contents.damage.isEmpty();
  if (damaged && stored.backup.isEmpty()) damagedFileNotKept = stored.contents.file;
  keys = std::move(stored.entries.keys);
  data = std::move(stored.entries.data);
  dates = std::move(stored.entries.dates);
  indexOfKey = std::move(stored.entries.indexOfKey);
  for (int i = 0; i < int(data.size()); ++i) Settle(i);
  // Told once the cache is whole: a message box lets other events run while it is up.
  for (const qint64 width : stored.contents.unknownWidths) KeyList::ReportUnknownForm(width);
  if (damaged) ReportDamagedFile(stored);
}

void SaveCache() {
  // A quit while the start's reading goes on ends it: the program would otherwise stay on after its
  // window went, reading a file no one will use (a reading that ended and was not taken in yet is
  // dropped as well). A cache that changed was read whole already.
  if (reading.isValid()) SetReadingAside();
  stopCompressing.store(true);
  if (!bCacheChanged) return;
  bCacheChanged = false;
  const QString path = GetBrowserCacheGZIP();
  if (path.isEmpty()) return;
  if (!DamagedFileIsKept()) {
    qWarning().noquote() << "The browser's cache was not saved: its damaged file" << damagedFileNotKept
                         << "could not be kept as a copy, so it is not written over.";
    return;
  }
  // Written aside as it is made and renamed into place once whole: a compression or a write that
  // failed, or a crash while writing, leaves the old file whole, and a link put in the file's
  // place is replaced, never written through.
  HeldFolder::ReplaceFileFrom(path, &WriteFileContent);
}

void ClearCache() {
  SetReadingAside();
  damagedFileNotKept.clear();
  for (const QString& path : {GetBrowserCache(), GetBrowserCacheGZIP()}) {
    if (!path.isEmpty() && QFile::exists(path)) QFile::remove(path);
  }
  bDidLoad = false;
  bCacheChanged = false;
  LoadCache();
}

void RemoveUnfinishedSaves() {
  const QString path = GetBrowserCacheGZIP();
  const int removed = HeldFolder::RemoveLeftoversBeside(path);
  if (removed > 0)
    qInfo().noquote() << "Removed" << removed << "unfinished saves of the browser's cache beside" << path;
}

QString GetBrowserCache() { return CacheFile("itunes.db"); }
QString GetBrowserCacheGZIP() { return CacheFile("itunes.dbz"); }

const QStringList& CacheKeys() { return keys; }
const QList<QByteArray>& CacheDates() { return dates; }

int CompressionsPending() { return compressionsPending; }

qint64 HeldBytes() {
  qint64 total = 0;
  for (const Held& held : data) total += TotalSize(held.pieces);
  return total;
}

void ResetForTest() {
  // A test's reading never runs on into the next test.
  if (readingStop) readingStop->store(true);
  if (reading.isValid()) reading.waitForFinished();
  SetReadingAside();
  Empty();
  damagedFileNotKept.clear();
  bDidLoad = false;
  bCacheChanged = false;
  stopCompressing.store(false);
  FileLimits = BrowserCacheFileReader::Limits();
}

}  // namespace BrowserCache
