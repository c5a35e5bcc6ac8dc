// Station covers end to end: the stand-in player plays two stations of a library file whose streams
// live on a local server that is also the stations' cover host. The first station's cover is in the
// art cache already and shows without any download; the second one's is fetched from the server
// when the web-shop fallback asks the cover folder again with downloading allowed, and fades in.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/App.h"
#include "artwork/ArtworkFixture.h"
#include "artwork/StationCovers.h"
#include "artwork/StationLibrary.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/ServiceAddresses.h"
#include "core/TrackDisplayModule.h"
#include "support/FixtureHttpServer.h"
#include "support/PlayerProcess.h"

namespace {

using namespace StationLibrary;

class StationCoversEndToEnd : public ArtworkTest {
 protected:
  void SetUp() override {
    ArtworkTest::SetUp();
    ASSERT_TRUE(server.Start());
    saved_ = {ServiceAddresses::SmoothJazzDomain, ServiceAddresses::SmoothLoungeDomain};
    const QString host = server.HostAndPort();
    ServiceAddresses::SmoothJazzDomain = host + QStringLiteral("/jazz");
    ServiceAddresses::SmoothLoungeDomain = host + QStringLiteral("/lounge");
    ServiceAddresses::SmoothJazzCoverHost = host;
    ServiceAddresses::SmoothLoungeCoverHost = host;
    TrackDisplayModule::sTrackLine1 = QStringLiteral("nam");
    TrackDisplayModule::sTrackLine2 = QStringLiteral("art");
    TrackDisplayModule::sTrackLine3 = QStringLiteral("alm");
    Preferences::DownloadArt = true;
    jazz = server.BaseUrl() + QStringLiteral("/jazz/stream");
    lounge = server.BaseUrl() + QStringLiteral("/lounge/stream");
    const QString library = folder.filePath(QStringLiteral("stations.xml"));
    WriteFile(library, Library(Station(301, "Harbour Jazz", jazz, "Blue Sky Trio - Night Drive") +
                               Station(302, "Lounge Lights", lounge, "Amber Coast - Slow Tide")));
    window->resize(900, 600);
    window->show();
    ASSERT_TRUE(player.Start({QStringLiteral("--library"), library}));
    app = std::make_unique<App>();
    ASSERT_TRUE(app->ListenForPlayerEvents());
  }
  void TearDown() override {
    GlobalModule::iTunesResponsive = false;
    app.reset();
    ServiceAddresses::SmoothJazzDomain = saved_[0];
    ServiceAddresses::SmoothLoungeDomain = saved_[1];
    ServiceAddresses::SmoothJazzCoverHost.clear();
    ServiceAddresses::SmoothLoungeCoverHost.clear();
    Preferences::DownloadArt = false;
    ArtworkTest::TearDown();
  }
  // The cover address of the station's song as the cover folder names it.
  QString CoverOf(const QString& artist, const QString& album) const {
    return StationCovers::CoverFolderAddress(server.HostAndPort(), StationCovers::CoverFolderName(artist, album));
  }
  QColor ShownCentre() const {
    const PicturePtr shown = window->trackView()->Image();
    if (!shown) return QColor();
    const QImage& image = shown->Image();
    return image.pixelColor(image.width() / 2, image.height() / 2);
  }
  static bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
  }

  QTemporaryDir folder;
  FixtureHttpServer server;
  PlayerProcess player;
  std::unique_ptr<App> app;
  QString jazz, lounge;
  QStringList saved_;
};

TEST_F(StationCoversEndToEnd, ACachedCoverShowsAtOnceAndAMissingOneIsFetchedByTheFallback) {
  const QColor red(200, 30, 40), green(30, 170, 60);
  // The stream's title gives artist and title; these stations' songs come without an album.
  const QString cached = CoverOf(QStringLiteral("Blue Sky Trio"), QString());
  WriteFile(ArtPath(cached), PngOf(Filled(red)));

  _x_BrowserPlayStream(ScriptArguments::BrowserPlayStream(jazz));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return State().queLastFile == QFileInfo(ArtPath(cached)).absoluteFilePath(); }, 10000))
      << State().queArtist.toStdString() << " / " << State().queAlbum.toStdString() << " / " << State().queLastFile.toStdString();
  EXPECT_TRUE(Near(ShownCentre(), red)) << ShownCentre().name().toStdString();
  EXPECT_EQ(server.Hits(QUrl(cached).path()), 0);  // nothing was downloaded

  const QString fetched = CoverOf(QStringLiteral("Amber Coast"), QString());
  server.SetRoute(QUrl(fetched).path(), {.body = PngOf(Filled(green)), .contentType = "image/png"});
  _x_BrowserPlayStream(ScriptArguments::BrowserPlayStream(lounge));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return State().queURL == lounge && State().queArtist == "Amber Coast"; }, 10000));
  // The first pass looks in the art cache only.
  EXPECT_EQ(server.Hits(QUrl(fetched).path()), 0);
  EXPECT_FALSE(QFileInfo::exists(ArtPath(fetched)));

  // The web-shop search's last fallback asks the cover folder again, downloading allowed.
  AlbumArt::LookupSJSLGG(true);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return State().queLastFile == QFileInfo(ArtPath(fetched)).absoluteFilePath(); }, 10000))
      << State().queLastFile.toStdString();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Near(ShownCentre(), green); }, 5000)) << ShownCentre().name().toStdString();
  EXPECT_EQ(server.Hits(QUrl(fetched).path()), 1);

  const QString shots = qEnvironmentVariable("VARNOLITE_SCREENSHOT_DIR");
  if (!shots.isEmpty()) window->grab().save(QDir(shots).filePath(QStringLiteral("artwork_station_cover.png")));
}

}  // namespace
