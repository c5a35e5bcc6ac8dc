// The transition driver on a real window, its frame clock stepped one tick per frame and its
// random draws seeded: which kind runs, how long, what it leaves behind, the hidden window,
// requests that arrive during a run, and the faces it renders.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <set>

#include "bridge/GlobalModule_iTunes.h"
#include "core/BrowserPreferences.h"
#include "core/ColorScheme.h"
#include "core/Preferences.h"
#include "core/RetinaSupport.h"
#include "core/TransitionKinds.h"
#include "core/TransitionManager.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/shared/FrameLoop.h"
#include "mainwindow/transitions/TransitionRandom.h"
#include "mainwindow/transitions/Transitions.h"
#include "platform/PixelReserve.h"
#include "platform/ProcessServices.h"
#include "platform/Timer.h"
#include "support/TestEnvironment.h"

namespace {

class TransitionsWindow : public MainWindowTest {
 protected:
  void SetUp() override {
    savedOpenOnStartup = BrowserPreferences::OpenOnStartup;
    TestEnvironment::ResetSettingsToDefaults();
    GlobalModule::BrowserOpen = false;
    TransitionRandom::SeedSource = [] { return 12345u; };
    MainWindowTest::SetUp();
    window->resize(900, 600);
    window->show();
    ASSERT_TRUE(TestEnvironment::WaitUntil(
        [&] {
          return window->tmrFinishInit()->Mode() == Timer::ModeOff && !window->frame().state().bIsResizing &&
                 window->tmrResizeUpdate()->Mode() == Timer::ModeOff;
        },
        20000));
    // No poll or flip of the window's own comes in the middle of a test's transitions.
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    window->tmrAutoFlip()->SetMode(Timer::ModeOff);
    GlobalModule::BrowserOpen = false;
    // The display area as tall as the window less its control bar, which lays the view out.
    window->view()->resize(window->view()->width(), 520);
    window->frame().AlignControls();
    FrameLoop::Now = [this] { return tick; };
    FrameLoop::AfterFrame = [this] {
      const double d = transitions().state().FlipRB_D;
      if (ds.empty() || d < ds.back()) ++runs;
      ds.push_back(d);
      kinds.push_back(transitions().state().FlipTransitionAType);
      EXPECT_TRUE(window->view()->isVisible());
      EXPECT_TRUE(transitions().state().IsFlipAnimationInProgress);
      if (onFrame) onFrame(int(ds.size()));
      ++tick;
    };
  }
  void TearDown() override {
    FrameLoop::Now = nullptr;
    FrameLoop::AfterFrame = nullptr;
    TransitionRandom::SeedSource = nullptr;
    TransitionManager::iSpinResize = 0;
    MainWindowTest::TearDown();
    GlobalModule::BrowserOpen = false;
    TestEnvironment::ResetSettingsToDefaults();
    // The window's close stores whether the browser was open, for the next window's start; the
    // defaults would open it, so the value from before the test comes back last.
    BrowserPreferences::OpenOnStartup = savedOpenOnStartup;
  }

  Transitions& transitions() { return window->transitions(); }
  NowPlaying::State& que() { return PartTestAccess::State(window->nowPlaying()); }
  void ExpectIdle() {
    EXPECT_FALSE(window->view()->isVisible());
    EXPECT_FALSE(transitions().state().IsFlipAnimationInProgress);
    EXPECT_FALSE(window->list()->SurpressDrawEvents);
  }
  // Between two transitions no face or working picture of the last one is held.
  void ExpectNoPicturesHeld(qint64 kind) {
    const TransitionsState& s = transitions().state();
    EXPECT_FALSE(s.FlipRB_O || s.FlipRB_P || s.FlipRB_tPic || s.FlipRB_Frame || s.blurStep) << kind;
    for (const auto& halvings : s.wallHalvings) EXPECT_TRUE(halvings.levels.empty()) << kind;
    EXPECT_TRUE(s.wallTile.isNull()) << kind;
    for (const auto& half : s.spinHalves) EXPECT_FALSE(half.half) << kind;
    EXPECT_TRUE(s.spinVeiledHalf.isNull()) << kind;
  }

  bool savedOpenOnStartup = false;
  qint64 tick = 5000;
  std::vector<double> ds;
  std::vector<qint64> kinds;
  int runs = 0;
  std::function<void(int frame)> onFrame;
};

// 19 ticks: a frame per tick from D = 0, the frame at exactly 1, and the one past the end.
TEST_F(TransitionsWindow, AutomaticTransitionFadesForNineteenTicksAndRearmsTheFlipTimer) {
  using namespace TransitionKinds;
  que().bReadyToLoadFromQue = true;
  const int align = window->trackView()->TextAlign();
  transitions().StartAnimation_WithPreload();
  ASSERT_EQ(ds.size(), 21u);
  for (size_t n = 0; n < ds.size(); ++n) EXPECT_NEAR(ds[n], std::min(1.0, n / 19.0), 1e-9) << n;
  EXPECT_EQ(kinds.front(), kFadeOutIn);
  EXPECT_FALSE(que().bReadyToLoadFromQue);
  EXPECT_EQ(window->trackView()->TextAlign(), 1 - align);
  EXPECT_EQ(window->tmrAutoFlip()->Mode(), Timer::ModeMultiple);
  ExpectIdle();
}

TEST_F(TransitionsWindow, NextAndPreviousSlideOnceThenTheFadeComesBack) {
  using namespace TransitionKinds;
  transitions().SetTransitionOverride(kNextTrack);
  transitions().StartAnimation_WithPreload();
  EXPECT_EQ(transitions().state().FlipTransitionAType, kSlide);
  EXPECT_EQ(transitions().state().FlipRB_aSub, 0);
  EXPECT_EQ(transitions().state().iTransitionOverride, 0);
  transitions().SetTransitionOverride(kPreviousTrack);
  transitions().StartAnimation_WithPreload();
  EXPECT_EQ(transitions().state().FlipTransitionAType, kSlide);
  EXPECT_EQ(transitions().state().FlipRB_aSub, 1);
  transitions().StartAnimation_WithPreload();
  EXPECT_EQ(transitions().state().FlipTransitionAType, kFadeOutIn);
  EXPECT_EQ(runs, 3);
}

TEST_F(TransitionsWindow, PreviewLengthIsWholeSecondsOrTheAutomaticNineteenTicks) {
  using namespace TransitionKinds;
  transitions().FlipRBTransition(kCover, 2);
  EXPECT_EQ(ds.size(), 122u);
  ds.clear();
  transitions().FlipRBTransition(kReveal, 0);
  EXPECT_EQ(ds.size(), 21u);
  ExpectIdle();
}

// Every kind runs start to end through the window, Spin tuning its reduction afterwards.
TEST_F(TransitionsWindow, EveryKindRunsThroughTheWindowAndSpinTunesItself) {
  for (qint64 kind : TransitionKinds::kAll) {
    transitions().FlipRBTransition(kind, 0);
    EXPECT_EQ(ds.back(), 1.0) << kind;
    ExpectIdle();
    ExpectNoPicturesHeld(kind);
  }
  EXPECT_EQ(runs, int(std::size(TransitionKinds::kAll)));
  // Frames under the test's clock take no ticks: the factor set to 2 by the first Spin comes down.
  EXPECT_EQ(TransitionManager::iSpinResize, 1);
}

// A transition's faces, frame and working pictures take the pixels the last one left, so their
// pages are in memory; what is kept stays one transition's worth, whatever the number of
// transitions, follows the view's size, and goes once no transition has run for a while.
TEST_F(TransitionsWindow, TransitionsKeepOneTransitionsPixelsForTheNext) {
  using namespace TransitionKinds;
  PixelReserve::Release();
  TransitionManager::iSpinResize = 1;
  // The pixels of the full-size pictures: the faces with their masks and shown forms, the frame,
  // Wall's tile.
  std::set<const uchar*> pixels;
  onFrame = [&](int) {
    TransitionsState& s = PartTestAccess::State(transitions());
    for (const PicturePtr& p : {s.FlipRB_O, s.FlipRB_P, s.FlipRB_Frame}) {
      if (!p) continue;
      pixels.insert(p->Image().constBits());
      if (p->HasMask()) pixels.insert(p->Mask()->Image().constBits());
      if (p->HoldsComposite()) pixels.insert(p->Composite().constBits());
    }
    if (!s.wallTile.isNull()) pixels.insert(s.wallTile.constBits());
  };
  for (qint64 kind : {kZoomPush, kWall, kSpin}) {
    PixelReserve::Holding first;
    size_t firstPixels = 0;
    for (int run = 0; run < 4; ++run) {
      transitions().FlipRBTransition(kind, 0);
      ExpectNoPicturesHeld(kind);
      const PixelReserve::Holding held = PixelReserve::Held();
      if (run == 0) {
        first = held;
        firstPixels = pixels.size();
        EXPECT_GE(held.buffers, 3) << kind;
        continue;
      }
      EXPECT_EQ(pixels.size(), firstPixels) << kind << " run " << run << ": new pixels made";
      EXPECT_EQ(held.buffers, first.buffers) << kind << " run " << run;
      EXPECT_EQ(held.bytes, first.bytes) << kind << " run " << run;
    }
  }

  const qint64 before = PixelReserve::Held().bytes;
  window->view()->resize(window->view()->width() - 100, window->view()->height());
  transitions().FlipRBTransition(kFadeOutIn, 0);
  transitions().FlipRBTransition(kFadeOutIn, 0);
  const PixelReserve::Holding resized = PixelReserve::Held();
  transitions().FlipRBTransition(kFadeOutIn, 0);
  EXPECT_LT(resized.bytes, before);
  EXPECT_EQ(PixelReserve::Held().bytes, resized.bytes);

  QTimer* keep = window->findChild<QTimer*>(QStringLiteral("Transitions.keepPictures"));
  ASSERT_TRUE(keep);
  EXPECT_EQ(keep->interval(), Transitions::kKeepPicturesMs);
  EXPECT_TRUE(keep->isActive());
  keep->start(1);
  EXPECT_TRUE(TestEnvironment::WaitUntil([] { return PixelReserve::Held().buffers == 0; }, 5000));
}

// Requests while a transition runs (the frame loop handles events) wait: exactly one follows.
TEST_F(TransitionsWindow, RequestsDuringARunGiveOneFollowingRun) {
  using namespace TransitionKinds;
  onFrame = [this](int frame) {
    if (frame == 3 || frame == 5) transitions().StartAnimation_WithPreload();
  };
  transitions().StartAnimation_WithPreload();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(ds.size(), 42u);
  ExpectIdle();

  // A preview asked for during a run comes after it, as asked.
  runs = 0;
  ds.clear();
  kinds.clear();
  onFrame = [this](int frame) {
    if (frame == 2) transitions().FlipRBTransition(kGrid, 1);
  };
  transitions().StartAnimation_WithPreload();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(kinds.back(), kGrid);
  EXPECT_EQ(ds.size(), 21u + 62u);
}

// A new track that the player reports while a transition runs waits for it, and the display
// turns over by itself no more until the new track is shown: the flip timer stops at the change
// and starts again, a whole period on, after the transition that shows it.
TEST_F(TransitionsWindow, ATrackChangeDuringARunHoldsTheFlipsUntilItIsShown) {
  ProcessServices::SetPlayerProbeForTest([] { return true; });
  window->tmrAutoFlip()->SetMode(Timer::ModeMultiple);
  int flipsAtTheChange = -1;
  onFrame = [&](int frame) {
    if (frame != 3) return;
    window->nowPlaying().CheckID_Step2(
        QStringLiteral("<trackid>21</trackid><id>1</id><pid>P</pid><state>play</state><class>file track</class>"
                       "<nam>Next_Song</nam><art>The_Artist</art>"));
    flipsAtTheChange = window->tmrAutoFlip()->Mode();
  };
  transitions().StartAnimation_WithPreload();
  EXPECT_EQ(flipsAtTheChange, Timer::ModeOff);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(window->tmrAutoFlip()->Mode(), Timer::ModeMultiple);
  ExpectIdle();
  ProcessServices::SetPlayerProbeForTest({});
  GlobalModule::iTunesResponsive = false;
}

TEST_F(TransitionsWindow, HiddenWindowLoadsTheTrackAndSwapsSidesWithoutAnimating) {
  window->hide();
  que().bReadyToLoadFromQue = true;
  const int align = window->trackView()->TextAlign();
  transitions().StartAnimation_WithPreload();
  EXPECT_TRUE(ds.empty());
  EXPECT_FALSE(que().bReadyToLoadFromQue);
  EXPECT_EQ(window->trackView()->TextAlign(), 1 - align);
  ExpectIdle();
}

TEST_F(TransitionsWindow, DragOrQuitKeepsTheTrackPending) {
  que().bReadyToLoadFromQue = true;
  window->tmrMouseDrag()->SetMode(Timer::ModeMultiple);
  transitions().StartAnimation_WithPreload();
  window->tmrMouseDrag()->SetMode(Timer::ModeOff);
  EXPECT_TRUE(que().bReadyToLoadFromQue);
  EXPECT_TRUE(ds.empty());
}

// A close during the frames ends them at once: the window closes without waiting.
TEST_F(TransitionsWindow, CloseDuringARunEndsItAtOnce) {
  const QPointer<winMain> guard(window);
  onFrame = [this](int frame) {
    if (frame == 4) window->close();
  };
  transitions().StartAnimation_WithPreload();
  EXPECT_EQ(ds.size(), 4u);
  EXPECT_EQ(quits, 1);
  ASSERT_TRUE(guard);
  EXPECT_FALSE(window->view()->isVisible());
  EXPECT_FALSE(transitions().state().IsFlipAnimationInProgress);
}

TEST_F(TransitionsWindow, FirstTransitionReplacesTheStartupText) {
  window->stStartupInfo()->setVisible(true);
  window->trackView()->setVisible(false);
  transitions().StartAnimation_WithPreload();
  EXPECT_TRUE(window->stStartupInfo()->isHidden());
  EXPECT_FALSE(window->trackView()->isHidden());
}

TEST_F(TransitionsWindow, AnnouncementStartsThreeSecondsAfterTheSwap) {
  transitions().SetSpeakOnFlip(true);
  transitions().StartAnimation_WithPreload();
  EXPECT_FALSE(transitions().state().bSpeakonFlip);
  EXPECT_EQ(window->tmrSpeakTracks()->Mode(), Timer::ModeSingle);
  EXPECT_EQ(window->tmrSpeakTracks()->Period(), 3000);
}

// The face: the view less 3 units each way at the display's multiple, on the theme background;
// the track view's quality mode as it was.
TEST_F(TransitionsWindow, FaceIsTheViewLessItsMarginsAtTheDisplaysMultiple) {
  const int W = window->view()->width(), H = window->view()->height();
  PartTestAccess::State(window->frame()).lastRetinaMultiple = 0;
  window->trackView()->SetFastResize(true);
  PicturePtr face = transitions().RenderToPicture();
  ASSERT_TRUE(face);
  EXPECT_EQ(face->Width(), W - 3);
  EXPECT_EQ(face->Height(), H - 3);
  EXPECT_TRUE(window->trackView()->FastResize());
  PartTestAccess::State(window->frame()).lastRetinaMultiple = 2;
  face = transitions().RenderToPicture();
  EXPECT_EQ(face->Width(), (W - 3) * 2);
  EXPECT_EQ(face->Height(), (H - 3) * 2);
  EXPECT_EQ(face->PixelRatio(), 2);

  window->view()->resize(0, H);
  face = transitions().RenderToPicture();
  EXPECT_EQ(face->Width(), 1);
  EXPECT_EQ(face->Pixel(0, 0).red, 255);
  EXPECT_EQ(face->Pixel(0, 0).green, 0);
}

TEST_F(TransitionsWindow, HiddenRatingIsLeftOutOfTheFace) {
  window->cRating()->setVisible(true);
  window->cRating()->Rating = 100;
  const QRect r = window->cRating()->geometry();
  const int x = r.center().x(), y = r.center().y() - window->view()->y();
  const auto probe = [&] {
    PicturePtr face = transitions().RenderToPicture();
    QSet<QRgb> colours;
    for (int dx = -r.width() / 2 + 1; dx < r.width() / 2; ++dx) colours.insert(face->Pixel(x + dx, y).ToQRgb());
    return colours.size();
  };
  const qsizetype withStars = probe();
  window->cRating()->setVisible(false);
  EXPECT_GT(withStars, probe());
}

}  // namespace
