// The lookup's two sockets: the search reply becoming one download or one give-up, and the picture
// asked for size by size against a local server.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include "artwork/StationLibrary.h"
#include "artwork/iTunesTrackArtSocket.h"
#include "artwork/iTunesTrackSearchSocket.h"
#include "core/ServiceAddresses.h"
#include "support/FixtureHttpServer.h"
#include "support/TestEnvironment.h"

namespace {

using ITunesArtModule::iTunesTrackArtSocket;
using ITunesArtModule::iTunesTrackSearchSocket;

// The lookup's debug lines, caught while a test runs.
class DebugLines {
 public:
  DebugLines() {
    lines_.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("varnolite.artwork.store.debug=true"));
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
      if (QByteArray(context.category) == "varnolite.artwork.store") lines_ << text;
    });
  }
  ~DebugLines() {
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules(QString());
  }
  const QStringList& lines() const { return lines_; }

 private:
  static inline QStringList lines_;
  QtMessageHandler previous_;
};

struct Calls {
  QStringList downloads;  // the six arguments joined by "|"
  int giveUps = 0;
};

void Wire(iTunesTrackSearchSocket& socket, Calls& calls) {
  socket.DownloadArtwork = [&calls](const QString& image, const QString& page, const QString& length,
                                    const QString& title, const QString& artist, const QString& album) {
    calls.downloads << QStringList{image, page, length, title, artist, album}.join(QLatin1Char('|'));
  };
  socket.GiveUpLookup = [&calls] { ++calls.giveUps; };
}

TEST(StoreSearchSocket, EveryReplyEndsInOneDownloadOrOneGiveUp) {
  const QByteArray entry =
      R"({"trackName":"Night Drive","artistName":"Blue Sky Trio","collectionName":"Coast Roads","trackTimeMillis":215000,)"
      R"("trackViewUrl":"http://store.test/t/1","artworkUrl60":"http://img.test/a.60x60-50.jpg","artworkUrl100":"http://img.test/a.100x100-75.jpg"})";
  struct Case {
    const char* name;
    int status;
    QByteArray body;
    QString download;  // "" for a give-up
  } cases[] = {
      {"a match", 200, "{\"results\":[" + entry + "]}",
       QStringLiteral(
           "http://img.test/a.60x60-50.jpg|http://store.test/t/1|215000|Night Drive|Blue Sky Trio|Coast Roads")},
      {"a match with status 404", 404, "{\"results\":[" + entry + "]}",
       QStringLiteral(
           "http://img.test/a.60x60-50.jpg|http://store.test/t/1|215000|Night Drive|Blue Sky Trio|Coast Roads")},
      {"artworkUrl60 empty", 200,
       R"({"results":[{"trackViewUrl":"p","artworkUrl60":"","artworkUrl100":"http://img.test/b.100x100.jpg"}]})",
       QStringLiteral("http://img.test/b.100x100.jpg|p||||")},
      {"no picture at all", 200, R"({"results":[{"trackViewUrl":"p","trackTimeMillis":"9"}]})",
       QStringLiteral("|p|9|||")},
      {"no results", 200, R"({"results":[]})", QString()},
      {"not JSON", 200, "<html>busy</html>", QString()},
      {"no results member", 200, R"({"errorMessage":"x"})", QString()},
      {"a result that is no object", 200, R"({"results":["x"]})", QString()},
      {"an empty body", 200, "", QString()},
  };
  for (const Case& c : cases) {
    iTunesTrackSearchSocket socket;
    socket.trackTitle = QStringLiteral("night drive");
    socket.trackArtist = QStringLiteral("blue sky trio");
    socket.trackAlbum = QStringLiteral("coast roads");
    Calls calls;
    Wire(socket, calls);
    socket.Event_PageReceived(QStringLiteral("http://search.test/s"), c.status, c.body);
    if (c.download.isEmpty()) {
      EXPECT_TRUE(calls.downloads.isEmpty()) << c.name;
      EXPECT_EQ(calls.giveUps, 1) << c.name;
    } else {
      EXPECT_EQ(calls.downloads, QStringList{c.download}) << c.name;
      EXPECT_EQ(calls.giveUps, 0) << c.name;
    }
  }
}

TEST(StoreSearchSocket, AResultWithoutAStorePageLogsTheSearchAddressAndGivesUpOnce) {
  DebugLines log;
  iTunesTrackSearchSocket socket;
  Calls calls;
  Wire(socket, calls);
  socket.Event_PageReceived(QStringLiteral("http://search.test/s?term=a"), 200,
                            R"({"results":[{"artworkUrl60":"http://img.test/a.60x60-50.jpg"}]})");
  EXPECT_EQ(calls.giveUps, 1);
  EXPECT_TRUE(calls.downloads.isEmpty());
  EXPECT_EQ(log.lines(), QStringList{QStringLiteral("search: http://search.test/s?term=a")});

  socket.Event_Error(3);
  EXPECT_EQ(calls.giveUps, 2);
}

TEST(StoreSearchSocket, GetItemReadsStringsAndWholeNumbersAsText) {
  const QJsonObject item = QJsonDocument::fromJson(R"({"s":"text","n":215000,"f":1.5,"b":true,"o":{}})").object();
  EXPECT_EQ(iTunesTrackSearchSocket::GetItem(item, QStringLiteral("s")), QStringLiteral("text"));
  EXPECT_EQ(iTunesTrackSearchSocket::GetItem(item, QStringLiteral("n")), QStringLiteral("215000"));
  EXPECT_EQ(iTunesTrackSearchSocket::GetItem(item, QStringLiteral("f")), QStringLiteral("1.5"));
  EXPECT_EQ(iTunesTrackSearchSocket::GetItem(item, QStringLiteral("o")), QString());
  EXPECT_EQ(iTunesTrackSearchSocket::GetItem(item, QStringLiteral("missing")), QString());
  EXPECT_EQ(iTunesTrackSearchSocket::GetItem(std::nullopt, QStringLiteral("s")), QString());
}

// The search against a local store: the reply is read away from the window and handed on later, a
// close while it is read lets it go, and the search draws on the lookup's budget.
class StoreSearchOnAServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    saved = ServiceAddresses::MusicStoreSearchService;
    ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
    server.SetRoute(QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch"),
                    {.body = R"({"results":[{"trackName":"Night Drive","trackViewUrl":"http://store.test/t/1"}]})",
                     .contentType = "application/json"});
    Wire(socket, calls);
  }
  void TearDown() override { ServiceAddresses::MusicStoreSearchService = saved; }
  bool Ended() const { return !calls.downloads.isEmpty() || calls.giveUps > 0; }

  FixtureHttpServer server;
  QString saved;
  iTunesTrackSearchSocket socket;
  Calls calls;
};

TEST_F(StoreSearchOnAServer, TheReplyIsReadLaterAndACloseMeanwhileLetsItGo) {
  bool endedWithTheTransfer = true;
  QObject::connect(&socket, &HttpClient::Finished, [&] { endedWithTheTransfer = Ended(); });
  socket.Search(QStringLiteral("night drive"));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Ended(); }, 10000));
  EXPECT_FALSE(endedWithTheTransfer) << "the reply was read while the transfer's signal ran";
  EXPECT_EQ(calls.downloads.size(), 1);
  EXPECT_FALSE(socket.Busy());
  EXPECT_GT(socket.budget->Spent(), 0);

  // Closed as the transfer ends: nothing comes of the reply being read.
  calls = {};
  QObject::connect(&socket, &HttpClient::Finished, &socket, [&] { socket.Close(); });
  socket.Search(QStringLiteral("night drive"));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !socket.Busy(); }, 10000));
  TestEnvironment::WaitUntil([] { return false; }, 200);
  EXPECT_FALSE(Ended());
}

TEST_F(StoreSearchOnAServer, ASpentBudgetGivesUpWithoutAskingAndWhatIsLeftBoundsTheReply) {
  socket.budget->Spend(LookupByteBudget::kMaxLookupBytes);
  socket.Search(QStringLiteral("night drive"));
  EXPECT_EQ(calls.giveUps, 1);
  EXPECT_FALSE(socket.Busy());
  EXPECT_TRUE(server.Requests().isEmpty());

  calls = {};
  socket.budget = std::make_shared<LookupByteBudget>();
  socket.budget->Spend(LookupByteBudget::kMaxLookupBytes - 10);
  socket.Search(QStringLiteral("night drive"));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Ended(); }, 10000));
  EXPECT_EQ(calls.giveUps, 1) << "a reply past what was left fails";
  EXPECT_EQ(socket.budget->Left(), 0);
  EXPECT_EQ(server.Requests().size(), 1);
}

QByteArray Png() { return StationLibrary::PngOf(StationLibrary::Filled(Qt::darkBlue)); }

// An art socket on a local server whose picture is "/art/cover.%%x%%-75.jpg".
class StoreArtSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    socket.targetURL = server.BaseUrl() + QStringLiteral("/art/cover.%%x%%-75.jpg");
    socket.namedBy = QUrl(server.BaseUrl());  // the store that named it
    socket.ArtDownloaded = [this](const QByteArray& data, const QString& address) {
      delivered << address;
      body = data;
    };
    socket.GiveUpLookup = [this] { ++giveUps; };
    socket.SetProgress = [this](double value) { progress << value; };
  }
  static QString PathOf(int size) { return QStringLiteral("/art/cover.%1x%1-75.jpg").arg(size); }
  // The sizes asked for, in order.
  QList<int> Asked() const {
    QList<int> sizes;
    for (const QByteArray& request : server.Requests()) {
      const QString line = QString::fromUtf8(request.left(request.indexOf('\n')));
      const qsizetype at = line.indexOf(QStringLiteral("cover."));
      sizes << line.mid(at + 6, line.indexOf(QLatin1Char('x'), at) - at - 6).toInt();
    }
    return sizes;
  }
  bool Ended() const { return !delivered.isEmpty() || giveUps > 0; }
  // Runs the ladder from its start until it delivers or gives up.
  void RunLadder() {
    socket.tryNextStep();
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Ended(); }, 20000));
    // Nothing further arrives after the end.
    TestEnvironment::WaitUntil([] { return false; }, 100);
  }

  FixtureHttpServer server;
  iTunesTrackArtSocket socket;
  QStringList delivered;
  QByteArray body;
  int giveUps = 0;
  QList<double> progress;
};

TEST_F(StoreArtSocket, TheLargestSizeIsAskedFirstAndAPictureEndsTheLadder) {
  server.SetRoute(PathOf(600), {.status = 404, .body = "no"});
  server.SetRoute(PathOf(489), {.body = Png(), .contentType = "image/png"});
  RunLadder();
  EXPECT_EQ(Asked(), (QList<int>{600, 489}));
  EXPECT_EQ(delivered, QStringList{server.BaseUrl() + PathOf(489)});
  EXPECT_EQ(body, Png());
  EXPECT_EQ(giveUps, 0);
  EXPECT_FALSE(progress.isEmpty());
}

TEST_F(StoreArtSocket, EveryRefusedSizeIsAskedInOrderThenOneGiveUp) {
  server.SetRoute(PathOf(450), {.status = 410, .body = "<html>sorry</html>", .contentType = "text/html"});
  RunLadder();
  const QList<int> ladder(iTunesTrackArtSocket::kSizes.begin(), iTunesTrackArtSocket::kSizes.end());
  EXPECT_EQ(Asked(), ladder);
  EXPECT_EQ(giveUps, 1);
  EXPECT_TRUE(delivered.isEmpty());
}

TEST_F(StoreArtSocket, ABrokenTransferGivesUpWithoutTryingSmallerSizes) {
  for (int size : {600, 489, 450, 400, 387}) server.SetRoute(PathOf(size), {.status = 404});
  server.SetRoute(PathOf(340), {.body = Png(), .contentType = "image/png", .truncateAt = 10});
  server.SetRoute(PathOf(326), {.body = Png(), .contentType = "image/png"});
  RunLadder();
  EXPECT_EQ(Asked(), (QList<int>{600, 489, 450, 400, 387, 340}));
  EXPECT_EQ(giveUps, 1);
  EXPECT_TRUE(delivered.isEmpty());
}

// A server that sends a picture without end: the transfer ends once the size limit is passed, having
// read little more than the limit, and the other sizes (which that server would send alike) are
// not asked for.
TEST_F(StoreArtSocket, AnEndlessPictureEndsAtTheLimitAndTheLadderGivesUp) {
  for (const int size : iTunesTrackArtSocket::kSizes) {
    server.SetRoute(PathOf(size),
                    {.contentType = "image/jpeg", .noContentLength = true, .floodBytes = qint64(1) << 32});
  }
  RunLadder();
  EXPECT_EQ(Asked(), QList<int>{600});
  EXPECT_EQ(giveUps, 1);
  EXPECT_TRUE(delivered.isEmpty());
  // Past the limit the client takes at most what the system held for it at once, and the server may
  // have handed the system that much again: how much that is differs from machine to machine, but
  // stays far below the flood.
  const qint64 held = FixtureHttpServer::MostHeldBetweenTheEnds();
  EXPECT_LE(socket.LookupBytes(), iTunesTrackArtSocket::kMaxPictureBytes + held);
  EXPECT_LE(server.FloodSent(), iTunesTrackArtSocket::kMaxPictureBytes + 2 * held)
      << server.FloodSent() / (1 << 20) << " MiB sent";
}

// A 200 whose body is no picture is the page this server sends for any cover it has not: the smaller
// sizes are not asked for.
TEST_F(StoreArtSocket, APageThatIsNoPictureEndsTheLadder) {
  server.SetRoute(PathOf(489), {.body = "<html>sorry</html>", .contentType = "text/html"});
  for (const int size : {450, 400}) server.SetRoute(PathOf(size), {.body = Png(), .contentType = "image/png"});
  RunLadder();
  EXPECT_EQ(Asked(), (QList<int>{600, 489}));
  EXPECT_EQ(giveUps, 1);
  EXPECT_TRUE(delivered.isEmpty());
}

// A server that refuses every size with a body just under the limit of one picture: the lookup as a
// whole takes in no more than one picture may be, and gives up once that is spent.
TEST_F(StoreArtSocket, ALookupTakesInNoMoreThanOnePictureWhateverEachSizeSends) {
  constexpr qint64 kBody = iTunesTrackArtSocket::kMaxPictureBytes - (64 << 10);
  for (const int size : iTunesTrackArtSocket::kSizes) {
    server.SetRoute(PathOf(size),
                    {.status = 404, .contentType = "text/html", .noContentLength = true, .floodBytes = kBody});
  }
  RunLadder();
  EXPECT_EQ(giveUps, 1);
  EXPECT_TRUE(delivered.isEmpty());
  // The first body spends nearly all of it: the next size may bring no more than what is left.
  EXPECT_EQ(Asked(), (QList<int>{600, 489}));
  const qint64 held = FixtureHttpServer::MostHeldBetweenTheEnds();
  EXPECT_LE(socket.LookupBytes(), iTunesTrackArtSocket::kMaxLookupBytes + held);
  EXPECT_LE(server.FloodSent(), iTunesTrackArtSocket::kMaxLookupBytes + 2 * held)
      << server.FloodSent() / (1 << 20) << " MiB sent for " << Asked().size() << " sizes";
}

TEST_F(StoreArtSocket, AnEmptyTemplateGivesUpAtOnceWithoutARequest) {
  socket.targetURL.clear();
  socket.tryNextStep();
  EXPECT_EQ(giveUps, 1);
  EXPECT_FALSE(socket.Busy());
  EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(StoreArtSocket, TheStepAfterEachSize) {
  struct Case {
    int current, next;  // 0 for a give-up
  } cases[] = {{0, 600}, {600, 489}, {340, 326}, {110, 100}, {123, 600}, {100, 0}};
  for (const Case& c : cases) {
    iTunesTrackArtSocket step;
    step.targetURL = QStringLiteral("http://127.0.0.1:1/%%x%%-75.jpg");
    step.namedBy = QUrl(QStringLiteral("http://127.0.0.1:1/"));
    int gaveUp = 0;
    step.GiveUpLookup = [&] { ++gaveUp; };
    step.currentSize = c.current;
    step.tryNextStep();
    step.Close();
    if (c.next == 0) {
      EXPECT_EQ(gaveUp, 1) << c.current;
      EXPECT_EQ(step.currentSize, 100);
    } else {
      EXPECT_EQ(step.currentSize, c.next) << c.current;
      EXPECT_EQ(gaveUp, 0) << c.current;
    }
  }
  EXPECT_EQ(iTunesTrackArtSocket::AddressFor(QStringLiteral("http://i/c.%%x%%-75.jpg"), 176),
            QStringLiteral("http://i/c.176x176-75.jpg"));
}

TEST(StoreArtProgress, AFractionOrBusyWithoutALength) {
  EXPECT_DOUBLE_EQ(iTunesTrackArtSocket::ProgressOf(512, 2048), 0.25);
  EXPECT_DOUBLE_EQ(iTunesTrackArtSocket::ProgressOf(512, 0), -1.0);
  EXPECT_DOUBLE_EQ(iTunesTrackArtSocket::ProgressOf(512, -1), -1.0);
  EXPECT_DOUBLE_EQ(iTunesTrackArtSocket::ProgressOf(2048, 2048), 1.0);
}

}  // namespace
