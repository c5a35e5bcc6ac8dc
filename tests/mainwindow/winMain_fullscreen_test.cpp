// Full screen, the system UI mode and auto-hide on a real window: the window follows the
// settings into and out of full screen with one colour reload per change, covers the desktop
// while the UI mode hides it, and its auto-hiding items rest and wake with the mouse.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>

#include "bridge/GlobalModule_iTunes.h"
#include "core/GlobalModule_System.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/FakeAppShell.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/shared/FramePointer.h"
#include "platform/SystemUiMode.h"
#include "support/TestEnvironment.h"
#include "support/WindowBoundsTable.h"

namespace {

constexpr Qt::WindowFlags kCover = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

class FullScreenWindow : public MainWindowTest {
 protected:
  void SetUp() override {
    TestEnvironment::ResetSettingsToDefaults();
    GlobalModule::BrowserOpen = false;
    GlobalModule::ScreensOverride = [] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; };
    kiosk = false;
    FramePointer::ButtonDownOverride = [this] { return buttonDown; };
    if (!shell.attachMenuBar) shell.UseTheApplicationsMenuBar();
    MainWindowTest::SetUp();
    window->show();
    ASSERT_TRUE(TestEnvironment::WaitUntil(
        [&] { return window->tmrFinishInit()->Mode() == Timer::ModeOff && !frame().state().bIsResizing; }, 20000));
    // Every test starts with both panes closed, whatever the start opened.
    GlobalModule::BrowserOpen = false;
    window->frame().AlignControls();
    shell.calls.clear();
  }
  void TearDown() override {
    SystemUiMode::Set(SystemUiMode::kModeNormal, 0);
    FramePointer::ButtonDownOverride = nullptr;
    MainWindowTest::TearDown();
    kiosk = false;
    GlobalModule::ScreensOverride = nullptr;
    GlobalModule::BrowserOpen = false;
    TestEnvironment::ResetSettingsToDefaults();
  }

  Frame& frame() { return window->frame(); }
  bool Covering() { return (window->windowFlags() & kCover) == kCover; }
  // The end of the resize that a change of full screen makes.
  bool SettledAt(bool fullScreen) {
    return TestEnvironment::WaitUntil([&] {
      return window->isFullScreen() == fullScreen && frame().state().bLastResizedWasFullscreen == fullScreen &&
             !frame().state().bIsResizing;
    });
  }

  // What the window asked of the shell for the screen: the backdrops and the system UI mode.
  QStringList ScreenCalls() const {
    QStringList out;
    for (const QString& call : shell.calls) {
      if (call == QLatin1String("UpdateKioskBacks")) out << QStringLiteral("backs");
      if (call == QLatin1String("UpdateKioskBacks(all)")) out << QStringLiteral("backs(all)");
      if (call == QLatin1String("UpdateUIMode")) out << QStringLiteral("uimode");
    }
    return out;
  }

  FakeAppShell shell;
  // Kiosk mode as the program reads it, off at the start and end of each test.
  bool& kiosk = ShellState::KioskMode;
  bool buttonDown = false;
};

TEST_F(FullScreenWindow, FollowsTheSettingInAndOutWithOneColourReloadPerChange) {
  Preferences::Fullscreen = true;
  Preferences::MainScreen = 3;
  const Qt::WindowFlags windowed = window->windowFlags();
  const WId native = window->winId();
  frame().UpdateForFullscreen(true);
  EXPECT_TRUE(window->isFullScreen());
  EXPECT_TRUE(window->isVisible());
  // Plain full screen is the window manager's state of the same native window: no new flags.
  EXPECT_EQ(window->windowFlags(), windowed);
  EXPECT_EQ(window->winId(), native);
  EXPECT_EQ(frame().state().iOnScreen, -2);
  EXPECT_EQ(Preferences::MainScreen, 0);
  EXPECT_EQ(ScreenCalls(), QStringList({"backs", "uimode"}));
  ASSERT_TRUE(SettledAt(true));

  // A picture made in the present colours survives resizes that stay full screen.
  window->cBrowserButton()->SetImage(Picture::Create(4, 4));
  const PicturePtr picture = window->cBrowserButton()->Image();
  window->Event_Resized();
  frame().UpdateForFullscreen(false);  // already full screen: no second toggle
  ASSERT_TRUE(SettledAt(true));
  EXPECT_EQ(window->cBrowserButton()->Image(), picture);

  shell.calls.clear();
  Preferences::Fullscreen = false;
  frame().UpdateForFullscreen(false);
  EXPECT_EQ(ScreenCalls(), QStringList({"uimode", "backs"}));
  ASSERT_TRUE(SettledAt(false)) << window->isFullScreen() << frame().state().bLastResizedWasFullscreen
                                << frame().state().bIsResizing << window->geometry().width();
  EXPECT_NE(window->cBrowserButton()->Image(), picture);  // the colours were loaded again
  EXPECT_FALSE(Covering());
  EXPECT_TRUE(window->isVisible());
}

TEST_F(FullScreenWindow, KioskModeWithoutTheBrowserClosesThePaneAndKeepsTheScreenUnrecorded) {
  kiosk = true;
  Preferences::KioskHasBrowser = false;
  GlobalModule::BrowserOpen = true;
  Preferences::MainScreen = 2;
  frame().UpdateForFullscreen(false);
  EXPECT_FALSE(GlobalModule::BrowserOpen);
  EXPECT_TRUE(window->isFullScreen());
  EXPECT_TRUE(Covering());
  EXPECT_EQ(Preferences::MainScreen, 2);
}

// A UI mode that hides the desktop (kiosk mode) keeps the window frameless above everything,
// windowed too, and hides its menu bar as the desktop's own menus would be hidden; the menu's
// shortcuts stay with the window.
TEST_F(FullScreenWindow, ASystemUiModeHidingTheDesktopKeepsTheWindowOnTopWithoutMenus) {
  if (!window->layout()->menuBar()) window->layout()->setMenuBar(new QMenuBar(window));
  QAction* shortcut = new QAction(window);
  shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  window->addAction(shortcut);
  window->frame().ApplyScreenCover();
  ASSERT_FALSE(Covering());
  ASSERT_TRUE(window->MenuBarShown());
  SystemUiMode::Set(SystemUiMode::kModeAllHidden, SystemUiMode::kOptionDisableProcessSwitch);
  EXPECT_TRUE(Covering());
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->MenuBarShown());
  EXPECT_TRUE(window->actions().contains(shortcut));
  SystemUiMode::Set(SystemUiMode::kModeNormal, 0);
  EXPECT_FALSE(Covering());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->MenuBarShown());
}

// Covering drops the title bar's hints, which would keep a frame; leaving gives them back.
TEST_F(FullScreenWindow, CoveringTakesTheTitleBarAwayAndLeavingGivesItBack) {
  const Qt::WindowFlags windowed = window->windowFlags();
  ASSERT_TRUE(windowed.testFlag(Qt::WindowTitleHint));
  EXPECT_EQ(Frame::CoverFlags(windowed, true), Qt::Window | kCover);
  EXPECT_EQ(Frame::CoverFlags(windowed, false), windowed);
  SystemUiMode::Set(SystemUiMode::kModeAllHidden, 0);
  EXPECT_EQ(window->windowFlags(), Qt::Window | kCover);
  SystemUiMode::Set(SystemUiMode::kModeNormal, 0);
  EXPECT_EQ(window->windowFlags(), windowed);
}

// Full screen asked for again just after it was left, before a window manager has given the window
// its frame back: the window is out of full screen but still has the screen's size, which is nobody's
// chosen frame. The frame stored when full screen first began stays stored.
TEST_F(FullScreenWindow, ComingBackBeforeTheFrameIsGivenBackKeepsTheStoredFrame) {
  const QRect stored(60, 50, 700, 420);
  ClearWindowBoundsTable();
  MyWindowManager::WindowBoundsFromString(
      QStringLiteral("winMain %1 %2 %3 %4").arg(stored.x()).arg(stored.y()).arg(stored.width()).arg(stored.height()));
  window->setGeometry(window->screen()->geometry());
  ASSERT_FALSE(window->isFullScreen());
  ASSERT_TRUE(frame().CoversItsScreen());

  Preferences::Fullscreen = true;
  frame().UpdateForFullscreen(false);
  ASSERT_TRUE(SettledAt(true));
  const qsizetype i = MyWindowManager::sKey.indexOf(QStringLiteral("winMain"));
  ASSERT_GE(i, 0);
  EXPECT_EQ(QRect(int(MyWindowManager::iLeft[i]), int(MyWindowManager::iTop[i]), int(MyWindowManager::iWidth[i]),
                  int(MyWindowManager::iHeight[i])),
            stored);
  ClearWindowBoundsTable();
}

// The window built as the program builds it, with the menu bar above its content area.
class FullScreenWindowWithMenuBar : public FullScreenWindow {
 protected:
  void SetUp() override {
    shell.attachMenuBar = [](QWidget* window) {
      auto* bar = new QMenuBar(window);
      bar->addMenu(QStringLiteral("File"));
      window->layout()->setMenuBar(bar);
    };
    FullScreenWindow::SetUp();
  }
  QRect Bar() { return ControlDesign::WindowRect(window->cPlaybackControls(), window->Content()); }
};

// Leaving full screen, the window takes its stored frame again once a window manager has had time
// to give back its own; by then the frame is the same and no resize follows. The control bar stays
// where it was before full screen, at the foot of the content area below the menu bar.
TEST_F(FullScreenWindowWithMenuBar, TheControlBarComesBackToItsPlaceAfterFullScreen) {
  ASSERT_TRUE(window->MenuBarShown());
  ASSERT_TRUE(window->layout()->menuBar()->height() > 0);
  const QRect windowed = window->geometry();
  const QRect bar = Bar();
  ASSERT_EQ(frame().state().myHeight, window->Content()->height());

  Preferences::Fullscreen = true;
  frame().UpdateForFullscreen(false);
  ASSERT_TRUE(SettledAt(true));
  Preferences::Fullscreen = false;
  frame().UpdateForFullscreen(false);
  ASSERT_TRUE(SettledAt(false));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->geometry() == windowed; }));

  // What the window does once the window manager's time is up.
  MyWindowManager::GetBounds(window, QStringLiteral("winMain"), false);
  frame().AlignControls();
  EXPECT_EQ(window->geometry(), windowed);
  EXPECT_EQ(frame().state().myHeight, window->Content()->height());
  EXPECT_EQ(frame().state().myWidth, window->Content()->width());
  EXPECT_EQ(Bar(), bar) << "the bar's top: " << Bar().top() << ", before full screen: " << bar.top();
}

// In full screen the menu bar is out of the way, and comes back over the top of the display while
// the pointer rests at the screen's top edge, as a desktop's own menu bar does; the display does not
// move for it. Its shortcuts work all the while. Back in a window it sits above the content again.
TEST_F(FullScreenWindowWithMenuBar, InFullScreenTheMenuBarShowsOnlyWhileThePointerIsAtTheTopEdge) {
  QMenuBar* bar = window->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QAction* shortcut = new QAction(window);
  shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  window->addAction(shortcut);
  const QRect windowed = window->geometry();

  Preferences::Fullscreen = true;
  frame().UpdateForFullscreen(false);
  ASSERT_TRUE(SettledAt(true));
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(window->Content()->geometry(), window->rect()) << "the display takes the whole screen";
  EXPECT_TRUE(window->actions().contains(shortcut));

  const QRect content = window->Content()->geometry();
  struct Step {
    const char* name;
    int y;  // the pointer, in the content area's coordinates
    bool shown;
  } steps[] = {
      {"in the middle", 300, false},
      {"at the top edge", 0, true},
      {"just below the bar", bar->sizeHint().height() - 1, true},
      {"below it", bar->sizeHint().height() + 20, false},
      {"at the top edge again", 0, true},
  };
  for (const Step& step : steps) {
    window->Event_MouseMove(200, step.y);
    EXPECT_EQ(bar->isVisible(), step.shown) << step.name;
    EXPECT_EQ(window->Content()->geometry(), content) << step.name << ": the display stays where it is";
    if (step.shown) {
      EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0)) << step.name;
    }
  }

  Preferences::Fullscreen = false;
  frame().UpdateForFullscreen(false);
  ASSERT_TRUE(SettledAt(false));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->geometry() == windowed; }));
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(window->layout()->menuBar(), bar);
  EXPECT_EQ(window->Content()->geometry().top(), bar->geometry().bottom() + 1);
  window->Event_MouseMove(200, 300);
  EXPECT_TRUE(bar->isVisible()) << "an ordinary window keeps its menu bar";
}

// A window maximized before full screen is maximized again after it.
TEST_F(FullScreenWindow, LeavingFullScreenGivesBackTheMaximizedWindow) {
  for (bool maximized : {true, false}) {
    if (maximized)
      window->showMaximized();
    else
      window->showNormal();
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->isMaximized() == maximized; })) << maximized;
    Preferences::Fullscreen = true;
    frame().UpdateForFullscreen(false);
    ASSERT_TRUE(SettledAt(true)) << maximized;
    Preferences::Fullscreen = false;
    frame().UpdateForFullscreen(false);
    ASSERT_TRUE(SettledAt(false)) << maximized;
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return window->isMaximized() == maximized; })) << maximized;
  }
}

// ---- Auto-hide.

TEST_F(FullScreenWindow, ItemsHideOnlyOnceNoButtonIsHeld) {
  Preferences::AutoHideLinks = true;
  PartTestAccess::State(window->nowPlaying()).iTrackKind = 1;  // a stream, with its website line
  window->cLyrics()->HeaderShown = true;
  buttonDown = true;
  window->tmrHideCursor()->SetMode(Timer::ModeOff);
  window->tmrHideCursor()->Action(window->tmrHideCursor());
  EXPECT_TRUE(frame().state().bShowAutoHideItems);
  EXPECT_EQ(window->tmrHideCursor()->Mode(), Timer::ModeSingle);  // another full period

  buttonDown = false;
  window->tmrHideCursor()->Action(window->tmrHideCursor());
  EXPECT_FALSE(frame().state().bShowAutoHideItems);
  EXPECT_TRUE(window->trackView()->HideWebsite());
  EXPECT_FALSE(window->cLyrics()->HeaderShown);

  // A move over any control of the window wakes them.
  window->tmrHideCursor()->SetMode(Timer::ModeOff);
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window->trackView(), &move);
  EXPECT_TRUE(frame().state().bShowAutoHideItems);
  EXPECT_FALSE(window->trackView()->HideWebsite());
  EXPECT_EQ(window->tmrHideCursor()->Mode(), Timer::ModeSingle);
}

TEST_F(FullScreenWindow, ANonStreamsWebsiteLineIsNeverTouched) {
  Preferences::AutoHideLinks = true;
  PartTestAccess::State(window->nowPlaying()).iTrackKind = 0;
  window->trackView()->SetHideWebsite(true);
  frame().DoMouseMoveUpdate();
  window->tmrHideCursor()->Action(window->tmrHideCursor());
  frame().DoMouseMoveUpdate();
  EXPECT_TRUE(window->trackView()->HideWebsite());
  window->trackView()->SetHideWebsite(false);
  window->tmrHideCursor()->Action(window->tmrHideCursor());
  EXPECT_FALSE(window->trackView()->HideWebsite());
}

}  // namespace
