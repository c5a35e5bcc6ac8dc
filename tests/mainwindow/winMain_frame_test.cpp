// The main window's frame on a real window: the layout applied to the controls, sizes that never
// go negative, the panes' state at the start and at the close, kiosk mode's hold on the close,
// the flip period and the colour scheme.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <stdexcept>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/Browser.h"
#include "browser/BrowserGlobal.h"
#include "core/BrowserPreferences.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_System.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/FakeAppShell.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/WindowBoundsTable.h"

namespace {

class FrameWindow : public MainWindowTest {
 protected:
  void SetUp() override {
    TestEnvironment::ResetSettingsToDefaults();
    GlobalModule::BrowserOpen = false;
    GlobalModule::ScreensOverride = [] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; };
    kiosk = false;
    ClearWindowBoundsTable();
    Before();
    MainWindowTest::SetUp();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    kiosk = false;
    GlobalModule::ScreensOverride = nullptr;
    GlobalModule::BrowserOpen = false;
    ClearWindowBoundsTable();
    TestEnvironment::ResetSettingsToDefaults();
  }
  // Settings a test wants before the window opens.
  virtual void Before() {}

  Frame& frame() { return window->frame(); }
  QRect WindowRectOf(const QWidget* control) { return ControlDesign::WindowRect(control, window->Content()); }
  bool Shown(const QWidget* control) { return !control->isHidden(); }

  // Kiosk mode as the program reads it, off at the start and end of each test.
  bool& kiosk = ShellState::KioskMode;
  FakeAppShell shell;
};

// Every size the window can be asked for, down to nothing and far beyond the screen, lays out
// without a negative size and without throwing, in both orientations and with every pane.
TEST_F(FrameWindow, ResizingThroughATableOfSizesNeverGivesANegativeGeometry) {
  const QSize sizes[] = {{1, 1}, {300, 200}, {600, 400}, {1000, 999}, {1000, 1000}, {20000, 300}, {300, 20000}};
  for (int panes = 0; panes < 4; ++panes) {
    GlobalModule::BrowserOpen = panes & 1;
    Preferences::ShowInfo = panes & 2;
    for (const QSize& size : sizes) {
      for (double share : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " panes " << panes << " share "
                                        << share);
        Preferences::BrowserOrientationHorizontal = Preferences::BrowserOrientationVertical = share;
        window->resize(size);
        // The window keeps its minimum size; the layout is also driven with the size asked for.
        for (bool recorded : {false, true}) {
          if (recorded) PartTestAccess::State(frame()).myWidth = size.width();
          if (recorded) PartTestAccess::State(frame()).myHeight = size.height();
          EXPECT_NO_THROW(frame().AlignControls());
          EXPECT_GE(frame().ViewWidth(), 0);
          EXPECT_GE(frame().ViewHeight(), 0);
          EXPECT_GE(frame().InfoWidth(), 0);
          EXPECT_GE(frame().InfoHeight(), 0);
          EXPECT_FALSE(BrowserGlobal::ScreenUpdatesPaused());
          EXPECT_EQ(window->trackView()->width(), std::max(0, frame().ViewWidth() - 3));
          EXPECT_EQ(window->trackView()->height(), std::max(0, frame().ViewHeight() - 3));
        }
      }
    }
  }
}

TEST_F(FrameWindow, LayoutTakesTheOverlaysOutOfTheirContainersOntoTheWindow) {
  frame().AlignControls();
  for (QWidget* overlay : {static_cast<QWidget*>(window->cMessage()), static_cast<QWidget*>(window->cBezel()),
                           static_cast<QWidget*>(window->cRating())}) {
    EXPECT_EQ(overlay->parentWidget(), window->Content()) << overlay->objectName();
  }
  EXPECT_EQ(frame().state().iBorder, 3);
  const int vw = frame().ViewWidth(), vh = frame().ViewHeight();
  EXPECT_EQ(window->view()->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(window->view()->width(), vw);
  EXPECT_EQ(WindowRectOf(window->cBezel()), FrameGeometry::BezelRect(vw, vh));
  EXPECT_EQ(WindowRectOf(window->cRating()), FrameGeometry::RatingRect(vw, vh, window->trackView()->TextAlign()));
  EXPECT_GT(window->cMessage()->height(), 0);  // the overlay fits its height to its text
}

TEST_F(FrameWindow, ScreenDrawingResumesWhenALayoutStepThrows) {
  window->show();
  ASSERT_TRUE(window->updatesEnabled());
  try {
    BrowserGlobal::ScreenUpdatesPause pause;
    EXPECT_FALSE(window->updatesEnabled());
    throw std::runtime_error("a step failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(window->updatesEnabled());
  EXPECT_FALSE(BrowserGlobal::ScreenUpdatesPaused());
}

TEST_F(FrameWindow, ScreenDrawingPausesNestAndResumeWithTheLast) {
  window->show();
  BrowserGlobal::PauseScreenUpdates();
  BrowserGlobal::PauseScreenUpdates();
  BrowserGlobal::ResumeScreenUpdates();
  EXPECT_FALSE(window->updatesEnabled());
  BrowserGlobal::ResumeScreenUpdates();
  EXPECT_TRUE(window->updatesEnabled());
  BrowserGlobal::ResumeScreenUpdates();  // one too many changes nothing
  EXPECT_FALSE(BrowserGlobal::ScreenUpdatesPaused());
}

// The navigation bar grows with the window and the interface scale, and is never below 30.
TEST_F(FrameWindow, NavigationBarHeightFollowsTheWindowAndTheScale) {
  Preferences::UIScale = 100;
  EXPECT_EQ(BrowserGlobal::GetNavBarHeight(300, 200), 30);
  const int large = BrowserGlobal::GetNavBarHeight(1920, 1080);
  EXPECT_GT(large, 30);
  Preferences::UIScale = 200;
  EXPECT_GT(BrowserGlobal::GetNavBarHeight(1920, 1080), large);
  Preferences::UIScale = 0;
  EXPECT_EQ(BrowserGlobal::GetNavBarHeight(1920, 1080), 30);
}

class FrameWithBrowserAtStart : public FrameWindow {
 protected:
  void Before() override {
    Browser::ResetForTest();  // a fresh run: the browser has not had its first opening yet
    BrowserPreferences::OpenOnStartup = true;
    BrowserPreferences::VirtualKeyboardAlwaysOn = true;
    Preferences::ShowInfo = true;
  }
};

TEST_F(FrameWithBrowserAtStart, TheBrowserPaneOpensAtStartAndArmsTheBrowsersFirstOpening) {
  EXPECT_TRUE(GlobalModule::BrowserOpen);
  for (QWidget* control : {static_cast<QWidget*>(window->cBrowser()), static_cast<QWidget*>(window->nav()),
                           static_cast<QWidget*>(window->list()), static_cast<QWidget*>(window->editSearch()),
                           static_cast<QWidget*>(window->cLyrics()), static_cast<QWidget*>(window->cBrowserResize()),
                           static_cast<QWidget*>(window->cLyricsResize())}) {
    EXPECT_TRUE(Shown(control)) << control->objectName();
  }
  EXPECT_EQ(window->tmrBrowserOpenDelay()->Period(), 100);
  EXPECT_EQ(window->tmrBrowserOpenDelay()->Mode(), Timer::ModeMultiple);
  EXPECT_EQ(window->focusWidget(), window->list());
  EXPECT_EQ(window->editSearch()->parentWidget(), window->Content());
  EXPECT_EQ(window->cBrowser()->parentWidget(), window->Content());
  // Side by side: the browser pane at the right of the track view, the info pane below it.
  ASSERT_EQ(frame().BrowserOrientation(), 1);
  EXPECT_EQ(window->cBrowser()->x(), frame().ViewWidth());
  EXPECT_EQ(window->cLyrics()->x(), frame().ViewWidth());
  EXPECT_EQ(window->cLyrics()->y(), window->cBrowser()->y() + window->cBrowser()->height());
  EXPECT_TRUE(window->list()->BorderLeft);
  EXPECT_TRUE(window->nav()->BorderLeft);
  EXPECT_TRUE(window->cLyrics()->BorderLeft);

  // Later layouts while the pane stays open leave the timer alone.
  window->tmrBrowserOpenDelay()->SetMode(Timer::ModeOff);
  frame().AlignControls();
  EXPECT_EQ(window->tmrBrowserOpenDelay()->Mode(), Timer::ModeOff);

  // The keyboard shows only while the search field has the focus.
  EXPECT_TRUE(window->vKeyboard()->isHidden());
  window->show();
  window->activateWindow();
  window->editSearch()->setFocus();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->focusWidget() == window->editSearch(); }));
  frame().AlignBrowserControls();
  EXPECT_TRUE(Shown(window->vKeyboard()));
  const QRect nav = WindowRectOf(window->nav());
  EXPECT_EQ(WindowRectOf(window->vKeyboard()).top(), nav.bottom() + 1);
  EXPECT_EQ(WindowRectOf(window->list()).top(), WindowRectOf(window->vKeyboard()).bottom() + 1);
  window->list()->setFocus();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->focusWidget() == window->list(); }));
  frame().AlignBrowserControls();
  EXPECT_TRUE(window->vKeyboard()->isHidden());
  EXPECT_EQ(WindowRectOf(window->list()).top(), nav.bottom() + 1);

  // Closing the pane hides its controls; the info pane keeps the sidebar and its splitter.
  GlobalModule::BrowserOpen = false;
  frame().AlignControls();
  EXPECT_TRUE(window->cBrowser()->isHidden());
  EXPECT_TRUE(window->list()->isHidden());
  EXPECT_TRUE(Shown(window->cBrowserResize()));
  EXPECT_TRUE(window->cLyricsResize()->isHidden());
  EXPECT_EQ(window->cLyrics()->y(), -1);
}

// The pane closed while the window is not active (kiosk mode without the browser entered as the
// window is built, before it first shows, or behind the kiosk password window) takes the keyboard
// off its hidden controls: kept there, every key of the window (Space, which in kiosk mode asks
// for the password) would go to the hidden list once the window became active. The browser's
// first opening, armed as the pane showed, waits for its next showing.
TEST_F(FrameWithBrowserAtStart, ThePaneClosedWhileTheWindowIsInactiveLeavesItsKeysToTheWindow) {
  ASSERT_FALSE(window->isActiveWindow());
  ASSERT_EQ(window->focusWidget(), window->list());
  kiosk = true;
  Preferences::KioskHasBrowser = false;
  GlobalModule::BrowserOpen = false;
  frame().AlignControls();
  EXPECT_TRUE(window->list()->isHidden());
  EXPECT_EQ(window->focusWidget(), nullptr) << "the window itself takes the keys when it becomes active";
  // Nor does the browser open into the hidden pane: its first opening waits for the pane to show.
  EXPECT_EQ(window->tmrBrowserOpenDelay()->Mode(), Timer::ModeOff);
  kiosk = false;
  GlobalModule::BrowserOpen = true;
  frame().AlignControls();
  EXPECT_EQ(window->tmrBrowserOpenDelay()->Mode(), Timer::ModeMultiple);
  EXPECT_EQ(window->focusWidget(), window->list());
}

TEST_F(FrameWindow, TheBrowserPanesStateAtCloseIsItsStateAtTheNextStart) {
  GlobalModule::BrowserOpen = true;
  window->close();
  EXPECT_TRUE(BrowserPreferences::OpenOnStartup);
  GlobalModule::BrowserOpen = false;
  window = winMain::Make();
  EXPECT_TRUE(GlobalModule::BrowserOpen);
  // Kiosk mode without the browser permission does not open it.
  GlobalModule::BrowserOpen = false;
  kiosk = true;
  Preferences::KioskHasBrowser = false;
  winMain::DestroyInstance();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  window = winMain::Make();
  EXPECT_FALSE(GlobalModule::BrowserOpen);
  kiosk = false;
}

// The flip period follows the saved delay, within the delays the preferences offer.
TEST_F(FrameWindow, TheFlipPeriodAtOpenFollowsTheSavedDelay) {
  EXPECT_EQ(window->tmrAutoFlip()->Period(), 300000);  // the default 300 s
  struct Case {
    qint64 seconds;
    int period;
  } cases[] = {{15, 15000}, {60, 60000}, {600, 600000}, {0, 15000}, {-5, 15000}, {5, 15000}, {100000, 600000}};
  for (const Case& c : cases) EXPECT_EQ(Frame::AutoFlipPeriodMs(c.seconds), c.period) << c.seconds;
}

TEST_F(FrameWindow, OpeningSetsTheFramesFirstValues) {
  EXPECT_TRUE(GlobalModule::bWinMainOpen);
  EXPECT_TRUE(frame().state().bShowAutoHideItems);
  EXPECT_EQ(frame().state().iOnScreen, -1);
  EXPECT_EQ(window->cLyrics()->EmptyMessage, QStringLiteral("Loading..."));
  EXPECT_EQ(window->trackView()->TextFont(), Preferences::DisplayFont);
  EXPECT_EQ((QList<qint64>{frame().state().ClipX, frame().state().ClipY, frame().state().ClipW, frame().state().ClipH}),
            (QList<qint64>{0, 0, 3, 3}));
  EXPECT_EQ(window->tmrFinishInit()->Period(), 10);
  EXPECT_FALSE(window->isVisible());
  window->show();
  window->grab();
  EXPECT_GE(frame().state().lastRetinaMultiple, 1);
}

// A close that kiosk mode refuses keeps the window open and its display following the player.
TEST_F(FrameWindow, AKioskCloseWithoutThePasswordKeepsTheWindowAndItsPollRunning) {
  window->show();
  window->tmrCheckID()->SetPeriod(100000);
  window->tmrCheckID()->SetMode(Timer::ModeSingle);
  kiosk = true;
  EXPECT_FALSE(window->close());
  EXPECT_EQ(shell.Count(QStringLiteral("SetKioskMode(0,0)")), 1);
  EXPECT_EQ(shell.calls.filter(QStringLiteral("SetKioskMode")).size(), 1);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(GlobalModule::bWinMainOpen);
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(window->tmrCheckID()->Mode(), Timer::ModeSingle);
  EXPECT_EQ(window->tmrAutoFlip()->Mode(), Timer::ModeMultiple);

  // With the password given, kiosk mode ends and the window closes and quits.
  shell.kioskPasswordGiven = true;
  EXPECT_TRUE(window->close());
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(GlobalModule::bWinMainOpen);
}

TEST_F(FrameWindow, ClosingInFullScreenStoresNoFrame) {
  Preferences::Fullscreen = true;
  window->show();
  window->close();
  EXPECT_TRUE(MyWindowManager::sKey.isEmpty());
  EXPECT_EQ(quits, 1);
}

TEST_F(FrameWindow, SwitchingTheColourSchemeDropsEveryPictureOfTheOldColours) {
  // With an alpha channel, so the buttons keep the very picture given.
  const PicturePtr old = Picture::CreateAlpha(4, 4);
  QList<cButtonBlack*> black{window->btnBack(), window->btnNext(), window->btnPausePlay()};
  QList<cImageButton*> image{window->cContextualMenu(), window->cVolumeButton(), window->cShuffleButton(),
                             window->cLoopButton(),     window->cRecentMenu(),   window->cTunemarkMenu(),
                             window->cLinkMenu(),       window->cInfoButton(),   window->cBrowserButton()};
  ASSERT_EQ(black.size() + image.size(), 12);
  for (cButtonBlack* b : black) b->SetIcon(old);
  for (cImageButton* b : image) b->SetImage(old);
  PartTestAccess::State(window->playerBar()).pPlaybackControlsBackdrop = old;

  Preferences::Theme = 1;  // light in a window
  ColorScheme::LoadCurrentScheme();
  frame().UpdateToColorScheme();
  EXPECT_EQ(window->Content()->palette().color(QPalette::Window), QColor(Qt::white));
  for (cButtonBlack* b : black) EXPECT_NE(b->Icon(), old) << b->objectName();
  for (cImageButton* b : image) EXPECT_NE(b->Image(), old) << b->objectName();
  EXPECT_NE(window->playerBar().state().pPlaybackControlsBackdrop, old);

  Preferences::Theme = 0;
  ColorScheme::LoadCurrentScheme();
  frame().UpdateToColorScheme();
  EXPECT_EQ(window->Content()->palette().color(QPalette::Window), QColor(Qt::black));
}

}  // namespace
