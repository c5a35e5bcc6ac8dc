// Delivering links: opened (web addresses only, store pages as https) or copied with Command held;
// the kiosk password before leaving for a browser; the store search behind the store command.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include "core/ServiceAddresses.h"
#include "platform/HttpClient.h"
#include "platform/PointerKeys.h"
#include "platform/WorkerPools.h"
#include "support/BusyWorkers.h"
#include "support/FixtureHttpServer.h"
#include "support/TestEnvironment.h"
#include "tunemarks/TunemarkFixture.h"

namespace {

// Follows links from a LinkManager call to their delivery, which shows up either in the inherited
// list opened or on the clipboard. Each test starts with the marker text "before" on the
// clipboard, so an unchanged marker proves that nothing was copied. Held keys are simulated
// through PointerKeys, and the inherited kiosk and passwordGiven flags decide whether a link may
// leave the display. Store searches run against a FixtureHttpServer and end later, so those tests
// have to let events run until a result appears.
class LinkDelivery : public TunemarkTest {
 protected:
  void SetUp() override {
    TunemarkTest::SetUp();
    for (QString* setting : Settings()) saved << *setting;
    ServiceAddresses::StoreAffiliateToken = QStringLiteral("tok");
    ServiceAddresses::MusicStoreSite = QStringLiteral("itms://store.example.com");
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  }
  void TearDown() override {
    // Ends the simulated key state, so that a later test does not find Command still held.
    PointerKeys::SetHeldModifiersForTest(std::nullopt);
    for (QString* setting : Settings()) *setting = saved.takeFirst();
    TunemarkTest::TearDown();
  }
  // The settings these tests change; saving and restoring both walk this list in the same order.
  static std::vector<QString*> Settings() {
    using namespace ServiceAddresses;
    return {&StoreAffiliateToken, &MusicStoreSite, &MusicStoreSearchService};
  }
  void HoldCommand(bool held) {
    // Qt reports the Mac's Command key as ControlModifier. Letting go sets an empty set of keys
    // rather than nullopt, so the simulation stays in force with nothing held.
    PointerKeys::SetHeldModifiersForTest(held ? Qt::KeyboardModifiers(Qt::ControlModifier) : Qt::KeyboardModifiers());
  }
  QString Clipboard() const { return QGuiApplication::clipboard()->text(); }
  static TrackInfo Song() {
    TrackInfo song;
    song.Title = QStringLiteral("Song");
    song.Artist = QStringLiteral("Artist");
    song.Album = QStringLiteral("Album");
    song.AmazonURL = QStringLiteral("/gp/x");
    return song;
  }

  QStringList saved;
};

TEST_F(LinkDelivery, OnlyWebAddressesOpenAndStorePagesOpenAsHttps) {
  struct Case {
    QString address;
    bool opens;
    QString opened;
  };
  for (const Case& c : {Case{"http://a.example/x?y=1", true, "http://a.example/x?y=1"},
                        Case{"https://a.example/x", true, "https://a.example/x"},
                        Case{"itms://store.example.com/album/1?i=2&at=tok&app=music", true,
                             "https://store.example.com/album/1?i=2&at=tok&app=music"},
                        Case{"file:///etc/passwd", false, ""}, Case{"javascript:alert(1)", false, ""},
                        Case{"&app=itunes", false, ""}, Case{"", false, ""}}) {
    // Emptied for each case, since the check below looks only at the first entry.
    opened.clear();
    EXPECT_EQ(LinkManager::OpenAddress(c.address), c.opens) << c.address.toStdString();
    // value(0) gives an empty string when nothing was opened, which is what the refused cases
    // expect.
    EXPECT_EQ(opened.value(0), c.opened);
  }
}

TEST_F(LinkDelivery, WithCommandHeldTheAddressIsCopiedAndNothingOpens) {
  HoldCommand(true);
  const TrackInfo song = Song();
  // Copied and opened addresses must be the same, so the expected text comes from the builder that
  // the sharing command's address is compared with.
  LinkManager::ShareOnTwitter(song, QStringLiteral("http://s.example/x"));
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(Clipboard(), LinkManager::TwitterShareURL(song, QStringLiteral("http://s.example/x")));
  LinkManager::SearchWikipedia(QStringLiteral("a b"));
  EXPECT_EQ(Clipboard(), LinkManager::WikipediaURL(QStringLiteral("a b")));
  // The lyrics search and a known store page open anyway.
  LinkManager::SearchLyrics(&song, QStringLiteral("google"));
  TrackInfo known = song;
  known.iTunesURL = QStringLiteral("https://store.example.com/album/1?i=2");
  // The song already carries its store page, so the page is delivered at once, without a search.
  // The flag true is what makes the address end in "app=music".
  LinkManager::SearchiTunes(known, true);
  EXPECT_EQ(opened, (QStringList{LinkManager::LyricsSearchURL(song, QStringLiteral("google")),
                                 "https://store.example.com/album/1?i=2&at=tok&app=music"}));

  // The same kind of commands with no key held: three addresses open, and the clipboard still has
  // the encyclopedia address copied earlier, so opening does not copy as well.
  HoldCommand(false);
  opened.clear();
  LinkManager::ShareOnFacebook(song, QString());
  LinkManager::ShareOnTumblr(song, QString(), QStringLiteral("http://img.example/x.jpg"));
  LinkManager::LaunchAmazon(QStringLiteral("/gp/y"));
  EXPECT_EQ(opened.size(), 3);
  EXPECT_EQ(Clipboard(), LinkManager::WikipediaURL(QStringLiteral("a b")));
}

// A refused kiosk password only beeps; the lyrics search asks too, since it would leave the locked
// display for a browser; the shop link is asked for by its caller.
TEST_F(LinkDelivery, InKioskModeARefusedPasswordOnlyBeeps) {
  kiosk = true;
  const TrackInfo song = Song();
  LinkManager::SearchFacebook(QStringLiteral("x"));
  LinkManager::SearchBandcamp(QStringLiteral("x"));
  LinkManager::SearchWikipedia(QStringLiteral("x"));
  LinkManager::SearchiTunes(song, false);
  LinkManager::SearchLyrics(&song, QStringLiteral("google"));
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(Clipboard(), QStringLiteral("before"));
  // One beep for each of the five commands above, and neither an opened page nor a changed
  // clipboard.
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 5);
  // This opens despite the refused password, because the question belongs to its caller.
  LinkManager::LaunchAmazon(QStringLiteral("/gp/x"));
  EXPECT_EQ(opened.size(), 1);
  passwordGiven = true;
  LinkManager::SearchLyrics(&song, QStringLiteral("google"));
  // A null song is ignored even when the password is given: the count goes from one to two through
  // the call before it, and this one adds nothing.
  LinkManager::SearchLyrics(nullptr, QStringLiteral("google"));
  EXPECT_EQ(opened.size(), 2);
}

TEST_F(LinkDelivery, TheStoreSearchFindsTheSongsPageOrFallsBackToTheSearchPage) {
  FixtureHttpServer server;
  ASSERT_TRUE(server.Start());
  ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
  const QString search = QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch");
  // The first entry differs in its title, "Song (Live)", and must be passed over. The second
  // differs only in case and is the match, although it comes later.
  const QByteArray reply =
      R"js({"resultCount":2,"results":[
          {"trackName":"Song (Live)","artistName":"Artist","collectionName":"Album","trackViewUrl":"https://store.example.com/live"},
          {"trackName":"song","artistName":"ARTIST","collectionName":"album","trackViewUrl":"https://store.example.com/song?i=1"}]})js";
  // Built with the same functions the command's result is compared with: the search page, prepared
  // for the store application. It starts with itms, unlike the address the opener finally gets.
  const QString fallback =
      LinkManager::PrepareiTunesLinks(LinkManager::BuildiTunesSearchURL("Song", "Artist", false, false), false);
  struct Case {
    const char* what;
    FixtureHttpServer::Route route;
    QString opened;
  };
  // Every way the search can fail must end at the same search page, so the user always gets an
  // answer: an empty list, an entry without an address, a body that is no JSON, an error status,
  // and a late reply.
  const std::vector<Case> cases = {
      {"exact match", {.body = reply}, "https://store.example.com/song?i=1&at=tok&app=itunes"},
      {"no results", {.body = R"({"resultCount":0,"results":[]})"}, fallback},
      {"no address in the entry", {.body = R"({"results":[{"trackName":"Song"}]})"}, fallback},
      {"not JSON", {.body = "<html>busy</html>"}, fallback},
      {"server error", {.status = 500, .body = "{}"}, fallback},
      // Past the five seconds the command waits: as if nothing was found.
      {"too slow", {.body = reply, .delayMs = 5600}, fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.SetRoute(search, c.route);
    opened.clear();
    LinkManager::SearchiTunes(Song(), false);
    // The wait must outlast the five seconds the command allows and also the 5.6 second delay of
    // the slow case.
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !opened.isEmpty(); }, 9000));
    ASSERT_EQ(opened.size(), 1);
    // Store pages open as https, so the itms fallback is converted before comparing. The address
    // of the exact match is https already and stays as it is.
    EXPECT_EQ(opened[0], QString(c.opened).replace(QStringLiteral("itms://"), QStringLiteral("https://")));
  }
  const QByteArray request = server.Requests().last();
  // The term holds title and artist but not the album.
  EXPECT_TRUE(request.contains("wsSearch?term=Song%20Artist&limit=3")) << request.constData();
}

// The store takes its time: the command returns at once and the window's events go on. Command
// held at the choice copies the page even when it is let go before the answer, and of two
// searches in a row only the later song is delivered.
TEST_F(LinkDelivery, TheStoreSearchRunsInTheBackground) {
  FixtureHttpServer server;
  ASSERT_TRUE(server.Start());
  ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
  const QString search = QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch");
  server.SetRoute(search, {.body = R"js({"results":[{"trackName":"Song","artistName":"Artist","collectionName":"Album",
                                        "trackViewUrl":"https://store.example.com/song?i=1"}]})js",
                           .delayMs = 1500});
  HoldCommand(true);
  // The key is held only during the call, so the later copy proves that the choice was remembered
  // from this moment.
  LinkManager::SearchiTunes(Song(), false);
  HoldCommand(false);
  EXPECT_EQ(Clipboard(), QStringLiteral("before"));
  bool timerRan = false;
  QTimer::singleShot(10, [&] { timerRan = true; });
  // The timer can fire only if the command has returned and events run. The one second limit lies
  // below the 1.5 second delay of the reply, so the clipboard check that follows comes before the
  // answer.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return timerRan; }, 1000));
  EXPECT_EQ(Clipboard(), QStringLiteral("before"));  // still waiting for the store
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Clipboard() != QStringLiteral("before"); }, 5000));
  // A copied store address keeps its itms scheme; the change to https belongs to opening.
  EXPECT_EQ(Clipboard(), QStringLiteral("itms://store.example.com/song?i=1&at=tok&app=itunes"));
  EXPECT_TRUE(opened.isEmpty());

  TrackInfo other = Song();
  other.Title = QStringLiteral("Other");
  LinkManager::SearchiTunes(other, false);
  // The second search replaces the first while that one is still waiting. The list must hold the
  // page of this song alone, so a delivery for "Other" would show as an extra or a different
  // entry.
  LinkManager::SearchiTunes(Song(), false);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !opened.isEmpty(); }, 5000));
  EXPECT_EQ(opened, QStringList{"https://store.example.com/song?i=1&at=tok&app=itunes"});
}

// The store's reply is read on a worker: with every worker busy the reply comes and nothing is
// delivered until one is free. A search asked meanwhile drops the reading of the one before: only
// the later song is delivered.
TEST_F(LinkDelivery, TheStoresReplyIsReadOffTheWindowsThreadAndOnlyTheLatestIsDelivered) {
  FixtureHttpServer server;
  ASSERT_TRUE(server.Start());
  ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
  // The answer depends on the term, so each search gets a page of its own and the final address
  // tells which song was delivered.
  server.SetResponder(QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch"), [](const QByteArray& target) {
    const QByteArray title = target.contains("term=Other") ? "Other" : "Song";
    return FixtureHttpServer::Route{.body = R"({"results":[{"trackName":")" + title +
                                            R"(","artistName":"Artist","collectionName":"Album",
                                            "trackViewUrl":"https://store.example.com/)" +
                                            title.toLower() + R"("}]})"};
  });
  // Search clients are children of the application object. Counting them before the first search
  // gives the number to return to once a reply has come.
  const qsizetype clientsBefore = QCoreApplication::instance()->findChildren<HttpClient*>().size();
  // A search's client goes once its reply has come.
  const auto repliesCame = [&] {
    return QCoreApplication::instance()->findChildren<HttpClient*>().size() == clientsBefore;
  };
  TrackInfo other = Song();
  other.Title = QStringLiteral("Other");
  {
    // Keeps all workers occupied until the end of this block, so neither reply can be read before
    // both searches were made.
    const BusyWorkers busy;
    LinkManager::SearchiTunes(Song(), false);
    ASSERT_TRUE(TestEnvironment::WaitUntil(repliesCame, 5000));
    // Runs whatever is already queued; a reply read without a worker would have been delivered by
    // now.
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty()) << "read on the window's thread";
    // Asked while the first reply has arrived but still waits to be read, which is the moment at
    // which the older reading has to be dropped.
    LinkManager::SearchiTunes(other, false);
    ASSERT_TRUE(TestEnvironment::WaitUntil(repliesCame, 5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty()) << "read on the window's thread";
  }
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !opened.isEmpty(); }, 5000));
  // Lets all readings end and then delivers what they queued, so a late result for the first song
  // would be in the list before it is compared.
  WorkerPools::WaitForDone();
  QCoreApplication::processEvents();
  EXPECT_EQ(opened, QStringList{"https://store.example.com/other?at=tok&app=itunes"});
  // Both searches reached the server, so the first was dropped after its reply and not before it
  // was sent.
  EXPECT_EQ(server.Hits(QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch")), 2);
}

}  // namespace
