// The main window's row loader against the stand-in player on its sample library: once Albums has
// drawn, its rows on screen get the covers the player exported into the cache folder; opening
// Albums again exports nothing; a playlist's songs get round covers; and the window's event loop
// keeps turning between the rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>

#include "artwork/AlbumArt.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserKinds.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "controls/ScreenSurface.h"
#include "core/PXMLmodule.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/browserpane/BrowserPane.h"
#include "platform/Bundle.h"
#include "platform/ScriptRunner.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

namespace {

class BrowserPaneCovers : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    TestEnvironment::ResetSettingsToDefaults();
    Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
    Browser::ResetForTest();
    BrowserCache::ClearCache();
    PlaylistManager::ResetForTest();
    iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
    list = window->list();
    list->resize(400, 500);
    window->browserPane().HandControlsToBrowser();
    ASSERT_TRUE(player.Start());
    GlobalModule::iTunesResponsive = true;
    PlaylistManager::LoadList();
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
    Bundle::SetResourcesFolderOverride(QString());
    MainWindowTest::TearDown();
  }
  void Open(const QString& title) {
    const int row = int(QStringList(list->rows.Title.begin(), list->rows.Title.end()).indexOf(title));
    ASSERT_GE(row, 0) << title.toStdString();
    list->SetListIndex(row, false, false);
    Browser::FireListAction();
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

  PlayerProcess player;
  LargeList* list = nullptr;
};

TEST_F(BrowserPaneCovers, AlbumRowsGetTheExportedCoversOnceAndSongsGetRoundOnes) {
  Open("Albums");
  ASSERT_GT(list->ListCount(), 0);
  int turns = 0;
  QTimer turn;
  turn.setInterval(0);
  QObject::connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
  turn.start();
  const std::vector<int> shown = DrawAndLoad();
  turn.stop();
  ASSERT_FALSE(shown.empty());
  EXPECT_GT(turns, int(shown.size()));  // the loop turned between the rows

  int covers = 0, missing = 0;
  for (int row : shown) {
    const QString title = list->rows.Title[size_t(row)];
    const QString reply = QString::fromUtf8(BrowserCache::GetCache("almsng" + title));
    const QString artist = BrowserKinds::ReplyList(reply, "sub").value(0);
    const QString file = AlbumArt::LookupFile(artist + title, true).filePath();
    if (!QFile::exists(file)) {
      ++missing;  // an album without artwork: asked for again next time
      continue;
    }
    ++covers;
    ASSERT_TRUE(list->Icon(row)) << title.toStdString();
    EXPECT_EQ(list->Icon(row)->Image().size(), QImage(file).size()) << title.toStdString();
  }
  EXPECT_GT(covers, 0);

  // Albums again: the replies are cached and the files there, so the player is asked nothing.
  QStringList ops;
  ScriptRunner::SetFake([&ops](const QString& op, const QVariantList& args) {
    ops << op;
    ScriptRunner::Fake self = ScriptRunner::SetFake(nullptr);
    const ScriptReply reply = ScriptRunner::Send(op, args);
    ScriptRunner::SetFake(self);
    return reply;
  });
  Browser::HistoryJumpTo(0);
  list->SetListIndex(int(QStringList(list->rows.Title.begin(), list->rows.Title.end()).indexOf("Albums")), false, false);
  Browser::LoadList("list_alm");
  ops.clear();
  DrawAndLoad();
  EXPECT_EQ(ops.count("BrowserExportArtForSong"), missing) << ops.join(",").toStdString();
  EXPECT_FALSE(ops.contains("BrowserFirstSongFromAlbum"));

  // A playlist's songs: round covers, their corners clear.
  Browser::HistoryJumpTo(0);
  Open("Road Trip");
  int round = 0;
  for (int row : DrawAndLoad()) {
    if (!list->Icon(row)) continue;
    ++round;
    EXPECT_LT(qAlpha(list->Icon(row)->Image().pixel(0, 0)), 128) << row;
  }
  EXPECT_GT(round, 0);
}

}  // namespace
