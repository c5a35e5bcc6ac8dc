// The share window against a local store search and shortener: what it asks, what it opens or
// copies, the settings it writes, and how it ends a wait that fails.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "platform/HttpClient.h"
#include "platform/Timer.h"
#include "platform/WorkerPools.h"
#include "support/BusyWorkers.h"
#include "support/FixtureHttpServer.h"
#include "tunemarks/LinkManager.h"
#include "tunemarks/TunemarkFixture.h"
#include "tunemarks/winShare.h"

namespace {

const QString kSearchPath = QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch");

// Puts one local server in place of both the store search and the shortener. A test sets routes,
// presses the window's buttons, then checks the hits, the opened addresses, the clipboard and the
// settings.
class ShareWindow : public TunemarkTest {
 protected:
  void SetUp() override {
    TunemarkTest::SetUp();
    // Saved before the ASSERT below: TearDown runs even when SetUp stops there, and it needs the
    // full list.
    for (QString* setting : Settings()) saved << *setting;
    ASSERT_TRUE(server.Start());
    ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
    ServiceAddresses::ShortenerService = server.BaseUrl();
    ServiceAddresses::ShortenerLogin = QStringLiteral("user");
    ServiceAddresses::ShortenerKey = QStringLiteral("K_0123");
    ServiceAddresses::StoreAffiliateToken = QStringLiteral("tok");
    Preferences::ShareLinkToService = QStringLiteral("facebook");
    Preferences::ShareLinkToStore = QStringLiteral("itms");
    // A known text, so a test can tell whether anything was copied.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The address already has a query, so the affiliate token is expected as a further parameter,
    // "&at=tok".
    trackPage = server.BaseUrl() + QStringLiteral("/album/song?i=5");
  }
  void TearDown() override {
    // HasInstance is asked first because Instance() makes a window when there is none.
    if (winShare::HasInstance()) winShare::Instance()->close();
    // A closed window is deleted through the event queue. Running that deletion here keeps it from
    // reaching into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The limit is shared by all windows and one test shortens it to 300 ms.
    winShare::TimeoutMs() = 20000;
    // takeFirst pairs the values with the settings by position, so Settings() must give the same
    // order here as in SetUp.
    for (QString* setting : Settings()) *setting = saved.takeFirst();
    TunemarkTest::TearDown();
  }
  static std::vector<QString*> Settings() {
    using namespace ServiceAddresses;
    return {&StoreAffiliateToken,
            &MusicStoreSearchService,
            &ShortenerService,
            &ShortenerLogin,
            &ShortenerKey,
            &Preferences::ShareLinkToService,
            &Preferences::ShareLinkToStore};
  }
  static TrackInfo Song(const QString& title = QStringLiteral("Song"),
                        const QString& artist = QStringLiteral("Artist")) {
    TrackInfo song;
    song.Title = title;
    song.Artist = artist;
    song.Album = QStringLiteral("Album");
    song.AmazonURL = QStringLiteral("/dp/B000");
    return song;
  }
  void StoreFinds(const QJsonObject& extra = {}) {
    QJsonObject entry{
        {"trackName", "Song"}, {"artistName", "Artist"}, {"collectionName", "Album"}, {"trackViewUrl", trackPage}};
    // insert replaces a key that is already there, so extra can override the default entry as well
    // as add to it.
    for (auto it = extra.begin(); it != extra.end(); ++it) entry.insert(it.key(), it.value());
    const QJsonObject reply{{"resultCount", 1}, {"results", QJsonArray{entry}}};
    server.SetRoute(kSearchPath, {.body = QJsonDocument(reply).toJson(), .contentType = "text/javascript"});
  }
  void Shortens(const QByteArray& shortLink) {
    server.SetRoute(QStringLiteral("/shorten"), {.body = "<bitly><shortUrl>" + shortLink + "</shortUrl></bitly>"});
  }
  // Opens the window for the song with the given rows chosen.
  winShare* Open(const QString& service, const QString& store, const TrackInfo& song = Song()) {
    winShare* window = winShare::Instance();
    // This copy dies when Open returns, before a test clicks anything, so the window can't go on
    // using the pointer it was given.
    const TrackInfo copy = song;
    window->SetTrackInfo(&copy);
    // Rows are chosen by their data, not their position, and after the window has made its own
    // selection from the settings. An unknown key gives -1, which leaves no row selected.
    window->popService()->setCurrentIndex(window->popService()->findData(service));
    window->popStore()->setCurrentIndex(window->popStore()->findData(store));
    window->show();
    return window;
  }
  // The end of a share shows as the window's instance being gone, so the tests wait on this.
  static bool Closed() { return !winShare::HasInstance(); }
  // An opened address carries the shared link as an encoded part of itself, so the tests look for
  // the encoded form.
  static QString Encoded(const QString& text) { return LinkManager::URLEncode(text); }

  FixtureHttpServer server;
  QString trackPage;
  QStringList saved;
};

TEST_F(ShareWindow, OldNumericSettingsAreConvertedAndSelectTheirRows) {
  struct Case {
    QString stored;
    QString setting;  // after opening
    QString row;      // selected
  };
  // Setting and row can differ. "3" becomes "clip", which has no row, so facebook is selected;
  // "10" and "9" stay as stored and also fall back to facebook; "Twitter" keeps its capital yet
  // finds the twitter row.
  for (const Case& c :
       {Case{"2", "twitter", "twitter"}, Case{"3", "clip", "facebook"}, Case{"4", "tumblr", "tumblr"},
        Case{"10", "10", "facebook"}, Case{"Twitter", "Twitter", "twitter"}, Case{"9", "9", "facebook"}}) {
    Preferences::ShareLinkToService = c.stored;
    Preferences::ShareLinkToStore = QStringLiteral("1");
    // Making the window is what converts the settings; nothing has been clicked when they are
    // checked.
    winShare* window = winShare::Instance();
    EXPECT_EQ(Preferences::ShareLinkToService, c.setting) << c.stored.toStdString();
    EXPECT_EQ(window->popService()->currentData().toString(), c.row) << c.stored.toStdString();
    EXPECT_EQ(Preferences::ShareLinkToStore, QStringLiteral("amazon"));
    EXPECT_EQ(window->popStore()->currentData().toString(), QStringLiteral("amazon"));
    window->close();
    // The next case needs a new window, since an open one would be handed out again without
    // reading the settings.
    ASSERT_TRUE(Closed());
  }
}

TEST_F(ShareWindow, ItsControlsStartAsDesigned) {
  winShare* window = winShare::Instance();
  EXPECT_EQ(window->size(), QSize(513, 166));
  EXPECT_TRUE(window->windowTitle().isEmpty());
  EXPECT_EQ(window->stHeader()->text(), QStringLiteral("..."));
  // isHidden tells whether the label itself was hidden. isVisible would be false for every control
  // here, as the window is not shown.
  EXPECT_TRUE(window->stPrep()->isHidden());
  EXPECT_TRUE(window->btnShare()->isDefault());
  EXPECT_EQ(window->tmrTimeout()->Mode(), Timer::ModeOff);
  EXPECT_EQ(window->tmrTimeout()->Period(), 20000);
  EXPECT_EQ(window->popService()->count(), 3);
  EXPECT_EQ(window->popStore()->count(), 2);
  // An ampersand of the song shows once: the header is a label, not a menu.
  const TrackInfo song = Song(QStringLiteral("Rock & Roll"), QStringLiteral("Tom & Jerry"));
  window->SetTrackInfo(&song);
  EXPECT_EQ(window->stHeader()->text(), LinkManager::GetSummary(song));
  EXPECT_TRUE(window->stHeader()->text().contains(QStringLiteral("Rock & Roll")));
}

TEST_F(ShareWindow, StoreAndTwitterSearchOnceShortenOnceAndPostTheShortLink) {
  StoreFinds();
  Shortens("http://sh.rt/abc");
  // Differs from the row chosen below, so the "twitter" found at the end must have been written by
  // the share.
  Preferences::ShareLinkToService = QStringLiteral("facebook");
  Open(QStringLiteral("twitter"), QStringLiteral("itms"))->btnShare()->click();
  ASSERT_TRUE(TestEnvironment::WaitUntil(Closed, 10000));
  EXPECT_EQ(server.Hits(kSearchPath), 1);
  EXPECT_EQ(server.Hits(QStringLiteral("/shorten")), 1);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].contains(Encoded(QStringLiteral("http://sh.rt/abc")))) << opened[0].toStdString();
  EXPECT_EQ(Preferences::ShareLinkToStore, QStringLiteral("itms"));
  EXPECT_EQ(Preferences::ShareLinkToService, QStringLiteral("twitter"));
  // The shortener was asked for the found page with the affiliate token.
  const QList<QByteArray> requests = server.Requests();
  // The server also recorded the store search, so the shortener's request is looked for among all
  // of them.
  const bool askedForPage = std::any_of(requests.begin(), requests.end(), [&](const QByteArray& r) {
    return r.startsWith("GET /shorten") && r.contains(Encoded(trackPage + QStringLiteral("&at=tok")).toUtf8());
  });
  EXPECT_TRUE(askedForPage);
}

TEST_F(ShareWindow, ShopAndFacebookShareAtOnceWithoutAnyRequest) {
  Open(QStringLiteral("facebook"), QStringLiteral("amazon"))->btnShare()->click();
  // Checked without waiting: the shop link is built from the song's own AmazonURL and facebook
  // gets it unshortened, so everything is done within click().
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(server.Requests().isEmpty());
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].contains(Encoded(LinkManager::BuildAmazonURL(QStringLiteral("/dp/B000")))))
      << opened[0].toStdString();
  EXPECT_EQ(Preferences::ShareLinkToStore, QStringLiteral("amazon"));
}

TEST_F(ShareWindow, CopyToClipboardCopiesTheFullLinkAndLeavesTheServiceSetting) {
  StoreFinds({{"artworkUrl100", "http://img.example/100.jpg"}});
  // Differs from the facebook row selected below, so a copy that wrote the service setting would
  // show.
  Preferences::ShareLinkToService = QStringLiteral("tumblr");
  Open(QStringLiteral("facebook"), QStringLiteral("itms"))->btnClipboard()->click();
  ASSERT_TRUE(TestEnvironment::WaitUntil(Closed, 10000));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), trackPage + QStringLiteral("&at=tok"));
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(Preferences::ShareLinkToService, QStringLiteral("tumblr"));
  EXPECT_EQ(Preferences::ShareLinkToStore, QStringLiteral("itms"));
}

TEST_F(ShareWindow, ASongWithoutTitleIsSearchedByArtistAndAlbum) {
  EXPECT_EQ(winShare::StoreSearchTerm(Song(QString(), QStringLiteral("Artist"))), QStringLiteral("Artist Album"));
  TrackInfo nothing;
  // With no title, artist or album, only the space that joins the two parts is left.
  EXPECT_EQ(winShare::StoreSearchTerm(nothing), QStringLiteral(" "));
  StoreFinds();
  Open(QStringLiteral("facebook"), QStringLiteral("itms"), Song(QString(), QStringLiteral("Artist")))
      ->btnShare()
      ->click();
  ASSERT_TRUE(TestEnvironment::WaitUntil(Closed, 10000));
  // One request in all: the search. A link for facebook is not shortened.
  ASSERT_EQ(server.Requests().size(), 1);
  EXPECT_TRUE(server.Requests()[0].startsWith("GET " + kSearchPath.toUtf8() + "?term=Artist%20Album&"))
      << server.Requests()[0].constData();
}

TEST_F(ShareWindow, CancelWhileWaitingClosesAndDropsTheRequests) {
  // The delay keeps the reply away long enough for Cancel to come during the wait.
  server.SetRoute(kSearchPath, {.body = "{}", .delayMs = 1500});
  QPointer<winShare> window = Open(QStringLiteral("facebook"), QStringLiteral("itms"));
  window->btnShare()->click();
  EXPECT_FALSE(window->btnShare()->isEnabled());
  EXPECT_FALSE(window->popStore()->isEnabled());
  EXPECT_TRUE(window->sckiTMS()->Busy());
  window->btnCancel()->click();
  EXPECT_TRUE(Closed());
  // The closed window still exists until its deferred deletion runs below, so its client and timer
  // can be read here but not after that.
  EXPECT_FALSE(window->sckiTMS()->Busy());
  EXPECT_EQ(window->tmrTimeout()->Mode(), Timer::ModeOff);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ShareWindow, EscapeCancelsAndNeverCopies) {
  StoreFinds();
  winShare* window = Open(QStringLiteral("facebook"), QStringLiteral("itms"));
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_TRUE(Closed());
  // The text from SetUp is still there, so Escape did not act as the copy button.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  EXPECT_EQ(server.Hits(kSearchPath), 0);
}

TEST_F(ShareWindow, AStoreReplyThatIsNoJsonSharesTheSearchLink) {
  server.SetRoute(kSearchPath, {.body = "<html>busy</html>", .contentType = "text/html"});
  Open(QStringLiteral("facebook"), QStringLiteral("itms"))->btnShare()->click();
  ASSERT_TRUE(TestEnvironment::WaitUntil(Closed, 10000));
  ASSERT_EQ(opened.size(), 1);
  // Without a usable reply the link falls back to a search for the song's title and artist, built
  // here by the same function for comparison.
  const QString search =
      LinkManager::BuildiTunesSearchURL(QStringLiteral("Song"), QStringLiteral("Artist"), false, false);
  EXPECT_TRUE(opened[0].contains(Encoded(search))) << opened[0].toStdString();
}

TEST_F(ShareWindow, AFailedShorteningStopsWaitingAndTheNextShareTriesAgain) {
  struct Case {
    const char* name;
    FixtureHttpServer::Route shortener;
    int timeoutMs;
    QString status;
  };
  // The first two replies fail at once under a 20000 ms limit, longer than the 10000 ms the test
  // waits, so their status can't come from the timeout. In the third the reply takes 3000 ms
  // against a limit of 300 ms, so the timer ends the wait.
  const Case cases[] = {
      {"no short link", {.body = "<bitly><error>RATE_LIMIT</error></bitly>"}, 20000, "Error Shortening URL"},
      {"an error status", {.status = 500, .body = "down"}, 20000, "Error Shortening URL"},
      {"no reply in time", {.body = "<shortUrl>late</shortUrl>", .delayMs = 3000}, 300, "Operation Timed Out."},
  };
  for (const Case& c : cases) {
    StoreFinds();
    server.SetRoute(QStringLiteral("/shorten"), c.shortener);
    // Set before Open, because a new window's timer already carries the limit as its period.
    winShare::TimeoutMs() = c.timeoutMs;
    // The server's counts run on through all cases, so each case compares with the count at its
    // start.
    const int before = server.Hits(QStringLiteral("/shorten"));
    const int searches = server.Hits(kSearchPath);
    winShare* window = Open(QStringLiteral("twitter"), QStringLiteral("itms"));
    window->btnShare()->click();
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->stPrep()->text() == c.status; }, 10000)) << c.name;
    EXPECT_EQ(server.Hits(QStringLiteral("/shorten")), before + 1) << c.name;
    // After a failure the window stays open with its controls enabled, its client idle and its
    // timer off, which is what lets the second click start afresh.
    EXPECT_TRUE(window->btnShare()->isEnabled()) << c.name;
    EXPECT_TRUE(window->popService()->isEnabled()) << c.name;
    EXPECT_FALSE(window->sckShort()->Busy()) << c.name;
    EXPECT_EQ(window->tmrTimeout()->Mode(), Timer::ModeOff) << c.name;
    EXPECT_TRUE(opened.isEmpty()) << c.name;

    // Replaces the failing route, so the same window can succeed on its second try.
    Shortens("http://sh.rt/ok");
    window->btnShare()->click();
    ASSERT_TRUE(TestEnvironment::WaitUntil(Closed, 10000)) << c.name;
    EXPECT_EQ(server.Hits(kSearchPath), searches + 1) << c.name;  // the store is searched once per window
    ASSERT_EQ(opened.size(), 1) << c.name;
    EXPECT_TRUE(opened[0].contains(Encoded(QStringLiteral("http://sh.rt/ok")))) << c.name;
    // Each case expects exactly one opened address, so the list must start empty.
    opened.clear();
  }
}

TEST_F(ShareWindow, WithoutShortenerCredentialsTwitterGetsTheFullLink) {
  // Clearing the key alone is enough to leave the shortener out; the login is still set. TearDown
  // restores it.
  ServiceAddresses::ShortenerKey.clear();
  StoreFinds();
  Open(QStringLiteral("twitter"), QStringLiteral("itms"))->btnShare()->click();
  ASSERT_TRUE(TestEnvironment::WaitUntil(Closed, 10000));
  EXPECT_EQ(server.Hits(QStringLiteral("/shorten")), 0);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].contains(Encoded(trackPage + QStringLiteral("&at=tok")))) << opened[0].toStdString();
}

// The store's reply is read on a worker while the window waits: with every worker busy the reply
// comes and the window still waits, then shares once a worker has read it. A window closed while
// its reply is read lets the reading go: nothing is shared, copied or touched afterwards.
TEST_F(ShareWindow, TheStoresReplyIsReadOffTheWindowsThreadAndACloseMeanwhileDropsIt) {
  StoreFinds();
  // Each pass opens its own window. The first closes it while the reading is held up, the second
  // lets it finish.
  for (const bool closeMeanwhile : {true, false}) {
    SCOPED_TRACE(closeMeanwhile ? "closed while the reply is read" : "left to share");
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QPointer<winShare> window = Open(QStringLiteral("facebook"), QStringLiteral("itms"));
    bool replyCame = false;
    // The window is the connection's context, so the connection ends with it and the lambda can't
    // write to replyCame after this pass.
    QObject::connect(window->sckiTMS(), &HttpClient::Finished, window, [&replyCame] { replyCame = true; });
    {
      // Holds the workers until the end of this block, so the reply can arrive but can't yet be
      // read.
      const BusyWorkers busy;
      window->btnClipboard()->click();
      ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return replyCame; }, 10000));
      // Runs whatever the reply has queued on this thread. Had the reply been read here, the
      // window would have copied the link and closed by now.
      QCoreApplication::processEvents();
      EXPECT_FALSE(Closed()) << "read on the window's thread";
      EXPECT_FALSE(window->btnShare()->isEnabled()) << "read on the window's thread";
      if (closeMeanwhile) {
        window->btnCancel()->click();
        // Destroys the window while the reading of its reply is still pending, which is the case
        // under test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
      }
    }
    if (closeMeanwhile) {
      // The workers are free again. The pending reading is run to its end first, then anything it
      // posted back is delivered, so a late copy would show in the clipboard check.
      WorkerPools::WaitForDone();
      QCoreApplication::processEvents();
      EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    } else {
      ASSERT_TRUE(TestEnvironment::WaitUntil(Closed, 10000));
      EXPECT_EQ(QGuiApplication::clipboard()->text(), trackPage + QStringLiteral("&at=tok"));
    }
    EXPECT_TRUE(opened.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // One search for each of the two windows; closing the first did not cause a second request.
  EXPECT_EQ(server.Hits(kSearchPath), 2);
}

}  // namespace
