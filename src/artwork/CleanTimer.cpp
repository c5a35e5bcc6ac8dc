#include "artwork/CleanTimer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "artwork/AlbumArt.h"
#include "artwork/ITunesArtModule_Cache.h"
#include "core/GlobalModule_System.h"
#include "core/HashURLModule.h"
#include "core/TextHelpers.h"

namespace {

// The browser, radio and artwork databases and their older uncompressed forms stay: they are
// rebuilt only at great cost, and their owners keep them current.
bool IsCacheDatabase(const QString& name) { return Text::EndsWith(name, u".db") || Text::EndsWith(name, u".dbz"); }

// A file met again by a later cleaning if its deletion fails, so a failure is not reported here.
bool DeleteIfStale(const QFileInfo& item, qint64 now) {
  if (item.isSymLink() || !item.isFile() || IsCacheDatabase(item.fileName())) return false;
  const qint64 age = now - item.fileTime(QFileDevice::FileModificationTime).toSecsSinceEpoch();
  if (age <= CleanTimer::kMaxAgeSeconds) return false;  // exactly 30 days is kept
  return QFile::remove(item.absoluteFilePath());
}

qsizetype IndexOfName(const QStringList& names, const QString& name) {
  for (qsizetype i = 0; i < names.size(); ++i)
    if (Text::Equals(names[i], name)) return i;
  return -1;
}

// Web-shop entries made from a picture address name their picture by that address; they go with
// their picture. Names matched here are taken off `deleted`.
void DropWebShopEntriesOf(QStringList& deleted, const CacheCleaningServices& services) {
  if (!services.WebShopEntries) return;
  const QList<WebShopArtEntry> entries = services.WebShopEntries();
  for (qsizetype i = entries.size() - 1; i >= 0 && !deleted.isEmpty(); --i) {
    const WebShopArtEntry& entry = entries[i];
    if (!entry.sProductURL.isEmpty()) continue;
    const qsizetype at = IndexOfName(deleted, HashURLModule::HashURL(entry.sImageURL) + QStringLiteral(".jpg"));
    if (at < 0) continue;
    deleted.removeAt(at);
    if (services.RemoveAmazonItem) services.RemoveAmazonItem(entry.sHash);
  }
}

}  // namespace

QStringList CleanUpCachesIn(const QString& folder, qint64 now, const CacheCleaningServices& services) {
  QStringList deleted;
  // An empty name would be the working folder: never clean anything but the cache folder.
  if (folder.isEmpty()) return deleted;
  const QFileInfoList items =
      QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
  for (qsizetype i = items.size() - 1; i >= 0; --i) {
    if (!DeleteIfStale(items[i], now)) continue;
    // Only a file actually gone takes its list entries with it.
    const QString name = items[i].fileName();
    if (services.RemoveAmazonItem) services.RemoveAmazonItem(name);
    deleted.append(name);
  }
  if (deleted.isEmpty()) return deleted;

  QStringList unmatched = deleted;
  DropWebShopEntriesOf(unmatched, services);
  if (services.removeItemByFileName)
    for (qsizetype i = unmatched.size() - 1; i >= 0; --i) services.removeItemByFileName(unmatched[i]);
  return deleted;
}

CacheCleaningServices CacheCleaningServices::Live() {
  return {nullptr, AlbumArt::RemoveAmazonItem, AlbumArt::WebShopEntries, ITunesArtModule::removeItemByFileName};
}

CleanTimer::CleanTimer(QObject* parent) : Timer(kFirstPeriodMs, ModeMultiple, parent) {
  CacheFolder = [] { return GlobalModule::GetCacheFolder(); };
  Now = [] { return QDateTime::currentSecsSinceEpoch(); };
  connect(this, &Timer::Action, this, [this] { Event_Action(); });
}

void CleanTimer::Event_Action() {
  if (services.TrimCache) services.TrimCache();
  CleanUpCaches();
  SetPeriod(kPeriodMs);
}

QStringList CleanTimer::CleanUpCaches() {
  return CleanUpCachesIn(CacheFolder ? CacheFolder() : QString(), Now ? Now() : QDateTime::currentSecsSinceEpoch(),
                         services);
}
