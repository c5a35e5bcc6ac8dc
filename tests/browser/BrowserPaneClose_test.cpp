// The main window ends while the library search field holds the keyboard focus: closed as the
// user closes it, or deleted while still shown (a quit that skips the close). The field's
// focus-out must reach the browser part only while that part exists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/BrowserPane.h"
#include "controls/PathNavigator.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/playerbar/PlayerBarFixture.h"
#include "mainwindow/shared/FrameLoop.h"
#include "platform/TextField.h"
#include "support/TestEnvironment.h"

namespace {

class BrowserPaneClose : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    window->show();
    QApplication::setActiveWindow(window);
    GlobalModule::BrowserOpen = false;
    window->frame().ToggleBrowser(false);
    TextField* field = window->editSearch();
    // Opening the pane hands the focus to its list as its events run: ask until the field keeps it.
    ASSERT_TRUE(TestEnvironment::WaitUntil(
        [&] {
          field->setFocus(Qt::MouseFocusReason);
          return QApplication::focusWidget() == field;
        },
        5000));
    ASSERT_EQ(window->nav()->SearchField, 2);
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    GlobalModule::BrowserOpen = false;
  }
};

TEST_F(BrowserPaneClose, ClosingTheWindowTakesTheFocusFromTheFieldWhileThePaneStillExists) {
  QPointer<winMain> closed = window;
  EXPECT_TRUE(window->close());
  // The field let the focus go while the window was being closed, so the bar shows its box idle.
  ASSERT_FALSE(closed.isNull());
  EXPECT_EQ(closed->nav()->SearchField, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  EXPECT_EQ(quits, 1);
}

TEST_F(BrowserPaneClose, DeletingTheShownWindowDoesNotCallIntoItsRemovedParts) {
  QPointer<TextField> field = window->editSearch();
  winMain::DestroyInstance();
  QCoreApplication::processEvents();
  EXPECT_TRUE(field.isNull());
  EXPECT_EQ(winMain::Instance(), nullptr);
}

// Closing the pane while its list or its search field has the keyboard: the next key reaches the
// window's own handler at once ("b" or "s" opens the pane again), not the hidden control. (Each
// case has its own key: the same key again within a quarter second counts as the key held.)
TEST_F(BrowserPaneClose, KeysReachTheWindowAtOnceAfterThePaneCloses) {
  const std::pair<QWidget*, Qt::Key> cases[] = {{window->list(), Qt::Key_B}, {window->editSearch(), Qt::Key_S}};
  for (const auto& [holder, key] : cases) {
    SCOPED_TRACE(holder->metaObject()->className());
    if (!GlobalModule::BrowserOpen) window->frame().ToggleBrowser(false);
    ASSERT_TRUE(TestEnvironment::WaitUntil(
        [&] {
          holder->setFocus(Qt::OtherFocusReason);
          return QApplication::focusWidget() == holder;
        },
        5000));
    window->frame().ToggleBrowser(false);
    ASSERT_FALSE(GlobalModule::BrowserOpen);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(!focus || focus->isVisible()) << focus->metaObject()->className();
    // A key goes where the application delivers it: the focus widget, else the active window.
    QTest::keyClick(focus ? focus : static_cast<QWidget*>(window), key);
    EXPECT_TRUE(TestEnvironment::WaitUntil([] { return GlobalModule::BrowserOpen; }, 3000));
  }
}

// The pane slides shut (one tick per frame) while its list has the keyboard, and the user presses
// a key in the middle of the slide: the key is the window's, not the list's that is going away,
// and acts once the pane is closed.
class BrowserPaneClosingKeys : public PlayerBarTest {
 protected:
  void SetUp() override {
    // The slide's length among them (a quarter of a second, one frame per tick here).
    TestEnvironment::ResetSettingsToDefaults();
    PlayerBarTest::SetUp();
    Reply(QStringLiteral("iTunesAction"), "<result>true</result><message>10</message>");
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->Active(); }, 5000));
    GlobalModule::BrowserOpen = false;
    window->frame().ToggleBrowser(false);
    ASSERT_TRUE(GlobalModule::BrowserOpen);
    ASSERT_TRUE(TestEnvironment::WaitUntil(
        [&] {
          window->list()->setFocus(Qt::OtherFocusReason);
          return QApplication::focusWidget() == window->list();
        },
        5000));
  }
  void TearDown() override {
    FrameLoop::AfterFrame = nullptr;
    PlayerBarTest::TearDown();
    GlobalModule::BrowserOpen = false;
    TestEnvironment::ResetSettingsToDefaults();
  }
  // Closes the pane with its slide, pressing `key` at its third frame where the application
  // delivers it (the focus widget, else the active window); the player's actions seen up to the
  // frame after the press are kept in `duringSlide`.
  void CloseWithKeyInTheSlide(Qt::Key key) {
    int frames = 0;
    FrameLoop::AfterFrame = [&] {
      ++frames;
      if (frames == 3) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : static_cast<QWidget*>(window), key);
      } else if (frames == 4) {
        duringSlide = CallsOf(QStringLiteral("iTunesAction"));
      }
    };
    window->frame().ToggleBrowser(true);
    FrameLoop::AfterFrame = nullptr;
    ASSERT_GE(frames, 4) << "the pane closed without its slide";
  }

  QStringList duringSlide;
};

TEST_F(BrowserPaneClosingKeys, SpaceInTheSlidePlaysOnceThePaneIsClosed) {
  CloseWithKeyInTheSlide(Qt::Key_Space);
  EXPECT_TRUE(duringSlide.isEmpty()) << "the key acted while the pane was still sliding";
  EXPECT_FALSE(GlobalModule::BrowserOpen);
  EXPECT_EQ(CallsOf(QStringLiteral("iTunesAction")), QStringList{QStringLiteral("0")}) << "play/pause, once";
  // Keys act at once again (past the quarter second that counts the same key as held).
  Clock::AdvanceTicks(20);
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : static_cast<QWidget*>(window), Qt::Key_Space);
  EXPECT_EQ(CallsOf(QStringLiteral("iTunesAction")).size(), 2);
}

// The browser's own key in the slide opens the pane again after it has closed, rather than
// starting a second toggle inside the first.
TEST_F(BrowserPaneClosingKeys, TheBrowserKeyInTheSlideOpensThePaneAgainOnceClosed) {
  CloseWithKeyInTheSlide(Qt::Key_B);
  EXPECT_TRUE(GlobalModule::BrowserOpen);
  EXPECT_TRUE(CallsOf(QStringLiteral("iTunesAction")).isEmpty());
}

}  // namespace
