// The frame's animations and drags on a real window, with the frame loops' clock stepped one
// tick per frame: toggle durations and exact end values, the sidebar size, the scale, the
// message overlay, splitter drags, fast drawing, and closing the window in mid-animation.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>

#include "bridge/GlobalModule_iTunes.h"
#include "core/BrowserPreferences.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/FakeAppShell.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/frame/OverlaySlide.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/shared/FrameLoop.h"
#include "mainwindow/shared/FramePointer.h"
#include "platform/Canvas.h"
#include "support/TestEnvironment.h"

namespace {

class FrameMotionWindow : public MainWindowTest {
 protected:
  void SetUp() override {
    TestEnvironment::ResetSettingsToDefaults();
    GlobalModule::BrowserOpen = false;
    GlobalModule::ScreensOverride = [] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; };
    kiosk = false;
    MainWindowTest::SetUp();
    window->resize(1000, 700);
    window->show();
    // The first show and its resize have settled, full quality included, before a test starts.
    ASSERT_TRUE(TestEnvironment::WaitUntil(
        [&] {
          return window->tmrFinishInit()->Mode() == Timer::ModeOff && !frame().state().bIsResizing &&
                 window->tmrResizeUpdate()->Mode() == Timer::ModeOff && !window->cRating()->FastResize;
        },
        20000));
    // Every test starts with both panes closed, whatever the start opened.
    GlobalModule::BrowserOpen = false;
    window->frame().AlignControls();
    // One tick per frame; every frame is recorded.
    FrameLoop::Now = [this] { return tick; };
    FrameLoop::AfterFrame = [this] {
      ++frames;
      if (onFrame) onFrame(frames);
      ++tick;
    };
  }
  void TearDown() override {
    FrameLoop::Now = nullptr;
    FrameLoop::AfterFrame = nullptr;
    FramePointer::ButtonDownOverride = nullptr;
    FramePointer::PositionOverride = nullptr;
    MainWindowTest::TearDown();
    kiosk = false;
    GlobalModule::ScreensOverride = nullptr;
    GlobalModule::BrowserOpen = false;
    TestEnvironment::ResetSettingsToDefaults();
  }

  Frame& frame() { return window->frame(); }
  FakeAppShell shell;
  // Records a value at every frame.
  void Record(const std::function<double()>& value) {
    onFrame = [this, value](int) { values.push_back(value()); };
  }

  qint64 tick = 1000;
  int frames = 0;
  std::vector<double> values;
  std::function<void(int frame)> onFrame;
  // Kiosk mode as the program reads it, off at the start and end of each test.
  bool& kiosk = ShellState::KioskMode;
};

// The frames of a toggle: one per tick from its start, then the one that finds it over.
TEST_F(FrameMotionWindow, ToggleDurationFollowsTheTransitionSetting) {
  struct Case {
    double seconds;
    int ticks;
  } cases[] = {{0.5, 15}, {0.75, 22}, {2, 60}};
  for (const Case& c : cases) {
    Preferences::TransitionDuration = c.seconds;
    frames = 0;
    frame().ToggleBrowser(true);
    EXPECT_EQ(frames, c.ticks + 2) << c.seconds;
    EXPECT_TRUE(GlobalModule::BrowserOpen);
    frame().ToggleBrowser(true);
    EXPECT_FALSE(GlobalModule::BrowserOpen);
  }
}

TEST_F(FrameMotionWindow, OpeningTheBrowserAloneWidensTheSidebarFromNothingToTheStoredShare) {
  Preferences::BrowserOrientationHorizontal = 0.6;
  Record([this] { return frame().state().dSidebarAnimAllStage; });
  frame().ToggleBrowser(true);
  ASSERT_GE(values.size(), 3u);
  EXPECT_EQ(values.front(), 1.0);
  EXPECT_EQ(values.back(), 0.6);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i], values[i - 1]);
  EXPECT_FALSE(frame().state().bDoingAnimSidebarAll);
  EXPECT_TRUE(GlobalModule::BrowserOpen);
  EXPECT_EQ(window->cBrowser()->x(), frame().ViewWidth());

  values.clear();
  frame().ToggleBrowser(true);
  EXPECT_EQ(values.front(), 0.6);
  EXPECT_EQ(values.back(), 1.0);
  EXPECT_FALSE(GlobalModule::BrowserOpen);
  EXPECT_TRUE(window->cBrowser()->isHidden());
}

// Side by side with the info pane shown, the browser grows down from the navigation bar.
TEST_F(FrameMotionWindow, OpeningTheBrowserBesideTheInfoPaneMovesTheSplit) {
  Preferences::ShowInfo = true;
  Preferences::ViewInfoHeight = 0.45;
  frame().AlignControls();
  ASSERT_EQ(frame().BrowserOrientation(), 1);
  Record([this] { return frame().PullInfoHeight(); });
  frame().ToggleBrowser(true);
  EXPECT_EQ(values.front(), 0.0);
  EXPECT_EQ(values.back(), 0.45);
  EXPECT_FALSE(frame().state().bDoingAnimSidebarStack);
  EXPECT_EQ(frame().PullInfoHeight(), 0.45);  // the stored split again
}

TEST_F(FrameMotionWindow, ToggleWithoutAnimationOrHiddenSwitchesWithOneLayout) {
  frame().ToggleBrowser(false);
  EXPECT_EQ(frames, 0);
  EXPECT_TRUE(GlobalModule::BrowserOpen);
  window->hide();
  frame().ToggleBrowser(true);
  EXPECT_EQ(frames, 0);
  EXPECT_FALSE(GlobalModule::BrowserOpen);
}

TEST_F(FrameMotionWindow, KioskModeWithoutTheBrowserNeverOpensItButStillClosesIt) {
  kiosk = true;
  Preferences::KioskHasBrowser = false;
  frame().ToggleBrowser(true);
  EXPECT_FALSE(GlobalModule::BrowserOpen);
  EXPECT_EQ(frames, 0);
  GlobalModule::BrowserOpen = true;
  frame().ToggleBrowser(true);
  EXPECT_FALSE(GlobalModule::BrowserOpen);
}

TEST_F(FrameMotionWindow, ClosingThePaneWhileTheSearchIsEditedDropsTheSearchFieldState) {
  GlobalModule::BrowserOpen = true;
  window->nav()->SearchField = 2;
  frame().ToggleBrowser(false);
  EXPECT_EQ(window->nav()->SearchField, 1);
}

// The window closed from inside an animation's frame closes once the animation is over; the
// window deleted there ends the loop without touching it again.
TEST_F(FrameMotionWindow, ACloseDuringAToggleRunsAfterItEnds) {
  QPointer<winMain> w(window);
  std::optional<bool> closed;
  onFrame = [&](int n) {
    if (n == 5) closed = w->close();
  };
  frame().ToggleBrowser(true);
  EXPECT_EQ(closed, false);                // put off
  EXPECT_TRUE(GlobalModule::BrowserOpen);  // the toggle finished
  EXPECT_EQ(quits, 0);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return quits == 1; }));
  EXPECT_FALSE(GlobalModule::bWinMainOpen);
}

TEST_F(FrameMotionWindow, TheWindowDeletedDuringAToggleEndsTheLoop) {
  onFrame = [&](int n) {
    if (n == 3) winMain::DestroyInstance();
  };
  Frame& f = frame();
  f.ToggleBrowser(true);
  EXPECT_EQ(winMain::Instance(), nullptr);
  EXPECT_EQ(frames, 3);
}

TEST_F(FrameMotionWindow, QuittingDuringAToggleEndsTheLoop) {
  onFrame = [&](int n) {
    if (n == 4) winMain::SetApplicationQuitting(true);
  };
  frame().ToggleBrowser(true);
  EXPECT_EQ(frames, 4);
  EXPECT_FALSE(frame().state().bDoingAnimSidebarAll);
}

TEST_F(FrameMotionWindow, SidebarSizeAnimatesToExactlyTheFraction) {
  // The value already stored: nothing, not even fast drawing.
  Preferences::BrowserOrientationHorizontal = 0.5;
  frame().SetSidebarSize(0.5);
  EXPECT_EQ(frames, 0);
  EXPECT_FALSE(window->cRating()->FastResize);
  // Both panes closed: only stored.
  frame().SetSidebarSize(0.15);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(Preferences::BrowserOrientationHorizontal, 0.15);

  GlobalModule::BrowserOpen = true;
  Record([] { return Preferences::BrowserOrientationHorizontal; });
  frame().SetSidebarSize(0.5);
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(values.front(), 0.15);
  EXPECT_DOUBLE_EQ(values[15], 0.325);
  EXPECT_EQ(values.back(), 0.5);
  EXPECT_TRUE(window->cRating()->FastResize);
  EXPECT_EQ(window->tmrCheckArt()->Mode(), Timer::ModeSingle);
}

TEST_F(FrameMotionWindow, ScaleMovesThroughItsMiddleToExactlyTheNewScale) {
  const auto menuRefreshes = [this] { return shell.Count(QStringLiteral("UpdateViewMenu")); };
  Preferences::UIScale = BrowserPreferences::ListScale = 100;
  frame().SetUIScale(100);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(menuRefreshes(), 0);
  EXPECT_FALSE(window->cRating()->FastResize);

  std::vector<double> list, lyrics;
  onFrame = [&](int) {
    values.push_back(Preferences::UIScale);
    list.push_back(window->list()->ScaleMultiplier);
    lyrics.push_back(window->cLyrics()->ScaleMultiplier);
    EXPECT_TRUE(frame().state().bDoingScaleAnimation);
  };
  frame().SetUIScale(150);
  ASSERT_GT(values.size(), 16u);
  EXPECT_EQ(values[15], 125);
  EXPECT_EQ(list[15], 1.25);
  EXPECT_EQ(lyrics[15], 1.25);
  EXPECT_EQ(values.back(), 150);
  EXPECT_EQ(BrowserPreferences::ListScale, 150);
  EXPECT_EQ(window->list()->ScaleMultiplier, 1.5);
  EXPECT_EQ(window->cLyrics()->ScaleMultiplier, 1.5);
  EXPECT_FALSE(frame().state().bDoingScaleAnimation);
  EXPECT_EQ(menuRefreshes(), 1);

  values.clear();
  onFrame = [&](int) { values.push_back(Preferences::UIScale); };
  frame().SetUIScale(25);
  for (double v : values) EXPECT_TRUE(v >= 25 && v <= 150) << v;
  EXPECT_EQ(values.back(), 25);
}

TEST_F(FrameMotionWindow, MessageOverlaySlidesInFromAboveAndOutAgain) {
  std::vector<int> tops;
  onFrame = [&](int) { tops.push_back(window->cMessage()->y()); };
  const auto slideOver = [&] {
    return TestEnvironment::WaitUntil([&] { return !OverlaySlide::Sliding(window->cMessage()); });
  };
  frame().ToggleMessageOverlay();
  ASSERT_TRUE(slideOver());
  const int height = window->cMessage()->height();
  EXPECT_EQ(tops.front(), -height);
  EXPECT_EQ(tops.back(), 0);
  EXPECT_TRUE(window->cMessage()->isVisible());
  tops.clear();
  frame().ToggleMessageOverlay();
  ASSERT_TRUE(slideOver());
  EXPECT_EQ(tops.front(), 0);
  EXPECT_EQ(tops.back(), -height);
  EXPECT_TRUE(window->cMessage()->isHidden());
}

// The slide takes a quarter of a second (a stalled player brings it in, an answer takes it out):
// the window's events are handled between its frames, so the window answers all along.
TEST_F(FrameMotionWindow, MessageOverlaySlideLetsTheWindowsEventsRunBetweenItsFrames) {
  int framesWhenAnEventRan = -1;
  QTimer::singleShot(0, window, [&] { framesWhenAnEventRan = frames; });
  frame().ToggleMessageOverlay();
  EXPECT_TRUE(OverlaySlide::Sliding(window->cMessage())) << "the slide ran to its end inside the call";
  EXPECT_TRUE(OverlaySlide::Shown(window->cMessage()));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !OverlaySlide::Sliding(window->cMessage()); }));
  EXPECT_GE(framesWhenAnEventRan, 1);
  EXPECT_LT(framesWhenAnEventRan, frames) << "an event waited for the whole slide";
  EXPECT_EQ(window->cMessage()->y(), 0);
}

// A toggle in mid-slide (the player answers while the overlay comes in) turns the slide back from
// where it is; meanwhile the overlay counts as going, so a second answer does not bring it back.
TEST_F(FrameMotionWindow, MessageOverlayToggledInMidSlideTurnsBackFromWhereItIs) {
  std::vector<int> tops;
  onFrame = [&](int) { tops.push_back(window->cMessage()->y()); };
  frame().ToggleMessageOverlay();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return tops.size() >= 6; }));
  ASSERT_TRUE(OverlaySlide::Sliding(window->cMessage()));
  const int turnedAt = window->cMessage()->y();
  const size_t framesIn = tops.size();
  frame().ToggleMessageOverlay();
  EXPECT_FALSE(OverlaySlide::Shown(window->cMessage()));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !OverlaySlide::Sliding(window->cMessage()); }));
  const int height = window->cMessage()->height();
  EXPECT_LT(turnedAt, 0);
  EXPECT_EQ(tops[framesIn], turnedAt) << "the way back starts where the way in stopped";
  EXPECT_TRUE(std::is_sorted(tops.begin() + qsizetype(framesIn), tops.end(), std::greater<int>()));
  EXPECT_LT(tops.size() - framesIn, framesIn + 3) << "the way back took as long as a whole slide";
  EXPECT_EQ(tops.back(), -height);
  EXPECT_TRUE(window->cMessage()->isHidden());
}

// ---- Splitter drags through the drag timer.

class SplitterDrag : public FrameMotionWindow {
 protected:
  void SetUp() override {
    FrameMotionWindow::SetUp();
    FramePointer::ButtonDownOverride = [this] { return buttonDown; };
    FramePointer::PositionOverride = [this] { return window->Content()->mapToGlobal(pointer); };
  }
  void DragStep(QWidget* handle, QPoint at) {
    pointer = at;
    // Pressed as the user presses it: its pane starts the drag with its step.
    ASSERT_TRUE(static_cast<Canvas*>(handle)->MouseDown);
    static_cast<Canvas*>(handle)->MouseDown(1, 1);
    window->tmrMouseDrag()->Action(window->tmrMouseDrag());
  }
  QPoint pointer;
  bool buttonDown = true;
};

TEST_F(SplitterDrag, TrackViewSplitterSnapsAtTheEdges) {
  GlobalModule::BrowserOpen = true;
  frame().AlignControls();
  ASSERT_EQ(frame().BrowserOrientation(), 1);
  const int width = int(frame().state().myWidth);
  struct Case {
    double at, stored;
  } cases[] = {{0.05, 0.0}, {0.10, 0.15}, {0.90, 0.75}, {0.5, 0.5}};
  for (const Case& c : cases) {
    DragStep(window->cBrowserResize(), QPoint(int(width * c.at), 10));
    EXPECT_DOUBLE_EQ(Preferences::BrowserOrientationHorizontal, c.stored) << c.at;
  }
  EXPECT_TRUE(window->cRating()->FastResize);
  EXPECT_EQ(window->tmrHideCursor()->Mode(), Timer::ModeSingle);
  // The button let go: the drag ends and full quality is asked for.
  buttonDown = false;
  window->tmrMouseDrag()->Action(window->tmrMouseDrag());
  EXPECT_EQ(window->tmrMouseDrag()->Mode(), Timer::ModeOff);
  EXPECT_TRUE(frame().state().cMouseDragControl.isNull());
}

TEST_F(SplitterDrag, InfoSplitterStaysWithinItsLimitsAndIgnoresAStillMouse) {
  GlobalModule::BrowserOpen = true;
  Preferences::ShowInfo = true;
  frame().AlignControls();
  const int height = int(frame().state().myHeight);
  DragStep(window->cLyricsResize(), QPoint(700, height - 1));
  EXPECT_EQ(Preferences::ViewInfoHeight, 0.75);
  DragStep(window->cLyricsResize(), QPoint(700, 1));
  EXPECT_EQ(Preferences::ViewInfoHeight, 0.25);
  // The mouse where it was at the last tick: the stored split is not looked at again.
  Preferences::ViewInfoHeight = 0.5;
  DragStep(window->cLyricsResize(), QPoint(700, 1));
  EXPECT_EQ(Preferences::ViewInfoHeight, 0.5);
}

// ---- Fast drawing.

TEST_F(FrameMotionWindow, FastDrawingLastsUntilNothingMovesAnyMore) {
  frame().InitFastResize(QStringLiteral("list"));
  EXPECT_TRUE(window->list()->FastResize);
  EXPECT_TRUE(window->cRating()->FastResize);
  EXPECT_FALSE(window->trackView()->FastResize());
  EXPECT_FALSE(window->cLyrics()->FastResize);
  EXPECT_EQ(window->tmrCheckArt()->Period(), 50);
  EXPECT_EQ(window->tmrCheckArt()->Mode(), Timer::ModeSingle);
  frame().InitFastResize(QString());
  EXPECT_TRUE(window->trackView()->FastResize());
  EXPECT_TRUE(window->cLyrics()->FastResize);

  // A drag still running puts the check off again.
  window->tmrMouseDrag()->SetMode(Timer::ModeMultiple);
  window->tmrCheckArt()->SetMode(Timer::ModeOff);
  window->tmrCheckArt()->Action(window->tmrCheckArt());
  EXPECT_EQ(window->tmrCheckArt()->Mode(), Timer::ModeSingle);
  EXPECT_TRUE(window->list()->FastResize);
  window->tmrMouseDrag()->SetMode(Timer::ModeOff);
  PartTestAccess::State(frame()).bIsResizing = false;  // a late resize of the first show is not this test's
  window->tmrCheckArt()->Action(window->tmrCheckArt());
  EXPECT_FALSE(window->list()->FastResize);
  EXPECT_FALSE(window->trackView()->FastResize());
  EXPECT_FALSE(window->cLyrics()->FastResize);
  EXPECT_FALSE(window->cRating()->FastResize);
}

TEST_F(FrameMotionWindow, ResizingDrawsFastUntilTheResizeHasSettled) {
  window->resize(1100, 750);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return frame().state().bIsResizing; }));
  EXPECT_TRUE(window->trackView()->FastResize());
  EXPECT_EQ(frame().state().myWidth, window->Content()->width());
  // The end of the resize comes from the settle timer, then full quality from tmrResizeUpdate.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !frame().state().bIsResizing; }));
  EXPECT_EQ(window->tmrResizeUpdate()->Mode(), Timer::ModeSingle);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !window->trackView()->FastResize(); }));
}

}  // namespace
