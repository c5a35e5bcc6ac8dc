// The browser pane against the stand-in player on its sample library: typing into the search field
// searches the library at home and filters the rows inside a category, one search for a burst of
// keys; the playing song is found by walking from home; a selection made in Albums comes back after
// a restart through the settings file.
#include <QFile>
#include <QTest>
#include <functional>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "browser/BrowserGlobal.h"
#include "browser/BrowserPathSetting.h"
#include "core/PXMLmodule.h"
#include "core/Preferences.h"
#include "core/TrackInfo.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "platform/TextField.h"

#include "BrowserPanePlayerFixture.h"

namespace {

class BrowserPaneLibrary : public BrowserPanePlayerTest {
 protected:
  void SetUp() override {
    BrowserPanePlayerTest::SetUp();
    ScriptRunner::SetFake([this](const QString& op, const QVariantList& args) {
      ops << op;
      ScriptRunner::Fake self = ScriptRunner::SetFake(nullptr);
      const ScriptReply reply = ScriptRunner::Send(op, args);
      ScriptRunner::SetFake(self);
      return reply;
    });
  }
  void TearDown() override {
    GlobalModule::BrowserOpen = false;
    BrowserPathSetting::Clear();
    // A settings file written here would be read by a later test's start.
    QFile::remove(Preferences::GetPrefFile(false));
    BrowserPanePlayerTest::TearDown();
  }
  static QString Status(const char* tag) {
    ScriptRunner::Fake self = ScriptRunner::SetFake(nullptr);
    const QString status = QString::fromUtf8(_x_DoGetStatus(ScriptArguments::Status()));
    ScriptRunner::SetFake(self);
    return PXMLmodule::GetPXML(status, QString::fromUtf8(tag));
  }
  QStringList Titles() const { return QStringList(list->rows.Title.begin(), list->rows.Title.end()); }
  // Keys typed into the search field after it took the focus (the cue gives way to the user's text).
  void Type(const QString& text) {
    TextField* field = window->editSearch();
    window->browserPane().editSearch_GotFocus(field);
    QTest::keyClicks(field, text);
  }
  // Waits for the pending search or filter to run.
  void WaitForTheSearchDelay() {
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return window->tmrSearchDelay()->Mode() == Timer::ModeOff; }, 5000));
  }

  QStringList ops;
};

TEST_F(BrowserPaneLibrary, TypingAtHomeSearchesTheLibraryOnceAndInsideAlbumsFiltersItsRows) {
  Type(QStringLiteral("rain"));
  EXPECT_EQ(window->tmrSearchDelay()->Mode(), Timer::ModeSingle);
  EXPECT_FALSE(ops.contains("BrowserDoSearch"));  // nothing before the keys stop
  WaitForTheSearchDelay();
  EXPECT_EQ(ops.count("BrowserDoSearch"), 1) << ops.join(",").toStdString();
  int songs = 0;
  for (int row = 0; row < list->ListCount(); ++row) {
    if (list->rows.Kind.At(size_t(row)).toString() != QLatin1String("sng")) continue;
    ++songs;
    EXPECT_TRUE(list->rows.Title.At(size_t(row)).contains("rain", Qt::CaseInsensitive))
        << list->rows.Title.At(size_t(row)).toStdString();
  }
  EXPECT_GT(songs, 0);

  // Inside a category the same typing only hides the rows without the text.
  Browser::HistoryJumpTo(0);
  Open("Albums");
  ASSERT_GT(list->ListCount(), 1);
  ops.clear();
  Type(QStringLiteral("ri"));
  WaitForTheSearchDelay();
  EXPECT_TRUE(ops.isEmpty()) << ops.join(",").toStdString();
  int shown = 0;
  for (int row = 0; row < list->ListCount(); ++row) {
    const size_t i = size_t(row);
    const bool holds = list->rows.Title.At(i).contains("ri", Qt::CaseInsensitive) ||
                       list->rows.SubTitle.At(i).contains("ri", Qt::CaseInsensitive) ||
                       list->rows.Note.At(i).contains("ri", Qt::CaseInsensitive);
    EXPECT_EQ(list->rows.RowVisible[i], holds) << list->rows.Title.At(i).toStdString();
    shown += holds;
  }
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, list->ListCount());
}

TEST_F(BrowserPaneLibrary, LocatingThePlayingSongWalksFromHomeToItsRow) {
  Open("Road Trip");
  ASSERT_GT(list->ListCount(), 2);
  Browser::PlayFromList(2);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Status("trackid") == list->rows.Tag[2]; }, 5000));
  // What the status poll would note of the playing track.
  NowPlayingState& playing = PartTestAccess::State(window->nowPlaying());
  playing.sCurrentTrackID = Status("trackid");
  playing.sCurrentTrackIndex = Status("id");
  playing.sCurrentPlaylistID = Status("pid");
  ASSERT_FALSE(playing.sCurrentPlaylistID.isEmpty());

  Browser::HistoryJumpTo(0);
  GlobalModule::BrowserOpen = true;
  window->browserPane().LocateCurrentSong(true);
  ASSERT_GE(list->ListIndex(), 0);
  const size_t row = size_t(list->ListIndex());
  EXPECT_EQ(list->rows.Kind.At(row).toString(), "sng");
  EXPECT_EQ(list->rows.Tag[row], playing.sCurrentTrackID);
  EXPECT_EQ(Browser::sHistoryTarget.value(Browser::iHistoryPosition), playing.sCurrentPlaylistID);
  // The walk leaves the list and the bar drawing again.
  EXPECT_FALSE(list->IgnoreRedrawRequest);
  EXPECT_FALSE(window->nav()->IgnoreRedrawRequest);
}

// Without a runner that answers at once, each level's rows are waited for with the window going
// on: a walk is still under way when the call returns, and ends on the song's row. The user may
// go home while it waits: it stops there, and the list and the bar draw again.
TEST_F(BrowserPaneLibrary, LocatingASongWaitsForEachLevelWithoutHoldingTheWindow) {
  Open("Road Trip");
  ASSERT_GT(list->ListCount(), 2);
  Browser::PlayFromList(2);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Status("trackid") == list->rows.Tag[2]; }, 5000));
  NowPlayingState& playing = PartTestAccess::State(window->nowPlaying());
  playing.sCurrentTrackID = Status("trackid");
  playing.sCurrentTrackIndex = Status("id");
  playing.sCurrentPlaylistID = Status("pid");
  TrackInfo record;
  record.TrackID = playing.sCurrentTrackID;
  record.TrackIndex = playing.sCurrentTrackIndex;
  record.PlaylistID = playing.sCurrentPlaylistID;
  GlobalModule::BrowserOpen = true;
  ScriptRunner::SetFake(nullptr);
  BrowserPane& pane = window->browserPane();
  const int beeps = TestEnvironment::RecordedBeeps();
  struct Case {
    const char* name;
    std::function<void()> locate;
    bool userGoesHome;
  };
  const Case cases[] = {
      {"the playing song", [&] { pane.LocateCurrentSong(true); }, false},
      {"a track record", [&] { pane.LocateSongInBrowser(&record, true); }, false},
      {"the playing song, the user going home", [&] { pane.LocateCurrentSong(true); }, true},
      {"a track record, the user going home", [&] { pane.LocateSongInBrowser(&record, true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Browser::HistoryJumpTo(0);
    c.locate();
    EXPECT_TRUE(pane.LocatingSong());
    c.locate();  // the walk under way is not joined by another
    if (c.userGoesHome) Browser::HistoryJumpTo(0);
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !pane.LocatingSong(); }, 10000));
    EXPECT_FALSE(list->IgnoreRedrawRequest);
    EXPECT_FALSE(window->nav()->IgnoreRedrawRequest);
    EXPECT_FALSE(list->isAnimating());
    if (c.userGoesHome) {
      EXPECT_EQ(Browser::iHistoryPosition, 0);
      EXPECT_GT(list->ListCount(), 2);
      for (int row = 0; row < list->ListCount(); ++row) EXPECT_NE(list->rows.Kind.At(size_t(row)).toString(), "sng");
      continue;
    }
    ASSERT_GE(list->ListIndex(), 0);
    EXPECT_EQ(list->rows.Tag[size_t(list->ListIndex())], playing.sCurrentTrackID);
    EXPECT_EQ(Browser::sHistoryTarget.value(Browser::iHistoryPosition), playing.sCurrentPlaylistID);
    EXPECT_EQ(Browser::sHistoryTitle.size(), 2) << Browser::sHistoryTitle.join(",").toStdString();
  }
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), beeps);
}

// A walk to the playing song and a rebuild of the path, each under way when the other is asked
// for: a rebuild asked for during the walk (the playing playlist's fingerprint changed) would
// empty the level the walk waits on; a rebuild waiting for the playlists to be read again (as the
// first statuses of a start have one) would go on after the walk began and do the same. The walk
// ended lost either way, the song nowhere. The rebuild asked for during the walk runs after it,
// asking for the playlist once more; the walk asked for during a rebuild waits for it. Either way
// the walk ends on the song's row, and the song stays selected on its level.
TEST_F(BrowserPaneLibrary, AWalkAndARebuildUnderWayTogetherEndOnTheSong) {
  // A player that tells each request it answers, so the test sees what the window asked for.
  player.Stop();
  qputenv("VARNOLITE_PLAYER_LOG_REQUESTS", "1");
  const bool started = player.Start({}, true);
  qunsetenv("VARNOLITE_PLAYER_LOG_REQUESTS");
  ASSERT_TRUE(started);
  ScriptRunner::DropConnections();
  Open("Road Trip");
  ASSERT_GT(list->ListCount(), 2);
  Browser::PlayFromList(2);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Status("trackid") == list->rows.Tag[2]; }, 5000));
  NowPlayingState& playing = PartTestAccess::State(window->nowPlaying());
  playing.sCurrentTrackID = Status("trackid");
  playing.sCurrentTrackIndex = Status("id");
  playing.sCurrentPlaylistID = Status("pid");
  GlobalModule::BrowserOpen = true;
  ScriptRunner::SetFake(nullptr);
  QByteArray told;
  // The whole list; the first page of a loader that shows it page first names its length too.
  const QByteArray playlistAsked = "request BrowserGetListPlaylist " + playing.sCurrentPlaylistID.toUtf8() + '\n';
  const auto playlistRequests = [&] {
    told += player.readAllStandardError();
    return told.count(playlistAsked);
  };
  BrowserPane& pane = window->browserPane();
  struct Case {
    const char* name;
    bool rebuildFirst;
    int requests;  // for the playlist; 0: not counted
  };
  const Case cases[] = {
      {"a rebuild asked for during the walk", false, 2},  // the walk's, then the rebuild's
      {"the walk asked for while a rebuild waits for the playlists", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Browser::HistoryJumpTo(0);
    const int before = playlistRequests();
    if (c.rebuildFirst) {
      PlaylistManager::ResetLastUpdate();
      PlaylistManager::LoadList();
      ASSERT_TRUE(PlaylistManager::Reading());
      Browser::ReloadList();
      ASSERT_TRUE(Browser::Reloading());
    }
    pane.LocateCurrentSong(true);
    ASSERT_TRUE(pane.LocatingSong());
    if (!c.rebuildFirst) {
      Browser::ReloadList();
      EXPECT_FALSE(Browser::Reloading());  // held until the walk ends
    }
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !pane.LocatingSong() && !Browser::Reloading(); }, 10000));
    if (c.requests > 0) {
      EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return playlistRequests() - before >= c.requests; }, 5000));
      EXPECT_EQ(playlistRequests() - before, c.requests) << told.toStdString();
    }
    EXPECT_EQ(Browser::sHistoryTitle.value(Browser::iHistoryPosition), "Road Trip");
    ASSERT_GE(list->ListIndex(), 0);
    EXPECT_EQ(list->rows.Tag[size_t(list->ListIndex())], playing.sCurrentTrackID);
    EXPECT_FALSE(list->IgnoreRedrawRequest);
    EXPECT_FALSE(window->nav()->IgnoreRedrawRequest);
  }
}

// The player's playlists changed: the path is rebuilt from fresh lists, each level's rows waited
// for with the window going on, so the call returns while the rebuild is under way. Asked again
// meanwhile, it runs once more after, never twice at once. It ends on the user's level and row; a
// user who goes home meanwhile stays there, and the list and the bar draw again either way.
TEST_F(BrowserPaneLibrary, ARebuildWaitsForEachLevelWithoutHoldingTheWindow) {
  Open("Road Trip");
  ASSERT_GT(list->ListCount(), 3);
  list->SetListIndex(3, false, false);
  const QString tag = list->rows.Tag[3];
  ScriptRunner::SetFake(nullptr);
  for (const bool userGoesHome : {false, true}) {
    SCOPED_TRACE(userGoesHome ? "the user going home" : "left alone");
    Browser::ReloadList();
    EXPECT_TRUE(Browser::Reloading());
    Browser::ReloadList();
    if (userGoesHome) Browser::HistoryJumpTo(0);
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !Browser::Reloading(); }, 10000));
    EXPECT_FALSE(list->IgnoreRedrawRequest);
    EXPECT_FALSE(window->nav()->IgnoreRedrawRequest);
    EXPECT_FALSE(BrowserGlobal::ScreenUpdatesPaused());
    EXPECT_FALSE(list->isAnimating());
    if (userGoesHome) {
      EXPECT_EQ(Browser::iHistoryPosition, 0);
      for (int row = 0; row < list->ListCount(); ++row) EXPECT_NE(list->rows.Kind.At(size_t(row)).toString(), "sng");
      continue;
    }
    EXPECT_EQ(Browser::iHistoryPosition, 1);
    EXPECT_EQ(Browser::sHistoryTitle.value(1), "Road Trip");
    ASSERT_GE(list->ListIndex(), 0);
    EXPECT_EQ(list->rows.Tag[size_t(list->ListIndex())], tag);
  }
}

// A fresh start and the bar's Play: the player plays its music list, a library list the home list
// does not show; its songs are found through the home list's Library row, by the playing-song
// marks and by the track's record alike. A track found nowhere leaves the user where they were,
// search text included.
TEST_F(BrowserPaneLibrary, TheBarsPlayIsFoundInLibraryAndAFailedLocateLeavesTheLevelAlone) {
  window->playerBar().SendAction(0);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Status("state") == "play"; }, 5000));
  NowPlayingState& playing = PartTestAccess::State(window->nowPlaying());
  playing.sCurrentTrackID = Status("trackid");
  playing.sCurrentTrackIndex = Status("id");
  playing.sCurrentPlaylistID = Status("pid");
  const int playingList = PlaylistManager::LookupPlaylistByID(playing.sCurrentPlaylistID);
  ASSERT_EQ(PlaylistManager::PlaylistKind(playingList), PlaylistManager::kLibrary);
  ASSERT_NE(playing.sCurrentPlaylistID, Browser::GetSourceID());  // not the home list's Library row
  GlobalModule::BrowserOpen = true;
  TrackInfo record;
  record.TrackID = playing.sCurrentTrackID;
  record.TrackIndex = playing.sCurrentTrackIndex;
  record.PlaylistID = playing.sCurrentPlaylistID;
  const auto foundInLibrary = [&] {
    ASSERT_GE(list->ListIndex(), 0);
    const size_t row = size_t(list->ListIndex());
    EXPECT_EQ(list->rows.Kind.At(row).toString(), "sng");
    EXPECT_EQ(list->rows.Tag[row], playing.sCurrentTrackID);
    EXPECT_EQ(Browser::sHistoryTitle, (QStringList{"Home", "Library"}));
  };
  window->browserPane().LocateCurrentSong(true);
  foundInLibrary();
  Browser::HistoryJumpTo(0);
  window->browserPane().LocateSongInBrowser(&record, true);
  foundInLibrary();
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 0);

  Browser::HistoryJumpTo(0);
  Type(QStringLiteral("rain"));
  WaitForTheSearchDelay();
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !BrowserListFill::Pending(); }));
  ASSERT_GT(list->ListCount(), 2);
  list->SetListIndex(2, false, false);
  const QStringList shown = Titles();
  const QStringList levels = Browser::sHistoryTitle;
  record.PlaylistID = QStringLiteral("0000000000000000");
  record.TrackID = QStringLiteral("999999");
  window->browserPane().LocateSongInBrowser(&record, true);
  playing.sCurrentPlaylistID = record.PlaylistID;
  playing.sCurrentTrackID = record.TrackID;
  window->browserPane().LocateCurrentSong(true);
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1);
  EXPECT_EQ(Browser::sHistoryTitle, levels);
  EXPECT_EQ(Titles(), shown);
  EXPECT_EQ(list->ListIndex(), 2);
  EXPECT_EQ(window->editSearch()->Text(), "rain");
  EXPECT_FALSE(list->isAnimating());
  EXPECT_FALSE(list->IgnoreRedrawRequest);
}

TEST_F(BrowserPaneLibrary, ASelectionInAlbumsComesBackAfterARestart) {
  // A first run: no settings file yet. The settings are read at start, as every run does; before
  // that nothing may be saved (it would write default values over the user's file).
  QFile::remove(Preferences::GetPrefFile(false));
  Preferences::Load();
  Open("Albums");
  ASSERT_GT(list->ListCount(), 5);
  const int chosen = list->ListCount() - 2;
  const QString title = list->rows.Title[size_t(chosen)];
  list->SetListIndex(chosen, true, true);  // as the user's click: the selection event stores it
  ASSERT_TRUE(Preferences::Save());

  // A new run: the browser and its remembered selections start empty until the settings are read.
  BrowserPathSetting::Clear();
  Browser::ResetForTest();
  PlaylistManager::ResetForTest();
  Preferences::Load();
  QCoro::waitFor(PlaylistManager::LoadListAsync());  // read in the background: waited for here
  Browser::Open();
  Open("Albums");
  ASSERT_GE(list->ListIndex(), 0);
  EXPECT_EQ(list->rows.Title[size_t(list->ListIndex())], title);
}

}  // namespace
