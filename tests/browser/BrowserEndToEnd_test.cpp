// The browser against the stand-in player on its sample library: the home list from the player's
// playlists, a level and back without asking again, the reply cache across a restart, and the
// empty home list while the player is stopped.
#include <QFile>

#include "app/AppSeams.h"
#include "browser/BrowserKinds.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

#include "BrowserFixture.h"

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

  LargeList list;
  PathNavigator nav;
  QStringList operations, launched;
  ScriptRunner::Fake previousFake;
};

TEST_F(BrowserEndToEnd, HomeListHistoryCacheAndAStoppedPlayer) {
  PlayerProcess player;
  ASSERT_TRUE(player.Start());
  ASSERT_TRUE(GlobalModule::iTunesIsOpen());
  GlobalModule::iTunesResponsive = true;
  operations.clear();  // the start's own questions

  // The application's activation reads the playlists; the first opening then draws from them.
  PlaylistManager::LoadList();
  ASSERT_EQ(operations, QStringList{"BrowserGetPlaylists"});
  Browser::Open();
  const QStringList home = {"Library", "Artists", "Albums", "Genres", "Composers", "Years", "Internet Radio",
                            "Party Shuffle", "Mixes", "Morning Mix", "Evening Mix", "Road Trip", "Late Night Jazz",
                            "Empty Playlist", "Top Rated", "Songs With Lyrics"};
  EXPECT_EQ(Titles(), home);
  EXPECT_EQ(list.rows.Kind[0].toString(), "pls");
  EXPECT_EQ(list.rows.Tag[0], PlaylistManager::PlaylistID(0));
  EXPECT_EQ(list.rows.Indent[9], 1);  // the folder's children, one step in
  EXPECT_EQ(list.rows.Indent[10], 1);
  EXPECT_EQ(list.rows.Indent[8], 0);
  EXPECT_EQ(PlaylistManager::PlaylistName(PlaylistManager::LookupPlaylistByKind(PlaylistManager::kLibrary) + 1),
            "Songs");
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
