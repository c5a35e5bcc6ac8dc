// Downloading directory levels from the fixture server: progress texts, content encodings, the
// random play after a download, a browser that moved on, replaced requests, and every way a
// download fails.
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "controls/LargeList.h"
#include "core/ServiceAddresses.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "platform/WorkerPools.h"
#include "radio/HTTPRadioSocket.h"
#include "radio/RadioTestSupport.h"
#include "support/FixtureHttpServer.h"

namespace {

class HTTPRadioSocketTest : public RadioTest {
 protected:
  void SetUp() override {
    RadioTest::SetUp();
    ASSERT_TRUE(server.Start());
    savedDirectory = ServiceAddresses::RadioDirectory;
    ServiceAddresses::RadioDirectory = server.BaseUrl();
    BrowserPreferences::RadioDirectoryTimeoutMs = 400;
    BrowserPreferences::RadioDirectoryID = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    ShowLevel(QStringLiteral("102"));
    RadioManager::RadioRandomPlay = 0;
    // The browser shows the test's list, draws its first row and plays through a player that is
    // running and records each station it is asked to play.
    Browser::list = &list;
    Browser::RandomUnit = [] { return 0.0; };
    previousProbe = ProcessServices::SetPlayerProbeForTest([] { return true; });
    GlobalModule::iTunesResponsive = true;
    previousFake = ScriptRunner::SetFake([this](const QString& op, const QVariantList& args) {
      if (op == QLatin1String("BrowserPlayStream")) {
        ++randomPlays;
        played << args.value(0).toString();
        rowsWhenPlayed = list.ListCount();
      }
      return ScriptReply{};
    });
  }
  void TearDown() override {
    RadioManager::Socket()->Close();
    ScriptRunner::SetFake(previousFake);
    ProcessServices::SetPlayerProbeForTest(previousProbe);
    Browser::RandomUnit = nullptr;
    Browser::list = nullptr;
    ServiceAddresses::RadioDirectory = savedDirectory;
    BrowserPreferences::RadioDirectoryTimeoutMs = 0;
    Clock::UseManualClock(false);
    Browser::sHistoryKind.clear();
    Browser::sHistoryTarget.clear();
    RadioManager::RadioRandomPlay = 0;
    RadioTest::TearDown();
  }

  // The browser shows the radio level `id` ("" for the root).
  static void ShowLevel(const QString& id) {
    Browser::sHistoryKind = QStringList({QString(), QStringLiteral("rad")});
    Browser::sHistoryTarget = QStringList({QString(), QStringLiteral("radio_") + id});
    Browser::iHistoryPosition = 1;
  }
  void Serve(const QString& id, const FixtureHttpServer::Route& route) {
    server.SetRoute(QStringLiteral("/xml/index.xml?tuning_id=") + id, route);
  }
  FixtureHttpServer::Route Gzipped(const QString& fixture, const QByteArray& encoding = "gzip") {
    return {.body = Fixture(fixture), .headers = {{"Content-Encoding", encoding}}, .gzip = true};
  }
  bool Finish() {
    return TestEnvironment::WaitUntil([] { return !RadioManager::Socket()->Busy(); }, 5000);
  }

  FixtureHttpServer server;
  QString savedDirectory;
  LargeList list;
  int randomPlays = 0;      // stations the player was asked to play
  QStringList played;       // what it was given for each
  int rowsWhenPlayed = -1;  // the list's rows at the last of them
  ScriptRunner::Fake previousFake;
  ProcessServices::PlayerProbe previousProbe;
};

TEST_F(HTTPRadioSocketTest, ProgressTexts) {
  const struct {
    qint64 received, total;
    const char* sub;
    int progress;
  } cases[] = {{10'240, 102'400, "10kb of 100kb", 10}, {51'200, 0, "50kb", -2}, {1'023, 1'024, "1kb of 1kb", 99}};
  for (const auto& c : cases) {
    const HTTPRadioSocket::ProgressView view = HTTPRadioSocket::ProgressFor(c.received, c.total);
    EXPECT_EQ(view.message, QStringLiteral("Loading... "));
    EXPECT_EQ(view.sub, QString::fromLatin1(c.sub));
    EXPECT_EQ(view.progress, c.progress);
  }
  HTTPRadioSocket socket;
  socket.TargetID = QStringLiteral("103");  // the browser shows 102
  socket.TargetList = &list;
  list.SetEmptyMessage(QStringLiteral("before"));
  socket.Event_ReceiveProgress(10'240, 102'400);
  EXPECT_EQ(list.EmptyMessage(), QStringLiteral("before"));
  socket.TargetID = QStringLiteral("102");
  socket.Event_ReceiveProgress(10'240, 102'400);
  EXPECT_EQ(list.EmptyMessage(), QStringLiteral("Loading... "));
  EXPECT_EQ(list.Progress, 10);
}

TEST_F(HTTPRadioSocketTest, ALevelDownloadsIsStoredAndShownAndTheRequestCarriesItsFields) {
  Serve(QStringLiteral("102"), Gzipped(QStringLiteral("level_102.xml")));
  RadioManager::GetListing(QStringLiteral("102"), &list);
  EXPECT_EQ(list.EmptyMessage(), QStringLiteral("Locating Tuning Service..."));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(list.ListCount(), 4);
  EXPECT_EQ(list.Progress, -2);
  EXPECT_TRUE(list.AnimIsFade);
  EXPECT_EQ(RadioManager::sListingData.value(RadioManager::ListingIndex(QStringLiteral("102"))),
            Fixture(QStringLiteral("level_102.xml")));
  EXPECT_FALSE(QFile::exists(HTTPRadioSocket::DownloadFile()));
  const QByteArray head = server.Requests().value(0);
  EXPECT_TRUE(head.startsWith(
      "GET /xml/index.xml?sid=0123456789ABCDEF0123456789ABCDEF&tuning_id=102&show_field%5B%5D=description"))
      << head.constData();
  EXPECT_TRUE(head.contains("User-Agent: iTunes/12.0 (Macintosh; N; Intel)\r\n")) << head.constData();
  EXPECT_TRUE(head.contains("Accept-Encoding: gzip, deflate\r\n")) << head.constData();

  LargeList again;  // a fresh stored level: no second request
  RadioManager::GetListing(QStringLiteral("102"), &again);
  EXPECT_EQ(again.ListCount(), 4);
  EXPECT_EQ(server.Requests().size(), 1);
}

TEST_F(HTTPRadioSocketTest, OnlyAGzipEncodingIsDecoded) {
  const QByteArray text = Fixture(QStringLiteral("level_107.xml"));
  const struct {
    QByteArray encoding;
    bool gzip;
  } cases[] = {{"gzip", true}, {"x-gzip", true}, {"GZIP", true}, {"deflate", false}, {"", false}};
  for (const auto& c : cases) {
    RadioManager::ClearCache(true);
    FixtureHttpServer::Route route{.body = text, .gzip = c.gzip};
    if (!c.encoding.isEmpty()) route.headers = {{"Content-Encoding", c.encoding}};
    Serve(QStringLiteral("102"), route);
    RadioManager::GetListing(QStringLiteral("102"), &list);
    ASSERT_TRUE(Finish()) << c.encoding.constData();
    EXPECT_EQ(RadioManager::sListingData.value(0), text) << c.encoding.constData();
  }
  // A body that stays encoded is stored as it came.
  RadioManager::ClearCache(true);
  Serve(QStringLiteral("102"), {.body = text, .headers = {{"Content-Encoding", "deflate"}}, .gzip = true});
  RadioManager::GetListing(QStringLiteral("102"), &list);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(RadioManager::sListingData.value(0), FixtureHttpServer::Gzip(text));
}

TEST_F(HTTPRadioSocketTest, ADecodedSizeOfWholeChunksDecodesCompletely) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("two.gz"));
  QByteArray text(2 * 65'536, 'x');
  text[0] = 'a';
  text[text.size() - 1] = 'z';
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(FixtureHttpServer::Gzip(text));
  file.close();
  EXPECT_EQ(HTTPRadioSocket::DecodeGzipFile(path), std::optional<QByteArray>(text));
  EXPECT_EQ(HTTPRadioSocket::DecodeGzipFile(path, 65'536), std::nullopt);  // beyond the cap
  EXPECT_EQ(HTTPRadioSocket::DecodeGzipFile(folder.filePath(QStringLiteral("missing.gz"))), std::nullopt);
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("missing.gz"))));
}

TEST_F(HTTPRadioSocketTest, ARandomStationPlaysOnlyWithinTheWindow) {
  // The completion is driven by hand so the clock stands still between the play and the completion.
  Clock::UseManualClock(true);
  Clock::AdvanceTicks(1000);
  HTTPRadioSocket socket;
  socket.TargetID = QStringLiteral("102");
  socket.TargetList = &list;
  for (const qint64 ago : {239, 240}) {
    randomPlays = 0;
    QFile file(HTTPRadioSocket::DownloadFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(FixtureHttpServer::Gzip(Fixture(QStringLiteral("level_102.xml"))));
    file.close();
    RadioManager::RadioRandomPlay = Ticks() - ago;
    socket.Event_DownloadComplete({.status = 200, .headers = {{"Content-Encoding", "gzip"}}, .file = file.fileName()});
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !socket.Busy(); }, 5000));
    EXPECT_EQ(randomPlays, ago < 240 ? 1 : 0) << ago;
    if (ago < 240) {
      // The first row of the level just shown (the drawn unit is 0), played from the full list.
      EXPECT_EQ(rowsWhenPlayed, 4);
      EXPECT_TRUE(played.value(0).contains(list.rows.Tag[0])) << played.value(0).toStdString();
    }
    EXPECT_EQ(RadioManager::RadioRandomPlay, 0) << ago;
    EXPECT_EQ(list.ListCount(), 4);
    EXPECT_FALSE(file.exists());
  }
}

TEST_F(HTTPRadioSocketTest, ABrowserThatMovedOnGetsCountsNotRows) {
  Serve(QStringLiteral("102"), Gzipped(QStringLiteral("level_102.xml")));
  RadioManager::RadioRandomPlay = Ticks();
  RadioManager::GetListing(QStringLiteral("102"), &list);
  ShowLevel(QStringLiteral("103"));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(randomPlays, 0);
  EXPECT_EQ(RadioManager::RadioRandomPlay, 0);
  EXPECT_EQ(RadioManager::sListingCount.value(RadioManager::ListingIndex(QStringLiteral("102"))),
            QStringLiteral("5 stations"));
}

TEST_F(HTTPRadioSocketTest, TheRootIsStoredUnderTheBaseId) {
  Serve(QStringLiteral("1"), Gzipped(QStringLiteral("level_1.xml")));
  ShowLevel(QString());
  RadioManager::GetListing(QString(), &list);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(RadioManager::sListingID, QStringList({"1"}));
  ASSERT_GT(list.ListCount(), 0) << list.EmptyMessage().toStdString();
  EXPECT_EQ(list.rows.Title.front(), QStringLiteral("My Favorites"));
  EXPECT_FALSE(server.Requests().value(0).contains("show_field")) << server.Requests().value(0).constData();
}

TEST_F(HTTPRadioSocketTest, OfTwoRequestsInARowOnlyTheSecondIsStored) {
  Serve(QStringLiteral("102"), {.body = Fixture(QStringLiteral("level_102.xml")), .delayMs = 150});
  Serve(QStringLiteral("103"), Gzipped(QStringLiteral("level_103.xml")));
  RadioManager::GetListing(QStringLiteral("102"), &list);
  ShowLevel(QStringLiteral("103"));
  RadioManager::GetListing(QStringLiteral("103"), &list);
  ASSERT_TRUE(Finish());
  TestEnvironment::WaitUntil([] { return false; }, 300);  // the first reply arrives and is ignored
  EXPECT_EQ(RadioManager::sListingID, QStringList({"103"}));
  EXPECT_EQ(list.ListCount(), 3);
}

// The player's radio entry opened from the home list: a playlist level named by the radio
// playlist's id. Its listing arrives there, and a failed download says so there instead of
// leaving "Locating Tuning Service..." up.
// The entry is the player's radio playlist when it names one, else the entry the browser adds
// without an id of its own (asked under the directory's root id).
TEST_F(HTTPRadioSocketTest, TheRadioEntrysLevelShowsItsListingOrItsFailure) {
  for (const QString& radio : {QStringLiteral("RADIO7"), QString()}) {
    for (const bool fails : {false, true}) {
      SCOPED_TRACE((radio.isEmpty() ? "added entry, " : "player's entry, ") +
                   std::string(fails ? "failing" : "arriving"));
      RadioManager::ClearCache(true);
      Browser::sHistoryKind = QStringList({QString(), QStringLiteral("pls")});
      Browser::sHistoryTarget = QStringList({QString(), radio});
      Browser::iHistoryPosition = 1;
      Serve(radio.isEmpty() ? RadioManager::GetBaseID() : radio,
            fails ? FixtureHttpServer::Route{.status = 500, .body = "<html>down</html>", .contentType = "text/html"}
                  : Gzipped(QStringLiteral("level_103.xml")));
      list.DeleteAllRows();
      RadioManager::GetListing(radio, &list);
      ASSERT_TRUE(Finish());
      if (fails) {
        EXPECT_EQ(list.EmptyMessage(), QStringLiteral("Couldn't Locate Tuning Service."));
        EXPECT_EQ(list.ListCount(), 0);
      } else {
        EXPECT_EQ(list.ListCount(), 3);
      }
    }
  }
}

TEST_F(HTTPRadioSocketTest, EveryFailureStoresNothingLeavesNoFileAndEndsTheWait) {
  QByteArray cutGzip = FixtureHttpServer::Gzip(Fixture(QStringLiteral("level_102.xml")));
  cutGzip.truncate(cutGzip.size() / 2);
  const QString unreachable = QStringLiteral("Couldn't Locate Tuning Service.");
  const QString decompress = QStringLiteral("Error decompressing radio listings");
  const struct {
    const char* name;
    FixtureHttpServer::Route route;
    QString directory;  // "" for the fixture server
    QString listMessage;
    QString dialog;
  } cases[] = {
      {"500 with a page",
       {.status = 500, .body = "<html>broken</html>", .contentType = "text/html"},
       {},
       unreachable,
       {}},
      {"dropped connection", {.body = Fixture(QStringLiteral("level_102.xml")), .truncateAt = 40}, {}, unreachable, {}},
      {"truncated gzip", {.body = cutGzip, .headers = {{"Content-Encoding", "gzip"}}}, {}, unreachable, decompress},
      {"stalled", {.body = "late", .delayMs = 3000}, {}, unreachable, {}},
      {"oversized", {.body = QByteArray(HTTPRadioSocket::kMaxDownloadBytes + 1, 'x')}, {}, unreachable, {}},
      {"file address", {}, QStringLiteral("file:///tmp"), unreachable, {}},
      // A hostile directory: a byte now and then (never the 400 ms without one), an endless body,
      // redirects on and on.
      {"dripping", {.body = Fixture(QStringLiteral("level_102.xml")), .dripMs = 20}, {}, unreachable, {}},
      {"flooding",
       {.noContentLength = true, .floodBytes = HTTPRadioSocket::kMaxDownloadBytes * 4},
       {},
       unreachable,
       {}},
      {"redirect loop",
       {.status = 302, .headers = {{"Location", "/xml/index.xml?tuning_id=102"}}},
       {},
       unreachable,
       {}},
  };
  const int savedDeadline = HttpClient::DefaultDeadlineMs;
  HttpClient::DefaultDeadlineMs = 1500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RadioManager::ClearCache(true);
    TestEnvironment::ClearRecordedDialogs();
    ServiceAddresses::RadioDirectory = c.directory.isEmpty() ? server.BaseUrl() : c.directory;
    Serve(QStringLiteral("102"), c.route);
    RadioManager::RadioRandomPlay = Ticks();
    RadioManager::GetListing(QStringLiteral("102"), &list);
    ASSERT_TRUE(Finish());
    EXPECT_FALSE(QFile::exists(HTTPRadioSocket::DownloadFile()));
    EXPECT_EQ(RadioManager::ListingIndex(QStringLiteral("102")), -1);
    EXPECT_EQ(RadioManager::RadioRandomPlay, 0);
    EXPECT_EQ(randomPlays, 0);
    EXPECT_EQ(list.EmptyMessage(), c.listMessage);
    EXPECT_EQ(TestEnvironment::RecordedMessages(), c.dialog.isEmpty() ? QStringList() : QStringList({c.dialog}));
  }
  HttpClient::DefaultDeadlineMs = savedDeadline;
}

// A level many times larger than any real one (a small gzip body holding megabytes of valid
// records) is refused with the directory's failure text, stores nothing and is never read into
// rows; one just under the cap arrives whole. The reading happens after the transfer, off the
// window's thread: the socket stays busy until the level is handed back.
TEST_F(HTTPRadioSocketTest, ALevelBeyondTheCapIsRefusedAndOneWithinArrives) {
  const QByteArray station =
      "<kb:station_record><kb:esid>9</kb:esid><kb:station>Filler</kb:station><kb:station_url_record>"
      "<kb:bandwidth_kbps>128</kb:bandwidth_kbps><kb:url>http://stream.radio.example.net/f</kb:url>"
      "</kb:station_url_record></kb:station_record>\n";
  const auto level = [&](qint64 bytes) {
    QByteArray text = "<?xml version=\"1.0\"?>\n<kb:menu>\n";
    const qint64 count = (bytes - text.size() - 10) / station.size();
    text += station.repeated(count);
    return text + "</kb:menu>\n";
  };
  BrowserPreferences::RadioDirectoryTimeoutMs = 5000;  // reading megabytes on a busy machine
  const QByteArray within = level(HTTPRadioSocket::kMaxDecodedBytes - 1024);
  const QByteArray beyond = level(HTTPRadioSocket::kMaxDecodedBytes * 3);
  ASSERT_LE(within.size(), HTTPRadioSocket::kMaxDecodedBytes);
  struct Case {
    const char* name;
    QByteArray text;
    bool arrives;
  };
  for (const Case& c : {Case{"beyond the cap", beyond, false}, Case{"within the cap", within, true}}) {
    SCOPED_TRACE(c.name);
    RadioManager::ClearCache(true);
    TestEnvironment::ClearRecordedDialogs();
    list.DeleteAllRows();
    Serve(QStringLiteral("102"), {.body = FixtureHttpServer::Gzip(c.text), .headers = {{"Content-Encoding", "gzip"}}});
    RadioManager::GetListing(QStringLiteral("102"), &list);
    ASSERT_TRUE(Finish());
    EXPECT_FALSE(QFile::exists(HTTPRadioSocket::DownloadFile()));
    EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
    if (c.arrives) {
      EXPECT_EQ(list.ListCount(), c.text.count("<kb:station_record>")) << list.EmptyMessage().toStdString();
      EXPECT_TRUE(RadioManager::sListingData.value(RadioManager::ListingIndex(QStringLiteral("102"))) == c.text);
    } else {
      EXPECT_EQ(RadioManager::ListingIndex(QStringLiteral("102")), -1);
      EXPECT_EQ(list.ListCount(), 0);
      EXPECT_EQ(list.EmptyMessage(), QStringLiteral("Couldn't Locate Tuning Service."));
    }
  }
}

// A level is read into records once: the download's reading is kept with it, and a level from the
// cache file is read at its first opening and kept for the next ones.
TEST_F(HTTPRadioSocketTest, AStoredLevelIsReadOnceAndKept) {
  Serve(QStringLiteral("102"), Gzipped(QStringLiteral("level_102.xml")));
  RadioManager::GetListing(QStringLiteral("102"), &list);
  ASSERT_TRUE(Finish());
  const int at = RadioManager::ListingIndex(QStringLiteral("102"));
  ASSERT_GE(at, 0);
  const auto downloaded = RadioManager::sListingLevel.value(at);
  ASSERT_NE(downloaded, nullptr);
  RadioManager::GetListing(QStringLiteral("102"), &list);
  EXPECT_EQ(RadioManager::sListingLevel.value(at), downloaded);
  EXPECT_EQ(list.ListCount(), 4);

  RadioManager::SaveCache();
  RadioManager::LoadCache();
  ASSERT_EQ(RadioManager::ListingIndex(QStringLiteral("102")), at);
  EXPECT_EQ(RadioManager::sListingLevel.value(at), nullptr);
  RadioManager::GetListing(QStringLiteral("102"), &list);
  const auto read = RadioManager::sListingLevel.value(at);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(list.ListCount(), 4);
  RadioManager::GetListing(QStringLiteral("102"), &list);
  EXPECT_EQ(RadioManager::sListingLevel.value(at), read);
  EXPECT_EQ(server.Requests().size(), 1);
}

// Every field a row shows or acts on, one text per row.
QStringList RowTexts(const LargeList& list) {
  QStringList texts;
  const LargeListRows& r = list.rows;
  for (int i = 0; i < list.ListCount(); ++i) {
    texts << QStringList{r.Title[i],
                         r.Tag[i],
                         r.Kind[i].toString(),
                         r.SubTitle[i],
                         r.Note[i],
                         r.ButtonAdd[i],
                         QString::number(r.ButtonPlay[i]),
                         QString::number(r.Indent[i]),
                         QString::number(r.HasDivider[i]),
                         QString::fromLatin1(r.IconID[i])}
                 .join(u'|');
  }
  return texts;
}

// A level of megabytes is read and its rows built off the window's thread, at its arrival and at
// its first opening from the cache file, and the cache file is written there too: the window's
// event loop turns between the level being stored and its rows being shown, the browser's opening
// returns before the rows come, and the rows are the very ones the level shows when built at once.
TEST_F(HTTPRadioSocketTest, ALargeLevelIsReadAndShownWhileTheEventLoopTurns) {
  QByteArray text = "<?xml version=\"1.0\"?>\n<kb:menu>\n";
  for (int i = 0; i < 3000; ++i) {
    const QByteArray n = QByteArray::number(i);
    text += "<kb:station_record><kb:esid>" + n + "</kb:esid><kb:station>Station " + n +
            " &amp; Friends</kb:station><kb:description>Plays number " + n + "</kb:description>";
    for (const char* rate : {"64", "128"}) {
      text += "<kb:station_url_record><kb:bandwidth_kbps>" + QByteArray(rate) +
              "</kb:bandwidth_kbps><kb:url>http://stream.radio.example.net/" + n + "/" + rate +
              "</kb:url></kb:station_url_record>";
    }
    text += "</kb:station_record>\n";
  }
  text += "</kb:menu>\n";
  ASSERT_GT(text.size(), 512 * 1024);
  BrowserPreferences::RadioDirectoryTimeoutMs = 5000;  // reading a megabyte on a busy machine
  RadioManager::sFavoriteID = {QStringLiteral("7")};   // one row shows the remove-favourite heart
  const QString id = QStringLiteral("102");

  // Stored but not shown yet, as seen by a timer of the window's event loop.
  bool turnedBetween = false;
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (RadioManager::ListingIndex(id) >= 0 && list.ListCount() == 0) turnedBetween = true;
  });
  watch.start();
  Serve(id, {.body = FixtureHttpServer::Gzip(text), .headers = {{"Content-Encoding", "gzip"}}});
  RadioManager::GetListing(id, &list);
  ASSERT_TRUE(Finish());
  watch.stop();
  EXPECT_TRUE(turnedBetween);
  const QStringList arrived = RowTexts(list);
  EXPECT_EQ(arrived.size(), 3000);

  LargeList atOnce;
  RadioManager::RenderListing(id, &atOnce, false);
  EXPECT_EQ(arrived, RowTexts(atOnce));

  // The cache file is written without the window waiting on it, and holds the level.
  // (it takes the place of the old one whole, so a file there is a finished one)
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return QFile::exists(RadioManager::GetRadioCacheGZIP()); }, 5000));
  RadioManager::LoadCache();
  const int at = RadioManager::ListingIndex(id);
  ASSERT_GE(at, 0);
  EXPECT_TRUE(RadioManager::sListingData[at] == text);
  EXPECT_EQ(RadioManager::sListingLevel.value(at), nullptr);

  list.DeleteAllRows();
  RadioManager::GetListing(id, &list);
  EXPECT_EQ(list.ListCount(), 0) << "the opening waited for the level's reading";
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return list.ListCount() > 0; }, 5000));
  EXPECT_EQ(RowTexts(list), arrived);
  EXPECT_NE(RadioManager::sListingLevel.value(at), nullptr) << "the reading is kept";

  // A list emptied before the rows come keeps what it shows then.
  RadioManager::LoadCache();
  RadioManager::GetListing(id, &list);
  list.DeleteAllRows();
  list.SetEmptyMessage(QStringLiteral("elsewhere"));
  WorkerPools::WaitForDone();
  QCoreApplication::sendPostedEvents();  // the worker's result is handed over
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.EmptyMessage(), QStringLiteral("elsewhere"));
  EXPECT_EQ(server.Requests().size(), 1);
}

}  // namespace
