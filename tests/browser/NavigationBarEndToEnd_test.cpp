// The navigation bar and the on-screen keyboard in the main window, against the stand-in player
// on its sample library: the bar shows the browser's path and a click on a level goes back to
// it; clicks on the keyboard type into the search field and arm the search.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "controls/MouseEvents.h"
#include "controls/ScreenSurface.h"
#include "core/BrowserPreferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/frame/Frame.h"
#include "platform/Bundle.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

namespace {

class NavigationBar : public MainWindowTest {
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
    list = window->list();
    nav = window->nav();
    window->browserPane().HandControlsToBrowser();
    ASSERT_TRUE(player.Start());
    GlobalModule::iTunesResponsive = true;
    QCoro::waitFor(PlaylistManager::LoadListAsync());  // read in the background: waited for here
    Browser::Open();
  }
  void TearDown() override {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    player.Stop();
    iTunesAccessManager::LaunchOverride = nullptr;
    BrowserPreferences::VirtualKeyboardAlwaysOn = false;
    Browser::ResetForTest();
    PlaylistManager::ResetForTest();
    BrowserCache::ClearCache();
    Bundle::SetResourcesFolderOverride(TestEnvironment::BundleResourcesFolder());  // as the test program set it
    MainWindowTest::TearDown();
  }
  QStringList Titles() const { return QStringList(list->rows.Title.begin(), list->rows.Title.end()); }
  void OpenRow(int row) {
    list->SetListIndex(row, false, false);
    Browser::FireListAction();
    // A level's rows come from the player while the window goes on.
    ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !BrowserListFill::Pending(); }));
  }
  // Paints the bar as the screen would at its present size, which registers its buttons.
  void PaintBar() {
    ScreenSurface s(nav->width(), nav->height(), 1);
    nav->PaintBar(s.g);
  }

  PlayerProcess player;
  LargeList* list = nullptr;
  PathNavigator* nav = nullptr;
};

TEST_F(NavigationBar, ShowsThePathAndAClickOnItsFirstLevelGoesHome) {
  const QStringList home = Titles();
  const int albums = int(home.indexOf("Albums"));
  ASSERT_GE(albums, 0);
  OpenRow(albums);
  ASSERT_GT(list->ListCount(), 0);
  const QString album = Titles().first();
  OpenRow(0);
  ASSERT_EQ(nav->PathList().size(), 3) << nav->PathList().join(" / ").toStdString();
  EXPECT_EQ(nav->PathList().at(2), album);
  EXPECT_EQ(nav->iSelected, 2);

  nav->resize(800, 30);
  PaintBar();
  std::vector<int> codes;
  for (const auto& row : nav->Buttons()) codes.push_back(row.code);
  ASSERT_EQ(codes, (std::vector<int>{PathNavigatorGeometry::kActionButton, 0, 1, 2}));
  const auto& first = nav->Buttons()[1];
  MouseEvents::Click(*nav, int(first.x + first.w / 3), int(first.y + first.h / 2));
  EXPECT_EQ(Titles(), home);
  EXPECT_EQ(nav->iSelected, 0);
}

TEST_F(NavigationBar, ClicksOnTheKeyboardTypeIntoTheSearchFieldAndArmTheSearch) {
  BrowserPreferences::VirtualKeyboardAlwaysOn = true;
  // The field as it is once it took the focus: the grey cue gone, black user text.
  TextField* field = window->editSearch();
  field->SetText(QString());
  field->SetTextColor(Color::Rgb(0, 0, 0));
  window->tmrSearchDelay()->SetMode(Timer::ModeOff);
  VirtualKeyboard* keyboard = window->vKeyboard();
  keyboard->resize(300, 100);
  {
    ScreenSurface s(keyboard->width(), keyboard->height(), 1);
    keyboard->Draw(&s.g);
  }
  for (const QString letter : {"R", "A", "I", "N"}) {
    const auto& keys = keyboard->Keys().keyDict;
    const auto key = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.key == letter; });
    ASSERT_NE(key, keys.end());
    MouseEvents::Click(*keyboard, int(key->x + key->w / 2), int(key->y + key->h / 2));
  }
  EXPECT_EQ(field->Text(), QStringLiteral("RAIN"));
  // The search runs when the delay timer fires, 250 ms after the last key.
  EXPECT_EQ(window->tmrSearchDelay()->Mode(), Timer::ModeSingle);
  EXPECT_EQ(window->tmrSearchDelay()->Period(), 250);

  // When it fires, the player's songs holding the word are listed.
  window->browserPane().tmrSearchDelay_Action(window->tmrSearchDelay());
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !BrowserListFill::Pending(); }));
  LargeList* list = window->list();
  int songs = 0;
  for (int row = 0; row < list->ListCount(); ++row) {
    if (list->rows.Kind.At(size_t(row)).toString() != QLatin1String("sng")) continue;
    ++songs;
    EXPECT_TRUE(list->rows.Title.At(size_t(row)).contains(QStringLiteral("rain"), Qt::CaseInsensitive))
        << list->rows.Title.At(size_t(row)).toStdString();
  }
  EXPECT_GT(songs, 0);
}

}  // namespace
