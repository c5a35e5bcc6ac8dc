// The listing store: which levels are held, whether one is young enough to show, and the cache
// file that keeps them between runs.
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include "bridge/GlobalModule_iTunes.h"
#include "controls/LargeList.h"
#include "core/AppVersion.h"
#include "core/GlobalModule_System.h"
#include "core/GlobalModule_Text.h"
#include "core/KeyList.h"
#include "core/ZlibModule.h"
#include "platform/HeldFolder.h"
#include "platform/WorkerPools.h"
#include "radio/HTTPRadioSocket.h"
#include "radio/RadioBrowser.h"
#include "radio/RadioDirectory.h"
#include "radio/RadioManager.h"

namespace RadioManager {

namespace {

qint64 Now() {
  if (NowSeconds) return NowSeconds();
  return QDateTime::currentDateTime().toSecsSinceEpoch();
}

QString Version() { return LongVersion ? LongVersion() : AppVersion::Short(); }

// A stored level may be shown when its date is a number no further than the maximum age away.
bool IsFresh(const QString& date) {
  if (date.isEmpty()) return false;
  bool ok = false;
  const qint64 stored = date.toLongLong(&ok);
  return std::llabs(Now() - (ok ? stored : 0)) <= kMaxListingAgeSeconds;
}

void AppendEntry(const QString& id, const QByteArray& data, const QString& count, const QString& date,
                 std::shared_ptr<const RadioListing::Level> level = nullptr) {
  sListingID.append(id);
  sListingData.append(data);
  sListingCount.append(count);
  sListingDate.append(date);
  sListingLevel.resize(sListingID.size());
  sListingLevel.last() = std::move(level);
}

QByteArray ReadWhole(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The content of a ".dbz" file, or "" when it is damaged or its length header does not match it.
QByteArray UncompressWhole(const QByteArray& file) {
  if (file.size() < 8) return {};
  const QByteArray content = zlib::zlibUncompressWithHeader(file);
  return quint64(content.size()) == qFromLittleEndian<quint64>(file.constData()) ? content : QByteArray();
}

// What the cache file is written from: the store's lists as they stood, shared rather than copied.
struct StoreSnapshot {
  QString version;
  QStringList ids;
  QList<QByteArray> data;
  QStringList counts;
  QStringList dates;

  static StoreSnapshot Now() { return {Version(), sListingID, sListingData, sListingCount, sListingDate}; }
  // The store has not changed since (a change detaches the lists from the snapshot's copies).
  bool Current() const {
    return ids.isSharedWith(sListingID) && data.isSharedWith(sListingData) && counts.isSharedWith(sListingCount) &&
           dates.isSharedWith(sListingDate);
  }
};

// The cache file's content: the version, then one "item" per level.
QByteArray CacheContent(const StoreSnapshot& store) {
  KeyList list = KeyList::BinaryWriter();
  list.AddItem("version", store.version);
  for (qsizetype i = 0; i < store.ids.size(); ++i) {
    KeyList item = KeyList::BinaryWriter();
    item.AddItem("id", store.ids[i].toUtf8());
    item.AddItem("data", store.data[i]);
    item.AddItem("count", store.counts[i].toUtf8());
    item.AddItem("date", store.dates[i].toUtf8());
    list.AddItem("item", item.GetData());
  }
  return list.GetData();
}

// Writes the file in place; a link in the file's place is replaced, never written through. Touches
// nothing but its argument and the file, so it may run on a worker thread.
bool WriteCache(const QString& path, const StoreSnapshot& store) {
  return HeldFolder::ReplaceFile(path, zlib::zlibCompressWithHeader(CacheContent(store)));
}

// The write running on a worker, and whether the store changed again while it ran.
QFuture<bool> backgroundSave;
bool saveAgain = false;

void WaitForBackgroundSave() {
  if (backgroundSave.isValid()) backgroundSave.waitForFinished();
}

void ShowUnreachable(LargeList* list) {
  list->AnimationSetStartFrame();
  list->DeleteAllRows();
  list->SetEmptyMessage(QStringLiteral("Couldn't Locate Tuning Service."));
  list->AnimationDoAnimation(true);
}

void StartDownload(const QString& id, const QString& resolved, LargeList* list) {
  // The list's transition lets events run: a download still running must not complete meanwhile.
  Socket()->Close();
  list->DeleteAllRows();
  list->SetEmptyMessage(QStringLiteral("Locating Tuning Service..."));
  list->AnimationDoAnimation(true);
  Socket()->Start(RadioDirectory::Request(id, resolved), id, list);
}

}  // namespace

QString GetRadioCache() { return QDir(GlobalModule::GetCacheFolder()).filePath(QStringLiteral("radio.db")); }
QString GetRadioCacheGZIP() { return QDir(GlobalModule::GetCacheFolder()).filePath(QStringLiteral("radio.dbz")); }

QString GetBaseID() { return GlobalModule::RunningiTunes9() ? QStringLiteral("1") : QStringLiteral("-12"); }

bool IncludeMutlipleBitrates() { return false; }

int ListingIndex(const QString& id) { return int(sListingID.indexOf(id)); }

HTTPRadioSocket* Socket() {
  static QPointer<HTTPRadioSocket> socket;
  if (!socket) socket = new HTTPRadioSocket(QCoreApplication::instance());
  return socket;
}

void GetListing(const QString& id, LargeList* list) {
  if (!list) return;
  if (!bDidLoad) {
    LoadCache();
    bDidLoad = true;
  }
  const QString resolved = id.isEmpty() ? GetBaseID() : id;
  const bool ownList = id.compare(u"favs", Qt::CaseInsensitive) == 0 || id.compare(u"recent", Qt::CaseInsensitive) == 0;
  const int index = ListingIndex(resolved);
  if (ownList || (index >= 0 && IsFresh(sListingDate[index]))) {
    RenderListingOffThread(resolved, list, false, [list = QPointer<LargeList>(list)](Shown shown) {
      // Rows that came after the browser finished opening the level: what it does then is done again.
      if (shown != Shown::Later || !list) return;
      TheBrowser().UpdateHistory();
      TheBrowser().UpdateHighlights();
      list->Redraw();
    });
    return;
  }
  if (!GlobalModule::CanConnectTo(RadioDirectory::Host())) {
    ShowUnreachable(list);
    return;
  }
  StartDownload(id, resolved, list);
}

void SetListing(const QString& id, const QByteArray& data, std::shared_ptr<const RadioListing::Level> level) {
  StoreListing(id, data, std::move(level));
  SaveCache();
}

void StoreListing(const QString& id, const QByteArray& data, std::shared_ptr<const RadioListing::Level> level) {
  const QString date = QString::number(Now());
  const int index = ListingIndex(id);
  if (index < 0) {
    AppendEntry(id, data, QString(), date, std::move(level));
  } else {
    sListingData[index] = data;
    sListingDate[index] = date;
    sListingLevel.resize(sListingID.size());
    sListingLevel[index] = std::move(level);
  }
  bChangeMade = true;
}

// The file is outside data: a damaged or lying one reads as an empty store (the uncompressed size
// is capped by zlibUncompressWithHeader, and the key-list reader checks every record's bounds).
void LoadCache() {
  KeyList list;
  list.BinaryFormat = true;
  list.RemoveItemsAsFound = true;
  if (QFile::exists(GetRadioCacheGZIP())) {
    list.AddData(UncompressWhole(ReadWhole(GetRadioCacheGZIP())));
  } else if (QFile::exists(GetRadioCache())) {
    list.AddData(ReadWhole(GetRadioCache()));
  }
  ClearCache(false);
  if (QString::fromUtf8(list.GetItem("version")) != Version()) return;
  QByteArray value;
  while (list.NextItem("item", value)) {
    KeyList item;
    item.BinaryFormat = true;
    item.AddData(value);
    // A level beyond what a download may bring (from an older program) is left to be downloaded
    // again, and refused then.
    if (item.GetItem("data").size() > HTTPRadioSocket::kMaxDecodedBytes) continue;
    AppendEntry(QString::fromUtf8(item.GetItem("id")), item.GetItem("data"), QString::fromUtf8(item.GetItem("count")),
                QString::fromUtf8(item.GetItem("date")));
  }
}

void SaveCache() {
  // A write under way finishes first: two writes of one file never run at once.
  WaitForBackgroundSave();
  if (!bChangeMade) return;
  // Marked saved only once the new file is in place, so a failed write is tried again later.
  if (WriteCache(GetRadioCacheGZIP(), StoreSnapshot::Now())) bChangeMade = false;
}

void RemoveUnfinishedSaves() {
  // A save under way owns its file aside (none can be at the start this is made for).
  if (backgroundSave.isRunning()) return;
  const QString path = GetRadioCacheGZIP();
  const int removed = HeldFolder::RemoveLeftoversBeside(path);
  if (removed > 0) qInfo().noquote() << "Removed" << removed << "unfinished saves of the radio cache beside" << path;
}

void SaveCacheInBackground() {
  if (!bChangeMade) return;
  QObject* const home = QCoreApplication::instance();
  if (!home) return SaveCache();  // no event loop to hear the write's end
  if (backgroundSave.isRunning()) {
    saveAgain = true;
    return;
  }
  saveAgain = false;
  StoreSnapshot store = StoreSnapshot::Now();
  backgroundSave = QtConcurrent::run(WorkerPools::Background(), &WriteCache, GetRadioCacheGZIP(), store);
  backgroundSave.then(home, [store](bool written) {
    // Saved only when what was written is still the store; otherwise the next save writes it.
    if (written && store.Current()) bChangeMade = false;
    if (saveAgain) SaveCacheInBackground();
  });
}

void ClearCache(bool deleteFiles) {
  // A write under way would put the file back after it was deleted.
  WaitForBackgroundSave();
  bDidLoad = false;
  bChangeMade = false;
  sListingID.clear();
  sListingData.clear();
  sListingCount.clear();
  sListingDate.clear();
  sListingLevel.clear();
  if (!deleteFiles) return;
  QFile::remove(GetRadioCache());
  QFile::remove(GetRadioCacheGZIP());
}

}  // namespace RadioManager
