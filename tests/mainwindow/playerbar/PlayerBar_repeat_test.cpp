// Repeat and shuffle against a fake player: the commands sent, the modes kept or put back, and
// when the buttons are marked for a new picture.
#include <gtest/gtest.h>

#include "mainwindow/playerbar/PlayerBarFixture.h"

namespace {

// Drives the bar's loop and shuffle buttons, its mode setters and its playlist reading against
// scripted replies, then checks three things together: the mode kept in the bar's state, the
// commands recorded in calls, and whether a button's picture is marked stale. A reply has to be
// set before the action that uses it, and it stays in force until the next one. Modes also carry
// over from step to step within a test, so the order of steps matters.
class RepeatShuffle : public PlayerBarTest {
 protected:
  void SetUp() override {
    PlayerBarTest::SetUp();
    track().sCurrentPlaylistID = QStringLiteral("P7");
    // Giving a button a picture clears its stale mark, so a later ImageNeedsUpdate() reports only
    // what the test itself caused.
    window->cLoopButton()->SetImage(Picture::Create(4, 4));
    window->cShuffleButton()->SetImage(Picture::Create(4, 4));
  }
  QStringList Sets() const { return CallsOf(QStringLiteral("VarnoliteSetPlaylistInfo")); }
};

TEST_F(RepeatShuffle, LoopButtonCyclesAndARefusalPutsTheModeBack) {
  Reply(QStringLiteral("VarnoliteSetPlaylistInfo"), "true");
  // Mode 1 goes out as loop_all, 2 as loop_one and 0 as loop_off, so three presses from off come
  // back to off.
  for (const int expected : {1, 2, 0}) {
    window->cLoopButton()->Push();
    EXPECT_EQ(bar().state().iLoopMode, expected);
  }
  EXPECT_EQ(Sets(),
            (QStringList{QStringLiteral("loop_all P7"), QStringLiteral("loop_one P7"), QStringLiteral("loop_off P7")}));
  EXPECT_TRUE(window->cLoopButton()->ImageNeedsUpdate());

  calls.clear();
  // A mode outside 0 to 2 is written straight into the state; the next press sends loop_off
  // instead of counting on to 6.
  barState().iLoopMode = 5;
  bar().cLoopButton_Action(window->cLoopButton());
  EXPECT_EQ(Sets(), QStringList{QStringLiteral("loop_off P7")});

  // Refused, or an empty playlist id and an unknown mode: beep and the old mode back.
  calls.clear();
  Reply(QStringLiteral("VarnoliteSetPlaylistInfo"), "false");
  track().sCurrentPlaylistID.clear();
  bar().SetLoopMode(2);
  EXPECT_EQ(bar().state().iLoopMode, 0);
  bar().SetLoopMode(9);
  EXPECT_EQ(bar().state().iLoopMode, 0);
  // Each entry is the command, a space and the playlist id. With the id cleared, mode 2 leaves
  // "loop_one " and mode 9, which has no command, leaves the space alone.
  EXPECT_EQ(Sets(), (QStringList{QStringLiteral("loop_one "), QStringLiteral(" ")}));
  EXPECT_EQ(Beeps(), 2);
}

TEST_F(RepeatShuffle, ShuffleRefusedStaysOnWithItsPicture) {
  barState().bShuffleMode = true;
  Reply(QStringLiteral("VarnoliteSetPlaylistInfo"), "false");
  bar().cShuffleButton_Action(window->cShuffleButton());
  EXPECT_TRUE(bar().state().bShuffleMode);
  EXPECT_FALSE(window->cShuffleButton()->ImageNeedsUpdate());
  EXPECT_EQ(Beeps(), 1);
  Reply(QStringLiteral("VarnoliteSetPlaylistInfo"), "true");
  bar().cShuffleButton_Action(window->cShuffleButton());
  EXPECT_FALSE(bar().state().bShuffleMode);
  EXPECT_TRUE(window->cShuffleButton()->ImageNeedsUpdate());
  // Both presses send shuffle_off, because the refused first one left shuffle on.
  EXPECT_EQ(Sets(), (QStringList{QStringLiteral("shuffle_off P7"), QStringLiteral("shuffle_off P7")}));
}

TEST_F(RepeatShuffle, ReadingTheModesMarksOnlyWhatChanged) {
  struct Case {
    const char* reply;
    qint64 loop;
    bool shuffle, loopStale, shuffleStale;
  };
  // Rows run in order, each starting from the modes the row before left. Row two repeats row one's
  // reply and marks nothing; "sometimes" keeps loop at 1; the last row has no shuffle tag, which
  // reads as off, as it already was.
  const Case cases[] = {
      {"<loop>all</loop><shuffle>true</shuffle>", 1, true, true, true},
      {"<loop>all</loop><shuffle>true</shuffle>", 1, true, false, false},
      {"<loop>sometimes</loop><shuffle>true</shuffle>", 1, true, false, false},
      {"", 1, false, false, true},
      {"<loop>one</loop>", 2, false, true, false},
  };
  for (const Case& c : cases) {
    window->cLoopButton()->SetImage(Picture::Create(4, 4));
    window->cShuffleButton()->SetImage(Picture::Create(4, 4));
    Reply(QStringLiteral("VarnoliteGetPlaylistInfo"), c.reply);
    bar().UpdatePlaylistInfo();
    EXPECT_EQ(bar().state().iLoopMode, c.loop) << c.reply;
    EXPECT_EQ(bar().state().bShuffleMode, c.shuffle) << c.reply;
    EXPECT_EQ(window->cLoopButton()->ImageNeedsUpdate(), c.loopStale) << c.reply;
    EXPECT_EQ(window->cShuffleButton()->ImageNeedsUpdate(), c.shuffleStale) << c.reply;
  }
  EXPECT_EQ(CallsOf(QStringLiteral("VarnoliteGetPlaylistInfo")).value(0), QStringLiteral("P7"));
  // A player that does not answer is not asked.
  calls.clear();
  // The playlist id and the reply are still in place, so only this flag can account for the empty
  // call list.
  GlobalModule::iTunesResponsive = false;
  bar().UpdatePlaylistInfo();
  EXPECT_TRUE(calls.isEmpty());
}

// The player moving to another playlist, as a status tells it, has the bar read that playlist's
// modes; a status from the same playlist asks nothing.
TEST_F(RepeatShuffle, AStatusFromAnotherPlaylistReadsItsModes) {
  track().sCurrentPlaylistID.clear();
  Reply(QStringLiteral("VarnoliteGetPlaylistInfo"), "<loop>one</loop><shuffle>true</shuffle>");
  const auto status = [](const char* playlist) {
    // Only the playlist id varies between statuses, so nothing else in them can prompt a read.
    return QStringLiteral("<trackid>11</trackid><id>4</id><pid>%1</pid><pls>h1</pls><state>pause</state>")
        .arg(QLatin1String(playlist));
  };
  window->nowPlaying().CheckID_Step2(status("P1"));
  window->nowPlaying().CheckID_Step2(status("P1"));
  EXPECT_EQ(bar().state().iLoopMode, 2);
  EXPECT_TRUE(bar().state().bShuffleMode);
  Reply(QStringLiteral("VarnoliteGetPlaylistInfo"), "<loop>off</loop>");
  window->nowPlaying().CheckID_Step2(status("P2"));
  EXPECT_EQ(bar().state().iLoopMode, 0);
  EXPECT_FALSE(bar().state().bShuffleMode);
  // Three statuses give two reads: the repeated P1 adds none.
  EXPECT_EQ(CallsOf(QStringLiteral("VarnoliteGetPlaylistInfo")),
            (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
}

}  // namespace
