// Rebuilding the browser's path: the place kept at home, the marks of changed playlists, and the
// window let go however the rebuild ends.
#include <stdexcept>

#include "browser/BrowserGlobal.h"
#include "browser/BrowserPathSetting.h"
#include "core/KeyList.h"

#include "BrowserFixture.h"
#include "bridge/PlayerActionQueue.h"
#include "support/HeldPlayer.h"

namespace {

class BrowserReload : public BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    GivePlaylists(SamplePlaylistReply());
    list->resize(300, 120);
  }
};

TEST_F(BrowserReload, AtHomeTheSelectedRowAndScrollComeBack) {
  Browser::Open();
  const int row = list->ListUbound();
  const QString tag = list->rows.Tag[size_t(row)];
  list->SetListIndex(row, false, false);
  const double scroll = list->ScrollPosition();
  Browser::ReloadList();
  EXPECT_EQ(list->rows.Tag[size_t(list->ListIndex())], tag);
  EXPECT_EQ(list->ScrollPosition(), scroll);
  EXPECT_FALSE(list->IgnoreRedrawRequest);
  EXPECT_FALSE(nav->IgnoreRedrawRequest);
  EXPECT_FALSE(BrowserGlobal::ScreenUpdatesPaused());
}

// The playlist list changes while home shows: whatever row was selected stays selected, also
// the categories and "Songs", which have no tag of their own to tell them apart.
TEST_F(BrowserReload, AtHomeEveryRowStaysSelectedWhenThePlaylistsChange) {
  Browser::Open();
  QString renamed = SamplePlaylistReply();
  renamed.replace("Road Trip", "Night Drive");
  const QStringList home = Titles();
  for (int row = 0; row < list->ListCount(); ++row) {
    SCOPED_TRACE(home.value(row).toStdString());
    list->SetListIndex(row, false, false);
    Browser::StoreListSelection();
    Clock::AdvanceTicks(302);  // past the 300 ticks that keep the list read last
    playlistReply = playlistReply == renamed ? SamplePlaylistReply() : renamed;
    PlaylistManager::LoadList();
    ASSERT_EQ(Titles().contains("Night Drive"), playlistReply == renamed) << "the list was not rebuilt";
    EXPECT_EQ(list->ListIndex(), row);
  }
}

// A rebuild that must read the playlist list afresh (as after a status that found it empty) waits
// for the player without holding the window, showing the list as it was, then builds from it.
TEST_F(BrowserReload, AFreshPlaylistReadingIsWaitedForWithoutHoldingTheWindow) {
  Browser::Open();
  const QStringList home = Titles();
  QString renamed = SamplePlaylistReply();
  renamed.replace("Road Trip", "Night Drive");
  PlaylistManager::ResetLastUpdate();
  const ScriptRunner::Fake fake = ScriptRunner::SetFake(nullptr);
  {
    HeldPlayer player({QStringLiteral("BrowserGetPlaylists")});
    ASSERT_TRUE(player.Listening());
    player.Reply(QStringLiteral("BrowserGetPlaylists"), renamed.toUtf8());
    Browser::ReloadList();
    EXPECT_TRUE(Browser::Reloading());
    EXPECT_EQ(Titles(), home);
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return player.Waiting(QStringLiteral("BrowserGetPlaylists")) == 1; }));
    player.Release();
    EXPECT_TRUE(TestEnvironment::WaitUntil([] { return !Browser::Reloading() && !PlayerActionQueue::Busy(); }));
    EXPECT_TRUE(Titles().contains("Night Drive"));
    EXPECT_EQ(player.Count(QStringLiteral("BrowserGetPlaylists")), 1);
  }
  ScriptRunner::SetFake(fake);
}

TEST_F(BrowserReload, BeforeTheFirstOpeningNothingHappens) {
  list->AddRow("kept");
  Browser::ReloadList();
  EXPECT_EQ(Titles(), QStringList{"kept"});
}

TEST_F(BrowserReload, ALoaderThatFailsLeavesTheWindowDrawing) {
  Browser::Open();
  PlaylistManager::ResetLastUpdate();
  ScriptRunner::SetFake(
      [](const QString&, const QVariantList&) -> ScriptReply { throw std::runtime_error("player gone"); });
  EXPECT_THROW(Browser::ReloadList(), std::runtime_error);
  EXPECT_FALSE(list->IgnoreRedrawRequest);
  EXPECT_FALSE(nav->IgnoreRedrawRequest);
  EXPECT_FALSE(BrowserGlobal::ScreenUpdatesPaused());
}

TEST_F(BrowserReload, AChangedPlaylistMarksItsFirstLevelAndArmsTheRebuildWhenShown) {
  Timer* rebuild = Window()->tmrDelayBrowserReload();
  Browser::Open();
  Browser::sHistoryPullTitle = "Road Trip";
  Browser::sHistoryPullKind = "pls";
  Browser::sHistoryPullTarget = "P7";
  Browser::AddHistory(QString(), QString(), QString());
  Browser::AddHistory("Again", "pls", "P7");  // a second level of the same playlist
  Browser::HistoryJumpTo(0);
  Browser::HistorySetPlaylistForReload("p7");
  EXPECT_EQ(Browser::bHistoryReload, (std::vector<bool>{false, true, false}));  // the lower one only
  EXPECT_EQ(rebuild->Mode(), Timer::ModeOff);                                   // not shown: it waits
  Browser::HistoryJumpTo(1);
  EXPECT_NE(rebuild->Mode(), Timer::ModeOff);
  EXPECT_EQ(rebuild->Period(), 350);
  EXPECT_EQ(Browser::bHistoryReload, (std::vector<bool>{false, false, false}));
  rebuild->SetMode(Timer::ModeOff);
  Browser::HistorySetPlaylistForReload("nowhere");
  EXPECT_EQ(rebuild->Mode(), Timer::ModeOff);
}

// The playlist list read again: a changed one rebuilds an opened browser's list; an unchanged one,
// or one read before the browser's first opening, leaves the list as it is.
TEST_F(BrowserReload, AChangedPlaylistListRebuildsTheListOfAnOpenedBrowser) {
  QString renamed = SamplePlaylistReply();
  renamed.replace("Road Trip", "Night Drive");
  list->AddRow("kept");
  Clock::AdvanceTicks(302);  // past the 300 ticks however whole ticks round
  playlistReply = renamed;
  PlaylistManager::LoadList();
  EXPECT_EQ(Titles(), QStringList{"kept"});  // the first opening builds its list itself
  Browser::Open();
  EXPECT_TRUE(Titles().contains("Night Drive"));
  list->AddRow("marker");  // gone when the list is rebuilt
  Clock::AdvanceTicks(302);
  PlaylistManager::LoadList();
  EXPECT_TRUE(Titles().contains("marker"));  // the same list: nothing to rebuild
  Clock::AdvanceTicks(302);
  playlistReply = SamplePlaylistReply();
  PlaylistManager::LoadList();
  EXPECT_FALSE(Titles().contains("marker"));
  EXPECT_TRUE(Titles().contains("Road Trip"));
  EXPECT_FALSE(Titles().contains("Night Drive"));
}

TEST_F(BrowserReload, TheViewAndTheSelectionOfAPathComeFromTheSettings) {
  Browser::Open();
  list->SetListIndex(3, false, false);
  Browser::StoreListSelection();
  list->SetListIndex(-1, false, false);
  const struct {
    const char* view;
    bool grid;
  } views[] = {{"hybrid", true}, {"list", false}, {"tiles", false}};
  for (const auto& v : views) {
    Preferences::BrowserDefaultView = v.view;
    Browser::LoadListViewSetting();
    EXPECT_EQ(list->GridView(), v.grid) << v.view;
    EXPECT_EQ(list->ListIndex(), 3);
  }
  Browser::SetGridView(true);
  EXPECT_EQ(Preferences::BrowserDefaultView, "hybrid");
  Browser::SetGridView(false);
  EXPECT_EQ(Preferences::BrowserDefaultView, "list");
  // Back to the parent's view empties the path's view and keeps its selection.
  Browser::ClearBrowserGridView();
  const int entry = int(BrowserPathSetting::sPathKey.indexOf(Browser::HistoryGetKey(-1)));
  ASSERT_GE(entry, 0);
  EXPECT_EQ(BrowserPathSetting::sPathView[entry], "");
  EXPECT_FALSE(BrowserPathSetting::sPathSelection[entry].isEmpty());
  BrowserPathSetting::Clear();
}

}  // namespace
