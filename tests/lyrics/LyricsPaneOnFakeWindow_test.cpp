// The lyrics pane on a fake window: its own view is the test's, and what it asks of the window's
// other parts (the track on display, the position bar, the info button, the frame's slide and
// layout) is answered and recorded by FakeLyricsWindow. No main window is built.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <tuple>

#include "FakeLyricsWindow.h"
#include "core/Preferences.h"
#include "lyrics/LyricsControls.h"
#include "lyrics/LyricsPane.h"
#include "lyrics/cLyricsView.h"

namespace {

class LyricsPaneOnFakeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = {Preferences::ShowInfo, Preferences::TrackInfoType, Preferences::KaraokeMode};
    Preferences::ShowInfo = false;
    Preferences::TrackInfoType = QStringLiteral("lyr");
    Preferences::KaraokeMode = false;
    auto window = std::make_unique<FakeLyricsWindow>(content);
    fake = window.get();
    fake->track.sCurrentTrackID = QStringLiteral("42");
    fake->track.lyrics = QStringLiteral("one\ntwo\nthree");
    fake->track.description = QStringLiteral("About it");
    pane = std::make_unique<LyricsPane>(std::move(window));
    view = new cLyricsView(&content);
    pane->TakeControls({view});
  }
  void TearDown() override {
    pane.reset();
    std::tie(Preferences::ShowInfo, Preferences::TrackInfoType, Preferences::KaraokeMode) = saved;
  }

  QWidget content;  // the window's content area, where the pane's view lies
  cLyricsView* view = nullptr;
  FakeLyricsWindow* fake = nullptr;
  std::unique_ptr<LyricsPane> pane;
  std::tuple<bool, QString, bool> saved;
};

// The toggle slides the pane open through the window, fills the pane's own view with the field of
// the track on display, and has the info button and the layout follow; the menu's items switch the
// field without a slide; the toggle closes it again and keeps the field it was on.
TEST_F(LyricsPaneOnFakeWindow, TheToggleOpensThePaneWithTheTracksFieldAndClosesItKeepingTheField) {
  pane->ToggleInfo(QString(), false, true);
  EXPECT_TRUE(Preferences::ShowInfo);
  EXPECT_EQ(fake->calls, QStringList({"slide(1)", "info button", "align"}));
  EXPECT_EQ(view->Text(), QStringLiteral("one\ntwo\nthree"));

  fake->calls.clear();
  pane->ShowDescription();
  EXPECT_EQ(Preferences::TrackInfoType, QStringLiteral("des"));
  EXPECT_EQ(view->Text(), QStringLiteral("About it"));
  EXPECT_EQ(fake->calls, QStringList({"info button", "align"})) << "a switch does not slide";

  fake->calls.clear();
  pane->ToggleInfo(QString(), false, true);
  EXPECT_FALSE(Preferences::ShowInfo);
  EXPECT_EQ(Preferences::TrackInfoType, QStringLiteral("des"));
  EXPECT_EQ(fake->calls, QStringList({"slide(0)", "info button", "align"}));
}

// The window went away, or the application began to quit, while the pane slid: nothing after the
// slide happens, and the setting still says what the screen shows.
TEST_F(LyricsPaneOnFakeWindow, ASlideCutShortChangesNothing) {
  fake->animationCompletes = false;
  pane->ToggleInfo(QString(), false, true);
  EXPECT_FALSE(Preferences::ShowInfo);
  EXPECT_EQ(fake->calls, QStringList{"slide(1)"});
  EXPECT_TRUE(view->Text().isEmpty());
}

// Karaoke mode follows the position bar the window hands: its share of the track, and nothing for a
// stream or a track of unknown length.
TEST_F(LyricsPaneOnFakeWindow, TheKaraokeTickFollowsThePositionTheWindowHands) {
  pane->ToggleKaraokeMode();
  EXPECT_TRUE(Preferences::KaraokeMode);
  EXPECT_TRUE(view->KaraokeMode);
  EXPECT_EQ(fake->calls, QStringList{"position timer"}) << "the position bar ticks faster for karaoke";

  const struct {
    double position, duration, progress;
  } ticks[] = {
      {30, 120, 0.25},
      {90, 120, 0.75},
      {100, 0, 0.75},  // a stream: the view stays where it was
      {60, 240, 0.25},
  };
  for (const auto& tick : ticks) {
    SCOPED_TRACE(testing::Message() << tick.position << " of " << tick.duration);
    fake->played = {tick.position, tick.duration};
    pane->UpdateLyricsScrollIfNeeded();
    EXPECT_DOUBLE_EQ(view->playbackProgress, tick.progress);
  }
}

}  // namespace
