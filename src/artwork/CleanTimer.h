#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Timer.h"

// An entry of the artwork lookup's web-shop result list, as far as cache cleaning reads it.
struct WebShopArtEntry {
  QString sHash;        // file name of the entry's cached picture
  QString sProductURL;  // empty for entries made from a picture address alone
  QString sImageURL;    // address of the picture itself
};

// What a cleaning asks of the features that own the in-memory caches and the artwork lists. A
// timer starts with the artwork's live lists (Live()), and whoever builds it hands the icon caches
// of the features above the artwork (the application hands the browser's: the browser shows the
// artwork, so the artwork does not include it); tests hand lists of their own. A service left empty
// is skipped.
struct CacheCleaningServices {
  std::function<void()> TrimCache;                                // drops icons unused for an hour
  std::function<void(const QString& name)> RemoveAmazonItem;      // web-shop entry whose sHash is name
  std::function<QList<WebShopArtEntry>()> WebShopEntries;         // the web-shop list, first to last
  std::function<void(const QString& name)> removeItemByFileName;  // store-artwork item whose file is name

  // The artwork lists of the running program; no icon caches (TrimCache is left empty).
  static CacheCleaningServices Live();
};

// The file part of a cleaning, given the cache folder and the time now (Unix seconds): deletes
// every regular file in the folder (not in subfolders, never through a link) last modified more
// than 30 days before now, except the cache databases (".db", ".dbz"), and removes the artwork
// list entries that pointed at the files it deleted. Returns the names of the deleted files, in
// the order of deletion. An empty folder name cleans nothing.
QStringList CleanUpCachesIn(const QString& folder, qint64 now, const CacheCleaningServices& services);

// Keeps the caches from growing without end: 30 s after start, and then every two hours, it drops
// the in-memory icons not used for an hour and the cache files older than 30 days.
class CleanTimer : public Timer {
  Q_OBJECT
 public:
  static constexpr int kFirstPeriodMs = 30'000;
  static constexpr int kPeriodMs = 7'200'000;
  static constexpr qint64 kMaxAgeSeconds = 2'592'000;

  // Starts running at once: mode multiple, first action after kFirstPeriodMs.
  explicit CleanTimer(QObject* parent = nullptr);

  // One cleaning: trims the icon caches, cleans the cache folder, then waits two hours for the next.
  void Event_Action();
  // The file part of a cleaning, on the cache folder at the time now.
  QStringList CleanUpCaches();

  CacheCleaningServices services = CacheCleaningServices::Live();
  // Where the caches live and what time it is; tests point these at a folder and a clock of their own.
  std::function<QString()> CacheFolder;
  std::function<qint64()> Now;
};
