// The tunemark and recent-song lists: ids, duplicates, the ten-song limit and what the display's
// state lets in; and the record of the song on display they are made from.
#include "tunemarks/TunemarkFixture.h"

namespace {

TrackInfo ListSong(const QString& title, const QString& artist = QStringLiteral("Artist"), const QString& album = QStringLiteral("Album")) {
  TrackInfo song;
  song.Title = title;
  song.Artist = artist;
  song.Album = album;
  return song;
}

using TunemarkListsTest = TunemarkTest;

TEST(TunemarkIds, TheSmallestFreeIdIsTaken) {
  struct Case {
    std::vector<qint64> ids;
    qint64 next;
  };
  for (const Case& c : {Case{{}, 1}, Case{{1, 2, 4}, 3}, Case{{2, 4}, 1}, Case{{3, 2, 1}, 4}}) {
    EXPECT_EQ(TunemarkManager::NewId(c.ids), c.next);
  }
}

TEST_F(TunemarkListsTest, IdsFreedByARemovalAreReusedAndEachListCountsAlone) {
  for (const char* title : {"A", "B", "C", "D"}) {
    const TrackInfo song = ListSong(QString::fromLatin1(title));
    TunemarkManager::AddTunemark(&song);
  }
  TunemarkManager::RemoveTunemark(3);
  const TrackInfo e = ListSong(QStringLiteral("E"));
  TunemarkManager::AddTunemark(&e);
  EXPECT_EQ(TunemarkManager::favorite_id.front(), 3);  // 1, 2, 4 in use
  TunemarkManager::RemoveTunemark(1);
  const TrackInfo f = ListSong(QStringLiteral("F"));
  TunemarkManager::AddTunemark(&f);
  EXPECT_EQ(TunemarkManager::favorite_id.front(), 1);
  EXPECT_EQ(Titles(TunemarkManager::favorite_track), (QStringList{"F", "E", "D", "B"}));
  // The recent list has its own numbers.
  Show(QStringLiteral("Playing"), QStringLiteral("X"), QStringLiteral("Y"));
  TunemarkManager::AddRecent();
  EXPECT_EQ(TunemarkManager::recent_id, (std::vector<qint64>{1}));
}

TEST_F(TunemarkListsTest, AnEqualSongInAnyCaseReplacesTheTunemarkAndLeavesTheRecentListAlone) {
  Show(QStringLiteral("Song"), QStringLiteral("Band"), QStringLiteral("Record"));
  TunemarkManager::AddRecent();
  const TrackInfo first = ListSong(QStringLiteral("Song"), QStringLiteral("Band"), QStringLiteral("Record"));
  const TrackInfo other = ListSong(QStringLiteral("Other"));
  TunemarkManager::AddTunemark(&first);
  TunemarkManager::AddTunemark(&other);
  const TrackInfo again = ListSong(QStringLiteral("SONG"), QStringLiteral("band"), QStringLiteral("record"));
  TunemarkManager::AddTunemark(&again);
  EXPECT_EQ(Titles(TunemarkManager::favorite_track), (QStringList{"SONG", "Other"}));
  EXPECT_EQ(TunemarkManager::favorite_id, (std::vector<qint64>{3, 2}));  // chosen before the duplicate left
  EXPECT_EQ(TunemarkManager::recent_track.size(), 1u);
}

TEST_F(TunemarkListsTest, ATunemarkIsACopyOfTheCallersRecord) {
  TrackInfo song = ListSong(QStringLiteral("Kept"));
  song.StreamURL = QStringLiteral("http://radio.example.net/");
  TunemarkManager::AddTunemark(&song);
  song.Title = QStringLiteral("Changed");
  EXPECT_EQ(TunemarkManager::favorite_track.front().Title, QStringLiteral("Kept"));
  EXPECT_EQ(TunemarkManager::favorite_track.front().StreamURL, QStringLiteral("http://radio.example.net/"));
  TunemarkManager::AddTunemark(nullptr);
  EXPECT_EQ(TunemarkManager::favorite_track.size(), 1u);
}

TEST_F(TunemarkListsTest, TheEleventhRecentSongDropsTheOldestAndARepeatMovesToTheFront) {
  for (int i = 1; i <= 11; ++i) {
    Show(QStringLiteral("Song %1").arg(i), QStringLiteral("Artist"), QStringLiteral("Album"));
    TunemarkManager::AddRecent();
  }
  ASSERT_EQ(TunemarkManager::recent_track.size(), 10u);
  EXPECT_EQ(TunemarkManager::recent_track.front().Title, QStringLiteral("Song 11"));
  EXPECT_EQ(TunemarkManager::recent_track.back().Title, QStringLiteral("Song 2"));
  // Song 5 again: to the front with a new id, the list does not grow.
  const qint64 oldId = TunemarkManager::recent_id[6];
  Show(QStringLiteral("song 5"), QStringLiteral("ARTIST"), QStringLiteral("Album"));
  TunemarkManager::AddRecent();
  EXPECT_EQ(TunemarkManager::recent_track.size(), 10u);
  EXPECT_EQ(TunemarkManager::recent_track.front().Title, QStringLiteral("song 5"));
  EXPECT_NE(TunemarkManager::recent_id.front(), oldId);
  EXPECT_EQ(Titles(TunemarkManager::recent_track).filter(QStringLiteral("5")).size(), 1);
}

// What the display must be for a song to count as heard: playing, and no station break.
TEST_F(TunemarkListsTest, PausedOrAnAdvertChangesNothingNotEvenTheNewestEntry) {
  Show(QStringLiteral("Heard"), QStringLiteral("Artist"), QStringLiteral("Album"));
  TunemarkManager::AddRecent();
  struct Case {
    const char* what;
    bool playing;
    const char* title;
  };
  for (const Case& c : {Case{"paused", false, "Paused Song"},
                        Case{"advert", true, "Advertisement"}}) {
    SCOPED_TRACE(c.what);
    Display().iTrackKind = 1;
    Show(QString::fromLatin1(c.title), QString(), QString(), c.playing);
    TunemarkManager::AddRecent();
    TunemarkManager::UpdateMostRecentEntry();
    EXPECT_EQ(Titles(TunemarkManager::recent_track), QStringList{"Heard"});
  }
}

TEST_F(TunemarkListsTest, UpdatingTheNewestEntryTakesTheDisplayAfresh) {
  TunemarkManager::UpdateMostRecentEntry();  // empty: nothing
  EXPECT_TRUE(TunemarkManager::recent_track.empty());
  Show(QStringLiteral("Older"), QStringLiteral("A"), QStringLiteral("B"));
  TunemarkManager::AddRecent();
  Show(QStringLiteral("Newest"), QStringLiteral("A"), QStringLiteral("B"));
  TunemarkManager::AddRecent();
  Display().que.iTunesURL = QStringLiteral("https://store.example.com/song");
  TunemarkManager::UpdateMostRecentEntry();
  EXPECT_EQ(Titles(TunemarkManager::recent_track), (QStringList{"Newest", "Older"}));
  EXPECT_EQ(TunemarkManager::recent_track.front().iTunesURL, QStringLiteral("https://store.example.com/song"));
}

TEST_F(TunemarkListsTest, ARecentSongBecomesATunemarkByIdAndAnUnknownIdBeeps) {
  Show(QStringLiteral("Recent"), QStringLiteral("A"), QStringLiteral("B"));
  TunemarkManager::AddRecent();
  TunemarkManager::AddTunemarkFromRecent(7);
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1);
  EXPECT_TRUE(TunemarkManager::favorite_track.empty());
  TunemarkManager::AddTunemarkFromRecent(TunemarkManager::recent_id.front());
  EXPECT_EQ(Titles(TunemarkManager::favorite_track), QStringList{"Recent"});
  EXPECT_EQ(Titles(TunemarkManager::recent_track), QStringList{"Recent"});
}

TEST_F(TunemarkListsTest, RemovingByIdAndClearingTouchOnlyTheirOwnList) {
  const TrackInfo a = ListSong(QStringLiteral("A"));
  const TrackInfo b = ListSong(QStringLiteral("B"));
  TunemarkManager::AddTunemark(&a);
  TunemarkManager::AddTunemark(&b);
  Show(QStringLiteral("R"), QStringLiteral("A"), QStringLiteral("B"));
  TunemarkManager::AddRecent();
  TunemarkManager::RemoveTunemark(99);
  TunemarkManager::RemoveRecent(99);
  EXPECT_EQ(TunemarkManager::favorite_track.size(), 2u);
  TunemarkManager::RemoveTunemark(1);
  EXPECT_EQ(Titles(TunemarkManager::favorite_track), QStringList{"B"});
  TunemarkManager::RemoveAll();
  EXPECT_TRUE(TunemarkManager::favorite_id.empty());
  EXPECT_EQ(TunemarkManager::recent_track.size(), 1u);
  TunemarkManager::RemoveAllRecent();
  EXPECT_TRUE(TunemarkManager::recent_track.empty());
}

TEST_F(TunemarkListsTest, AddingTheDisplayedSongDoesNothingInKioskMode) {
  Show(QStringLiteral("Shown"), QStringLiteral("A"), QStringLiteral("B"));
  kiosk = true;
  TunemarkManager::AddTunemark();
  EXPECT_TRUE(TunemarkManager::favorite_track.empty());
  kiosk = false;
  TunemarkManager::AddTunemark();
  EXPECT_EQ(Titles(TunemarkManager::favorite_track), QStringList{"Shown"});
}

// The record of the song on display: every field as the window holds it, a snapshot.
TEST_F(TunemarkListsTest, TheCurrentSongRecordCopiesTheDisplayAsItIs) {
  Show(QStringLiteral("  Mixed CASE & co "), QStringLiteral("Stream Artist"), QStringLiteral(""));
  Display().que.iTunesURL.clear();
  Display().sCurrentTrackID = QStringLiteral("42");
  Display().sCurrentPlaylistID = QStringLiteral("7");
  Display().sCurrentTrackIndex = QStringLiteral("3");
  Display().iTrackKind = 0;
  TrackInfo first = LinkManager::GetTrackInfoForCurrentTrack();
  const TrackInfo second = LinkManager::GetTrackInfoForCurrentTrack();
  EXPECT_EQ(first.Title, QStringLiteral("  Mixed CASE & co "));
  EXPECT_EQ(first.TrackID, QStringLiteral("42"));
  EXPECT_EQ(first.PlaylistID, QStringLiteral("7"));
  EXPECT_EQ(first.TrackIndex, QStringLiteral("3"));
  EXPECT_TRUE(first.iTunesURL.isEmpty());
  EXPECT_FALSE(first.AmazonURL.isEmpty());  // the shop path is built even without a store page
  EXPECT_FALSE(first.FromStream());
  EXPECT_EQ(first.RefID, 0);
  EXPECT_TRUE(first.Favorite.isEmpty());
  first.Title = QStringLiteral("changed");
  EXPECT_EQ(second.Title, QStringLiteral("  Mixed CASE & co "));
  EXPECT_EQ(Display().que.title, QStringLiteral("  Mixed CASE & co "));

  Display().iTrackKind = 1;
  EXPECT_TRUE(LinkManager::GetTrackInfoForCurrentTrack().FromStream());
}

}  // namespace
