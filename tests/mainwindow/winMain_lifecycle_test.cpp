// The main window's start and end: built hidden, shown by its start timer in its stored frame,
// closed with its frame stored, and the application asked to quit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

#include "app/AppSeams.h"
#include "core/GlobalModule_System.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/frame/Frame.h"
#include "support/QtPrinters.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "support/WindowBoundsTable.h"

namespace {

class Lifecycle : public MainWindowTest {
 protected:
  void SetUp() override {
    GlobalModule::ScreensOverride = [] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; };
    ClearWindowBoundsTable();
    Preferences::Fullscreen = false;
    MainWindowTest::SetUp();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    ClearWindowBoundsTable();
    Preferences::Fullscreen = false;
    GlobalModule::ScreensOverride = nullptr;
  }
  static void StoreFrame(const QString& key, int left, int top, int width, int height) {
    MyWindowManager::WindowBoundsFromString(
        QStringLiteral("%1 %2 %3 %4 %5").arg(key).arg(left).arg(top).arg(width).arg(height));
  }
};

TEST_F(Lifecycle, FirstShowRestoresTheStoredFrame) {
  StoreFrame(QStringLiteral("winMain"), 100, 120, 800, 500);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->isVisible(); }));
  EXPECT_EQ(window->size(), QSize(800, 500));
  EXPECT_EQ(window->frame().state().myWidth, window->Content()->width());
  EXPECT_EQ(window->frame().state().myHeight, window->Content()->height());
  EXPECT_EQ(window->frame().state().myWidth, 800);
}

// The window's frame is the desktop's, known only once the window shows: a stored frame that fits
// the screen without it is moved up once the frame is known, so that the frame's foot stays on the
// screen too (the offscreen platform frames a shown window with 2 pixels on each side).
TEST_F(Lifecycle, OnceShownTheWindowsFrameIsKeptOnTheScreenToo) {
  StoreFrame(QStringLiteral("winMain"), 100, 1080 - 500, 800, 500);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->isVisible(); }));
  ASSERT_GT(window->frameGeometry().bottom(), window->geometry().bottom()) << "the window has a frame";
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return window->frameGeometry().bottom() <= 1079; }))
      << "the frame's foot at " << window->frameGeometry().bottom();
  EXPECT_EQ(window->size(), QSize(800, 500));
}

// The stored frame is the one full screen gives back later; the design frame never replaces it.
TEST_F(Lifecycle, FirstShowInFullScreenKeepsTheStoredFrame) {
  StoreFrame(QStringLiteral("winMain"), 100, 120, 800, 500);
  Preferences::Fullscreen = true;
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->isVisible(); }));
  EXPECT_TRUE(window->isFullScreen());
  ASSERT_EQ(MyWindowManager::sKey, QStringList{"winMain"});
  EXPECT_EQ((QList<qint64>{MyWindowManager::iLeft[0], MyWindowManager::iTop[0], MyWindowManager::iWidth[0],
                           MyWindowManager::iHeight[0]}),
            (QList<qint64>{100, 120, 800, 500}));
}

// A start in full screen, or in kiosk mode, shows the window before it ever had the user's frame.
// The frame stored in an earlier run stays stored; leaving full screen or kiosk mode comes back to
// it, and so does the close that follows.
TEST_F(Lifecycle, LeavingAStartInFullScreenOrKioskModeGivesBackTheStoredFrame) {
  const QRect stored(100, 120, 800, 500);
  const auto storedNow = [] {
    return MyWindowManager::sKey == QStringList{"winMain"}
               ? QRect(int(MyWindowManager::iLeft[0]), int(MyWindowManager::iTop[0]), int(MyWindowManager::iWidth[0]),
                       int(MyWindowManager::iHeight[0]))
               : QRect();
  };
  struct KioskOffAfterwards {
    ~KioskOffAfterwards() { ShellState::KioskMode = false; }
  } kioskOff;
  bool& kiosk = ShellState::KioskMode;
  kiosk = false;
  for (const bool kioskStart : {false, true}) {
    SCOPED_TRACE(kioskStart ? "kiosk mode" : "full screen");
    if (kioskStart) {
      // A fresh window, as at the start: kiosk mode covers the screen before the first show.
      winMain::DestroyInstance();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ClearWindowBoundsTable();
      window = winMain::Make();
    }
    StoreFrame(QStringLiteral("winMain"), stored.x(), stored.y(), stored.width(), stored.height());
    if (kioskStart) {
      kiosk = true;
      window->frame().UpdateForFullscreen(true);
    } else {
      Preferences::Fullscreen = true;
    }
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] {
      return window->isVisible() && window->isFullScreen() && window->tmrFinishInit()->Mode() == Timer::ModeOff;
    }));
    EXPECT_EQ(storedNow(), stored);

    if (kioskStart) {
      kiosk = false;
      window->frame().UpdateForFullscreen(true);
    } else {
      Preferences::Fullscreen = false;
      window->frame().UpdateForFullscreen(false);
    }
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return !window->isFullScreen() && window->geometry() == stored; }))
        << window->geometry().width() << "x" << window->geometry().height();
    EXPECT_EQ(storedNow(), stored);
    window->close();
    EXPECT_EQ(storedNow(), stored);
  }
}

TEST_F(Lifecycle, ClosingStoresTheFrame) {
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->isVisible(); }));
  window->resize(640, 480);
  window->close();
  ASSERT_EQ(MyWindowManager::sKey, QStringList{"winMain"});
  EXPECT_EQ(MyWindowManager::iWidth.value(0), 640);
  EXPECT_EQ(MyWindowManager::iHeight.value(0), 480);
}

// The application's activation and menus reach the main window only while it says it is open.
TEST_F(Lifecycle, TheWindowIsOpenFromItsOpeningToItsClose) {
  Seams::MainWindow seam;
  EXPECT_TRUE(seam.IsOpen());
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->isVisible(); }));
  EXPECT_TRUE(seam.IsOpen());
  window->close();
  EXPECT_FALSE(seam.IsOpen());
  EXPECT_EQ(quits, 1);
}

TEST_F(Lifecycle, GoingFullScreenFirstStoresTheFrame) {
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->isVisible(); }));
  window->setGeometry(100, 120, 640, 480);
  Seams::MainWindow seam;
  seam.ToggleFullScreen();
  EXPECT_TRUE(window->isFullScreen());
  ASSERT_EQ(MyWindowManager::sKey, QStringList{"winMain"});
  EXPECT_EQ((QList<qint64>{MyWindowManager::iLeft[0], MyWindowManager::iTop[0], MyWindowManager::iWidth[0],
                           MyWindowManager::iHeight[0]}),
            (QList<qint64>{100, 120, 640, 480}));
  seam.ToggleFullScreen();
  EXPECT_FALSE(window->isFullScreen());
  EXPECT_EQ(MyWindowManager::iWidth[0], 640);
}

TEST_F(Lifecycle, FinishInitShowsTheWindowAtItsDesignSizeAndStartsThePoll) {
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->isVisible(); }));
  EXPECT_EQ(window->Content()->size(), QSize(600, 400));
  EXPECT_EQ(window->tmrFinishInit()->Mode(), Timer::ModeOff);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Calls("tmrCheckID_Action") > 0; }));

  const QImage shot = window->grab().toImage();
  EXPECT_EQ(shot.size(), window->size() * shot.devicePixelRatio());
  // A corner the browser pane never covers (the pane, open when an earlier start left it open,
  // paints its list over the middle): the control bar's grey at the foot, the view above it.
  const qreal ratio = shot.devicePixelRatio();
  const QColor foot(shot.pixel(QPoint(20, 390) * ratio));
  EXPECT_NE(foot, QColor(Qt::black));
  EXPECT_NE(QColor(shot.pixel(QPoint(20, 360) * ratio)), foot);
  // A developer who wants to look at it sets VARNOLITE_SCREENSHOT_DIR.
  Screenshot(shot, "winMain.png");
}

TEST_F(Lifecycle, ClosingTheWindowQuitsOnceAndStopsItsWork) {
  window->show();
  QPointer<winMain> closed = window;
  EXPECT_TRUE(window->close());
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(winMain::Instance(), nullptr);
  EXPECT_EQ(closed->tmrAutoFlip()->Mode(), Timer::ModeOff);
  EXPECT_EQ(closed->tmrCheckID()->Mode(), Timer::ModeOff);
  EXPECT_FALSE(closed->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  // Asking for the window after it went builds none; only the application's Make builds a fresh one,
  // and asking again answers that same window.
  EXPECT_EQ(winMain::Instance(), nullptr);
  EXPECT_EQ(winMain::Instance(), nullptr);
  window = winMain::Make();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(winMain::Make(), window);
  EXPECT_EQ(winMain::Instance(), window);
}

TEST_F(Lifecycle, ClosingWhileTheApplicationQuitsAsksForNoSecondQuit) {
  winMain::SetApplicationQuitting(true);
  EXPECT_TRUE(window->close());
  EXPECT_EQ(quits, 0);
}

}  // namespace
