// The web-shop search against a stand-in shop on the fixture server: the order of its searches and
// pauses, the checks before any search, the request as it arrives, and what a found picture does.
#include <gtest/gtest.h>

#include "artwork/ArtworkFixture.h"
#include "artwork/StationCovers.h"
#include "artwork/WebShopFixture.h"
#include "artwork/WebShopRequest.h"
#include "core/ServiceAddresses.h"
#include "platform/HttpClient.h"
#include "remote/http/MyHTTPServerLogModule.h"
#include "support/FixtureHttpServer.h"

namespace {

using WebShopFixture::Item;

// The one secret on both sides: the catalogue checks signatures with these bytes and SetUp stores
// them as the program's secret key. It is plain ASCII, so the fromLatin1 conversions keep it byte
// for byte.
const QByteArray kSecret = "test-secret-0123456789";

// Each test calls Lookup to start a search and Run to drive it to its end, then compares the trace
// with what the shop recorded. The lookup's own state is static in AlbumArt and outlives one case,
// so tests that search the same terms again must clear sLastLookup between them.
class WebShopSearch : public ArtworkTest {
 protected:
  // The server is started before the catalogue is built, because the catalogue copies
  // HostAndPort() in its constructor and checks every signature against that copy.
  void SetUp() override {
    ArtworkTest::SetUp();
    ASSERT_TRUE(server.Start());
    shop = std::make_unique<WebShopFixture::Catalogue>(server, kSecret);
    // TearDown reads these back by position: 0 the search service, 1 and 2 the two station
    // domains. The cover hosts are not kept here; TearDown clears them.
    saved_ = {ServiceAddresses::WebShopSearchService, ServiceAddresses::RadioParadiseDomain,
              ServiceAddresses::SmoothJazzDomain};
    ServiceAddresses::WebShopSearchService = server.BaseUrl() + WebShopFixture::kPath;
    // The domains are made-up names that the tests put into their stream addresses, while the
    // cover hosts point at the fixture server, so a station is told by its name but its covers are
    // fetched locally.
    ServiceAddresses::RadioParadiseDomain = QStringLiteral("feed.example.test");
    ServiceAddresses::RadioParadiseCoverHost = server.HostAndPort();
    ServiceAddresses::SmoothJazzDomain = QStringLiteral("jazz.example.test");
    ServiceAddresses::SmoothJazzCoverHost = server.HostAndPort();
    // The tests compare the requests with these values literally ("AKTEST0001", "tag-20"), so a
    // change here must be made there too.
    Preferences::WebShopAccessKey = QStringLiteral("AKTEST0001");
    Preferences::WebShopSecretKey = QString::fromLatin1(kSecret);
    Preferences::WebShopAssociateTag = QStringLiteral("tag-20");
  }
  // Everything set in SetUp is static and would carry over into the next test of this process. The
  // base class comes last, the reverse of SetUp.
  void TearDown() override {
    Preferences::WebShopAccessKey.clear();
    Preferences::WebShopSecretKey.clear();
    Preferences::WebShopAssociateTag.clear();
    ServiceAddresses::WebShopSearchService = saved_[0];
    ServiceAddresses::RadioParadiseDomain = saved_[1];
    ServiceAddresses::SmoothJazzDomain = saved_[2];
    ServiceAddresses::RadioParadiseCoverHost.clear();
    ServiceAddresses::SmoothJazzCoverHost.clear();
    ArtworkTest::TearDown();
  }

  // Fills in the pending track, which takes the product address, time and picture file once one is
  // found. In these tests kind 0 goes without an address, 1 with a stream address and 2 with an
  // audio CD.
  void Track(const QString& title, const QString& artist, const QString& album, qint64 kind = 0,
             const QString& url = {}) {
    State().que.title = title;
    State().que.artist = artist;
    State().que.album = album;
    State().iTrackKind = kind;
    State().que.url = url;
  }
  // A picture on the fixture server, and the reply item that names it.
  Item Found(const QString& creator, const QString& title, const QString& path) {
    // The route exists before any reply can name it, so a download that follows the item succeeds.
    // Only the large picture is filled in, so the reply carries a single picture element and the
    // expected address is unambiguous.
    server.SetRoute(path, {.body = Png(), .contentType = "image/png"});
    Item item;
    item.creator = creator;
    item.title = title;
    item.large = server.BaseUrl() + path;
    item.detail = QStringLiteral("http://shop.test/dp/") + title;
    item.runningTime = QStringLiteral("201");
    return item;
  }

  // Runs the search to its end, firing each pause at once (no real second passes): the trace
  // names each search, each pause, whether the found picture's row was in the result list when the
  // pause before its download began, and the download.
  // Starts a lookup, noting how many searches the shop had seen before it: the shop answers on a
  // thread of its own, so a search can reach it before the trace looks.
  void Lookup(const QString& title, const QString& artist, const QString& album) {
    searchesTraced_ = shop->Searches().size();
    AlbumArt::LookupAmazon(title, artist, album);
  }
  // Each turn looks at what the lookup is waiting for, in this order: a running search, an armed
  // pause, a download. When none of them is left the lookup has ended. Call it after Lookup, which
  // sets where the trace of searches begins.
  QStringList Run() {
    QStringList trace;
    // The longest expected run takes 9 turns: four searches, four pauses and one download ("row"
    // is noted within a pause's turn). The bound turns a lookup that keeps going round into a
    // trace that fails to compare instead of an endless test.
    for (int guard = 0; guard < 30; ++guard) {
      if (AlbumArt::sh) {
        // A search that does not end in time is written into the trace, so the comparison fails
        // with a readable reason.
        if (!TestEnvironment::WaitUntil([] { return !AlbumArt::sh; }, 5000)) return trace << "search hangs";
        const auto searches = shop->Searches();
        // What the shop has recorded since the last look is traced, not what the program meant to
        // send: a search that could not be sent adds no entry.
        for (qsizetype i = searchesTraced_; i < searches.size(); ++i) trace << "search " + searches[i].index;
        searchesTraced_ = searches.size();
      } else if (AlbumArt::tmr && AlbumArt::tmr->Mode() == Timer::ModeSingle) {
        // At this step the picture has been found but not fetched. "row" needs both the entry in
        // the result list and no download socket yet, which proves that the row is added before
        // the download starts.
        if (AlbumArt::iAmazonStep == 11)
          trace << (AlbumArt::IndexOfAmazonItem(AlbumArt::AmazonFile.fileName()) >= 0 && !AlbumArt::sck ? "row"
                                                                                                        : "no row");
        trace << QStringLiteral("pause %1").arg(AlbumArt::tmr->Period());
        // A local copy, since the handler run by the signal moves the lookup on and may change
        // AlbumArt::tmr.
        AmazonDelayTimer* timer = AlbumArt::tmr;
        // Switched off before the signal, not after: the handler may arm the next pause, and
        // switching off afterwards would cancel it. It also keeps the real timer from firing a
        // second time for the same pause.
        timer->SetMode(Timer::ModeOff);
        emit timer->Action(timer);
      } else if (AlbumArt::sck) {
        // Noted before the wait, so a download that fails or hangs still shows in the trace.
        trace << "download";
        if (!TestEnvironment::WaitUntil([] { return !AlbumArt::sck; }, 5000)) return trace << "download hangs";
      } else {
        break;
      }
    }
    return trace;
  }
  // The keywords of all searches since the test began, decoded and in order of arrival.
  QStringList Keywords() const {
    QStringList keywords;
    for (const auto& search : shop->Searches()) keywords << search.keywords;
    return keywords;
  }

  FixtureHttpServer server;
  // Held by pointer because a catalogue needs a started server, which exists only once SetUp has
  // run.
  std::unique_ptr<WebShopFixture::Catalogue> shop;

 private:
  QStringList saved_;
  // Index in shop->Searches() of the first search not yet traced. After two traced searches it is
  // 2, and a third one is read from there.
  qsizetype searchesTraced_ = 0;
};

// Every case looks up the same track and differs in which reply holds the picture. The indexes are
// tried as MP3Downloads, Music, All; a station track with a product number other than 0 gets one
// more search of All, with that number as its keywords.
TEST_F(WebShopSearch, SearchesRunInOrderWithAPauseBetweenAndStopAtTheFirstPicture) {
  // Title, then artist, the album being empty. Answers are stored under the exact keywords, so a
  // search that joined the names differently would get the empty reply and the trace would show
  // it.
  const QString terms = QStringLiteral("Night Drive Blue Sky Trio");
  // The host ends in the domain set in SetUp but adds a subdomain and a port, so the station must
  // be recognised by more than an equal host.
  const QString rp = QStringLiteral("http://stream.feed.example.test:8000/aac");
  struct Case {
    const char* name;
    const char* foundIn;  // index whose reply has the picture ("" none; "asin" the product number search)
    const char* station;
    const char* rpData;
    // A pause stands between two searches and before a download, but none follows the last search
    // that finds nothing: "nothing" ends with "search All".
    QStringList trace;
  } cases[] = {
      {"downloads", "MP3Downloads", "", "", {"search MP3Downloads", "row", "pause 1000", "download"}},
      {"music",
       "Music",
       "",
       "",
       {"search MP3Downloads", "pause 1000", "search Music", "row", "pause 1000", "download"}},
      {"all",
       "All",
       "",
       "",
       {"search MP3Downloads", "pause 1000", "search Music", "pause 1000", "search All", "row", "pause 1000",
        "download"}},
      {"nothing", "", "", "", {"search MP3Downloads", "pause 1000", "search Music", "pause 1000", "search All"}},
      {"product number",
       "asin",
       "rp",
       "<asin>B00TEST01</asin>",
       {"search MP3Downloads", "pause 1000", "search Music", "pause 1000", "search All", "pause 1000", "search All",
        "row", "pause 1000", "download"}},
      {"product number 0",
       "",
       "rp",
       "<asin>0</asin>",
       {"search MP3Downloads", "pause 1000", "search Music", "pause 1000", "search All"}},
      {"no product number",
       "",
       "rp",
       "<title>x</title>",
       {"search MP3Downloads", "pause 1000", "search Music", "pause 1000", "search All"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString title = QStringLiteral("Night Drive");
    // A path of its own for each case ("/img/1.jpg", "/img/2.jpg", ...), so the address checked in
    // the row below cannot be left over from an earlier case.
    const QString path = QStringLiteral("/img/%1.jpg").arg(++n);
    const QByteArray reply = WebShopFixture::Reply({Found(QStringLiteral("Blue Sky Trio"), title, path)});
    const QString foundIn = QString::fromUtf8(c.foundIn);
    if (foundIn == QLatin1String("asin"))
      shop->Answer(QStringLiteral("All"), QStringLiteral("B00TEST01"), reply);
    else if (!foundIn.isEmpty())
      shop->Answer(foundIn, terms, reply);
    Track(title, QStringLiteral("Blue Sky Trio"), QString(), c.station[0] ? 1 : 0, c.station[0] ? rp : QString());
    State().que.rpData = QString::fromUtf8(c.rpData);
    // All cases use the same names. Without this the second one would be taken for a repeat of the
    // first and search nothing.
    AlbumArt::sLastLookup.clear();
    // The shop's record grows over all cases; the part from here on belongs to this one.
    const qsizetype before = shop->Searches().size();

    Lookup(title, QStringLiteral("Blue Sky Trio"), QString());
    EXPECT_EQ(Run(), c.trace);

    const auto searches = shop->Searches().mid(before);
    for (const auto& search : searches) {
      EXPECT_TRUE(search.signatureValid);
      // A station track asks for the larger response group and other tracks for the small one.
      EXPECT_EQ(search.responseGroup, c.station[0] ? "Medium,Images" : "Small,Images");
      EXPECT_EQ(search.accessKey, "AKTEST0001");
      EXPECT_EQ(search.tag, "tag-20");
    }
    if (foundIn == QLatin1String("asin")) {
      EXPECT_EQ(searches.last().keywords, "B00TEST01");
    }
    // The art file is keyed by the names joined without a separator, here "Night DriveBlue Sky
    // Trio".
    const QString art = ArtPath(title + QStringLiteral("Blue Sky Trio"));
    // Nothing was found, so there is no file, row or answer to take back and the case ends here.
    if (foundIn.isEmpty()) {
      EXPECT_FALSE(QFileInfo::exists(art));
      EXPECT_EQ(State().newPlayerProgress, 0);
      continue;
    }
    // The picture is in the track's art file and handed over; the pending track has the product.
    EXPECT_TRUE(QFileInfo::exists(art));
    EXPECT_EQ(State().que.file, QFileInfo(art).absoluteFilePath());
    EXPECT_EQ(State().que.amazonURL, QStringLiteral("http://shop.test/dp/Night Drive"));
    EXPECT_EQ(State().que.storeTrackDuration, QStringLiteral("201"));
    const qsizetype row = AlbumArt::IndexOfAmazonItem(QFileInfo(art).fileName());
    // Fatal, unlike the checks around it, because the next line uses the row as an index.
    ASSERT_GE(row, 0);
    EXPECT_EQ(AlbumArt::sImageURL[row], server.BaseUrl() + path);
    // Puts the next case back to an unknown track: a file left behind would be taken from the
    // cache without a search.
    QFile::remove(art);
    AlbumArt::RemoveAmazonItem(QFileInfo(art).fileName());
    // Answers stay until overwritten. If the "downloads" answer were kept, the "music" case would
    // already end at its first search.
    shop->Answer(foundIn == QLatin1String("asin") ? QStringLiteral("All") : foundIn,
                 foundIn == QLatin1String("asin") ? QStringLiteral("B00TEST01") : terms, WebShopFixture::Reply({}));
  }
}

TEST_F(WebShopSearch, NoSearchForBlankNamesACachedFileOrTheSameTermsAgain) {
  // Two of the three names blank: nothing, and the progress ends at 0.
  np().SetProgress(-1);
  // An artist of blanks counts as blank just as the empty album does, which leaves the title as
  // the one usable name.
  Lookup(QStringLiteral("Song"), QStringLiteral("  "), QString());
  EXPECT_EQ(Run(), QStringList());
  EXPECT_EQ(State().newPlayerProgress, 0);

  // A picture cached already goes to the window with its row's product and time.
  const QString key = QStringLiteral("SongBandLP");
  // Title, artist and album joined make the key. The file and its row are both put in place,
  // because the product address comes from the row.
  WriteFile(ArtPath(key), Png());
  AlbumArt::AddToCache(QFileInfo(ArtPath(key)).fileName(), QStringLiteral("http://shop.test/p"), QStringLiteral("99"),
                       QStringLiteral("http://img.test/p.jpg"));
  Lookup(QStringLiteral("Song"), QStringLiteral("Band"), QStringLiteral("LP"));
  EXPECT_EQ(Run(), QStringList());
  EXPECT_EQ(State().que.file, QFileInfo(ArtPath(key)).absoluteFilePath());
  EXPECT_EQ(State().que.amazonURL, QStringLiteral("http://shop.test/p"));
  EXPECT_TRUE(PullArmed());

  // The same terms twice: one search. A second start while the first runs cancels it and searches
  // nothing.
  Lookup(QStringLiteral("Other"), QStringLiteral("Band"), QString());
  // The search is under way as soon as the call returns, before any event is handled, so the
  // second call below certainly meets it running.
  EXPECT_NE(AlbumArt::sh, nullptr);
  // The same names in other letter case count as the same terms.
  Lookup(QStringLiteral("other"), QStringLiteral("BAND"), QString());
  EXPECT_EQ(AlbumArt::sh, nullptr);
  EXPECT_EQ(Run(), QStringList());
  // At most one, not exactly one: the cancelled request may or may not have reached the shop by
  // then.
  EXPECT_LE(shop->Searches().size(), 1);
}

// For kind 2 the file is keyed by artist and album, so "Track 01" has no part in the name and all
// tracks of a disc share one picture.
TEST_F(WebShopSearch, AnAudioCDTrackUsesTheAlbumsFileAndMatchesTheAlbum) {
  Track(QStringLiteral("Track 01"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Harbour Nights"), 2);
  // The album's picture is cached: no search.
  WriteFile(ArtPath(QStringLiteral("Blue Sky TrioHarbour Nights")), Png());
  Lookup(QStringLiteral("Track 01"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Harbour Nights"));
  EXPECT_EQ(State().que.file, QFileInfo(ArtPath(QStringLiteral("Blue Sky TrioHarbour Nights"))).absoluteFilePath());
  EXPECT_EQ(Run(), QStringList());

  // Not cached: the search is by artist and album, the reply's title is matched against the album,
  // and the picture goes into the album's file.
  QFile::remove(ArtPath(QStringLiteral("Blue Sky TrioHarbour Nights")));
  // Artist, then album: the other way round from the title and artist of an ordinary track.
  shop->Answer(
      QStringLiteral("MP3Downloads"), QStringLiteral("Blue Sky Trio Harbour Nights"),
      WebShopFixture::Reply({Found(QStringLiteral("Blue Sky Trio"), QStringLiteral("Harbour Nights"), "/cd.jpg")}));
  // The same names as before, with sLastLookup left alone: a lookup answered from the cache must
  // not keep a later one from searching.
  Lookup(QStringLiteral("Track 01"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Harbour Nights"));
  EXPECT_EQ(Run(), (QStringList{"search MP3Downloads", "row", "pause 1000", "download"}));
  EXPECT_TRUE(QFileInfo::exists(ArtPath(QStringLiteral("Blue Sky TrioHarbour Nights"))));
  EXPECT_EQ(AlbumArt::AmazonMatchTitle, QStringLiteral("Harbour Nights"));
}

TEST_F(WebShopSearch, OfflineOrWithoutTheAccountNoRequestIsSentAndTheStationCoverFollows) {
  const QString station = QStringLiteral("http://jazz.example.test/stream");
  Track(QStringLiteral("Slow Tide"), QStringLiteral("Amber Coast"), QString(), 1, station);
  // Worked out with the program's own functions, so the route below sits exactly where the
  // fallback will ask for the cover.
  const QString address = StationCovers::CoverFolderAddress(
      server.HostAndPort(), StationCovers::CoverFolderName(QStringLiteral("Amber Coast"), QString()));
  const QString cover = QUrl(address).path();
  server.SetRoute(cover, {.body = Png(), .contentType = "image/png"});
  int covers = 0;
  struct Case {
    const char* name;
    bool online;
    // The setting this case blanks, or null when the account stays complete.
    QString* emptied;
    QStringList trace;
  } cases[] = {
      {"offline", false, nullptr, {"download"}},
      // The Part's own path for a search that cannot start: empty replies, the pauses, the fallback.
      {"no access key", true, &Preferences::WebShopAccessKey, {"pause 1000", "pause 1000", "download"}},
      {"no secret", true, &Preferences::WebShopSecretKey, {"pause 1000", "pause 1000", "download"}},
      {"no tag", true, &Preferences::WebShopAssociateTag, {"pause 1000", "pause 1000", "download"}},
  };
  // An offline lookup goes straight to the station's cover. Without a complete account the three
  // searches still take their turns with empty replies, hence two pauses and no "search" entry
  // before the download.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString kept = c.emptied ? *c.emptied : QString();
    if (c.emptied) c.emptied->clear();
    GlobalModule::CanConnectToOverride = [&c](const QString&) { return c.online; };
    // The cover fetched by the case before would otherwise be found in the cache and nothing would
    // be downloaded.
    QFile::remove(ArtPath(address));
    AlbumArt::sLastLookup.clear();
    Lookup(QStringLiteral("Slow Tide"), QStringLiteral("Amber Coast"), QString());
    EXPECT_EQ(Run(), c.trace);
    // Hits add up over the cases, so the count must rise by exactly one each time.
    EXPECT_EQ(server.Hits(cover), ++covers);
    EXPECT_EQ(server.Hits(WebShopFixture::kPath), 0);
    if (c.emptied) *c.emptied = kept;
  }
}

// An account given in the environment signs the search where the settings file has none, and
// wins over the file's; it never reaches the file.
TEST_F(WebShopSearch, AnAccountFromTheEnvironmentSignsTheSearch) {
  const QString fileKey = Preferences::WebShopAccessKey;
  // In the second round the file's secret is a wrong one. If any of it were used for signing, the
  // shop would find the signature invalid.
  for (const bool fileHasAccount : {false, true}) {
    SCOPED_TRACE(fileHasAccount ? "settings file has one too" : "settings file has none");
    Preferences::WebShopAccessKey = fileHasAccount ? QStringLiteral("AKFROMFILE") : QString();
    Preferences::WebShopSecretKey = fileHasAccount ? QStringLiteral("wrong secret") : QString();
    Preferences::WebShopAssociateTag = fileHasAccount ? QStringLiteral("file-20") : QString();
    ServiceAddresses::WebShopAccessKey = fileKey;
    ServiceAddresses::WebShopSecretKey = QString::fromLatin1(kSecret);
    ServiceAddresses::WebShopAssociateTag = QStringLiteral("tag-20");
    AlbumArt::sLastLookup.clear();
    const qsizetype before = shop->Searches().size();
    AlbumArt::iAmazonStep = 13;
    // Checked because the wait below is also satisfied when no search was started at all; the
    // count after it confirms that one really arrived.
    ASSERT_TRUE(AlbumArt::DoAmazonLookup(QStringLiteral("Amber Coast"), QStringLiteral("Music")));
    ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !AlbumArt::sh; }, 5000));
    ASSERT_EQ(shop->Searches().size(), before + 1);
    const auto search = shop->Searches().back();
    EXPECT_TRUE(search.signatureValid);
    EXPECT_EQ(search.accessKey, fileKey);
    EXPECT_EQ(search.tag, QStringLiteral("tag-20"));
  }
  // These win over the preferences, so left in place they would decide the account of every later
  // search in this process.
  ServiceAddresses::WebShopAccessKey.clear();
  ServiceAddresses::WebShopSecretKey.clear();
  ServiceAddresses::WebShopAssociateTag.clear();
  Preferences::WebShopAccessKey = fileKey;
  Preferences::WebShopSecretKey = QString::fromLatin1(kSecret);
  Preferences::WebShopAssociateTag = QStringLiteral("tag-20");
}

TEST_F(WebShopSearch, KeywordsArriveExactlyAsCleanedAndNothingIsRun) {
  // Quotes, backslashes, a line break, shell syntax and letters outside ASCII: each has a meaning
  // of its own in some literal, command line or address, and has to arrive as plain text.
  const char* titles[] = {
      "It's \"Done\"", "back\\slash",     "$(touch /tmp/owned) now", "a; rm -rf ~; b",
      "line\nbreak",   "Ça va — Übermut", "`id` $HOME & 100%",       "'\"); system(\"x\"); //",
  };
  for (const char* title : titles) {
    const QString text = QString::fromUtf8(title);
    AlbumArt::sLastLookup.clear();
    const qsizetype before = shop->Searches().size();
    // A lone search: its completion finds no step after it to run.
    AlbumArt::iAmazonStep = 13;
    ASSERT_TRUE(AlbumArt::DoAmazonLookup(text, QStringLiteral("Music")));
    ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !AlbumArt::sh; }, 5000)) << title;
    ASSERT_EQ(shop->Searches().size(), before + 1) << title;
    const auto search = shop->Searches().last();
    // The expected text comes from the program's own cleaning, so this shows that nothing changes
    // on the way to the shop. What the cleaning itself keeps is pinned by the literal texts after
    // the loop.
    EXPECT_EQ(search.keywords, AlbumArt::CleanupField(text, false)) << title;
    EXPECT_TRUE(search.signatureValid) << title;
  }
  // The characters that end literals and arguments are kept, not escaped away.
  EXPECT_TRUE(Keywords().contains(QStringLiteral("It's \"Done\"")));
  EXPECT_TRUE(Keywords().contains(QStringLiteral("back\\slash")));
  EXPECT_TRUE(Keywords().contains(QStringLiteral("line\nbreak")));
  EXPECT_TRUE(Keywords().contains(QStringLiteral("`id` $HOME & 100%")));
  EXPECT_TRUE(Keywords().contains(QString::fromUtf8("Ça va — Übermut")));
  // The file that the third title would create if a shell ever ran it.
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/owned")));
  EXPECT_FALSE(AlbumArt::DoAmazonLookup(QStringLiteral("x"), QString()));  // no index, no search
}

TEST_F(WebShopSearch, ARefusedTooLargeOrFailedReplyReadsAsNoPicture) {
  Track(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QString());
  const QByteArray found =
      WebShopFixture::Reply({Found(QStringLiteral("Blue Sky Trio"), QStringLiteral("Night Drive"), "/x.jpg")});
  // Still a good reply with a matching item, but with the limit's worth of blanks ahead of it, so
  // its size is the one reason to refuse it.
  QByteArray huge = found;
  huge.insert(huge.indexOf("<Items>"), QByteArray(AmazonShell::kMaxReplyBytes, ' '));
  // Besides: a shop sending a byte now and then, and one sending without end.
  const FixtureHttpServer::Route routes[] = {{.status = 500, .body = found},
                                             {.body = huge},
                                             {.body = found, .truncateAt = 40},
                                             {.body = found, .dripMs = 20},
                                             {.body = found, .noContentLength = true, .floodBytes = qint64(64) << 20}};
  const int savedDeadline = HttpClient::DefaultDeadlineMs;
  // Shorter than the 5000 ms wait below, so the slow reply ends by the deadline. At a byte every
  // 20 ms about 75 bytes get out in that time, which stops short of the first item.
  HttpClient::DefaultDeadlineMs = 1500;
  for (const auto& route : routes) {
    // Replaces the catalogue's responder on the same path. These requests are no longer recorded
    // in shop->Searches(), so the test waits for the search itself instead of reading a trace from
    // Run.
    server.SetResponder(WebShopFixture::kPath, [route](const QByteArray&) { return route; });
    AlbumArt::sLastLookup.clear();
    Lookup(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QString());
    ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !AlbumArt::sh; }, 5000));
    // Every route sends a reply that would match if read, so an empty result means that the failed
    // transfer's body was dropped as a whole.
    EXPECT_TRUE(AlbumArt::AmazonResult.isEmpty()) << route.status;
    EXPECT_TRUE(AlbumArt::AmazonURL.isEmpty());
    // An empty reply is followed by a pause and the next search. Ending the lookup here keeps
    // those steps out of the next route's turn.
    AlbumArt::CancelLookup();
  }
  HttpClient::DefaultDeadlineMs = savedDeadline;
}

// The shop's reply names its picture on another service of this machine (the web remote's key input
// listens on one): nothing is downloaded from there.
TEST_F(WebShopSearch, APictureOnAnotherServiceOfThisMachineIsNeverDownloaded) {
  // A second server on the same machine, differing from the shop's in its port.
  FixtureHttpServer remote;
  ASSERT_TRUE(remote.Start());
  Item item = Found(QStringLiteral("Blue Sky Trio"), QStringLiteral("Night Drive"), "/l.jpg");
  // The address ends in ".jpg" like a real cover's, so its ending gives no ground for refusing it.
  item.large = remote.BaseUrl() + QStringLiteral("/input?action=right_start&cover.jpg");
  shop->Answer(QStringLiteral("MP3Downloads"), QStringLiteral("Night Drive Blue Sky Trio"),
               WebShopFixture::Reply({item}));
  Track(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QString());
  Lookup(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QString());
  const QStringList trace = Run();
  EXPECT_FALSE(trace.contains(QStringLiteral("download"))) << trace.join(", ").toStdString();
  // Without this a lookup that never searched would pass the check above too.
  EXPECT_TRUE(trace.contains(QStringLiteral("search MP3Downloads"))) << trace.join(", ").toStdString();
  EXPECT_TRUE(remote.Requests().isEmpty());
}

TEST_F(WebShopSearch, NoCredentialOrSignatureReachesTheLogs) {
  // Static, because a message handler is a plain function pointer and its lambda can capture
  // nothing. For the same reason it is emptied before use.
  static QStringList messages;
  messages.clear();
  const auto previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
  const auto previousLog = MyHTTPServerLogModule::SystemLog;
  MyHTTPServerLogModule::SystemLog = [](const QByteArray& entry) { messages << QString::fromUtf8(entry); };
  shop->Answer(
      QStringLiteral("MP3Downloads"), QStringLiteral("Night Drive Blue Sky Trio"),
      WebShopFixture::Reply({Found(QStringLiteral("Blue Sky Trio"), QStringLiteral("Night Drive"), "/l.jpg")}));
  Track(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QString());
  Lookup(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QString());
  Run();
  // Both handlers are put back before the first fatal check, which could otherwise leave the test
  // early with them still installed.
  qInstallMessageHandler(previous);
  MyHTTPServerLogModule::SystemLog = previousLog;
  QString signature;
  // The first 20 characters after "Signature=" (itself 10 long), taken as sent. They are enough to
  // recognise the whole signature in a log line.
  for (const QByteArray& head : server.Requests())
    if (head.contains("Signature=")) signature = QString::fromLatin1(head.mid(head.indexOf("Signature=") + 10, 20));
  // Shows that a signed request was really made. An empty text is also contained in every string,
  // so the search below would mean nothing with one.
  ASSERT_FALSE(signature.isEmpty());
  const QString logPath = MyHTTPServerLogModule::DebugLogPath();
  QFile log(logPath);
  // The debug log, where there is one, is checked as one more message.
  if (!logPath.isEmpty() && log.open(QIODevice::ReadOnly)) messages << QString::fromUtf8(log.readAll());
  for (const QString& message : messages) {
    EXPECT_FALSE(message.contains(QString::fromLatin1(kSecret)));
    EXPECT_FALSE(message.contains(QStringLiteral("AKTEST0001")));
    EXPECT_FALSE(message.contains(signature));
  }
}

TEST(WebShopSignature, TheFixtureAcceptsTheProgramsSignatureAndRefusesATamperedOne) {
  // The address is only built and signed; no connection is made to this port.
  const QUrl service(QStringLiteral("http://127.0.0.1:8123/search/xml"));
  // The keywords mix characters that query encoding treats differently: "+" beside a blank, the
  // reserved "/", "=" and "&", the unreserved "~" and a letter of two bytes in UTF-8. The fixed
  // time makes the timestamp predictable.
  const QUrl url = WebShopRequest::Signed(
      service, WebShopRequest::ItemSearch("All", "Small", QString::fromUtf8("a+b c/d=e&f~g Ü"), "AK", "tag"), kSecret,
      QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
  // Without scheme and host what remains is "/search/xml?...", the form in which a server sees a
  // request's target.
  const QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
  EXPECT_TRUE(WebShopFixture::SignatureValid(target, "127.0.0.1:8123", kSecret));
  EXPECT_EQ(WebShopFixture::Value(WebShopFixture::QueryOf(target), "Timestamp"), "2026-01-02T03:04:05Z");
  EXPECT_EQ(WebShopFixture::Value(WebShopFixture::QueryOf(target), "Keywords"), QString::fromUtf8("a+b c/d=e&f~g Ü"));
  EXPECT_FALSE(target.contains(kSecret));

  // Another parameter value, another secret, or a signature of another request: refused.
  QByteArray tampered = target;
  // The signature stays as it was while the text it covers changes. Should the replacement find
  // nothing, the target would still be valid and the next check would fail.
  tampered.replace("SearchIndex=All", "SearchIndex=Books");
  EXPECT_FALSE(WebShopFixture::SignatureValid(tampered, "127.0.0.1:8123", kSecret));
  EXPECT_FALSE(WebShopFixture::SignatureValid(target, "127.0.0.1:8123", "another secret"));
  // Host and port are part of the signed text, so the same query sent to another port does not
  // pass.
  EXPECT_FALSE(WebShopFixture::SignatureValid(target, "127.0.0.1:9999", kSecret));
  const qsizetype at = target.indexOf("Signature=") + 10;
  QByteArray forged = target;
  // Picks a letter that surely differs from the present one: "A" becomes "B" and anything else
  // becomes "A".
  forged[at] = forged[at] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(WebShopFixture::SignatureValid(forged, "127.0.0.1:8123", kSecret));
  // Cuts 11 characters before the signature's value, the length of "&Signature=", so the target
  // carries no signature at all.
  EXPECT_FALSE(WebShopFixture::SignatureValid(target.left(at - 11), "127.0.0.1:8123", kSecret));
}

}  // namespace
