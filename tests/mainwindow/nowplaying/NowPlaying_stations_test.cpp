// The feed station's record over HTTP from a local server, and the song page's opening and
// copying, on statuses given by hand.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "bridge/GlobalModule_iTunes.h"
#include "core/GlobalModule_Kiosk.h"
#include "core/GlobalModule_Text.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "core/TrackDisplayModule.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/StationFeedReader.h"
#include "platform/Clock.h"
#include "platform/ProcessServices.h"
#include "platform/UrlOpener.h"
#include "support/FixtureHttpServer.h"
#include "support/TestEnvironment.h"

namespace {

class StationEngine : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    ProcessServices::SetPlayerProbeForTest([] { return true; });
    GlobalModule::iTunesResponsive = false;
    ASSERT_TRUE(server.Start());
    savedDomain = ServiceAddresses::RadioParadiseDomain;
    savedFeed = ServiceAddresses::RadioParadiseFeedHost;
    ServiceAddresses::RadioParadiseDomain = QStringLiteral("paradise.test");
    ServiceAddresses::RadioParadiseFeedHost = server.HostAndPort();
    savedOffset = Preferences::RPtimeoffset;
    Preferences::RPtimeoffset = 0;
    TrackDisplayModule::sTrackLine1 = QStringLiteral("nam");
    TrackDisplayModule::sTrackLine2 = QStringLiteral("art");
    TestEnvironment::ClearRecordedDialogs();
    savedOpener = UrlOpener::SetOpenerForTest([this](const QUrl& url) {
      opened << url.toString();
      return true;
    });
  }
  void TearDown() override {
    UrlOpener::SetOpenerForTest(savedOpener);
    ServiceAddresses::RadioParadiseDomain = savedDomain;
    ServiceAddresses::RadioParadiseFeedHost = savedFeed;
    Preferences::RPtimeoffset = savedOffset;
    ProcessServices::SetPlayerProbeForTest({});
    Clock::UseManualClock(false);
    MainWindowTest::TearDown();
  }
  const NowPlaying::State& np() const { return window->nowPlaying().state(); }
  void Stream(const char* url, const char* title) {
    window->nowPlaying().CheckID_Step2(
        QStringLiteral("<trackid>60</trackid><id>1</id><pid>P</pid><state>play</state><class>URL track</class>"
                       "<url>%1</url><title>%2</title><nam>%2</nam>")
            .arg(QString::fromUtf8(url), QString::fromUtf8(title)));
  }
  // A read of the station's record is under way.
  bool Reading() const {
    const StationFeedReader* reader = StationFeedReader::Existing(window);
    return reader && reader->Reading();
  }
  // A poll that starts a read of the record, the read's end, and the poll that takes its reply.
  void StreamAndRead(const char* url, const char* title) {
    Stream(url, title);
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !Reading(); }, 8000));
    Stream(url, title);
  }
  static QByteArray Record(const char* title, qint64 start, qint64 refresh) {
    return QStringLiteral(
               "<playlist><song><title>%1</title><artist>Feed Band</artist><album>Feed LP</album>"
               "<timestamp>%2</timestamp><rating>7.5</rating></song><refresh_time>%3</refresh_time>"
               "<songid>42</songid></playlist>")
        .arg(QString::fromUtf8(title))
        .arg(start)
        .arg(refresh)
        .toUtf8();
  }

  FixtureHttpServer server;
  QString savedDomain, savedFeed;
  quint32 savedOffset = 0;
  QStringList opened;
  UrlOpener::Opener savedOpener;
};

TEST_F(StationEngine, ThePlayingStationsRecordNamesTheSongAndRatesIt) {
  const qint64 now = qint64(GlobalModule::GetUnixTime());
  server.SetRoute(QStringLiteral("/now_playing.xml"), {.body = Record("Tom &amp; Jerry", now - 30, now + 600)});
  StreamAndRead("http://stream.paradise.test:8000/aac", "Paradise - stream title");
  EXPECT_EQ(server.Hits(QStringLiteral("/now_playing.xml")), 1);
  EXPECT_EQ(np().que.title, QStringLiteral("Tom & Jerry"));
  EXPECT_EQ(np().que.artist, QStringLiteral("Feed Band"));
  EXPECT_EQ(np().que.rating, QStringLiteral("75"));
  EXPECT_TRUE(window->cRating()->RatingIsCalculated());
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("Tom & Jerry"));
  EXPECT_EQ(window->cPlayer()->Duration, 630);
  EXPECT_EQ(window->nowPlaying().GetStreamURL(),
            QStringLiteral("http://www.paradise.test/content.php?name=Music&file=songinfo&song_id=42"));
  const QList<QByteArray> requests = server.Requests();
  ASSERT_FALSE(requests.isEmpty());
  EXPECT_TRUE(requests.first().contains("User-Agent: Varnolite")) << requests.first().constData();

  // The same stream title at the next poll: no read until the refresh time has passed.
  Stream("http://stream.paradise.test:8000/aac", "Paradise - stream title");
  EXPECT_FALSE(Reading());
  EXPECT_EQ(server.Hits(QStringLiteral("/now_playing.xml")), 1);
}

TEST_F(StationEngine, AnOverdueRecordIsReadAtEveryPollAndANewSongShown) {
  const qint64 now = qint64(GlobalModule::GetUnixTime());
  server.SetRoute(QStringLiteral("/now_playing.xml"), {.body = Record("Old Song", now - 300, now - 10)});
  StreamAndRead("http://stream.paradise.test/", "title");
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("Old Song"));
  StreamAndRead("http://stream.paradise.test/", "title");  // overdue, same record: nothing new
  EXPECT_EQ(server.Hits(QStringLiteral("/now_playing.xml")), 2);
  server.SetRoute(QStringLiteral("/now_playing.xml"), {.body = Record("New Song", now - 1, now + 200)});
  StreamAndRead("http://stream.paradise.test/", "title");
  EXPECT_EQ(server.Hits(QStringLiteral("/now_playing.xml")), 3);
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("New Song"));
  // A song change seen while following the station: the clock offset is learned.
  EXPECT_LE(std::abs(qint32(Preferences::RPtimeoffset)), 5);
}

TEST_F(StationEngine, TheReviewPageAndASilentStationReadNothing) {
  Stream("http://WWW.PARADISE.TEST/content.php?name=review", "Review");
  EXPECT_FALSE(Reading());
  EXPECT_EQ(server.Hits(QStringLiteral("/now_playing.xml")), 0);
  EXPECT_EQ(np().iRadioParadiseTimeEnd, 0u);
  EXPECT_TRUE(np().que.rpData.isEmpty());

  server.SetRoute(QStringLiteral("/now_playing.xml"), {.body = Record("Late", 10, 20), .delayMs = 4000});
  StreamAndRead("http://stream.paradise.test/", "Band - Stream Title");
  EXPECT_EQ(server.Hits(QStringLiteral("/now_playing.xml")), 1);
  EXPECT_TRUE(np().que.rpData.isEmpty());                     // given up after two seconds
  EXPECT_EQ(np().que.title, QStringLiteral("Stream Title"));  // the stream title's own song stays
  EXPECT_EQ(np().iRadioParadiseTimeStart, 0u);
  EXPECT_TRUE(np().que.rating.isEmpty());
}

// Until a record gives the song's start, the station's clock tells nothing: the bar's ticks between
// polls show 0, neither before the first reply nor after a failed read, whatever offset is stored.
TEST_F(StationEngine, TheBarShowsNoTimeUntilARecordGivesTheSongsStart) {
  Preferences::RPtimeoffset = quint32(-3);
  const qint64 now = qint64(GlobalModule::GetUnixTime());
  server.SetRoute(QStringLiteral("/now_playing.xml"), {.body = Record("Song", now - 60, now + 600), .delayMs = 500});
  PlayerPosition* bar = window->cPlayer();
  Stream("http://stream.paradise.test/", "Band - Stream Title");
  ASSERT_TRUE(Reading());
  window->nowPlaying().UpdatePlayerPosition(false);
  EXPECT_EQ(bar->Position, 0);  // the first reply not in yet

  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !Reading(); }, 8000));
  Stream("http://stream.paradise.test/", "Band - Stream Title");
  window->nowPlaying().UpdatePlayerPosition(false);
  EXPECT_NEAR(bar->Position, 60 - 3, 2);  // by the station's clock once it has spoken

  server.SetRoute(QStringLiteral("/now_playing.xml"), {.status = 503, .body = "busy"});
  StreamAndRead("http://stream.paradise.test/", "Band - Next Title");
  ASSERT_EQ(np().iRadioParadiseTimeStart, 0u);
  window->nowPlaying().UpdatePlayerPosition(false);
  EXPECT_EQ(bar->Position, 0);  // the feed failing
}

// A feed that is slow, silent or failing never holds the window: each poll returns with the read
// still under way, a poll during the read starts no second one, and after a failed read the
// polls leave the feed alone for a while before asking again.
TEST_F(StationEngine, ASlowOrFailingFeedIsReadInTheBackgroundAndRestsAfterAFailure) {
  const qint64 now = qint64(GlobalModule::GetUnixTime());
  server.SetRoute(QStringLiteral("/now_playing.xml"),
                  {.body = Record("Slow Song", now - 5, now + 300), .delayMs = 1000});
  Stream("http://stream.paradise.test/", "Band - Stream Title");
  EXPECT_TRUE(Reading());
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("Stream Title"));  // shown without waiting
  for (int poll = 0; poll < 3; ++poll) {
    Stream("http://stream.paradise.test/", "Band - Stream Title");
    EXPECT_TRUE(Reading());
  }
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !Reading(); }, 8000));
  EXPECT_EQ(server.Hits(QStringLiteral("/now_playing.xml")), 1);
  Stream("http://stream.paradise.test/", "Band - Stream Title");
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("Slow Song"));

  // Down: a failed read, then polls that ask nothing until the rest is over.
  Clock::UseManualClock(true);
  server.SetRoute(QStringLiteral("/now_playing.xml"), {.status = 503, .body = "busy"});
  Stream("http://stream.paradise.test/", "Band - Next Title");
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !Reading(); }, 8000));
  Stream("http://stream.paradise.test/", "Band - Next Title");
  EXPECT_TRUE(np().que.rpData.isEmpty());
  EXPECT_EQ(np().iRadioParadiseTimeEnd, 0u);  // due at every poll from now on
  for (int poll = 0; poll < 5; ++poll) {
    Clock::AdvanceMilliseconds(1000);
    Stream("http://stream.paradise.test/", "Band - Next Title");
    EXPECT_FALSE(Reading());
  }
  EXPECT_EQ(server.Hits(QStringLiteral("/now_playing.xml")), 2);
  Clock::AdvanceTicks(StationFeedReader::kRetryAfterFailureTicks);
  Stream("http://stream.paradise.test/", "Band - Next Title");
  EXPECT_TRUE(Reading());
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !Reading(); }, 8000));
  EXPECT_EQ(server.Hits(QStringLiteral("/now_playing.xml")), 3);
}

TEST_F(StationEngine, OnlyWebAddressesAreOpenedOrCopied) {
  NowPlaying& nowPlaying = window->nowPlaying();
  NowPlaying::State& s = PartTestAccess::State(nowPlaying);
  s.que.url = QStringLiteral("http://other.test/stream");
  s.que.urlFinal = QStringLiteral("https://radio.test/now");
  nowPlaying.SearchStream(false);
  EXPECT_EQ(opened, QStringList{"https://radio.test/now"});
  nowPlaying.SearchStream(true);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://radio.test/now"));

  // Stream texts that name another scheme and carry "http://" inside get no "http://" in front.
  for (const char* bad : {"file:///tmp/x?http://radio.test", "javascript:open('http://radio.test')", ""}) {
    s.que.urlFinal = QString::fromLatin1(bad);
    TestEnvironment::RecordedBeeps() = 0;
    nowPlaying.SearchStream(false);
    nowPlaying.SearchStream(true);
    EXPECT_EQ(TestEnvironment::RecordedBeeps(), 2) << bad;
  }
  EXPECT_EQ(opened.size(), 1);

  // In kiosk mode, refused before anything is opened.
  s.que.urlFinal = QStringLiteral("radio.test");
  const auto savedGate = std::exchange(GlobalModule::ActionAuthorizedGate, [] { return false; });
  TestEnvironment::RecordedBeeps() = 0;
  nowPlaying.SearchStream(false);
  nowPlaying.SearchCollectorsChoice();
  GlobalModule::ActionAuthorizedGate = savedGate;
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 2);
  EXPECT_EQ(opened.size(), 1);
  nowPlaying.SearchStream(false);
  EXPECT_EQ(opened.last(), QStringLiteral("http://radio.test"));
}

}  // namespace
