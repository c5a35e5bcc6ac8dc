#include <gtest/gtest.h>

#include <set>

#include "platform/Clock.h"
#include "player/PlaybackEngine.h"

using player::Library;
using player::PlaybackEngine;
using player::Playlist;

namespace {

// A small library: five tracks of 100 s each in one playlist, one 0.5 s track, one stream.
class PlaybackEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace player;
    Clock::UseManualClock(true);
    for (int i = 0; i < 5; ++i) {
      Track t;
      t.name = QStringLiteral("Song %1").arg(i + 1);
      t.duration = 100;
      ids.push_back(library.AddTrack(t));
    }
    Track stream;
    stream.kind = TrackKind::Stream;
    stream.name = QStringLiteral("Station");
    stream.streamTitles = {QStringLiteral("A - One"), QStringLiteral("B - Two")};
    streamId = library.AddTrack(stream);
    Playlist p;
    p.name = QStringLiteral("Five");
    for (int id : ids) p.entries.push_back(PlaylistEntry{0, id});
    playlistId = library.AddPlaylist(p);
    Playlist radio;
    radio.name = QStringLiteral("Radio");
    radio.entries.push_back(PlaylistEntry{0, streamId});
    radioId = library.AddPlaylist(radio);
    engine = std::make_unique<PlaybackEngine>(library);
  }
  void TearDown() override { Clock::UseManualClock(false); }

  static void Seconds(double s) { Clock::AdvanceMilliseconds(qint64(s * 1000)); }
  QString Name() {
    using namespace player;
    const Track* t = engine->CurrentTrack();
    return t ? t->name : QString();
  }
  Playlist& Five() { return *library.FindPlaylist(playlistId); }

  Library library;
  std::vector<int> ids;
  int streamId = 0;
  QString playlistId, radioId;
  std::unique_ptr<PlaybackEngine> engine;
};

TEST_F(PlaybackEngineTest, PositionFollowsTheClockAndPauseHoldsIt) {
  ASSERT_TRUE(engine->PlayPlaylist(playlistId));
  Seconds(12.5);
  EXPECT_DOUBLE_EQ(engine->Position(), 12.5);
  ASSERT_TRUE(engine->PlayPause());
  EXPECT_EQ(engine->PlayState(), PlaybackEngine::State::Paused);
  Seconds(30);
  EXPECT_DOUBLE_EQ(engine->Position(), 12.5);
  ASSERT_TRUE(engine->PlayPause());
  Seconds(1);
  EXPECT_DOUBLE_EQ(engine->Position(), 13.5);
  EXPECT_TRUE(engine->Stop());
  EXPECT_EQ(engine->PlayState(), PlaybackEngine::State::Stopped);
  EXPECT_DOUBLE_EQ(engine->Position(), 0);
  EXPECT_EQ(Name(), QStringLiteral("Song 1"));  // stop keeps the track
}

TEST_F(PlaybackEngineTest, TracksEndAndTheNextStartsWithTheTimeLeftOver) {
  ASSERT_TRUE(engine->PlayPlaylist(playlistId));
  Seconds(250);  // two whole tracks and half of the third
  EXPECT_EQ(Name(), QStringLiteral("Song 3"));
  EXPECT_DOUBLE_EQ(engine->Position(), 50);
  EXPECT_EQ(engine->PlaceInPlaylist(), std::make_pair(3, 5));
}

TEST_F(PlaybackEngineTest, RepeatModesAtTheEndOfThePlaylist) {
  struct Case {
    int repeat;
    double seconds;  // from the start of the last track
    const char* expectedTrack;
    PlaybackEngine::State state;
  } cases[] = {
      {0, 101, "", PlaybackEngine::State::Stopped},        // off: the playlist ends
      {1, 101, "Song 1", PlaybackEngine::State::Playing},  // all: round again
      {2, 101, "Song 5", PlaybackEngine::State::Playing},  // one: the same track again
      {2, 250, "Song 5", PlaybackEngine::State::Playing},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(engine->SetRepeat(playlistId, c.repeat));
    ASSERT_TRUE(engine->PlayPlaylist(playlistId, Five().entries[4].entryId));
    Seconds(c.seconds);
    EXPECT_EQ(Name(), QString::fromLatin1(c.expectedTrack)) << c.repeat;
    EXPECT_EQ(engine->PlayState(), c.state) << c.repeat;
  }
}

TEST_F(PlaybackEngineTest, NextAndPreviousButtons) {
  ASSERT_TRUE(engine->PlayPlaylist(playlistId));
  EXPECT_TRUE(engine->NextTrack());
  EXPECT_EQ(Name(), QStringLiteral("Song 2"));
  Seconds(10);
  EXPECT_TRUE(engine->PreviousTrack());  // past the first seconds: back to the start of the track
  EXPECT_EQ(Name(), QStringLiteral("Song 2"));
  EXPECT_DOUBLE_EQ(engine->Position(), 0);
  EXPECT_TRUE(engine->PreviousTrack());  // at the start: the track before
  EXPECT_EQ(Name(), QStringLiteral("Song 1"));
}

// Next on the last track ends a playlist that does not repeat and wraps one that does; either way
// it did what was asked, so it answers true and the caller goes on as after any other Next.
TEST_F(PlaybackEngineTest, NextOnTheLastTrackSucceedsWhetherItWrapsOrEnds) {
  struct Case {
    int repeat;
    bool paused;
    const char* expectedTrack;
    PlaybackEngine::State state;
  } cases[] = {
      {0, false, "", PlaybackEngine::State::Stopped},        // off: the playlist ends
      {0, true, "", PlaybackEngine::State::Stopped},         // paused there too
      {1, false, "Song 1", PlaybackEngine::State::Playing},  // all: round again
      {1, true, "Song 1", PlaybackEngine::State::Paused},    // still paused, on the first track
      {2, false, "Song 1", PlaybackEngine::State::Playing},  // one: a pressed Next leaves the track
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(engine->SetRepeat(playlistId, c.repeat));
    ASSERT_TRUE(engine->PlayPlaylist(playlistId, Five().entries[4].entryId));
    if (c.paused) {
      ASSERT_TRUE(engine->Pause());
    }
    EXPECT_TRUE(engine->NextTrack()) << c.repeat << c.paused;
    EXPECT_EQ(Name(), QString::fromLatin1(c.expectedTrack)) << c.repeat << c.paused;
    EXPECT_EQ(engine->PlayState(), c.state) << c.repeat << c.paused;
  }
  // With the playback ended there is no track to move on from.
  ASSERT_TRUE(engine->SetRepeat(playlistId, 0));
  ASSERT_TRUE(engine->PlayPlaylist(playlistId, Five().entries[4].entryId));
  ASSERT_TRUE(engine->NextTrack());
  EXPECT_FALSE(engine->NextTrack());
}

TEST_F(PlaybackEngineTest, SeekAndMovesWithinTheTrackStayInside) {
  ASSERT_TRUE(engine->PlayPlaylist(playlistId));
  engine->Pause();
  EXPECT_TRUE(engine->Seek(40));
  EXPECT_DOUBLE_EQ(engine->Position(), 40);
  EXPECT_TRUE(engine->Seek(-5));
  EXPECT_DOUBLE_EQ(engine->Position(), 0);
  EXPECT_DOUBLE_EQ(engine->SkipWithin(10), 10);
  EXPECT_DOUBLE_EQ(engine->SkipWithin(-25), 0);
  engine->Seek(95);
  EXPECT_DOUBLE_EQ(engine->SkipWithin(10), 99);  // short of the end: no spill into the next track
  EXPECT_EQ(Name(), QStringLiteral("Song 1"));
}

TEST_F(PlaybackEngineTest, ShuffleKeepsTheCurrentTrackFirstAndPlaysEachOnce) {
  ASSERT_TRUE(engine->PlayPlaylist(playlistId, Five().entries[2].entryId));
  ASSERT_TRUE(engine->SetShuffle(playlistId, true));
  EXPECT_EQ(Name(), QStringLiteral("Song 3"));
  std::set<QString> heard{Name()};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(engine->NextTrack());
    heard.insert(Name());
  }
  EXPECT_EQ(heard.size(), 5u);
  EXPECT_TRUE(engine->NextTrack());  // a shuffled round ends like any other
  EXPECT_EQ(Name(), QString());
}

TEST_F(PlaybackEngineTest, AnEditedPlaylistKeepsPlayingItsCurrentTrack) {
  ASSERT_TRUE(engine->PlayPlaylist(playlistId, Five().entries[1].entryId));
  ASSERT_NE(library.AppendEntry(playlistId, ids[0]), 0);
  EXPECT_EQ(Name(), QStringLiteral("Song 2"));
  EXPECT_EQ(engine->PlaceInPlaylist(), std::make_pair(2, 6));
}

// The place of the playing entry is remembered between questions; every kind of edit must move it.
TEST_F(PlaybackEngineTest, ThePlaceFollowsEditsAroundThePlayingEntry) {
  using namespace player;
  ASSERT_TRUE(engine->PlayPlaylist(playlistId, Five().entries[2].entryId));
  const int playing = engine->CurrentEntryId();
  auto place = [&] { return engine->Now().place; };
  EXPECT_EQ(place(), 3);
  EXPECT_EQ(place(), 3);

  Five().entries.insert(Five().entries.begin(), PlaylistEntry{0, ids[4]});  // one more in front
  library.Touch(Five());
  EXPECT_EQ(place(), 4);
  EXPECT_EQ(engine->PlaceInPlaylist(), std::make_pair(4, 6));

  Five().entries.erase(Five().entries.begin(), Five().entries.begin() + 2);  // two fewer in front
  library.Touch(Five());
  EXPECT_EQ(place(), 2);
  EXPECT_EQ(Five().entries[1].entryId, playing);

  std::vector<int> others;  // the entry itself leaves the playlist: no place, the track goes on
  for (const PlaylistEntry& e : Five().entries)
    if (e.entryId != playing) others.push_back(e.trackId);
  ASSERT_TRUE(library.ReplaceEntries(playlistId, others));
  EXPECT_EQ(place(), 0);
  EXPECT_EQ(engine->Now().size, 3);
  EXPECT_EQ(Name(), QStringLiteral("Song 3"));

  ASSERT_TRUE(engine->NextTrack());  // on from the start of the playlist as it now is
  EXPECT_EQ(place(), 1);
  EXPECT_EQ(engine->Now().entryId, Five().entries[0].entryId);
}

TEST_F(PlaybackEngineTest, StreamsNeverEndButChangeTitles) {
  ASSERT_TRUE(engine->PlayPlaylist(radioId));
  EXPECT_EQ(engine->CurrentStreamTitle(), QStringLiteral("A - One"));
  Seconds(PlaybackEngine::kStreamTitleSeconds + 1);
  EXPECT_EQ(engine->CurrentStreamTitle(), QStringLiteral("B - Two"));
  Seconds(24 * 3600);
  EXPECT_EQ(Name(), QStringLiteral("Station"));
  EXPECT_EQ(engine->PlayState(), PlaybackEngine::State::Playing);
}

TEST_F(PlaybackEngineTest, VolumeFadesDownAndBack) {
  engine->SetVolume(80);
  engine->FadeDown();
  EXPECT_EQ(engine->Volume(), 80);
  Seconds(PlaybackEngine::kFadeMs / 2000.0);
  EXPECT_EQ(engine->Volume(), 50);  // halfway from 80 to 20
  Seconds(1);
  EXPECT_EQ(engine->Volume(), 20);
  engine->FadeTo(80);
  Seconds(1);
  EXPECT_EQ(engine->Volume(), 80);
  engine->SetVolume(150);
  EXPECT_EQ(engine->Volume(), 100);
}

TEST_F(PlaybackEngineTest, ChangedSignalsTrackAndStateChangesOnly) {
  struct Counter {
    int n = 0;
    int count() const { return n; }
  } changed;
  QObject::connect(engine.get(), &PlaybackEngine::Changed, [&changed] { ++changed.n; });
  engine->PlayPlaylist(playlistId);
  EXPECT_EQ(changed.count(), 1);
  Seconds(5);
  engine->CatchUp();
  EXPECT_EQ(changed.count(), 1);  // time passing within a track is no change
  engine->Pause();
  EXPECT_EQ(changed.count(), 2);
  engine->Play();
  Seconds(100);  // the track ends
  engine->CatchUp();
  EXPECT_EQ(changed.count(), 4);
  engine->PlayPlaylist(radioId);
  const int before = int(changed.count());
  Seconds(PlaybackEngine::kStreamTitleSeconds);
  engine->CatchUp();
  EXPECT_EQ(changed.count(), before + 1);  // a new stream title
}

TEST_F(PlaybackEngineTest, PlayFromNothingStartsTheMusicLibrary) {
  EXPECT_EQ(engine->CurrentTrack(), nullptr);
  EXPECT_FALSE(engine->NextTrack());
  EXPECT_FALSE(engine->PreviousTrack());
  // This library has no music playlist of its own: the first playlist with tracks is not guessed.
  EXPECT_FALSE(engine->PlayPause());
}

}  // namespace
