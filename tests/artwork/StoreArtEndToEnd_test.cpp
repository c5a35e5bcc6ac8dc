// The store's artwork end to end: the stand-in player plays a station with no cover folder of its
// own whose stream title the local store knows; the store's cover is searched, downloaded in the
// first size the store has and shown. After a restart the same title shows the stored cover from
// the store-art cache without any request.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/App.h"
#include "artwork/ArtworkFixture.h"
#include "artwork/ITunesArtModule.h"
#include "artwork/StationLibrary.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/TrackDisplayModule.h"
#include "support/FixtureHttpServer.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"

namespace {

const QString kSearch = QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch");

// One flat colour, so that ShowsTheCover can recognise the picture from a single pixel at whatever
// size the view holds it. Change the colour and the ranges there together.
QByteArray Cover() {
  using namespace StationLibrary;
  return PngOf(Filled(QColor(200, 30, 40)));
}

class StoreArtEndToEnd : public ArtworkTest {
 protected:
  // The server starts first because the search address and the stream addresses are built from its
  // BaseUrl. The library file must be written before the player is started with its path. A failed
  // ASSERT here skips the test body, but TearDown still runs.
  void SetUp() override {
    using namespace StationLibrary;
    ArtworkTest::SetUp();
    ASSERT_TRUE(server.Start());
    ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
    TrackDisplayModule::sTrackLine1 = QStringLiteral("nam");
    TrackDisplayModule::sTrackLine2 = QStringLiteral("art");
    TrackDisplayModule::sTrackLine3 = QStringLiteral("alm");
    Preferences::DownloadArt = true;
    // Two stations of the same song and one of a song the store does not know.
    for (const char* name : {"harbour", "quiet", "coast"})
      stream[name] = server.BaseUrl() + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral("/stream");
    // The stream titles carry artist and title but no album, so the lookup starts with an empty
    // album. Harbour and Coast share one title, which lets the second of them hit what the first
    // stored.
    const QString library = folder.filePath(QStringLiteral("stations.xml"));
    WriteFile(library, Library(Station(401, "Harbour FM", stream["harbour"], "Blue Sky Trio - Night Drive") +
                               Station(402, "Quiet FM", stream["quiet"], "Nobody Known - Unheard Song") +
                               Station(403, "Coast FM", stream["coast"], "Blue Sky Trio - Night Drive")));
    window->resize(900, 600);
    window->show();
    ASSERT_TRUE(player.Start({QStringLiteral("--library"), library}));
    app = std::make_unique<App>();
    ASSERT_TRUE(app->ListenForPlayerEvents());
  }
  // The App is ended here, not left to member destruction, so that it is gone before the base
  // fixture is torn down. After a SetUp that stopped early app is still null, which reset accepts.
  void TearDown() override {
    GlobalModule::iTunesResponsive = false;
    app.reset();
    Preferences::DownloadArt = false;
    ArtworkTest::TearDown();
  }
  void StoreKnowsOneSong() {
    const QString reply = QStringLiteral(
        R"({"results":[{"trackName":"Night Drive","artistName":"Blue Sky Trio","collectionName":"Coast Roads",)"
        R"("trackTimeMillis":215000,"trackViewUrl":"http://store.test/t/1","artworkUrl60":"%1/img/cover.60x60-50.jpg"}]})");
    // The term is title, artist and the empty album joined by blanks, hence the %20 at its end.
    // The bare path below answers other terms with an empty result list.
    server.SetRoute(kSearch + QStringLiteral("?term=Night%20Drive%20Blue%20Sky%20Trio%20"),
                    {.body = reply.arg(server.BaseUrl()).toUtf8(), .contentType = "application/json"});
    server.SetRoute(kSearch, {.body = R"({"results":[]})", .contentType = "application/json"});
    // The lookup turns cover.60x60-50.jpg into cover.600x600-75.jpg and asks for that first; the
    // 404 sends it on to 489.
    server.SetRoute(QStringLiteral("/img/cover.600x600-75.jpg"), {.status = 404});
    server.SetRoute(QStringLiteral("/img/cover.489x489-75.jpg"), {.body = Cover(), .contentType = "image/png"});
  }
  // Counts searches and picture downloads only. The stream addresses are on the same server, so
  // the plain number of requests would not show whether the store was asked.
  int StoreRequests() const {
    int n = 0;
    for (const QByteArray& request : server.Requests())
      n += request.contains(kSearch.toUtf8()) || request.contains("/img/");
    return n;
  }
  // No image counts as no cover. The centre pixel may have red from 177 to 223, green below 60 and
  // blue below 70, around the 200, 30, 40 that Cover paints.
  bool ShowsTheCover() const {
    const PicturePtr shown = window->trackView()->Image();
    if (!shown) return false;
    const QColor centre = shown->Image().pixelColor(shown->Image().width() / 2, shown->Image().height() / 2);
    return std::abs(centre.red() - 200) < 24 && centre.green() < 60 && centre.blue() < 70;
  }
  // The name must be one of the three set in SetUp; for another one the hash would insert and play
  // an empty address.
  void Play(const char* name) {
    _x_BrowserPlayStream(ScriptArguments::BrowserPlayStream(stream[QString::fromUtf8(name)]));
  }

  QTemporaryDir folder;
  FixtureHttpServer server;
  PlayerProcess player;
  std::unique_ptr<App> app;
  QHash<QString, QString> stream;
};

TEST_F(StoreArtEndToEnd, AStationSongGetsTheStoresCoverAndAfterARestartFindsItInTheCache) {
  StoreKnowsOneSong();
  Play("harbour");
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return ShowsTheCover(); }, 10000))
      << State().que.title.toStdString() << " / " << State().que.file.toStdString();
  EXPECT_EQ(server.Hits(kSearch), 1);
  EXPECT_EQ(server.Hits(QStringLiteral("/img/cover.600x600-75.jpg")), 1);
  EXPECT_EQ(server.Hits(QStringLiteral("/img/cover.489x489-75.jpg")), 1);
  EXPECT_EQ(State().que.album, QStringLiteral("Coast Roads"));  // the store's names
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return State().newPlayerProgress == 0; }, 5000));
  Screenshot(window, "artwork_store_cover.png");

  // A song the store does not know, then a restart of the lookup's memory.
  Play("quiet");
  // Both conditions matter: if the old cover were still on screen, the wait after the coast play
  // would succeed at once and prove nothing.
  ASSERT_TRUE(
      TestEnvironment::WaitUntil([&] { return State().que.title == "Unheard Song" && !ShowsTheCover(); }, 10000));
  // The unknown song's search has to finish before the count below is taken, or a late request
  // would be charged to the coast play.
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return !ITunesArtModule::searchSocket || !ITunesArtModule::searchSocket->Busy(); }, 10000));
  ResetStoreLookup();
  const int before = StoreRequests();

  Play("coast");
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return ShowsTheCover(); }, 10000)) << State().que.title.toStdString();
  EXPECT_EQ(StoreRequests(), before);
  EXPECT_EQ(State().newPlayerProgress, 0);
}

}  // namespace
