#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bridge/GlobalModule_iTunes.h"
#include "core/BundlePictures.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "platform/Bundle.h"
#include "platform/CarbonDeclares.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "support/HeldPlayer.h"
#include "support/TestEnvironment.h"

namespace G = GlobalModule;

namespace {

// Resets the module's state and replaces the player's liveness and the quit request with fakes.
class GlobalModuleiTunes : public ::testing::Test {
 protected:
  void SetUp() override {
    G::biTunesWasOpen = false;
    G::iTunesNotOpenCount = 0;
    G::sRunningiTunesVersion.clear();
    G::piTunesLogoCache.reset();
    Preferences::QuitWithiTunes = false;
    ProcessServices::SetPlayerProbeForTest([this] { return running; });
    G::QuitRequest = [this] { ++quits; };
    ScriptRunner::SetFake([this](const QString& op, const QVariantList& args) {
      runs.push_back(op + QLatin1Char('|') + args.value(0).toString());
      return ScriptReply{reply, true};
    });
  }
  void TearDown() override {
    ProcessServices::SetPlayerProbeForTest({});
    ScriptRunner::SetFake({});
    G::QuitRequest = nullptr;
    G::sRunningiTunesVersion.clear();
  }

  bool running = false;
  int quits = 0;
  QByteArray reply;
  QStringList runs;
};

TEST_F(GlobalModuleiTunes, QuitWithThePlayerSequences) {
  // '+' a probe that finds the player, '-' one that does not; the number of quit requests after.
  struct Case {
    bool setting;
    const char* probes;
    int quits;
  } cases[] = {
      {true, "+-", 0},                           // the first negative probe only counts
      {true, "+--", 1},                          // the second one asks to quit
      {true, "+---", 2},                         // and each one after it
      {true, "-----", 0},                        // never seen running: never quits on its own
      {true, "+-+-", 0},                         // a positive probe starts the count again
      {true, "--+--", 1}, {false, "+-----", 0},  // the setting off: the count only grows
  };
  for (const Case& c : cases) {
    SetUp();
    quits = 0;
    Preferences::QuitWithiTunes = c.setting;
    for (const char* p = c.probes; *p; ++p) {
      running = *p == '+';
      EXPECT_EQ(G::iTunesIsOpen(), running);
    }
    // The request is posted, never run inside the probe's caller.
    EXPECT_EQ(quits, 0) << c.probes;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(quits, c.quits) << c.probes << " setting " << c.setting;
  }
  EXPECT_EQ(G::iTunesNotOpenCount, 5);
}

TEST_F(GlobalModuleiTunes, VersionFlags) {
  struct Case {
    const char* version;
    G::VersionFlags flags;
  } cases[] = {
      {"9.2.1", {true, false, false, false}}, {"11.4", {true, true, false, false}},
      {"12.1.3", {true, true, true, false}},  {"12.2", {true, true, true, true}},
      {"12", {true, true, true, false}},      {"13.0", {true, true, true, true}},
      {"0", {false, false, false, false}},    {"8.9", {false, false, false, false}},
      {"12.10", {true, true, true, true}},    {"v12.2", {false, false, false, false}},
      {"12b.3x", {true, true, true, true}},   {"", {false, false, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(G::FlagsForVersion(QString::fromLatin1(c.version)), c.flags) << c.version;
}

TEST_F(GlobalModuleiTunes, VersionIsAskedOnceAndKept) {
  reply = "12.1.3";
  EXPECT_TRUE(G::RunningiTunes12());
  EXPECT_FALSE(G::bRunningiTunes12_2);
  EXPECT_EQ(G::GetiTunesVersionString(), QStringLiteral("12.1.3"));
  EXPECT_TRUE(G::RunningiTunes9());
  EXPECT_EQ(runs, QStringList{QStringLiteral("GetRunningiTunesVersion|")});
  // Forgetting the version reads it anew.
  G::sRunningiTunesVersion.clear();
  reply = "9.0";
  EXPECT_FALSE(G::RunningiTunes10());
  EXPECT_EQ(runs.size(), 2);
}

// A player that answers late is not waited for: meanwhile the installed player's version answers,
// not kept; the player's own is kept when it comes, asked for once.
TEST_F(GlobalModuleiTunes, TheVersionIsNotWaitedFor) {
  ScriptRunner::SetFake({});
  running = true;
  HeldPlayer player({QStringLiteral("GetRunningiTunesVersion")});
  ASSERT_TRUE(player.Listening());
  player.Reply(QStringLiteral("GetRunningiTunesVersion"), "9.2");
  EXPECT_EQ(G::GetiTunesVersionString(), ProcessServices::kPlayerVersion);
  EXPECT_TRUE(G::RunningiTunes12());
  ASSERT_TRUE(
      TestEnvironment::WaitUntil([&] { return player.Waiting(QStringLiteral("GetRunningiTunesVersion")) == 1; }));
  player.Release();
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !G::sRunningiTunesVersion.isEmpty(); }));
  EXPECT_EQ(G::GetiTunesVersionString(), QStringLiteral("9.2"));
  EXPECT_TRUE(G::RunningiTunes9());
  EXPECT_FALSE(G::RunningiTunes10());
  EXPECT_EQ(player.Count(QStringLiteral("GetRunningiTunesVersion")), 1);
}

TEST_F(GlobalModuleiTunes, WithoutAnAnswerTheInstalledPlayerOrZero) {
  reply.clear();
  // The build's player lies beside the test's bundle executables: its version is known.
  EXPECT_EQ(G::GetiTunesVersionString(), ProcessServices::kPlayerVersion);
  EXPECT_TRUE(G::bRunningiTunes12_2);

  G::sRunningiTunesVersion.clear();
  QTemporaryDir bundle;
  const QString resources = Bundle::ResourcesFolder();
  QDir(bundle.path()).mkpath(QStringLiteral("Resources"));
  QDir(bundle.path()).mkpath(QStringLiteral("bin"));
  Bundle::SetResourcesFolderOverride(bundle.path() + QStringLiteral("/Resources"));
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bundle.path().toUtf8());
  EXPECT_EQ(G::GetiTunesVersionString(), QStringLiteral("0"));
  qputenv("PATH", path);
  Bundle::SetResourcesFolderOverride(resources);
  EXPECT_FALSE(G::bRunningiTunes9 || G::bRunningiTunes10 || G::bRunningiTunes12 || G::bRunningiTunes12_2);
}

TEST_F(GlobalModuleiTunes, LogoFollowsTheVersion) {
  reply = "12.2";
  const PicturePtr logo = G::GetiTunesLogo();
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->Width(), 16);
  EXPECT_EQ(G::GetiTunesLogo(), logo);  // rendered once
  G::sRunningiTunesVersion.clear();
  reply = "10.6";
  EXPECT_EQ(G::GetiTunesLogo(), _x_BrowserLinkiTunes10::BrowserLinkiTunes10());
  G::sRunningiTunesVersion.clear();
  reply = "8";
  EXPECT_EQ(G::GetiTunesLogo(), _x_BrowserLinkiTunes::BrowserLinkiTunes());
}

TEST_F(GlobalModuleiTunes, NoTrackIds) {
  for (const char* id : {"", "0", "closed", "CLOSED", "Closed"})
    EXPECT_TRUE(G::IsNoTrackID(QString::fromLatin1(id))) << id;
  for (const char* id : {"1234", "0 ", " 0", "00"}) EXPECT_FALSE(G::IsNoTrackID(QString::fromLatin1(id))) << id;
}

TEST_F(GlobalModuleiTunes, LongFields) {
  reply = "<lyr>la la</lyr><des>about</des>";
  EXPECT_EQ(G::GetLongFieldFromiTunes(QString(), QStringLiteral("lyr")), QStringLiteral("la la"));
  EXPECT_EQ(G::GetLongFieldFromiTunes(QStringLiteral("77"), QStringLiteral("cmt")), QString());
  EXPECT_EQ(G::GetLongFieldFromiTunes(QStringLiteral("77"), QStringLiteral("lyr des")), QString::fromUtf8(reply));
  EXPECT_EQ(runs, (QStringList{QStringLiteral("DoGetLongField|0 lyr"), QStringLiteral("DoGetLongField|77 cmt"),
                               QStringLiteral("DoGetLongField|77 lyr des")}));
}

// A player that never answers must not leave the pane empty-handed as if the track had no lyrics:
// the field reads as the error marker; a player that answers "[err]" says the same.
TEST_F(GlobalModuleiTunes, LongFieldWithoutAnAnswerIsAnError) {
  ScriptRunner::SetFake([](const QString&, const QVariantList&) { return ScriptReply{}; });
  EXPECT_EQ(G::GetLongFieldFromiTunes(QStringLiteral("77"), QStringLiteral("lyr")), QStringLiteral("[err]"));
  ScriptRunner::SetFake([](const QString&, const QVariantList&) { return ScriptReply{"[err]", true}; });
  EXPECT_EQ(G::GetLongFieldFromiTunes(QStringLiteral("77"), QStringLiteral("des")), QStringLiteral("[err]"));
  ScriptRunner::SetFake([](const QString&, const QVariantList&) { return ScriptReply{"", true}; });
  EXPECT_EQ(G::GetLongFieldFromiTunes(QStringLiteral("77"), QStringLiteral("lyr")), QString());
}

TEST_F(GlobalModuleiTunes, ShopHostAndBringingThePlayerForward) {
  const QString host = ServiceAddresses::WebShopHost;
  const QString location = Preferences::AmazonLocation;
  struct Case {
    const char* prefix;  // null: the built-in default
    const char* country;
    const char* domain;
  } cases[] = {
      {nullptr, "com", "shop.example.com"},
      {nullptr, "co.uk", "shop.example.co.uk"},  // the suffix once, never after another one
      {nullptr, "co.jp", "shop.example.co.jp"},
      {"webservices.shop.", "co.uk", "webservices.shop.co.uk"},
      {"webservices.shop", "de", "webservices.shop.de"},  // a prefix set without its dot gets one
  };
  if (qEnvironmentVariableIsEmpty("VARNOLITE_WEBSHOP_HOST")) {
    for (const Case& c : cases) {
      ServiceAddresses::WebShopHost = c.prefix ? QString::fromLatin1(c.prefix) : host;
      Preferences::AmazonLocation = QString::fromLatin1(c.country);
      EXPECT_EQ(G::GetAmazonDomain(), QString::fromLatin1(c.domain)) << c.prefix << " " << c.country;
    }
  }
  ServiceAddresses::WebShopHost = host;
  Preferences::AmazonLocation = location;

  std::vector<QByteArray> raised;
  CarbonDeclares::SetHooksForTest({nullptr, [&raised](const QByteArray& psn) { raised.push_back(psn); }});
  G::BringToFrontiTunes();
  EXPECT_TRUE(raised.empty());  // not running: nothing happens
  running = true;
  G::BringToFrontiTunes();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], CarbonDeclares::GetProcessByCreator(G::kiTunesCreator));
  CarbonDeclares::SetHooksForTest({});
  EXPECT_FALSE(G::ActivateGenius(QStringLiteral("x"), true));
}

}  // namespace
