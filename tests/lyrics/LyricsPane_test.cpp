/*
 * Runs the lyrics pane inside a main window whose player answers are canned, and checks what
 * reaches the view, the preferences and the log of player calls. Each test sets up the now-playing
 * state, acts through the pane, and then reads the view back. Text takes one of two routes: a read
 * from the player through DoGetLongField, or values already held in the track's que, which need no
 * read. The call counts tell the two apart.
 */
#include "lyrics/LyricsPane.h"
#include "core/Preferences.h"
#include "lyrics/cLyricsView.h"
#include "mainwindow/playerbar/PlayerBarFixture.h"

namespace {

// The pane against a fake player that holds lyrics for track 42.
class LyricsPaneTest : public PlayerBarTest {
 protected:
  void SetUp() override {
    PlayerBarTest::SetUp();
    // Preferences are static and would leak into later tests, so they are kept here and put back
    // in TearDown.
    saved = {Preferences::ShowInfo, Preferences::TrackInfoType, Preferences::KaraokeMode};
    Preferences::ShowInfo = false;
    Preferences::TrackInfoType = QStringLiteral("lyr");
    Preferences::KaraokeMode = false;
    auto& track = PartTestAccess::State(window->nowPlaying());
    track.sCurrentTrackID = QStringLiteral("42");
    track.iTrackKind = 0;
    // The first argument is the track id and field name joined by a space. Any other request gets
    // an empty reply without a tag.
    replies[QStringLiteral("DoGetLongField")] = [](const QStringList& args) {
      if (args.value(0) == QLatin1String("42 lyr")) return QByteArray("<lyr>one\ntwo\nthree</lyr>");
      if (args.value(0) == QLatin1String("42 des")) return QByteArray("<des>About it</des>");
      return QByteArray();
    };
  }
  void TearDown() override {
    // The tie must list the preferences in the same order as the tuple filled in SetUp.
    std::tie(Preferences::ShowInfo, Preferences::TrackInfoType, Preferences::KaraokeMode) = saved;
    PlayerBarTest::TearDown();
  }
  LyricsPane& pane() { return window->lyricsPane(); }
  cLyricsView* view() { return window->cLyrics(); }

  std::tuple<bool, QString, bool> saved;
};

TEST_F(LyricsPaneTest, ToggleShowsReadsOnceAndSwitches) {
  pane().ToggleInfo(QString(), false, false);
  EXPECT_TRUE(Preferences::ShowInfo);
  EXPECT_EQ(view()->Text(), QStringLiteral("one\ntwo\nthree"));
  EXPECT_EQ(CallsOf(QStringLiteral("DoGetLongField")), QStringList{QStringLiteral("42 lyr")});
  pane().ShowDescription();
  EXPECT_EQ(Preferences::TrackInfoType, QStringLiteral("des"));
  EXPECT_EQ(view()->Text(), QStringLiteral("About it"));
  EXPECT_FALSE(view()->KaraokeMode);
  // Back to the lyrics: already known, not read again.
  pane().ShowLyrics();
  EXPECT_EQ(view()->Text(), QStringLiteral("one\ntwo\nthree"));
  // Two reads in total: one for the lyrics, one for the description.
  EXPECT_EQ(CallsOf(QStringLiteral("DoGetLongField")).size(), 2);
  // The toggle hides and keeps the type.
  pane().ToggleInfo(QString(), false, false);
  EXPECT_FALSE(Preferences::ShowInfo);
  EXPECT_EQ(Preferences::TrackInfoType, QStringLiteral("lyr"));
}

// The type is already "lyr" and the pane is hidden, so the call must neither open the pane nor ask
// the player.
TEST_F(LyricsPaneTest, ShowLyricsOnHiddenLyricsPaneDoesNothing) {
  pane().ShowLyrics();
  EXPECT_FALSE(Preferences::ShowInfo);
  EXPECT_TRUE(calls.isEmpty());
}

// A player that does not answer must not hang the window or pass for "no lyrics".
TEST_F(LyricsPaneTest, UnansweredReadShowsTheError) {
  // With no handlers left, the read fails and the pane stores its error marker in the que.
  replies.clear();
  pane().ToggleInfo(QString(), false, false);
  EXPECT_EQ(window->nowPlaying().state().que.lyrics.toString(), QStringLiteral("[err]"));
  EXPECT_EQ(view()->EmptyMessage, QStringLiteral("(Error Loading Lyrics)"));
  EXPECT_EQ(view()->Text(), QString());
  // The marker stays for the track: switching back and forth does not read again.
  pane().ShowDescription();
  pane().ShowLyrics();
  // One failed read for each field; returning to the lyrics adds no third.
  EXPECT_EQ(CallsOf(QStringLiteral("DoGetLongField")).size(), 2);
}

TEST_F(LyricsPaneTest, StreamDescriptionShowsItsNote) {
  auto& track = PartTestAccess::State(window->nowPlaying());
  track.iTrackKind = 1;
  track.sCurrentTrackID = QStringLiteral("7");
  // The fake has no text for track 7, so what the view shows can only come from this field.
  track.que.other = QStringLiteral("Live from the studio");
  pane().ShowDescription();
  EXPECT_EQ(view()->Text(), QStringLiteral("Live from the studio"));
  EXPECT_EQ(view()->EmptyMessage, QStringLiteral("No Description Available"));
}

TEST_F(LyricsPaneTest, KaraokeTickFollowsTheSongUnlessScrolledByHand) {
  // Lyrics placed in the que beforehand; 80 lines overflow the 300 pixel view, so there is
  // something to scroll.
  PartTestAccess::State(window->nowPlaying()).que.lyrics = QString(QStringLiteral("line\n")).repeated(80);
  pane().ToggleInfo(QString(), false, false);
  pane().ToggleKaraokeMode();
  EXPECT_TRUE(Preferences::KaraokeMode);
  EXPECT_TRUE(view()->KaraokeMode);
  view()->resize(400, 300);
  view()->retinaMultiple = 1;
  PicturePtr canvas = Picture::Create(400, 300);
  view()->Draw(canvas->Surface(), -1, -1, -1, -1);
  window->cPlayer()->Duration = 180;
  window->cPlayer()->Position = 90;
  pane().UpdateLyricsScrollIfNeeded();
  EXPECT_DOUBLE_EQ(view()->playbackProgress, 0.5);
  EXPECT_DOUBLE_EQ(view()->Scroll(), 0.5);
  // A wheel turn holds the text for 300 ticks, then the next tick takes it back.
  view()->Event_MouseWheel(0, 0, 0, 2);
  const double byHand = view()->Scroll();
  // Moving the song during the hold makes the next check meaningful: a tick that ignored the hold
  // would scroll to 120 / 180.
  window->cPlayer()->Position = 120;
  Clock::AdvanceTicks(300);
  pane().UpdateLyricsScrollIfNeeded();
  EXPECT_DOUBLE_EQ(view()->Scroll(), byHand);
  // The hold includes tick 300 itself, so tick 301 is the first that may follow the song.
  Clock::AdvanceTicks(1);
  pane().UpdateLyricsScrollIfNeeded();
  EXPECT_DOUBLE_EQ(view()->Scroll(), 120.0 / 180);
  // A stream has no length: the tick leaves the view alone.
  window->cPlayer()->Duration = 0;
  pane().UpdateLyricsScrollIfNeeded();
  EXPECT_DOUBLE_EQ(view()->playbackProgress, 120.0 / 180);
  // A later position moves it on.
  window->cPlayer()->Duration = 180;
  // Seeking backwards from 120 to 45 must scroll back too: 45 / 180 = 0.25.
  window->cPlayer()->Position = 45;
  pane().UpdateLyricsScrollIfNeeded();
  EXPECT_DOUBLE_EQ(view()->Scroll(), 0.25);
}

TEST_F(LyricsPaneTest, TrackChangeFillsThePane) {
  Preferences::ShowInfo = true;
  auto& track = PartTestAccess::State(window->nowPlaying());
  track.que.lyrics = QStringLiteral("new words");
  pane().LoadExtendedInfoFromQue();
  EXPECT_EQ(view()->Text(), QStringLiteral("new words"));
  // A null value means the track has no lyrics, unlike the error marker. The fake could still
  // answer for track 42, so the empty text also shows that this call does not read from the
  // player.
  track.que.lyrics = QVariant();
  pane().LoadExtendedInfoFromQue();
  EXPECT_EQ(view()->EmptyMessage, QStringLiteral("No Lyrics\nDrop Text Here to Add"));
  EXPECT_EQ(view()->Text(), QString());
}

}  // namespace
