// The store lookup against a local store: a search, the size ladder, the picture written and
// recorded and handed to the main window; the cache answering the next song of the album; the
// give-up leading to one more search or to the web shop; a failed write recording nothing.
#include <gtest/gtest.h>

#include "artwork/ArtworkFixture.h"
#include "artwork/ITunesArtModule.h"
#include "support/FixtureHttpServer.h"
#include "support/TestEnvironment.h"

namespace {

namespace M = ITunesArtModule;

const QString kLookupSearch = QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch");

TEST(StoreSizeTemplate, TheSizeMarkBecomesTheSizeHole) {
  const struct {
    const char *address, *expected;
  } cases[] = {
      {"http://img.test/a/cover.60x60-50.jpg", "http://img.test/a/cover.%%x%%-75.jpg"},
      {"http://img.test/a/cover.100x100-50.jpg", "http://img.test/a/cover.%%x%%-75.jpg"},
      {"http://img.test/60x60/cover.100x100.jpg", "http://img.test/%%x%%/cover.100x100.jpg"},
      {"http://img.test/a/COVER.60X60-50.JPG", "http://img.test/a/COVER.%%x%%-75.JPG"},
      {"http://img.test/a/cover.jpg", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(M::SizeTemplate(QString::fromUtf8(c.address)), QString::fromUtf8(c.expected)) << c.address;
}

class StoreLookup : public ArtworkTest {
 protected:
  void SetUp() override {
    ArtworkTest::SetUp();
    ASSERT_TRUE(server.Start());
    ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
  }
  void Pending(const QString& title, const QString& artist, const QString& album) {
    State().que.title = title;
    State().que.artist = artist;
    State().que.album = album;
  }
  // A reply finding `title`, its picture under `artAt` (the store's own server unless given).
  QByteArray Match(const char* title, const QString& artAt = {}) const {
    return QStringLiteral(
               R"({"results":[{"trackName":"%1","artistName":"Blue Sky Trio","collectionName":"Coast Roads",)"
               R"("trackTimeMillis":215000,"trackViewUrl":"http://store.test/t/1",)"
               R"("artworkUrl60":"%2/img/cover.60x60-50.jpg"}]})")
        .arg(QString::fromUtf8(title), artAt.isEmpty() ? server.BaseUrl() : artAt)
        .toUtf8();
  }
  void StoreKnowsTheSong() {
    server.SetRoute(kLookupSearch, {.body = Match("Night Drive"), .contentType = "application/json"});
    server.SetRoute(QStringLiteral("/img/cover.600x600-75.jpg"), {.status = 404});
    server.SetRoute(QStringLiteral("/img/cover.489x489-75.jpg"), {.body = Png(), .contentType = "image/png"});
  }
  // The search terms asked for, in order.
  QStringList Terms() const {
    QStringList terms;
    for (const QByteArray& request : server.Requests()) {
      const QString line = QString::fromUtf8(request.left(request.indexOf(' ', 4)));
      if (line.contains(kLookupSearch))
        terms << QUrl::fromPercentEncoding(
            line.section(QStringLiteral("term="), 1).section(QLatin1Char('&'), 0, 0).toUtf8());
    }
    return terms;
  }
  // The lookup is idle: nothing under way, and nothing more arrives for a moment.
  bool Settled() {
    const auto idle = [] {
      return (!M::searchSocket || !M::searchSocket->Busy()) && (!M::artSocket || !M::artSocket->Busy());
    };
    if (!TestEnvironment::WaitUntil(idle, 10000)) return false;
    const int requests = server.Requests().size();
    TestEnvironment::WaitUntil([] { return false; }, 200);
    return idle() && server.Requests().size() == requests;
  }

  FixtureHttpServer server;
};

TEST_F(StoreLookup, ADownloadIsWrittenRecordedAndHandedOverAndTheAlbumsNextSongComesFromTheCache) {
  StoreKnowsTheSong();
  Pending(QStringLiteral("night drive"), QStringLiteral("blue sky trio"), QStringLiteral("coast roads"));
  M::DoLookup(State().que.title, State().que.artist, State().que.album);
  const QString picture = QDir(Cache()).filePath(
      M::ArtistAlbumName(QStringLiteral("blue sky trio"), QStringLiteral("coast roads")) + QStringLiteral(".jpg"));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return State().que.file == picture; }, 10000))
      << State().que.file.toStdString();
  EXPECT_TRUE(PullArmed());
  EXPECT_EQ(State().que.iTunesURL, QStringLiteral("http://store.test/t/1"));
  EXPECT_EQ(State().que.storeTrackDuration, QStringLiteral("215"));
  EXPECT_EQ(Terms(), QStringList{QStringLiteral("night drive blue sky trio coast roads")});
  EXPECT_EQ(server.Hits(QStringLiteral("/img/cover.600x600-75.jpg")), 1);
  EXPECT_EQ(server.Hits(QStringLiteral("/img/cover.489x489-75.jpg")), 1);
  QFile written(picture);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), Png());
  ASSERT_EQ(M::dCacheItem.size(), 1);
  EXPECT_EQ(M::dCacheItem[0].imageurl, server.BaseUrl() + QStringLiteral("/img/cover.489x489-75.jpg"));
  EXPECT_TRUE(QFileInfo::exists(M::cacheGetDBfile().absoluteFilePath()));

  // Another song of the album: the stored picture, the entry's names, no request.
  const int requests = server.Requests().size();
  M::dCacheItem[0].last_open = QStringLiteral("1");
  window->tmrPullArtworkFromQue()->SetMode(Timer::ModeOff);
  np().SetProgress(-1);
  Pending(QStringLiteral("Slow Tide"), QStringLiteral("blue sky trio"), QStringLiteral("coast roads"));
  M::DoLookup(State().que.title, State().que.artist, State().que.album);
  EXPECT_EQ(server.Requests().size(), requests);
  EXPECT_EQ(State().que.title, QStringLiteral("Night Drive"));
  EXPECT_EQ(State().que.file, picture);
  EXPECT_NE(M::dCacheItem[0].last_open, QStringLiteral("1"));
  EXPECT_FALSE(PullArmed());
  EXPECT_EQ(State().newPlayerProgress, 0);

  // The picture deleted: the store is asked again and the same entry is updated.
  QFile::remove(picture);
  M::DoLookup(QStringLiteral("Slow Tide"), QStringLiteral("blue sky trio"), QStringLiteral("coast roads"));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return QFileInfo::exists(picture); }, 10000));
  EXPECT_EQ(Terms().size(), 2);
  EXPECT_EQ(M::dCacheItem.size(), 1);
}

TEST_F(StoreLookup, AGiveUpSearchesOnceMoreOnlyWhenCleaningChangedAllThreeNames) {
  server.SetRoute(kLookupSearch, {.body = R"({"results":[]})", .contentType = "application/json"});
  const struct {
    const char *title, *artist, *album;
    QStringList terms;
  } cases[] = {
      {"Song (Live)",
       "Band feat. Guest",
       "LP [Deluxe]",
       {QStringLiteral("Song (Live) Band feat. Guest LP [Deluxe]"), QStringLiteral("Song Band LP")}},
      {"Song (Live)", "Band", "LP [Deluxe]", {QStringLiteral("Song (Live) Band LP [Deluxe]")}},
      // An empty album stays empty: the web shop follows; the term ends in a blank.
      {"Song (Live)", "Band feat. Guest", "", {QStringLiteral("Song (Live) Band feat. Guest ")}},
  };
  for (const auto& c : cases) {
    server.ClearRoutes();
    server.SetRoute(kLookupSearch, {.body = R"({"results":[]})", .contentType = "application/json"});
    const qsizetype before = Terms().size();
    M::DoLookup(QString::fromUtf8(c.title), QString::fromUtf8(c.artist), QString::fromUtf8(c.album));
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Terms().size() - before >= c.terms.size(); }, 10000))
        << c.title;
    ASSERT_TRUE(Settled()) << c.title;
    EXPECT_EQ(Terms().mid(before), c.terms) << c.title;
  }
}

TEST_F(StoreLookup, NeverAThirdSearchAndANewLookupClosesTheRunningOne) {
  server.SetRoute(kLookupSearch, {.body = R"({"results":[]})", .contentType = "application/json", .delayMs = 300});
  M::DoLookup(QStringLiteral("Song (Live)"), QStringLiteral("Band feat. Guest"), QStringLiteral("LP [Deluxe]"));
  QPointer<M::iTunesTrackSearchSocket> first = M::searchSocket;
  ASSERT_TRUE(first && first->Busy());
  // As if this were already the second search: its give-up goes to the web shop.
  M::iStoreSearches = M::kMaxStoreSearches;
  M::giveUpLookup();
  EXPECT_EQ(M::searchSocket.data(), first.data());

  M::DoLookup(QStringLiteral("Other"), QStringLiteral("Band"), QStringLiteral("LP"));
  EXPECT_TRUE(!first || !first->Busy());
  EXPECT_NE(M::searchSocket.data(), first.data());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Terms().last(), QStringLiteral("Other Band LP"));
}

TEST_F(StoreLookup, APictureThatCannotBeWrittenIsNotRecordedAndTheLookupGivesUp) {
  StoreKnowsTheSong();
  Pending(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Coast Roads"));
  // A folder stands where the picture would go.
  QDir(Cache()).mkpath(M::ArtistAlbumName(QStringLiteral("Blue Sky Trio"), QStringLiteral("Coast Roads")) +
                       QStringLiteral(".jpg"));
  M::DoLookup(State().que.title, State().que.artist, State().que.album);
  ASSERT_TRUE(
      TestEnvironment::WaitUntil([&] { return server.Hits(QStringLiteral("/img/cover.489x489-75.jpg")) == 1; }, 10000));
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(M::dCacheItem.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(M::cacheGetDBfile().absoluteFilePath()));
  EXPECT_TRUE(State().que.file.isEmpty());
  EXPECT_FALSE(PullArmed());
}

// A reply may name its pictures on the store's own server or on a public one, never on another
// service of this machine (the web remote's key input listens on one): nothing is asked there.
TEST_F(StoreLookup, APictureAddressOnAnotherServiceOfThisMachineIsNeverAskedFor) {
  FixtureHttpServer remote;
  ASSERT_TRUE(remote.Start());
  const QString input = remote.BaseUrl() + QStringLiteral("/input?action=right_start&size=");
  server.SetRoute(kLookupSearch, {.body = Match("Night Drive", input), .contentType = "application/json"});
  Pending(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Coast Roads"));
  M::DoLookup(State().que.title, State().que.artist, State().que.album);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return server.Hits(kLookupSearch) >= 1; }, 10000));
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(remote.Requests().isEmpty()) << remote.Requests().size() << " requests";
  EXPECT_TRUE(State().que.file.isEmpty());
}

TEST(StoreLookupNames, AnAddressIsNoName) {
  const struct {
    const char* name;
    bool address;
  } cases[] = {
      {"http://stream.example.net:8000/live", true},
      {"https://radio.example/aac", true},
      {" mms://media.example/jazz ", true},
      {"icy://198.51.100.7:8010/", true},
      {"Night Drive", false},
      {"Re:Union", false},
      {"AC/DC", false},
      {"Live at http", false},
      {"://no.scheme", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(M::IsAddress(QString::fromUtf8(c.name)), c.address) << c.name;
}

// A station whose record carries its stream address as its name and album: nothing is asked of the
// store (whose first-result fallback would put any cover on it), nor of the web shop after it.
TEST_F(StoreLookup, AStationNamedByItsStreamAddressIsNotLookedUp) {
  StoreKnowsTheSong();
  const QString stream = QStringLiteral("http://stream.example.net:8000/live");
  np().SetProgress(-1);
  M::DoLookup(stream, QString(), stream);
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(server.Requests().isEmpty()) << server.Requests().size() << " requests";
  EXPECT_TRUE(AlbumArt::sLastLookup.isEmpty()) << AlbumArt::sLastLookup.toStdString();
  EXPECT_EQ(State().newPlayerProgress, 0);
  EXPECT_TRUE(State().que.file.isEmpty());
}

// Whether the store is searched again is decided by the track's own names: a store that answers with
// other names, and then fails the picture, buys itself no second search.
TEST_F(StoreLookup, TheTracksOwnNamesDecideTheSecondSearch) {
  const QByteArray otherNames =
      QStringLiteral(R"({"results":[{"trackName":"Store Title","artistName":"Store Band","collectionName":"Store LP",)"
                     R"("trackViewUrl":"http://store.test/t/2","artworkUrl60":"%1/img/cover.60x60-50.jpg"}]})")
          .arg(server.BaseUrl())
          .toUtf8();
  server.SetRoute(kLookupSearch, {.body = otherNames, .contentType = "application/json"});
  M::DoLookup(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Coast Roads"));
  ASSERT_TRUE(
      TestEnvironment::WaitUntil([&] { return server.Hits(QStringLiteral("/img/cover.100x100-75.jpg")) == 1; }, 10000));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Terms(), QStringList{QStringLiteral("Night Drive Blue Sky Trio Coast Roads")});
  // The web shop follows with the store's names.
  EXPECT_EQ(AlbumArt::sLastLookup, QStringLiteral("Store Band Store LP"));
}

// One byte budget for the whole lookup: a store whose search reply is large and whose picture never
// ends gets no more out of the lookup than the budget, though the track's names would allow a
// second search; that search is not even sent once the budget is spent.
TEST_F(StoreLookup, ALookupTakesInOneBudgetItsSearchesIncluded) {
  constexpr qint64 kReply = 8 << 20;
  QByteArray reply = Match("Store Title");
  reply.insert(reply.size() - 3, ",\"pad\":\"" + QByteArray(kReply, 'p') + "\"");
  server.SetRoute(kLookupSearch, {.body = reply, .contentType = "application/json"});
  for (const int size : M::iTunesTrackArtSocket::kSizes) {
    server.SetRoute(
        QStringLiteral("/img/cover.%1x%1-75.jpg").arg(size),
        {.status = 404, .contentType = "text/html", .noContentLength = true, .floodBytes = qint64(1) << 32});
  }
  M::DoLookup(QStringLiteral("Song (Live)"), QStringLiteral("Band feat. Guest"), QStringLiteral("LP [Deluxe]"));
  ASSERT_TRUE(
      TestEnvironment::WaitUntil([&] { return server.Hits(QStringLiteral("/img/cover.600x600-75.jpg")) == 1; }, 10000));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Terms().size(), 1);
  ASSERT_TRUE(M::searchSocket);
  const qint64 held = FixtureHttpServer::MostHeldBetweenTheEnds();
  EXPECT_GE(M::searchSocket->budget->Spent(), LookupByteBudget::kMaxLookupBytes);
  EXPECT_LE(M::searchSocket->budget->Spent(), LookupByteBudget::kMaxLookupBytes + held);
  EXPECT_LE(reply.size() + server.FloodSent(), LookupByteBudget::kMaxLookupBytes + 2 * held)
      << server.FloodSent() / (1 << 20) << " MiB of picture";
  EXPECT_FALSE(AlbumArt::sLastLookup.isEmpty()) << "the web shop follows";
}

TEST_F(StoreLookup, CancellingEndsTheProgressAndDropsBothSockets) {
  np().SetProgress(-1);
  M::CancelLookups();
  EXPECT_EQ(State().newPlayerProgress, 0);
  server.SetRoute(kLookupSearch, {.body = Match("Night Drive"), .delayMs = 300});
  M::DoLookup(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Coast Roads"));
  EXPECT_EQ(State().newPlayerProgress, -1);
  QPointer<M::iTunesTrackSearchSocket> search = M::searchSocket;
  M::CancelLookups();
  EXPECT_EQ(M::searchSocket, nullptr);
  EXPECT_TRUE(!search || !search->Busy());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(server.Hits(QStringLiteral("/img/cover.600x600-75.jpg")), 0);
}

}  // namespace
