// Artwork end to end: the stand-in player plays stations of a library file whose streams live on a
// local server that is also the stations' cover host, the music store's search and the web shop's
// product search. A station's cover in the art cache shows without any download; a song of a plain
// station that only the web shop knows shows the shop's picture; and a smooth station's song that
// the shop does not know gets its cover folder's picture from the web-shop search's last fallback.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/App.h"
#include "artwork/ArtworkFixture.h"
#include "artwork/StationCovers.h"
#include "artwork/StationLibrary.h"
#include "artwork/WebShopFixture.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/ServiceAddresses.h"
#include "core/TrackDisplayModule.h"
#include "support/FixtureHttpServer.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"

namespace {

class StationCoversEndToEnd : public ArtworkTest {
 protected:
  void SetUp() override {
    using namespace StationLibrary;
    ArtworkTest::SetUp();
    ASSERT_TRUE(server.Start());
    saved_ = {ServiceAddresses::SmoothJazzDomain, ServiceAddresses::SmoothLoungeDomain,
              ServiceAddresses::MusicStoreSearchService, ServiceAddresses::WebShopSearchService};
    // The store knows none of these songs (no route answers it); the shop answers what a test gives it.
    ServiceAddresses::MusicStoreSearchService = server.BaseUrl() + QStringLiteral("/store");
    ServiceAddresses::WebShopSearchService = server.BaseUrl() + WebShopFixture::kPath;
    shop = std::make_unique<WebShopFixture::Catalogue>(server, "end-to-end secret");
    Preferences::WebShopAccessKey = QStringLiteral("AKE2E");
    Preferences::WebShopSecretKey = QStringLiteral("end-to-end secret");
    Preferences::WebShopAssociateTag = QStringLiteral("e2e-20");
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
    plain = server.BaseUrl() + QStringLiteral("/plain/stream");
    const QString library = folder.filePath(QStringLiteral("stations.xml"));
    WriteFile(library, Library(Station(301, "Harbour Jazz", jazz, "Blue Sky Trio - Night Drive") +
                               Station(302, "Lounge Lights", lounge, "Amber Coast - Slow Tide") +
                               Station(303, "Open Air", plain, "Coral Reef Quartet - Tidewater Waltz")));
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
    ServiceAddresses::MusicStoreSearchService = saved_[2];
    ServiceAddresses::WebShopSearchService = saved_[3];
    Preferences::WebShopAccessKey.clear();
    Preferences::WebShopSecretKey.clear();
    Preferences::WebShopAssociateTag.clear();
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
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
  }

  QTemporaryDir folder;
  void SaveScreenshot(const QString& name) { Screenshot(window, name); }

  FixtureHttpServer server;
  std::unique_ptr<WebShopFixture::Catalogue> shop;
  PlayerProcess player;
  std::unique_ptr<App> app;
  QString jazz, lounge, plain;
  QStringList saved_;
};

TEST_F(StationCoversEndToEnd, ACachedCoverShowsAtOnceAndAMissingOneIsFetchedByTheFallback) {
  using namespace StationLibrary;
  const QColor red(200, 30, 40), green(30, 170, 60);
  // The stream's title gives artist and title; these stations' songs come without an album.
  const QString cached = CoverOf(QStringLiteral("Blue Sky Trio"), QString());
  WriteFile(ArtPath(cached), PngOf(Filled(red)));

  _x_BrowserPlayStream(ScriptArguments::BrowserPlayStream(jazz));
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return State().queLastFile == QFileInfo(ArtPath(cached)).absoluteFilePath(); }, 10000))
      << State().que.artist.toStdString() << " / " << State().que.album.toStdString() << " / "
      << State().queLastFile.toStdString();
  EXPECT_TRUE(Near(ShownCentre(), red)) << ShownCentre().name().toStdString();
  EXPECT_EQ(server.Hits(QUrl(cached).path()), 0);  // nothing was downloaded
  EXPECT_EQ(shop->Searches().size(), 0);           // nor searched

  const QString fetched = CoverOf(QStringLiteral("Amber Coast"), QString());
  server.SetRoute(QUrl(fetched).path(), {.body = PngOf(Filled(green)), .contentType = "image/png"});
  _x_BrowserPlayStream(ScriptArguments::BrowserPlayStream(lounge));
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return State().que.url == lounge && State().que.artist == "Amber Coast"; }, 10000));
  // The first pass looks in the art cache only; the store and the shop do not know the song, and the
  // web-shop search's last fallback asks the cover folder again, downloading allowed.
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return State().queLastFile == QFileInfo(ArtPath(fetched)).absoluteFilePath(); }, 10000))
      << State().queLastFile.toStdString();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Near(ShownCentre(), green); }, 5000))
      << ShownCentre().name().toStdString();
  EXPECT_EQ(server.Hits(QUrl(fetched).path()), 1);
  EXPECT_EQ(shop->Searches().size(), 3);  // "MP3Downloads", "Music", "All": nothing found
  SaveScreenshot(QStringLiteral("artwork_station_cover.png"));
}

TEST_F(StationCoversEndToEnd, ASongOnlyTheWebShopKnowsShowsTheShopsPicture) {
  using namespace StationLibrary;
  const QColor blue(40, 60, 210);
  server.SetRoute(QStringLiteral("/shop/coral.jpg"), {.body = PngOf(Filled(blue)), .contentType = "image/png"});
  WebShopFixture::Item item;
  item.creator = QStringLiteral("The Coral Reef Quartet");
  item.title = QStringLiteral("Tidewater Waltz");
  item.large = server.BaseUrl() + QStringLiteral("/shop/coral.jpg");
  item.detail = QStringLiteral("http://shop.test/dp/coral");
  item.runningTime = QStringLiteral("212");
  shop->Answer(QStringLiteral("MP3Downloads"), QStringLiteral("*"), WebShopFixture::Reply({item}));

  _x_BrowserPlayStream(ScriptArguments::BrowserPlayStream(plain));
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return State().que.url == plain && State().que.artist == "Coral Reef Quartet"; }, 10000))
      << State().que.artist.toStdString();
  // From the title change: one search, the one-second pause, the download and the fade.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Near(ShownCentre(), blue); }, 5000))
      << ShownCentre().name().toStdString();
  ASSERT_EQ(shop->Searches().size(), 1);
  EXPECT_TRUE(shop->Searches()[0].signatureValid);
  EXPECT_EQ(shop->Searches()[0].responseGroup, QStringLiteral("Medium,Images"));
  EXPECT_EQ(State().que.amazonURL, QStringLiteral("http://shop.test/dp/coral"));
  EXPECT_EQ(server.Hits(QStringLiteral("/shop/coral.jpg")), 1);
  SaveScreenshot(QStringLiteral("artwork_web_shop.png"));
}

}  // namespace
