// Art downloads against a local server: only a whole 2xx picture becomes a cache file and reaches
// the main window; every failure leaves no file (nor part file) behind and the progress at 0.
#include <gtest/gtest.h>

#include "artwork/ArtworkFixture.h"
#include "platform/ProcessServices.h"
#include "support/FixtureHttpServer.h"
#include "tunemarks/TunemarkManager.h"

namespace {

class ArtDownload : public ArtworkTest {
 protected:
  void SetUp() override {
    ArtworkTest::SetUp();
    ProcessServices::SetPlayerProbeForTest([] { return true; });  // the display shows artwork only then
    ASSERT_TRUE(server.Start());
  }
  void TearDown() override {
    ProcessServices::SetPlayerProbeForTest({});
    ArtworkTest::TearDown();
  }
  QString Address(const char* path) const { return server.BaseUrl() + QString::fromLatin1(path); }
  // The service whose replies name the pictures: the local server itself.
  QUrl Service() const { return QUrl(server.BaseUrl()); }
  // Lets the progress timer apply what was asked for last.
  double ShownProgress() {
    TestEnvironment::WaitUntil([&] { return !window->tmrUpdatePlayerProgress()->IsRunning(); }, 1000);
    return window->cPlayer()->Progress;
  }
  QStringList CacheFiles() const { return QDir(Cache()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

  FixtureHttpServer server;
};

TEST_F(ArtDownload, APictureIsStoredUnderItsAddressAndHandedOver) {
  server.SetRoute("/covers/a.jpg", {.body = Png(), .contentType = "image/png"});
  const QString address = Address("/covers/a.jpg");
  // A tunemark menu icon made before from the file the download replaces goes with it.
  const QString name = QFileInfo(ArtPath(address)).fileName();
  TunemarkManager::sIconKey = QStringList{name};
  TunemarkManager::pIconCache = {TunemarkManager::no_art};
  TunemarkManager::iIconCacheTicks = {0};
  AlbumArt::LookupDirect(address, true, Service());
  ASSERT_NE(AlbumArt::sck, nullptr);
  EXPECT_EQ(AlbumArt::sLastLookup, address);
  EXPECT_EQ(State().newPlayerProgress, -1);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return AlbumArt::sck == nullptr; }, 5000));
  const QString path = QFileInfo(ArtPath(address)).absoluteFilePath();
  EXPECT_EQ(State().que.file, path);
  EXPECT_TRUE(PullArmed());
  EXPECT_EQ(CacheFiles(), QStringList{QFileInfo(path).fileName()});
  EXPECT_FALSE(TunemarkManager::sIconKey.contains(name, Qt::CaseInsensitive));
  ASSERT_TRUE(server.Requests().size() == 1);
  EXPECT_TRUE(server.Requests()[0].contains("User-Agent: Varnolite ")) << server.Requests()[0].toStdString();
  // The pull timer fades it in and ends the progress.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->trackView()->Image() != nullptr; }, 5000));
  EXPECT_EQ(State().queLastFile, path);
  EXPECT_EQ(ShownProgress(), 0);
}

TEST_F(ArtDownload, FailedDownloadsLeaveNoFileAndNoProgress) {
  QByteArray tooLarge(sckArt::kMaxPictureBytes + 1, 'x');
  tooLarge.replace(0, Png().size(), Png());
  const struct {
    const char* what;
    const char* path;
    FixtureHttpServer::Route route;
  } cases[] = {
      {"404", "/404.jpg", {.status = 404, .body = "not here"}},
      {"500 with HTML", "/500.jpg", {.status = 500, .body = "<html>oops</html>", .contentType = "text/html"}},
      {"truncated", "/cut.jpg", {.body = Png(64, 64), .contentType = "image/png", .truncateAt = 40}},
      {"a 200 that is no picture", "/page.jpg", {.body = "<html>a page</html>", .contentType = "text/html"}},
      {"oversized", "/huge.jpg", {.body = tooLarge, .contentType = "image/png"}},
      {"oversized without a length",
       "/huge2.jpg",
       {.body = tooLarge, .contentType = "image/png", .noContentLength = true}},
  };
  for (const auto& c : cases) {
    server.SetRoute(QString::fromLatin1(c.path), c.route);
    State().que.file.clear();
    AlbumArt::LookupDirect(Address(c.path), true, Service());
    ASSERT_NE(AlbumArt::sck, nullptr) << c.what;
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return AlbumArt::sck == nullptr; }, 10000)) << c.what;
    EXPECT_TRUE(CacheFiles().filter(QStringLiteral(".jpg")).isEmpty())
        << c.what << ": " << CacheFiles().join(' ').toStdString();
    EXPECT_TRUE(State().que.file.isEmpty()) << c.what;
    EXPECT_FALSE(PullArmed()) << c.what;
    EXPECT_EQ(ShownProgress(), 0) << c.what;
  }
}

TEST_F(ArtDownload, AddressesOtherThanWebOnesAreNeverFetched) {
  const QString local = QDir(Cache()).filePath(QStringLiteral("secret.txt"));
  WriteFile(local, "private");
  for (const QString& address : {QUrl::fromLocalFile(local).toString(), QStringLiteral("ftp://127.0.0.1/a.jpg"),
                                 QStringLiteral("not an address")}) {
    np().SetProgress(-1);
    AlbumArt::LookupDirect(address, true, Service());
    EXPECT_EQ(AlbumArt::sck, nullptr) << address.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ArtPath(address))) << address.toStdString();
    EXPECT_EQ(ShownProgress(), 0) << address.toStdString();
  }
}

// A picture address that a reply or a station's stream names on another service of this machine
// (the web remote's key input listens on one) is never asked for.
TEST_F(ArtDownload, AnAddressNamedOnAnotherServiceOfThisMachineIsNeverFetched) {
  FixtureHttpServer remote;
  ASSERT_TRUE(remote.Start());
  for (const QString& address : {remote.BaseUrl() + QStringLiteral("/input?action=right_start&a.jpg"),
                                 QStringLiteral("http://localhost:%1/a.jpg").arg(remote.Port())}) {
    AlbumArt::LookupDirect(address, true, Service());
    EXPECT_EQ(AlbumArt::sck, nullptr) << address.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ArtPath(address))) << address.toStdString();
  }
  TestEnvironment::WaitUntil([] { return false; }, 100);
  EXPECT_TRUE(remote.Requests().isEmpty());
}

TEST_F(ArtDownload, ProgressIsBusyWithoutALengthAndAFractionWithOne) {
  QByteArray big = Png(400, 400);
  big.append(QByteArray(200000, '\0'));  // trailing bytes after the PNG's end are ignored by readers
  server.SetRoute("/open.jpg", {.body = big, .contentType = "image/png", .noContentLength = true});
  server.SetRoute("/sized.jpg", {.body = big, .contentType = "image/png"});
  QList<double> seen;
  for (const char* path : {"/open.jpg", "/sized.jpg"}) {
    AlbumArt::LookupDirect(Address(path), true, Service());
    ASSERT_NE(AlbumArt::sck, nullptr);
    QObject::connect(AlbumArt::sck.data(), &sckArt::ReceiveProgress, AlbumArt::sck.data(),
                     [&](qint64, qint64) { seen << window->nowPlaying().state().newPlayerProgress; });
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return AlbumArt::sck == nullptr; }, 5000));
    ASSERT_FALSE(seen.isEmpty()) << path;
    if (QByteArray(path) == "/open.jpg") {
      for (double p : seen) EXPECT_EQ(p, -1) << path;
    } else {
      for (double p : seen) EXPECT_TRUE(p > 0 && p <= 1) << path << " " << p;
    }
    seen.clear();
  }
}

TEST_F(ArtDownload, ACancelledOrReplacedDownloadDeliversNothing) {
  server.SetRoute("/slow.jpg", {.body = Png(), .contentType = "image/png", .delayMs = 300});
  const QString address = Address("/slow.jpg");
  AlbumArt::LookupDirect(address, true, Service());
  ASSERT_NE(AlbumArt::sck, nullptr);
  AlbumArt::CancelLookup();
  EXPECT_EQ(AlbumArt::sck, nullptr);
  EXPECT_EQ(ShownProgress(), 0);

  // A new driver run while a download is under way: the picture may land in the cache under its own
  // name, but the pending track is another one and is not written.
  AlbumArt::sLastLookup.clear();
  AlbumArt::LookupDirect(address, true, Service());
  QPointer<sckArt> running = AlbumArt::sck;
  ASSERT_NE(running, nullptr);
  ++AlbumArt::iLookupGeneration;  // what a new driver run does first
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return running == nullptr || AlbumArt::sck == nullptr; }, 5000));
  EXPECT_TRUE(State().que.file.isEmpty());
  EXPECT_FALSE(PullArmed());
  EXPECT_TRUE(CacheFiles().filter(QStringLiteral(".part")).isEmpty());
}

}  // namespace
