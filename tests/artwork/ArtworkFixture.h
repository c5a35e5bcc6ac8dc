#pragma once
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "artwork/AlbumArt.h"
#include "artwork/ITunesArtModule.h"
#include "artwork/iTunesTrackArtSocket.h"
#include "artwork/iTunesTrackSearchSocket.h"
#include "artwork/sckArt.h"
#include "core/GlobalModule_System.h"
#include "core/HashURLModule.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "support/TestEnvironment.h"

// A main window with its status poll off, an empty cache folder of the test's own and the artwork
// module's state as at program start.
class ArtworkTest : public MainWindowTest {
 protected:
  void SetUp() override {
    savedCache_ = qgetenv("XDG_CACHE_HOME");
    // A store search that a test starts without a server of its own is refused on this machine.
    savedStore_ = ServiceAddresses::MusicStoreSearchService;
    ServiceAddresses::MusicStoreSearchService = QStringLiteral("http://127.0.0.1:9");
    qputenv("XDG_CACHE_HOME", cacheRoot_.path().toUtf8());
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    Preferences::DownloadArt = false;
    State().sCurrentTrackID = QStringLiteral("7");  // a track is on display
    ResetModule();
  }
  void TearDown() override {
    ResetModule();
    MainWindowTest::TearDown();
    qputenv("XDG_CACHE_HOME", savedCache_);
    ServiceAddresses::MusicStoreSearchService = savedStore_;
  }
  static void ResetModule() {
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

  NowPlaying& np() { return window->nowPlaying(); }
  NowPlaying::State& State() { return PartTestAccess::State(np()); }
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
  bool PullArmed() const { return window->tmrPullArtworkFromQue()->Mode() == Timer::ModeSingle; }

 private:
  QTemporaryDir cacheRoot_;
  QByteArray savedCache_;
  QString savedStore_;
};
