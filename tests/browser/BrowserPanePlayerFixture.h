#pragma once
// A main window whose browser drives its own list against the stand-in player on its sample
// library: the browser opened at home, the status poll and the start-up steps off.
#include <gtest/gtest.h>

#include <QApplication>
#include <vector>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserPane.h"
#include "browser/FreshCoverState.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "controls/ScreenSurface.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/Bundle.h"
#include "platform/ScriptRunner.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

class BrowserPanePlayerTest : public MainWindowTest {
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
    list->resize(400, 500);
    window->browserPane().HandControlsToBrowser();
    ASSERT_TRUE(player.Start());
    GlobalModule::iTunesResponsive = true;
    QCoro::waitFor(PlaylistManager::LoadListAsync());  // read in the background: waited for here
    Browser::Open();
  }
  void TearDown() override {
    ScriptRunner::SetFake(nullptr);
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    player.Stop();
    iTunesAccessManager::LaunchOverride = nullptr;
    Browser::ResetForTest();
    PlaylistManager::ResetForTest();
    BrowserCache::ClearCache();
    Bundle::SetResourcesFolderOverride(TestEnvironment::BundleResourcesFolder());  // as the test program set it
    MainWindowTest::TearDown();
  }
  void Open(const QString& title) {
    const int row = int(QStringList(list->rows.Title.begin(), list->rows.Title.end()).indexOf(title));
    ASSERT_GE(row, 0) << title.toStdString();
    list->SetListIndex(row, false, false);
    Browser::FireListAction();
    // A level's rows come from the player while the window goes on.
    ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !BrowserListFill::Pending(); }));
  }
  // Draws the list (which marks the rows on screen and arms the loader) and waits until every row
  // drawn on screen is loaded. Returns those rows.
  std::vector<int> DrawAndLoad() {
    list->resize(400, 500);  // the window lays the hidden pane out at no size
    ScreenSurface s(400, 500, 1);
    list->Draw(s.g, -1, -1, -1, -1);
    std::vector<int> shown;
    for (int row = 0; row < list->ListCount(); ++row) {
      if (list->rows.RowOnScreen[size_t(row)]) shown.push_back(row);
    }
    const bool loaded = TestEnvironment::WaitUntil(
        [&] {
          for (int row : shown) {
            if (!list->rows.Loaded[size_t(row)]) return false;
          }
          return window->thdLoadRows()->State() == CooperativeThread::NotRunning;
        },
        20000);
    EXPECT_TRUE(loaded);
    return shown;
  }

  FreshCoverState covers_;  // before the window: it reads its covers from this folder
  PlayerProcess player;
  LargeList* list = nullptr;
};
