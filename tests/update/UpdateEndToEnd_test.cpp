// The update check in the running program: the menu's "Check for Updates..." against a local
// server that announces a newer build opens the update window with its notes, and Update opens the
// product page through the desktop; failures end in the error text, never in a wait; the check at
// start-up stores its announcement in the settings file. Pictures of the window go to
// VARNOLITE_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <cmath>

#include "app/App.h"
#include "app/AppSeams.h"
#include "app/MenuBar1.h"
#include "core/GlobalModule_Text.h"
#include "core/KeyList.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/UrlOpener.h"
#include "support/FixtureHttpServer.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "update/HTMLField.h"
#include "update/SoftwareUpdateManager.h"
#include "update/winUpdate.h"

namespace {

namespace SUM = SoftwareUpdateManager;

const QString kUpdatePath = QStringLiteral("/varnolite/varnolite_update.txt");

QByteArray StoredInSettingsFile(const char* key) {
  QFile file(Preferences::GetPrefFile(false));
  if (!file.open(QIODevice::ReadOnly)) return "<no file>";
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(file.readAll());
  return list.GetItem(key);
}

// The application with its real modules behind it, except that web pages are recorded instead of
// opened, and its menu bar bound the way the running program binds it.
class UpdateEndToEnd : public MainWindowTest {
 protected:
  void SetUp() override {
    QFile::remove(Preferences::GetPrefFile(false));
    TestEnvironment::ResetSettingsToDefaults();
    MainWindowTest::SetUp();
    ASSERT_TRUE(server.Start());
    savedFile = ServiceAddresses::UpdateFile;
    savedPage = ServiceAddresses::UpdateProductPage;
    ServiceAddresses::UpdateFile = server.BaseUrl() + kUpdatePath;
    ServiceAddresses::UpdateProductPage = server.BaseUrl() + QStringLiteral("/varnolite.html");
    SUM::ResetForTest();
    GlobalModule::CanConnectToOverride = [](const QString&) { return true; };

    seams = AppSeams::Live();
    savedOpener = UrlOpener::SetOpenerForTest([this](const QUrl& url) {
      opened << url.toString(QUrl::FullyEncoded);
      return true;
    });
    MenuBar1::Discard();
    app = std::make_unique<App>();
    app->SetSeams(seams);
    app->ApplicationAddMenuHandlers();
    MenuBar1::Instance().SetCommandHandler(
        [this](const QString& name, int index) { return app->HandleMenuCommand(name, index); });
  }
  void TearDown() override {
    if (winUpdate::HasInstance()) winUpdate::Instance()->close();
    app.reset();
    MenuBar1::Discard();
    SUM::ResetForTest();
    SUM::TimeoutMs = 30'000;
    GlobalModule::CanConnectToOverride = nullptr;
    ServiceAddresses::UpdateFile = savedFile;
    ServiceAddresses::UpdateProductPage = savedPage;
    UrlOpener::SetOpenerForTest(savedOpener);
    MainWindowTest::TearDown();
    QFile::remove(Preferences::GetPrefFile(false));
  }

  void Announce(const QByteArray& reply) { server.SetRoute(kUpdatePath, {.body = reply, .contentType = "text/plain"}); }
  void ChooseCheckForUpdates() {
    QAction* item = MenuBar1::Instance().Item(QStringLiteral("EditCheckforUpdate"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Check for Updates..."));
    item->trigger();
  }
  static bool Finish() {
    return TestEnvironment::WaitUntil([] { return !SUM::IsChecking(); }, 10'000);
  }
  static bool WindowOpen() { return winUpdate::HasInstance() && winUpdate::Instance()->isVisible(); }

  FixtureHttpServer server;
  QString savedFile, savedPage;
  QStringList opened;  // the web pages the program would open
  UrlOpener::Opener savedOpener;
  AppSeams seams;
  std::unique_ptr<App> app;
};

TEST_F(UpdateEndToEnd, TheMenuShowsANewerBuildWithItsNotesAndUpdateOpensTheProductPage) {
  Announce(
      "<sv>35</sv><dv>2.0</dv><note><h2>What is new</h2><p>A <b>faster</b> start and <i>smoother</i> lists.</p>"
      "<font size=\"+2\">Larger covers</font><br/>Quieter fans</note>");
  ChooseCheckForUpdates();
  ASSERT_TRUE(WindowOpen());  // at once, with its spinner, while the request runs
  ASSERT_TRUE(Finish());
  winUpdate* w = winUpdate::Instance();
  EXPECT_TRUE(w->stMessage()->text().startsWith(QStringLiteral("A new version is available: Varnolite ")))
      << w->stMessage()->text().toStdString();
  EXPECT_EQ(w->btnOK()->text(), QStringLiteral("Update"));
  ASSERT_TRUE(w->editNotes()->isVisibleTo(w));
  EXPECT_EQ(w->height(), winUpdate::kNotesHeight);
  const QString notes = w->editNotes()->toPlainText();
  EXPECT_TRUE(notes.contains(QStringLiteral("What is new"))) << notes.toStdString();
  EXPECT_FALSE(notes.contains(u'<')) << "the notes show as text, not as markup";
  EXPECT_TRUE(notes.contains(QStringLiteral("Larger covers\nQuieter fans"))) << notes.toStdString();
  // "+2" is two points above the notes' own size, not 2 points.
  QTextCursor larger = w->editNotes()->document()->find(QStringLiteral("Larger"));
  ASSERT_FALSE(larger.isNull());
  EXPECT_EQ(larger.charFormat().fontPointSize(), std::trunc(w->editNotes()->ShownTextSize() + 2));
  Screenshot(w, "update-new-version.png");

  opened.clear();
  w->btnOK()->click();
  EXPECT_EQ(opened, QStringList{ServiceAddresses::UpdateProductPage});
  EXPECT_FALSE(winUpdate::HasInstance());
}

TEST_F(UpdateEndToEnd, EveryFailureEndsInTheErrorTextOrARenderedWindowNeverAWait) {
  SUM::TimeoutMs = 300;
  const struct {
    const char* name;
    FixtureHttpServer::Route route;
    const char* message;
  } cases[] = {
      {"not found", {.status = 404, .body = "<html>gone</html>"}, "Error contacting update server."},
      {"never answers", {.body = "<sv>35</sv>", .delayMs = 3000}, "Error contacting update server."},
      {"oversized",
       {.body = "<sv>35</sv>" + QByteArray(SUM::kMaxReplyBytes + 1, ' ')},
       "Error contacting update server."},
      {"notes with a cut-off tag",
       {.body = "<sv>35</sv><dv>2.0</dv><note><p>Faster <b</note>"},
       "A new version is available: Varnolite 2.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.SetRoute(kUpdatePath, c.route);
    SUM::dLastUpdateCheck = 0;
    SUM::sNewUpdateSourceVersion.clear();
    ChooseCheckForUpdates();
    ASSERT_TRUE(Finish());
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(winUpdate::Instance()->stMessage()->text(), QString::fromLatin1(c.message));
    winUpdate::Instance()->close();
  }
}

TEST_F(UpdateEndToEnd, TheCheckAtStartUpStoresTheAnnouncementInTheSettingsFile) {
  Announce("<sv>35</sv><dv>2.0</dv><note>Faster</note>");
  Preferences::Load();  // as at start-up, from no file: the defaults
  ASSERT_TRUE(Preferences::AutoCheckSoftwareUpdate);
  app->Seams().update->DoCheckDelayed();  // the opening's step
  QTimer* delay = SUM::PendingTimer();
  ASSERT_NE(delay, nullptr);
  EXPECT_EQ(delay->interval(), SUM::kDelayMs);
  EXPECT_EQ(server.Hits(kUpdatePath), 0);
  delay->start(0);  // the ten seconds have passed
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return server.Hits(kUpdatePath) == 1; }, 5000));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(server.Hits(kUpdatePath), 1);  // once
  EXPECT_TRUE(WindowOpen());               // a newer build is shown even after the automatic check

  ASSERT_TRUE(Preferences::Save());  // what every way of quitting does
  EXPECT_EQ(StoredInSettingsFile("UpdateSourceVersion"), QByteArray("35"));
  EXPECT_EQ(StoredInSettingsFile("UpdateVersion"), QByteArray("2.0"));
  EXPECT_EQ(StoredInSettingsFile("UpdateNote"), QByteArray("Faster"));
}

}  // namespace
