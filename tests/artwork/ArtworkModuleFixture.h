#pragma once
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "artwork/AlbumArt.h"
#include "artwork/AlbumArt_WebShop.h"
#include "artwork/FakeArtworkWindow.h"
#include "artwork/ITunesArtModule.h"
#include "artwork/iTunesTrackArtSocket.h"
#include "artwork/iTunesTrackSearchSocket.h"
#include "artwork/sckArt.h"
#include "core/GlobalModule_System.h"
#include "core/GlobalModule_Text.h"
#include "core/HashURLModule.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "support/TestEnvironment.h"

// What the artwork module stands in, as at program start: an empty cache folder of the test's own,
// the module's state cleared, the downloads off, the machine online and a store search that no test
// server answers refused on this machine. A fixture enters it before its window, and leaves it after.
class ArtworkSurroundings {
 protected:
  void EnterSurroundings() {
    savedCache_ = qgetenv("XDG_CACHE_HOME");
    savedStore_ = ServiceAddresses::MusicStoreSearchService;
    ServiceAddresses::MusicStoreSearchService = QStringLiteral("http://127.0.0.1:9");
    qputenv("XDG_CACHE_HOME", cacheRoot_.path().toUtf8());
  }
  // Once the window, if any, is built.
  static void QuietLookups() {
    Preferences::DownloadArt = false;
    // The machine counts as online; with the web shop's account empty no search is ever sent.
    GlobalModule::CanConnectToOverride = [](const QString&) { return true; };
  }
  void LeaveSurroundings() {
    ResetModule();
    GlobalModule::CanConnectToOverride = nullptr;
    qputenv("XDG_CACHE_HOME", savedCache_);
    ServiceAddresses::MusicStoreSearchService = savedStore_;
  }
  static void ResetModule() {
    AlbumArt::CancelAmazonSearch();
    if (AlbumArt::sck) AlbumArt::sck->Close();
    delete AlbumArt::sck.data();
    AlbumArt::sck = nullptr;
    AlbumArt::sLastLookup.clear();
    AlbumArt::CurrentLookupHash.clear();
    AlbumArt::bLoadedAmazon = false;  // the next use loads the list of the test's folder
    AlbumArt::bAmazonNeedsSave = false;
    ResetStoreLookup();
  }
  // The store lookup and its cache as at program start (the next use loads the test's folder).
  static void ResetStoreLookup() {
    for (auto* socket : {static_cast<QObject*>(ITunesArtModule::searchSocket.data()),
                         static_cast<QObject*>(ITunesArtModule::artSocket.data())})
      delete socket;
    ITunesArtModule::searchSocket = nullptr;
    ITunesArtModule::artSocket = nullptr;
    ITunesArtModule::dCacheItem.clear();
    ITunesArtModule::keysList.clear();
    ITunesArtModule::dbLoaded = false;
    ITunesArtModule::resultCacheIndex = -1;
    ITunesArtModule::resultCacheEntryHash.clear();
    ITunesArtModule::iStoreSearches = 0;
  }

  QString Cache() const { return GlobalModule::GetCacheFolder(); }
  // The art cache file of a key.
  QString ArtPath(const QString& key) const {
    return QDir(Cache()).filePath(HashURLModule::HashURL(key) + QStringLiteral(".jpg"));
  }
  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  static QByteArray Png(int w = 8, int h = 8) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }

 private:
  QTemporaryDir cacheRoot_;
  QByteArray savedCache_;
  QString savedStore_;
};

// The artwork lookups alone: they work for a fake window's pending track, which the test sets.
class ArtworkModuleTest : public ::testing::Test, protected ArtworkSurroundings {
 protected:
  void SetUp() override {
    EnterSurroundings();
    QuietLookups();
    ResetModule();
  }
  void TearDown() override { LeaveSurroundings(); }

  FakeArtworkWindow target;
};
