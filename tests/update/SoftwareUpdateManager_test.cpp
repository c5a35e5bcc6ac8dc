// The update check against the fixture server, with a fixed clock and reachability: when a request
// goes out, what a reply or a failure stores and shows, which addresses count, and the window's
// four states.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/GlobalModule_System.h"
#include "core/GlobalModule_Text.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "core/ShellState.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"
#include "support/FixtureHttpServer.h"
#include "support/TestEnvironment.h"
#include "update/HTMLField.h"
#include "update/SoftwareUpdateManager.h"
#include "update/winUpdate.h"

namespace {

namespace SUM = SoftwareUpdateManager;

// Shared by the route and the configured address; if the two differed, requests would miss the
// announced reply.
const QString kPath = QStringLiteral("/varnolite/varnolite_update.txt");

// The update check keeps its state in namespace variables, so each test starts by replacing
// addresses, stored announcement, clock, opener and limits, and ends by putting them back.
// Otherwise one test's stamp or announcement would decide the next one's result.
class SoftwareUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    // The real addresses must be copied before they are overwritten below, as TearDown restores
    // them from here.
    savedFile = ServiceAddresses::UpdateFile;
    savedPage = ServiceAddresses::UpdateProductPage;
    ServiceAddresses::UpdateFile = server.BaseUrl() + kPath;
    ServiceAddresses::UpdateProductPage = server.BaseUrl() + QStringLiteral("/varnolite.html");
    SUM::ResetForTest();
    SUM::dLastUpdateCheck = 0;
    SUM::sNewUpdateSourceVersion.clear();
    SUM::sNewUpdateVersion.clear();
    SUM::sNewUpdateURL.clear();
    SUM::sNewUpdateNote.clear();
    SUM::sNewUpdateProductURL.clear();
    // Reads the member at each call, so the time stays fixed while a check runs and stamps can be
    // compared exactly.
    SUM::NowSeconds = [this] { return now; };
    // Records the page instead of opening a browser and reports success. The call returns the
    // opener it replaces, which TearDown puts back.
    savedOpener = UrlOpener::SetOpenerForTest([this](const QUrl& url) {
      opened.append(url.toString());
      return true;
    });
    // Two separate limits: TimeoutMs covers a stretch without data, DeadlineMs the whole check.
    // Both are shortened so that the failure cases finish quickly.
    SUM::TimeoutMs = 300;
    SUM::DeadlineMs = 1000;
    GlobalModule::CanConnectToOverride = [this](const QString&) { return online; };
    kiosk = false;
    Preferences::AutoCheckSoftwareUpdate = true;
    savedVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
  }
  void TearDown() override {
    // HasInstance() is asked first because Instance() creates a window when there is none.
    if (winUpdate::HasInstance()) winUpdate::Instance()->close();
    SUM::ResetForTest();
    // The clock and the reachability override capture this fixture, which is destroyed after the
    // test, so neither may stay installed.
    SUM::NowSeconds = nullptr;
    UrlOpener::SetOpenerForTest(savedOpener);
    SUM::TimeoutMs = 30'000;
    SUM::DeadlineMs = 60'000;
    GlobalModule::CanConnectToOverride = nullptr;
    kiosk = false;
    QCoreApplication::setApplicationVersion(savedVersion);
    ServiceAddresses::UpdateFile = savedFile;
    ServiceAddresses::UpdateProductPage = savedPage;
  }

  // The note carries spaces around its markup on purpose, so that a test can see whether they are
  // stored unchanged. extra is appended after it for further tags.
  void Announce(const QByteArray& sv, const QByteArray& extra = {}) {
    server.SetRoute(kPath, {.body = "<sv>" + sv + "</sv><dv>2.0</dv><note> <b>Faster</b> </note>" + extra,
                            .contentType = "text/plain"});
  }
  // Returns true at once when no check is running. The 5 seconds are well above DeadlineMs, so
  // false means that the check did not end by itself.
  bool Finish() {
    return TestEnvironment::WaitUntil([] { return !SUM::IsChecking(); }, 5000);
  }
  static bool WindowOpen() { return winUpdate::HasInstance() && winUpdate::Instance()->isVisible(); }

  FixtureHttpServer server;
  QString savedFile, savedPage;
  // Far above three days in seconds, so stamps such as now - 259'200 stay positive and cannot be
  // confused with 0, which stands for no check yet.
  double now = 4'000'000'000;
  bool online = true;
  QString savedVersion;
  // Kiosk mode as the program reads it, off at the start and end of each test.
  bool& kiosk = ShellState::KioskMode;
  QStringList opened;
  UrlOpener::Opener savedOpener;
};

// The running build counts as 34 here. The comparison keeps fractions, so 34.5 is newer, and takes
// the number at the front, so " 36 beta" counts as 36. Text without a number is not newer.
TEST_F(SoftwareUpdateTest, AnAnnouncedBuildIsNewerOnlyAboveTheRunningOne) {
  const struct {
    const char* sv;
    bool newer;
  } cases[] = {{"35", true}, {"34", false}, {"34.5", true}, {"", false}, {"abc", false}, {" 36 beta", true}};
  for (const auto& c : cases) {
    SUM::sNewUpdateSourceVersion = QString::fromLatin1(c.sv);
    EXPECT_EQ(SUM::IsUpdateAvailable(), c.newer) << c.sv;
  }
}

TEST_F(SoftwareUpdateTest, OnlyWebAddressesOnTheUpdateHostAreUsed) {
  ServiceAddresses::UpdateFile = QStringLiteral("https://updates.example.org/varnolite/varnolite_update.txt");
  const struct {
    const char* address;
    bool trusted;
  } cases[] = {
      {"https://updates.example.org/v2/update.txt", true},
      {"  https://UPDATES.example.org/x  ", true},
      {"http://updates.example.org/x", false},  // plain http only to this machine
      {"https://evil.example.net/x", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SUM::IsTrustedAddress(QString::fromLatin1(c.address)), c.trusted) << c.address;
  // An announced address on the update host replaces the configured one, with the spaces around it
  // removed.
  SUM::sNewUpdateURL = QStringLiteral("  https://updates.example.org/v2/update.txt ");
  EXPECT_EQ(SUM::UpdateFileAddress(), QStringLiteral("https://updates.example.org/v2/update.txt"));
  // An announced address on another host is passed over and the configured product page is used.
  SUM::sNewUpdateProductURL = QStringLiteral("https://evil.example.net/");
  EXPECT_EQ(SUM::ProductPageAddress(), ServiceAddresses::UpdateProductPage);
  // An update file served on this machine may name itself, but no other service of the machine (the
  // web remote's key input listens on one).
  ServiceAddresses::UpdateFile = QStringLiteral("http://127.0.0.1:8080/u.txt");
  // On this machine the port has to match as well as the host; the path may differ.
  EXPECT_TRUE(SUM::IsTrustedAddress(QStringLiteral("http://127.0.0.1:8080/v2/u.txt")));
  EXPECT_FALSE(SUM::IsTrustedAddress(QStringLiteral("http://127.0.0.1:9/u.txt")));
  EXPECT_FALSE(SUM::IsTrustedAddress(QStringLiteral("http://127.0.0.1:24523/input?action=right_start")));
}

TEST_F(SoftwareUpdateTest, WhenACheckSendsItsRequest) {
  // Build 34 is not newer, so a reply cannot open the window and shows depends on the call alone.
  Announce("34");
  const struct {
    const char* name;
    // Seconds relative to now, except that 0 means no check yet. The limit is 3 * 86'400 =
    // 259'200: one second less is held back, exactly that much is due.
    double last;
    bool online, kiosk, manual;
    bool sends, shows;
  } cases[] = {
      {"due, automatic", 0, true, false, false, true, false},
      {"due, by hand", 0, true, false, true, true, true},
      {"within three days, automatic", -259'199, true, false, false, false, false},
      {"within three days, by hand: only the window", -1, true, false, true, false, true},
      {"exactly three days", -259'200, true, false, false, true, false},
      {"a stamp in the future is due", 1'000, true, false, false, true, false},
      {"no network records nothing", 0, false, false, true, false, false},
      {"kiosk mode does nothing", 0, true, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double last = c.last == 0 ? 0 : now + c.last;
    SUM::dLastUpdateCheck = last;
    online = c.online;
    kiosk = c.kiosk;
    // The server's count runs on through all rows, so each row compares the difference.
    const int before = server.Hits(kPath);
    SUM::DoCheck(c.manual);
    // Looked at before the event loop runs again, so the reply cannot have arrived: this is the
    // state DoCheck itself leaves behind.
    EXPECT_EQ(SUM::IsChecking(), c.sends);
    EXPECT_EQ(WindowOpen(), c.shows);
    // The stamp is set when the request goes out, not when the reply comes. A check that sends
    // nothing leaves it as it was.
    EXPECT_EQ(SUM::dLastUpdateCheck, c.sends ? now : last);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(server.Hits(kPath) - before, c.sends ? 1 : 0);
    // The next row must start without a window, or WindowOpen() would report this one.
    if (winUpdate::HasInstance()) winUpdate::Instance()->close();
  }
}

TEST_F(SoftwareUpdateTest, ACheckByHandCancelsTheDelayedOne) {
  // The delayed check is a single-shot timer that PendingTimer() exposes; it is null once the
  // check by hand has taken over, so no second check follows.
  SUM::DoCheckDelayed();
  ASSERT_NE(SUM::PendingTimer(), nullptr);
  EXPECT_EQ(SUM::PendingTimer()->interval(), 10'000);
  EXPECT_TRUE(SUM::PendingTimer()->isSingleShot());
  SUM::dLastUpdateCheck = now - 1;  // held back: the window only
  SUM::DoCheck(true);
  EXPECT_EQ(SUM::PendingTimer(), nullptr);
  EXPECT_FALSE(SUM::IsChecking());
}

TEST_F(SoftwareUpdateTest, ANewerBuildIsStoredAndOpensTheWindowEvenAfterAnAutomaticCheck) {
  // Both addresses point to another host, to show below that they are stored without being
  // followed.
  Announce("35", "<url>https://evil.example.net/u.txt</url><product_url>https://evil.example.net/buy</product_url>");
  SUM::DoCheck(false);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(SUM::sNewUpdateSourceVersion, QStringLiteral("35"));
  EXPECT_EQ(SUM::sNewUpdateVersion, QStringLiteral("2.0"));
  // Stored exactly as sent, with the outer spaces and the markup; the window turns it into text
  // only for display.
  EXPECT_EQ(SUM::sNewUpdateNote, QStringLiteral(" <b>Faster</b> "));
  ASSERT_TRUE(WindowOpen());
  winUpdate* w = winUpdate::Instance();
  EXPECT_EQ(w->stMessage()->text(), QStringLiteral("A new version is available: Varnolite 2.0"));
  EXPECT_EQ(w->stExplaination()->text(), QStringLiteral("You have Varnolite 1.0"));
  EXPECT_EQ(w->height(), winUpdate::kNotesHeight);
  EXPECT_TRUE(w->editNotes()->isVisibleTo(w));
  EXPECT_TRUE(w->editNotes()->toPlainText().contains(QStringLiteral("Faster")));
  // The foreign addresses are kept but not used: the next check and Update stay on the update host.
  EXPECT_EQ(SUM::UpdateFileAddress(), ServiceAddresses::UpdateFile);
  // With a newer build the OK button acts as Update: it opens the configured product page, not the
  // announced foreign one, and discards the window.
  w->btnOK()->click();
  EXPECT_EQ(opened, QStringList({ServiceAddresses::UpdateProductPage}));
  EXPECT_FALSE(winUpdate::HasInstance());
  EXPECT_FALSE(SUM::bUpdateWindowOpen);

  // A later reply without news keeps the announcement; with the window closed it shows nothing.
  Announce("34");
  // The clock stands still, so without clearing the stamp this check would be held back by the
  // three-day limit.
  SUM::dLastUpdateCheck = 0;
  SUM::DoCheck(false);
  ASSERT_TRUE(Finish());
  EXPECT_FALSE(WindowOpen());
  // The reply naming 34 does not overwrite the stored 35, so the announcement stays available.
  EXPECT_TRUE(SUM::IsUpdateAvailable());
}

TEST_F(SoftwareUpdateTest, FailedRequestsClearTheStampAndShowTheErrorInAnOpenWindow) {
  // Apart from the 404, these replies contain or begin with a valid newer build, so accepting one
  // too early would show. The oversized body exceeds the limit by the 11 bytes of its sv tag. The
  // cut one stops at "<sv>35</". The dripping one needs 411 * 20 ms, about 8 seconds, against a
  // deadline of one. The flood states no length, so it has to be stopped while it is arriving.
  const struct {
    const char* name;
    FixtureHttpServer::Route route;
  } cases[] = {
      {"not found", {.status = 404, .body = "<html>gone</html>"}},
      {"no answer", {.body = "<sv>35</sv>", .delayMs = 3000}},
      {"oversized", {.body = "<sv>35</sv>" + QByteArray(SUM::kMaxReplyBytes, ' ')}},
      {"cut short", {.body = "<sv>35</sv><note>long</note>", .truncateAt = 8}},
      // A byte every 20 ms never lets the 300 ms without data pass: the whole check's deadline ends it.
      {"dripping", {.body = "<sv>35</sv>" + QByteArray(400, ' '), .dripMs = 20}},
      {"flooding", {.body = "<sv>35</sv>", .noContentLength = true, .floodBytes = 64 << 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.SetRoute(kPath, c.route);
    SUM::dLastUpdateCheck = 0;
    SUM::DoCheck(true);
    ASSERT_TRUE(WindowOpen());
    // A check by hand shows the window with its spinner right away, before the outcome is known.
    EXPECT_TRUE(winUpdate::Instance()->chase()->isVisibleTo(winUpdate::Instance()));
    ASSERT_TRUE(Finish());
    // Sending had set the stamp to now; a failure puts it back to 0, so the next check is due at
    // once instead of after three days.
    EXPECT_EQ(SUM::dLastUpdateCheck, 0);
    EXPECT_TRUE(SUM::sNewUpdateSourceVersion.isEmpty());
    EXPECT_EQ(winUpdate::Instance()->stMessage()->text(), QStringLiteral("Error contacting update server."));
    winUpdate::Instance()->close();
  }
}

TEST_F(SoftwareUpdateTest, TheWindowsStates) {
  // No update, with and without the automatic-check sentence; the error text does not depend on it.
  for (const bool autoCheck : {true, false}) {
    Preferences::AutoCheckSoftwareUpdate = autoCheck;
    // Nothing is announced after SetUp, so a newly created window starts in the state without an
    // update.
    winUpdate* w = winUpdate::Instance();
    EXPECT_EQ(w->stMessage()->text(), QStringLiteral("No update available."));
    EXPECT_EQ(w->stExplaination()->text(),
              autoCheck
                  ? QStringLiteral("Thank you for checking. You will be informed when a new version is available.")
                  : QStringLiteral("Thank you for checking."));
    EXPECT_EQ(w->btnOK()->text(), QStringLiteral("OK"));
    EXPECT_FALSE(w->btnCancel()->isVisibleTo(w));
    EXPECT_EQ(w->height(), winUpdate::kDesignHeight);
    // The argument selects the error text in place of the thanks.
    w->NoUpdate(true);
    EXPECT_EQ(w->stExplaination()->text(),
              QStringLiteral("Please ensure you have an active connection to the internet."));
    // Here OK only closes the window and opens no page. The next round of the loop then gets a new
    // window that reads the changed preference.
    w->btnOK()->click();
    EXPECT_TRUE(opened.isEmpty());
  }

  // A newer version with blank notes keeps the design height; twice is as once.
  SUM::sNewUpdateSourceVersion = QStringLiteral("35");
  SUM::sNewUpdateVersion = QStringLiteral("2.0");
  // Not empty, but only white space: the notes field must stay hidden and the window low, as if
  // there were no note.
  SUM::sNewUpdateNote = QStringLiteral(" \n ");
  winUpdate* w = winUpdate::Instance();
  w->NewUpdate();
  EXPECT_EQ(w->btnOK()->text(), QStringLiteral("Update"));
  EXPECT_TRUE(w->btnCancel()->isVisibleTo(w));
  EXPECT_EQ(w->height(), winUpdate::kDesignHeight);
  EXPECT_EQ(w->stExplaination()->height(), 48);
  EXPECT_FALSE(w->editNotes()->isVisibleTo(w));
  EXPECT_EQ(w->stMessage()->text(), QStringLiteral("A new version is available: Varnolite 2.0"));
  w->close();

  SUM::sNewUpdateNote = QStringLiteral("<p>One</p>");
  // The window was closed above, so this is a new one without the layout of the blank note.
  w = winUpdate::Instance();
  w->NewUpdate();
  const QString once = w->editNotes()->toPlainText();
  EXPECT_EQ(w->height(), winUpdate::kNotesHeight);
  EXPECT_EQ(w->editNotes()->y(), 62);
  EXPECT_EQ(w->cFooter()->y(), 286);
  EXPECT_EQ(w->stMessage()->text(), QStringLiteral("A new version is available: Varnolite 2.0"));
  EXPECT_EQ(w->editNotes()->toPlainText(), once);
  // Cancel leaves the window without opening the product page, although an update is available.
  w->btnCancel()->click();
  EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
