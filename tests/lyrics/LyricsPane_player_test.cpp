// The lyrics pane against the stand-in player: the playing track's lyrics arrive with the track,
// a seek moves the karaoke scroll, a track without lyrics says so, and a podcast's description
// shows on its tab. A picture of the pane mid-song goes to VARNOLITE_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include "app/App.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/Preferences.h"
#include "lyrics/LyricsPane.h"
#include "lyrics/cLyricsView.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "platform/Graphics.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace {

class LyricsWithPlayer : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    Preferences::ShowInfo = true;
    Preferences::TrackInfoType = QStringLiteral("lyr");
    Preferences::KaraokeMode = true;
  }
  void TearDown() override {
    Preferences::ShowInfo = false;
    Preferences::TrackInfoType = QStringLiteral("lyr");
    Preferences::KaraokeMode = false;
    GlobalModule::iTunesResponsive = false;
    MainWindowTest::TearDown();
  }
  cLyricsView* view() { return window->cLyrics(); }
  // One status poll and a position read, as the timers would do them.
  void Poll() {
    window->nowPlaying().CheckID(false);
    window->nowPlaying().UpdatePlayerPosition(true);
  }

  PlayerProcess player;
};

TEST_F(LyricsWithPlayer, PaneFollowsThePlayer) {
  ASSERT_TRUE(player.Start(
      {QStringLiteral("--library"), TestEnvironment::FixturePath(QStringLiteral("library_lyrics_and_podcast.xml"))}));
  App app;
  ASSERT_TRUE(app.ListenForPlayerEvents());
  view()->retinaMultiple = 1;
  _x_iTunesAction(ScriptArguments::Action(1));
  ASSERT_TRUE(
      TestEnvironment::WaitUntil([&] { return view()->Text().startsWith(QStringLiteral("Verse line 1")); }, 2000))
      << view()->Text().toStdString() << " / " << view()->EmptyMessage.toStdString();
  EXPECT_EQ(view()->Lines().size(), 30);

  // Half-way through the 240 s song: the text has scrolled half-way and the middle lines are lit.
  _x_SetPlaybackPosition(ScriptArguments::PlaybackPosition(120));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Poll(), std::abs(view()->Scroll() - 0.5) <= 0.02; }, 3000))
      << view()->Scroll();
  view()->resize(480, 360);
  PicturePtr picture = Picture::Create(480, 360);
  view()->Draw(picture->Surface(), -1, -1, -1, -1);
  EXPECT_TRUE(view()->LitLines().contains(14) || view()->LitLines().contains(15));
  if (const QString path = ScreenshotPath(QStringLiteral("lyrics_pane_mid_song.png")); !path.isEmpty()) {
    picture->Surface().End();
    picture->SaveAsPng(path);
    window->resize(1200, 700);
    window->show();
    window->frame().AlignControls();
    Screenshot(window, QStringLiteral("lyrics_window_mid_song.png"));
  }

  // A track without lyrics.
  _x_iTunesAction(ScriptArguments::Action(3));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return view()->Text().isEmpty(); }, 3000));
  EXPECT_EQ(view()->EmptyMessage, QStringLiteral("No Lyrics\nDrop Text Here to Add"));

  // The podcast's description on its tab.
  _x_iTunesAction(ScriptArguments::Action(3));
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return window->nowPlaying().state().que.title.startsWith(QStringLiteral("Episode 1")); }, 3000));
  window->lyricsPane().ShowDescription();
  // Read without holding the window: the pane shows it when the player's answer comes.
  EXPECT_TRUE(TestEnvironment::WaitUntil(
      [&] { return view()->Text() == QStringLiteral("The hosts talk about listening, with letters at the end."); },
      3000))
      << view()->Text().toStdString();
  EXPECT_FALSE(view()->KaraokeMode);
}

}  // namespace
