// The on-screen keyboard under the search field, against the stand-in player on its sample
// library, with real mouse presses through the application: a key clicked acts as the same key
// typed (Clear and Del on the last letter leave the keyboard up and the field empty, not the grey
// cue), and a click on the list below it lands on the row aimed at (the keyboard stays while a
// double click may follow, so the rows do not move under the pointer). Under a display, pictures
// of the pane go to VARNOLITE_SCREENSHOT_DIR when that is set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <optional>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "controls/VirtualKeyboard.h"
#include "core/BrowserPreferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/frame/Frame.h"
#include "platform/Bundle.h"
#include "platform/CarbonDeclares.h"
#include "platform/Clock.h"
#include "platform/TextField.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace {

class OnScreenKeyboard : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    TestEnvironment::ResetSettingsToDefaults();
    Bundle::SetResourcesFolderOverride(TestEnvironment::BundleResourcesFolder());
    Browser::ResetForTest();
    BrowserCache::ClearCache();
    PlaylistManager::ResetForTest();
    iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
    BrowserPreferences::VirtualKeyboardAlwaysOn = true;
    window->browserPane().HandControlsToBrowser();
    ASSERT_TRUE(player.Start());
    GlobalModule::iTunesResponsive = true;
    QCoro::waitFor(PlaylistManager::LoadListAsync());  // read in the background: waited for here
    Browser::Open();                                   // the home list, as the first track's transition would open it
    ASSERT_GT(window->list()->ListCount(), 4);
    window->resize(1000, 700);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->Active(); }, 5000));
    GlobalModule::BrowserOpen = false;
    window->frame().ToggleBrowser(false);
    field = window->editSearch();
    keyboard = window->vKeyboard();
    QObject::connect(window->tmrSearchlostFocus(), &Timer::Action, window, [this] { ++lostFocusRuns; });
    // Opening the pane hands the focus to its list as its events run: ask until the field keeps it.
    ASSERT_TRUE(TestEnvironment::WaitUntil(
        [&] {
          if (QApplication::focusWidget() != field) field->setFocus(Qt::MouseFocusReason);
          return QApplication::focusWidget() == field && keyboard->isVisible();
        },
        5000));
    // The keyboard lays its keys out when it paints.
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return KeyCentre(QStringLiteral("A")).has_value(); }, 5000));
  }
  void TearDown() override {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    player.Stop();
    iTunesAccessManager::LaunchOverride = nullptr;
    BrowserPreferences::VirtualKeyboardAlwaysOn = false;
    GlobalModule::BrowserOpen = false;
    Browser::ResetForTest();
    PlaylistManager::ResetForTest();
    BrowserCache::ClearCache();
    MainWindowTest::TearDown();
  }

  std::optional<QPoint> KeyCentre(const QString& value) const {
    const auto& keys = keyboard->Keys().keyDict;
    const auto key = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.key == value && k.w > 0; });
    if (key == keys.end()) return std::nullopt;
    return QPoint(int(key->x + key->w / 2), int(key->y + key->h / 2));
  }
  // The mouse as the window system reports it (the application's button state follows), at a
  // point of `widget`.
  static void Mouse(QTest::MouseAction action, QWidget* widget, QPoint at) {
    QWidget* top = widget->window();
    QTest::mouseEvent(action, top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
  }
  void ClickKey(const QString& value) {
    const std::optional<QPoint> at = KeyCentre(value);
    ASSERT_TRUE(at.has_value()) << value.toStdString();
    Mouse(QTest::MouseClick, keyboard, *at);
  }
  // The field's lost-focus timer (10 ms after the field lost the focus) has run `times` times
  // since `since` (a count of its runs taken before the click).
  void LetTheLostFocusTimerRun(int since, int times = 1) {
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return lostFocusRuns >= since + times; }, 2000))
        << "ran " << lostFocusRuns - since << " times";
    QCoreApplication::processEvents();
  }
  bool HoldsUserText() const { return field->TextColor() == Color::Rgb(0, 0, 0); }
  void Shot(const QString& name) { Screenshot(window, name + QStringLiteral(".png")); }

  PlayerProcess player;
  TextField* field = nullptr;
  VirtualKeyboard* keyboard = nullptr;
  int lostFocusRuns = 0;
};

// Clear, and Del on the last letter, clicked: the field stays focused and empty with the keyboard
// up, as after Return on the same key; typing goes on into the field.
TEST_F(OnScreenKeyboard, ClearAndDelClickedActAsTheKeysTyped) {
  for (const QString& key : {QStringLiteral("CLEAR"), QString(QChar(8))}) {
    SCOPED_TRACE(key == QStringLiteral("CLEAR") ? "Clear" : "Del");
    ClickKey(QStringLiteral("A"));
    ASSERT_EQ(field->Text(), QStringLiteral("A"));
    const int runs = lostFocusRuns;
    ClickKey(key);
    LetTheLostFocusTimerRun(runs);
    EXPECT_EQ(field->Text(), QString());
    EXPECT_TRUE(HoldsUserText()) << "the grey cue came back";
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(keyboard->isVisible());
    EXPECT_EQ(window->nav()->SearchField, 2);
  }
  Shot(QStringLiteral("keyboard_after_clear"));
  ClickKey(QStringLiteral("B"));
  EXPECT_EQ(field->Text(), QStringLiteral("B"));
}

// A double click on a row below the keyboard: the keyboard stays until the click is over, so the
// second click finds the same row under the pointer and opens it; then the keyboard goes.
TEST_F(OnScreenKeyboard, ADoubleClickOnTheListBelowOpensTheRowAimedAt) {
  LargeList* list = window->list();
  const QRect before = list->geometry();
  bool opened = false;
  QObject::connect(list, &LargeList::Action, list, [&] { opened = true; });
  // A category of the home list's first line, as it stands under the keyboard (a category has no
  // play button that would take the click).
  const QPoint at(list->width() / 2, 30);
  // The clock stands still between the two clicks, as it does for a quick user: a loaded machine
  // must not stretch the pause between them past a double click's time. A transition of the list
  // still to play (its rows came late) runs its frames by the clock and would move it on: it plays
  // out first.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !list->isAnimating(); }, 5000));
  Clock::UseManualClock(true);
  int runs = lostFocusRuns;
  Mouse(QTest::MousePress, list, at);
  LetTheLostFocusTimerRun(runs, 3);
  EXPECT_EQ(QApplication::focusWidget(), list);
  // A layout pass meanwhile (the window's resize settling, late on a loaded machine) keeps it too.
  window->frame().AlignControls();
  EXPECT_TRUE(keyboard->isVisible()) << "the keyboard went while the button was held";
  EXPECT_EQ(list->geometry(), before);
  Mouse(QTest::MouseRelease, list, at);
  // The test tool moves its clock on by more than a double click's time after a release, so that
  // clicks never pair by chance; the user's second click comes within it.
  QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
  const int row = list->ListIndex();
  ASSERT_GE(row, 0) << "the click selected no row";
  runs = lostFocusRuns;
  LetTheLostFocusTimerRun(runs);
  window->frame().AlignControls();
  EXPECT_TRUE(keyboard->isVisible()) << "the keyboard went before a second click could come";
  EXPECT_EQ(list->geometry(), before);
  const QString aimed = list->rows.Title.View(size_t(row)).toString();
  Mouse(QTest::MouseClick, list, at);
  EXPECT_TRUE(opened) << "the second click did not make a double click";
  EXPECT_EQ(window->nav()->PathList().value(1), aimed) << "the double click did not open the row aimed at";
  // The click over, the field (empty) gives up its keyboard and the list takes the room.
  Clock::AdvanceTicks(CarbonDeclares::GetDoubleClickTime() + 1);
  Clock::UseManualClock(false);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return !keyboard->isVisible(); }, 5000));
  EXPECT_LT(list->geometry().top(), before.top());
}

}  // namespace
