// The run's first reading of the playlist list against a player that keeps its answer, as a busy
// or stopped one does: the pickers and the home list come back at once with what there is, and are
// right once the answer is let go.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <memory>

#include "BrowserFixture.h"
#include "bridge/PlayerActionQueue.h"
#include "browser/BrowserGlobal.h"
#include "support/BusyWorkers.h"
#include "support/HeldPlayer.h"

namespace {

const QString kRead = QStringLiteral("BrowserGetPlaylists");

class PlaylistFirstReading : public BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    ScriptRunner::SetFake(nullptr);  // the requests go to the held player for real
    ASSERT_TRUE(player->Listening());
    player->Reply(kRead, SamplePlaylistReply().toUtf8());
    blockingBefore = ScriptRunner::BlockingRunsSent();
  }
  void TearDown() override {
    player.reset();
    EXPECT_TRUE(TestEnvironment::WaitUntil([] { return !PlayerActionQueue::Busy(); }));
    BrowserFixture::TearDown();
  }
  // The playlists were asked for once, and whatever asked came back before the answer: nothing
  // waited for the player the blocking way.
  void ExpectAskedOnceAndHeld() {
    EXPECT_EQ(ScriptRunner::BlockingRunsSent(), blockingBefore);
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return player->Waiting(kRead) == 1; }));
    EXPECT_EQ(player->Count(kRead), 1);
  }
  void LetGo() {
    player->Release();
    EXPECT_TRUE(TestEnvironment::WaitUntil(
        [] { return !PlayerActionQueue::Busy() && PlaylistManager::DidLoad() && !Browser::Reloading(); }));
  }
  static QStringList MenuTexts() {
    QMenu menu;
    BrowserGlobal::PopulatePlaylistMenu(&menu, false, QString(), false);
    QStringList texts;
    for (const QAction* action : menu.actions()) texts << action->text();
    return texts;
  }
  static QStringList PopupTexts() {
    QComboBox popup;
    BrowserGlobal::PopulatePlaylistPopupMenu(&popup, false, QString());
    QStringList texts;
    for (int i = 0; i < popup.count(); ++i) texts << popup.itemText(i);
    return texts;
  }

  std::unique_ptr<HeldPlayer> player = std::make_unique<HeldPlayer>(QStringList{kRead});
  int blockingBefore = 0;
};

TEST_F(PlaylistFirstReading, PickersFilledMeanwhileAskOnceAndListThePlaylistsOnceAnswered) {
  EXPECT_FALSE(PopupTexts().contains("Road Trip"));
  EXPECT_FALSE(MenuTexts().contains("Road Trip"));
  ExpectAskedOnceAndHeld();
  LetGo();
  EXPECT_TRUE(PopupTexts().contains("Road Trip"));
  EXPECT_TRUE(MenuTexts().contains("Road Trip"));
  EXPECT_EQ(player->Count(kRead), 1);
}

// A first start: nothing kept from an earlier run. The home list says it is loading, then is
// built from the answer.
TEST_F(PlaylistFirstReading, TheHomeListSaysLoadingUntilTheAnswerThenShowsThePlaylists) {
  Browser::Open();
  ExpectAskedOnceAndHeld();
  EXPECT_EQ(list->ListCount(), 0);
  EXPECT_EQ(list->EmptyMessage(), "Loading...");
  // Built again meanwhile (as a locate walk starts from home), it asks no second time.
  Browser::LoadBaseList();
  EXPECT_EQ(list->EmptyMessage(), "Loading...");
  EXPECT_EQ(player->Count(kRead), 1);
  LetGo();
  const QStringList home = Titles();
  EXPECT_TRUE(home.contains("Albums"));
  EXPECT_TRUE(home.contains("Road Trip"));
  EXPECT_EQ(Browser::iHistoryPosition, 0);
}

// The player's first answer to the status poll starts the reading, so that the browser's first
// opening finds the playlists there.
TEST_F(PlaylistFirstReading, TheFirstAnsweredStatusStartsTheReadingBeforeTheBrowserOpens) {
  Window()->nowPlaying().CheckID_Step2(QStringLiteral("<state>stopped</state>"));
  ExpectAskedOnceAndHeld();
  Window()->nowPlaying().CheckID_Step2(QStringLiteral("<state>stopped</state>"));  // the next poll
  EXPECT_EQ(player->Count(kRead), 1);
  LetGo();
  Browser::Open();
  EXPECT_TRUE(Titles().contains("Road Trip"));
  EXPECT_EQ(player->Count(kRead), 1);
}

// A start whose cache file is still being read (here it cannot end: every worker is busy): the
// first status answer and the browser's opening timer leave their work to a later answer or tick
// instead of holding the window until the reading ends, and do it then as before.
TEST_F(PlaylistFirstReading, NothingWaitsForTheCacheFileWhileItIsRead) {
  Timer* opening = Window()->tmrBrowserOpenDelay();
  opening->SetMode(Timer::ModeMultiple);
  Window()->browserPane().NoteFirstAnimation();
  {
    BusyWorkers busy;
    BrowserCache::StartLoading();
    ASSERT_TRUE(BrowserCache::Reading());
    Window()->nowPlaying().CheckID_Step2(QStringLiteral("<state>stopped</state>"));
    Window()->browserPane().tmrBrowserOpenDelay_Action(opening);
    EXPECT_FALSE(BrowserCache::bDidLoad) << "the window waited for the reading";
    EXPECT_FALSE(Browser::DidOpen());
    EXPECT_EQ(opening->Mode(), Timer::ModeMultiple);
    EXPECT_EQ(player->Count(kRead), 0);
  }
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return BrowserCache::bDidLoad; }));
  Window()->nowPlaying().CheckID_Step2(QStringLiteral("<state>stopped</state>"));  // the next poll
  ExpectAskedOnceAndHeld();
  Window()->browserPane().tmrBrowserOpenDelay_Action(opening);
  EXPECT_TRUE(Browser::DidOpen());
  EXPECT_EQ(opening->Mode(), Timer::ModeOff);
  LetGo();
  EXPECT_TRUE(Titles().contains("Road Trip"));
}

// The reply kept from the last run stands in until the answer comes; the answer then replaces it
// in an opened home list and in the next picker.
TEST_F(PlaylistFirstReading, TheLastRunsReplyStandsInUntilTheAnswerReplacesIt) {
  QString lastRun = SamplePlaylistReply();
  lastRun.replace("Road Trip", "Night Drive");
  BrowserCache::AddCache("playlist_main", lastRun.toUtf8());
  EXPECT_TRUE(MenuTexts().contains("Night Drive"));
  ExpectAskedOnceAndHeld();
  Browser::Open();
  EXPECT_TRUE(Titles().contains("Night Drive"));
  // The status poll names the playlists as the player has them: the reading under way brings them.
  PlaylistManager::CheckListForReload("LibraryMusicMoviesParty ShuffleGeniusMixesMorning MixRoad TripTop Rated");
  LetGo();
  EXPECT_TRUE(Titles().contains("Road Trip"));
  EXPECT_FALSE(Titles().contains("Night Drive"));
  const QStringList menu = MenuTexts();
  EXPECT_TRUE(menu.contains("Road Trip"));
  EXPECT_FALSE(menu.contains("Night Drive"));
  EXPECT_EQ(player->Count(kRead), 1);
}

}  // namespace
