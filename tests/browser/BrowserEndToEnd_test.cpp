// The browser against the stand-in player on its sample library: the home list from the player's
// playlists, a level and back without asking again, the reply cache across a restart, and the
// empty home list while the player is stopped.
#include <QFile>

#include "app/AppSeams.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserPlaceholder.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

#include "BrowserFixture.h"
#include "BrowserOwnedList.h"

namespace {

class BrowserEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    TestEnvironment::ResetSettingsToDefaults();
    BrowserPreferences::PlaylistsFlatListing = true;  // the folder's children show, indented
    Browser::ResetForTest();
    BrowserCache::ClearCache();
    PlaylistManager::ResetForTest();
    list.OpenControl();
    list.resize(400, 600);
    Browser::list = &list;
    Browser::nav = &nav;
    // Every operation is counted on its way to the real player.
    previousFake = ScriptRunner::SetFake([this](const QString& op, const QVariantList& args) {
      operations << op;
      ScriptRunner::Fake self = ScriptRunner::SetFake(nullptr);
      const ScriptReply reply = ScriptRunner::Send(op, args);
      ScriptRunner::SetFake(self);
      return reply;
    });
    iTunesAccessManager::LaunchOverride = [this](const QString& executable) {
      launched << executable;
      return false;
    };
  }
  void TearDown() override {
    iTunesAccessManager::LaunchOverride = nullptr;
    delete iTunesAccessManager::tmrProcess.data();
    ScriptRunner::SetFake(previousFake);
    Browser::list = nullptr;
    Browser::nav = nullptr;
    Browser::ResetForTest();
    PlaylistManager::ResetForTest();
    BrowserCache::ClearCache();
  }
  QStringList Titles() const { return QStringList(list.rows.Title.begin(), list.rows.Title.end()); }
  // A new run of the program: nothing in memory, the cache file still there.
  static void Restart() {
    Browser::ResetForTest();
    PlaylistManager::ResetForTest();
    BrowserCache::ResetForTest();
  }

  BrowserOwnedList list;
  PathNavigator nav;
  QStringList operations, launched;
  ScriptRunner::Fake previousFake;
};

// A first start: nothing cached and the playlists not read yet when the browser first opens. The
// player is asked at once, so the home list shows its playlists rather than "Loading..." until
// the next reading, and no second player is launched for an empty list.
TEST_F(BrowserEndToEnd, FirstOpeningWithNothingCachedAsksThePlayerAtOnce) {
  PlayerProcess player;
  ASSERT_TRUE(player.Start());
  GlobalModule::iTunesResponsive = true;
  operations.clear();
  Browser::Open();
  EXPECT_EQ(operations, QStringList{"BrowserGetPlaylists"});
  EXPECT_GT(list.ListCount(), 10);
  EXPECT_EQ(Titles().value(1), "Artists");
  EXPECT_TRUE(Titles().contains("Road Trip"));
  EXPECT_TRUE(launched.isEmpty());

  // The next start opens from the cached list and leaves the player alone for a while.
  BrowserCache::SaveCache();
  Restart();
  operations.clear();
  Browser::Open();
  EXPECT_TRUE(operations.isEmpty()) << operations.join(",").toStdString();
  EXPECT_TRUE(Titles().contains("Road Trip"));
}

TEST_F(BrowserEndToEnd, HomeListHistoryCacheAndAStoppedPlayer) {
  PlayerProcess player;
  ASSERT_TRUE(player.Start());
  ASSERT_TRUE(GlobalModule::iTunesIsOpen());
  GlobalModule::iTunesResponsive = true;
  operations.clear();  // the start's own questions

  // The application's activation reads the playlists; the first opening then draws from them.
  PlaylistManager::LoadList();
  ASSERT_EQ(operations, QStringList{"BrowserGetPlaylists"});
  const struct {
    const char* name;
    qint64 kind, level;
  } playlists[] = {
      {"Library", 1, 0},        {"Songs", 1, 0},      {"Movies", 2, 0},
      {"TV Shows", 3, 0},       {"Podcasts", 4, 0},   {"Internet Radio", 5, 0},
      {"Party Shuffle", 13, 0}, {"Mixes", 12, 0},     {"Morning Mix", 9, 1},
      {"Evening Mix", 9, 1},    {"Road Trip", 9, 0},  {"Late Night Jazz", 9, 0},
      {"Empty Playlist", 9, 0}, {"Top Rated", 10, 0}, {"Songs With Lyrics", 10, 0},
  };
  ASSERT_EQ(PlaylistManager::PlayListUbound() + 1, int(std::size(playlists)));
  for (int i = 0; i <= PlaylistManager::PlayListUbound(); ++i) {
    EXPECT_EQ(PlaylistManager::PlaylistName(i), playlists[i].name) << i;
    EXPECT_EQ(PlaylistManager::PlaylistKind(i), playlists[i].kind) << playlists[i].name;
    EXPECT_EQ(PlaylistManager::PlaylistLevel(i), playlists[i].level) << playlists[i].name;
  }
  Browser::Open();
  const QStringList home = {"Library",         "Artists",        "Albums",         "Genres",
                            "Composers",       "Years",          "Internet Radio", "Party Shuffle",
                            "Mixes",           "Morning Mix",    "Evening Mix",    "Road Trip",
                            "Late Night Jazz", "Empty Playlist", "Top Rated",      "Songs With Lyrics"};
  EXPECT_EQ(Titles(), home);
  EXPECT_EQ(list.rows.Kind.At(0).toString(), "pls");
  EXPECT_EQ(list.rows.Tag[0], PlaylistManager::PlaylistID(0));
  EXPECT_EQ(list.rows.Indent[9], 1);  // the folder's children, one step in
  EXPECT_EQ(list.rows.Indent[10], 1);
  EXPECT_EQ(list.rows.Indent[8], 0);
  // Each home row asks for the picture of its code.
  const std::vector<int> codes = {1, 101, 15, 17, 16, 100, 5, 13, 12, 9, 9, 9, 9, 9, 10, 10};
  for (int row = 0; row < list.ListCount(); ++row) {
    EXPECT_EQ(BrowserPlaceholder::CodeForRow(list, row), codes[size_t(row)])
        << list.rows.Title.At(size_t(row)).toStdString();
  }
  EXPECT_EQ(operations, QStringList{"BrowserGetPlaylists"});

  // A second level, then home again: rows, selection and scroll come back without the player.
  list.SetListIndex(11, false, false);
  const double scroll = list.ScrollPosition();
  Browser::sHistoryPullTitle = "Road Trip";
  Browser::sHistoryPullKind = "pls";
  Browser::sHistoryPullTarget = list.rows.Tag[11];
  Browser::UpdateHistory(QString());
  list.DeleteAllRows();
  list.AddRow(QStringLiteral("a song"), QStringLiteral("1"), QStringLiteral("sng"), false, nullptr);
  Browser::AddHistory(QString(), QString(), QString());
  operations.clear();
  Browser::HistoryJumpTo(0);
  EXPECT_EQ(Titles(), home);
  EXPECT_EQ(list.ListIndex(), 11);
  EXPECT_EQ(list.ScrollPosition(), scroll);
  EXPECT_TRUE(operations.isEmpty()) << operations.join(", ").toStdString();

  // Quitting writes the reply cache, which the next start reads.
  AppSeams::Live().browser->SaveCache();
  ASSERT_TRUE(QFile::exists(BrowserCache::GetBrowserCacheGZIP()));
  const QByteArray stored = BrowserCache::GetCache("playlist_main");
  ASSERT_FALSE(stored.isEmpty());
  Restart();
  EXPECT_EQ(BrowserCache::GetCache("playlist_main"), stored);

  // With the player stopped and nothing cached, the home list is empty and offers to start it.
  player.Stop();
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !GlobalModule::iTunesIsOpen(); }, 5000));
  BrowserCache::ClearCache();
  Restart();
  Browser::Open();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.EmptyMessage(), "");
  EXPECT_TRUE(list.ShowLaunchButton);
  EXPECT_FALSE(launched.isEmpty());
  EXPECT_TRUE(launched.last().endsWith("varnolite-player"));
}

}  // namespace
