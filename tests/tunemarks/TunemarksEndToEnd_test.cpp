// Tunemarks and links against the stand-in player on its sample library, with the store and the
// shortener on a local server: what is recorded is what the player plays, the recent list follows
// the player's own "next", and the store link and its short form come from the services.
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>

#include "app/App.h"
#include "app/AppSeams.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "mainwindow/nowplaying/StatusReply.h"
#include "platform/HttpClient.h"
#include "platform/PointerKeys.h"
#include "support/FixtureHttpServer.h"
#include "support/PlayerProcess.h"
#include "tunemarks/BitlySupport.h"
#include "tunemarks/TunemarkWindowFixture.h"

namespace {

// Runs a live App against a separate player process and checks what the tunemarks, the recent list
// and the store links make of the song it plays. A test starts the player, then the application,
// and then waits until the display has caught up with the player. Expected titles and artists are
// read from the player's own status, so no test depends on what the sample library holds. The
// lists and service addresses are static and outlive a test, so the fixture puts the addresses
// back afterwards.
class TunemarksWithPlayer : public TunemarkWindowTest {
 protected:
  void SetUp() override {
    TunemarkWindowTest::SetUp();
    for (QString* setting : Settings()) saved << *setting;
  }
  // The App goes first, so that it no longer runs when the addresses change back and the base
  // fixture is torn down.
  void TearDown() override {
    app.reset();
    // Drops the Control key the store test holds down, also when a failed assertion ended that
    // test early.
    PointerKeys::SetHeldModifiersForTest(std::nullopt);
    // Takes the values back in the order SetUp stored them, which works because Settings() lists
    // them in a fixed order.
    for (QString* setting : Settings()) *setting = saved.takeFirst();
    TunemarkWindowTest::TearDown();
  }
  // Gives pointers to the globals, so one list serves both saving and restoring. A test that
  // changes another address must add it here, or the change reaches later tests.
  static std::vector<QString*> Settings() {
    using namespace ServiceAddresses;
    return {&StoreAffiliateToken, &MusicStoreSearchService, &ShortenerService, &ShortenerLogin, &ShortenerKey};
  }
  // The application with its live parts; addresses are recorded instead of opened (the fixture's
  // `opened`).
  void StartApplication() {
    app = std::make_unique<App>();
    app->SetSeams(AppSeams::Live());
    ASSERT_TRUE(app->ListenForPlayerEvents());
  }
  // Asks for the status anew on each call, so the value belongs to the song current at that
  // moment, whatever the display shows.
  QString PlayerField(const char* tag) {
    return StatusReply::Field(QString::fromUtf8(_x_DoGetStatus(ScriptArguments::Status())), QString::fromLatin1(tag));
  }
  // An empty title never counts as shown; otherwise a missing status field would match a blank
  // display.
  bool Shows(const QString& title) {
    return TestEnvironment::WaitUntil([&] { return Display().que.title == title && !title.isEmpty(); }, 10000);
  }
  // The player's own command line, as a user would type it.
  static bool PlayerCommand(const char* word) {
    QProcess command;
    command.start(PlayerProcess::Executable(), {QString::fromLatin1(word)});
    // A command that cannot start, takes over ten seconds or exits with an error gives false.
    return command.waitForFinished(10000) && command.exitCode() == 0;
  }
  // Plays and waits until the display shows the song the player names.
  void PlayAndWaitForDisplay() {
    _x_iTunesAction(ScriptArguments::Action(1));
    // The name is read only once playing has begun, because Shows waits for the one title it was
    // given.
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Display().isPlaying; }, 5000));
    ASSERT_TRUE(Shows(PlayerField("nam")));
  }

  PlayerProcess player;
  std::unique_ptr<App> app;
  QStringList saved;
};

TEST_F(TunemarksWithPlayer, ATunemarkOfThePlayingSongSurvivesARestart) {
  ASSERT_TRUE(player.Start());
  StartApplication();
  Preferences::Load();  // as at start: no settings file yet
  PlayAndWaitForDisplay();
  TunemarkManager::AddTunemark();
  ASSERT_EQ(TunemarkManager::favorite_track.size(), 1u);
  EXPECT_EQ(TunemarkManager::favorite_track[0].Title, PlayerField("nam"));
  EXPECT_EQ(TunemarkManager::favorite_track[0].Artist, PlayerField("art"));
  EXPECT_EQ(TunemarkManager::favorite_track[0].TrackID, PlayerField("trackid"));

  ASSERT_TRUE(Preferences::Save());
  // A copy, since the reset below empties the list it comes from.
  const TrackInfo kept = TunemarkManager::favorite_track[0];
  TunemarkManager::ResetForTest();
  Preferences::Load();
  ASSERT_EQ(TunemarkManager::favorite_track.size(), 1u);
  EXPECT_EQ(TunemarkManager::favorite_track[0].AsString(), kept.AsString());
  // The reset cleared the timer, so finding one shows that the settings went through the list
  // loading that starts it.
  EXPECT_NE(TunemarkManager::tmrAutoClear, nullptr);
}

TEST_F(TunemarksWithPlayer, LastTenFollowsThePlayersNextButNotWhilePaused) {
  ASSERT_TRUE(player.Start());
  StartApplication();
  PlayAndWaitForDisplay();
  // Newest first, like the recent list: after songs A, B and C it holds C, B, A.
  QStringList heard{PlayerField("nam")};
  for (int i = 0; i < 2; ++i) {
    const QString before = Display().que.title;
    ASSERT_TRUE(PlayerCommand("next"));
    // A blank title also differs from the one before, so it is ruled out; the player's name is
    // read once the next song shows.
    ASSERT_TRUE(TestEnvironment::WaitUntil(
        [&] { return !Display().que.title.isEmpty() && Display().que.title != before; }, 10000));
    heard.prepend(PlayerField("nam"));
  }
  EXPECT_EQ(Titles(TunemarkManager::recent_track), heard);

  ASSERT_TRUE(PlayerCommand("pause"));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !Display().isPlaying; }, 5000));
  const QString before = Display().que.title;
  ASSERT_TRUE(PlayerCommand("next"));
  // The display still moves on while paused. Waiting for that keeps the comparison below from
  // passing before the change has arrived.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Display().que.title != before; }, 10000));
  EXPECT_EQ(Titles(TunemarkManager::recent_track), heard);
}

TEST_F(TunemarksWithPlayer, TheStorePageOfThePlayingSongOpensCopiesAndShortens) {
  FixtureHttpServer server;
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(player.Start());
  StartApplication();
  PlayAndWaitForDisplay();
  const QString page = server.BaseUrl() + QStringLiteral("/album/sample?i=5");
  // Built from the player's own fields, so that the search result describes the song being looked
  // up.
  const QJsonObject entry{{"trackName", PlayerField("nam")},
                          {"artistName", PlayerField("art")},
                          {"collectionName", PlayerField("alm")},
                          {"trackViewUrl", page}};
  const QJsonObject reply{{"resultCount", 1}, {"results", QJsonArray{entry}}};
  server.SetRoute(QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch"),
                  {.body = QJsonDocument(reply).toJson(), .contentType = "text/javascript"});
  ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
  ServiceAddresses::StoreAffiliateToken = QStringLiteral("e2etok");

  // The page comes back with https for http, and as it already has "?i=5", the token and app
  // follow with "&".
  const QString storePage =
      QStringLiteral("%1/album/sample?i=5&at=e2etok&app=itunes").arg(server.BaseUrl().replace("http://", "https://"));
  LinkManager::SearchiTunes(LinkManager::GetTrackInfoForCurrentTrack(), false);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !opened.isEmpty(); }, 8000));
  EXPECT_EQ(opened, QStringList{storePage});

  // With Control held, the same call copies the link in its itms form instead of opening it.
  PointerKeys::SetHeldModifiersForTest(Qt::KeyboardModifiers(Qt::ControlModifier));
  LinkManager::SearchiTunes(LinkManager::GetTrackInfoForCurrentTrack(), false);
  // The first search made one hit, so two means that this call asked the service again.
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return server.Hits(QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch")) == 2; }, 8000));
  // The hit is counted before the reply has been handled, so the clipboard needs a wait of its
  // own.
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return QGuiApplication::clipboard()->text() == QString(storePage).replace("https://", "itms://"); }, 8000));
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString(storePage).replace("https://", "itms://"));

  server.SetRoute(QStringLiteral("/shorten"), {.body = "<bitly><shortUrl>http://sh.rt/e2e</shortUrl></bitly>"});
  ServiceAddresses::ShortenerService = server.BaseUrl();
  ServiceAddresses::ShortenerLogin = QStringLiteral("user");
  ServiceAddresses::ShortenerKey = QStringLiteral("K_00000000000000000000000000000000");
  HttpClient socket;
  // Set up before the request goes out, so the reply cannot slip past it.
  QSignalSpy finished(&socket, &HttpClient::Finished);
  BitlySupport::ShortURL(page, &socket);
  ASSERT_TRUE(finished.wait(5000));
  // The first argument of the first signal caught, unpacked from its QVariant.
  const HttpReply shortened = finished.first().first().value<HttpReply>();
  EXPECT_EQ(BitlySupport::ExtractShortURLFromResponse(QString::fromUtf8(shortened.body)),
            QStringLiteral("http://sh.rt/e2e"));
}

}  // namespace
