// The tunemark and recent-song lists: ids, duplicates, the ten-song limit and what the display's
// state lets in.
#include "tunemarks/TunemarkFixture.h"

namespace {

// Checks the two song lists directly through the manager's static functions, without menus or
// timers. Tunemarks are mostly added from records made by ListSong, while recent songs come from
// what Show puts on the display. Both lists keep the newest song at the front, with an id list
// running beside the songs. The fixture resets the manager around each test, so ids start at 1
// again and the expected numbers can be written out.
TrackInfo ListSong(const QString& title, const QString& artist = QStringLiteral("Artist"),
                   const QString& album = QStringLiteral("Album")) {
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
  // The lowest gap wins and the order of the ids does not matter: 1, 2, 4 gives 3, while 3, 2, 1
  // has no gap and gives 4.
  for (const Case& c : {Case{{}, 1}, Case{{1, 2, 4}, 3}, Case{{2, 4}, 1}, Case{{3, 2, 1}, 4}}) {
    EXPECT_EQ(TunemarkManager::NewId(c.ids), c.next);
  }
}

TEST_F(TunemarkListsTest, IdsFreedByARemovalAreReusedAndEachListCountsAlone) {
  for (const char* title : {"A", "B", "C", "D"}) {
    const TrackInfo song = ListSong(QString::fromLatin1(title));
    TunemarkManager::AddTunemark(&song);
  }
  // A to D hold ids 1 to 4, so this drops C, and E then takes the freed 3.
  TunemarkManager::RemoveTunemark(3);
  const TrackInfo e = ListSong(QStringLiteral("E"));
  TunemarkManager::AddTunemark(&e);
  EXPECT_EQ(TunemarkManager::favorite_id.front(), 3);  // 1, 2, 4 in use
  // Drops A; F takes its id 1 but still goes to the front, because position follows the time of
  // adding, not the id.
  TunemarkManager::RemoveTunemark(1);
  const TrackInfo f = ListSong(QStringLiteral("F"));
  TunemarkManager::AddTunemark(&f);
  EXPECT_EQ(TunemarkManager::favorite_id.front(), 1);
  EXPECT_EQ(Titles(TunemarkManager::favorite_track), (QStringList{"F", "E", "D", "B"}));
  // The recent list has its own numbers.
  Show(QStringLiteral("Playing"), QStringLiteral("X"), QStringLiteral("Y"));
  // Gets 1 although the tunemarks already use that number, so an id means something only together
  // with its list.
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
  // "Song" has id 1 and "Other" id 2. The new id is picked while both are still there, which gives
  // 3, and only then does the old entry go. The new spelling is the one kept.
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
  // Changes the caller's record after the call; the stored title must not follow.
  song.Title = QStringLiteral("Changed");
  EXPECT_EQ(TunemarkManager::favorite_track.front().Title, QStringLiteral("Kept"));
  EXPECT_EQ(TunemarkManager::favorite_track.front().StreamURL, QStringLiteral("http://radio.example.net/"));
  // A null record is ignored and adds no empty entry.
  TunemarkManager::AddTunemark(nullptr);
  EXPECT_EQ(TunemarkManager::favorite_track.size(), 1u);
}

TEST_F(TunemarkListsTest, TheEleventhRecentSongDropsTheOldestAndARepeatMovesToTheFront) {
  // One song more than the limit of ten, so Song 1 falls off the back.
  for (int i = 1; i <= 11; ++i) {
    Show(QStringLiteral("Song %1").arg(i), QStringLiteral("Artist"), QStringLiteral("Album"));
    TunemarkManager::AddRecent();
  }
  ASSERT_EQ(TunemarkManager::recent_track.size(), 10u);
  EXPECT_EQ(TunemarkManager::recent_track.front().Title, QStringLiteral("Song 11"));
  EXPECT_EQ(TunemarkManager::recent_track.back().Title, QStringLiteral("Song 2"));
  // Song 5 again: to the front with a new id, the list does not grow.
  const qint64 oldId = TunemarkManager::recent_id[6];
  // With Song 11 at index 0, index 6 holds Song 5. The other capitals in title and artist must
  // still count as the same song.
  Show(QStringLiteral("song 5"), QStringLiteral("ARTIST"), QStringLiteral("Album"));
  TunemarkManager::AddRecent();
  EXPECT_EQ(TunemarkManager::recent_track.size(), 10u);
  EXPECT_EQ(TunemarkManager::recent_track.front().Title, QStringLiteral("song 5"));
  EXPECT_NE(TunemarkManager::recent_id.front(), oldId);
  // Of the titles left, only Song 5 in either spelling contains a 5, so one match proves that the
  // older entry went.
  EXPECT_EQ(Titles(TunemarkManager::recent_track).filter(QStringLiteral("5")).size(), 1);
}

// A song counts as heard only while the window says one plays (not paused, no station break).
TEST_F(TunemarkListsTest, NoSongPlayingChangesNothingNotEvenTheNewestEntry) {
  Show(QStringLiteral("Heard"), QStringLiteral("Artist"), QStringLiteral("Album"));
  TunemarkManager::AddRecent();
  // The display now differs from the newest entry, so an update that ignored the playing state
  // would overwrite "Heard".
  Show(QStringLiteral("Paused Song"), QString(), QString(), false);
  TunemarkManager::AddRecent();
  TunemarkManager::UpdateMostRecentEntry();
  EXPECT_EQ(Titles(TunemarkManager::recent_track), QStringList{"Heard"});
}

TEST_F(TunemarkListsTest, UpdatingTheNewestEntryTakesTheDisplayAfresh) {
  TunemarkManager::UpdateMostRecentEntry();  // empty: nothing
  EXPECT_TRUE(TunemarkManager::recent_track.empty());
  Show(QStringLiteral("Older"), QStringLiteral("A"), QStringLiteral("B"));
  TunemarkManager::AddRecent();
  Show(QStringLiteral("Newest"), QStringLiteral("A"), QStringLiteral("B"));
  TunemarkManager::AddRecent();
  // Changes only the display; the stored entry gets the address through the update below.
  display->song.iTunesURL = QStringLiteral("https://store.example.com/song");
  TunemarkManager::UpdateMostRecentEntry();
  // Still two songs in the same order: the newest entry was replaced, not added a second time.
  EXPECT_EQ(Titles(TunemarkManager::recent_track), (QStringList{"Newest", "Older"}));
  EXPECT_EQ(TunemarkManager::recent_track.front().iTunesURL, QStringLiteral("https://store.example.com/song"));
}

TEST_F(TunemarkListsTest, ARecentSongBecomesATunemarkByIdAndAnUnknownIdBeeps) {
  Show(QStringLiteral("Recent"), QStringLiteral("A"), QStringLiteral("B"));
  TunemarkManager::AddRecent();
  // The only recent id is 1, so 7 is unknown: it beeps and adds nothing.
  TunemarkManager::AddTunemarkFromRecent(7);
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1);
  EXPECT_TRUE(TunemarkManager::favorite_track.empty());
  // The song is copied, so it stays in the recent list as well.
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
  // Unknown ids leave both lists as they are.
  TunemarkManager::RemoveTunemark(99);
  TunemarkManager::RemoveRecent(99);
  EXPECT_EQ(TunemarkManager::favorite_track.size(), 2u);
  // Id 1 is A here, and the recent song also has id 1; the check after RemoveAll shows that it
  // stayed.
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
  // Without an argument the song comes from the display, and this way in is closed while the kiosk
  // gate says no.
  TunemarkManager::AddTunemark();
  EXPECT_TRUE(TunemarkManager::favorite_track.empty());
  kiosk = false;
  // The same call with the same song works once kiosk mode is off, so the mode alone stopped it
  // before.
  TunemarkManager::AddTunemark();
  EXPECT_EQ(Titles(TunemarkManager::favorite_track), QStringList{"Shown"});
}

}  // namespace
