// Internet radio in the main window's browser, beside the stand-in player on its sample library,
// with no network and a station cache made from the test directory: the categories and a
// category's stations come from the cache, a double click plays a station (the player reports a
// stream at that address), it heads "Last 10 Stations", its heart adds it to "My Favorites", and
// both lists survive a restart. A picture of the station list goes to VARNOLITE_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "controls/MouseEvents.h"
#include "controls/ScreenSurface.h"
#include "core/BrowserPreferences.h"
#include "core/GlobalModule_Text.h"
#include "core/PXMLmodule.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/ScriptRunner.h"
#include "radio/RadioManager.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace {

QByteArray Fixture(const char* name) {
  QFile file(TestEnvironment::FixturePath(QStringLiteral("radio/") + QString::fromLatin1(name)));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

class RadioEndToEnd : public MainWindowTest {
 protected:
  void SetUp() override {
    QFile::remove(Preferences::GetPrefFile(false));
    TestEnvironment::ResetSettingsToDefaults();
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    Bundle::SetResourcesFolderOverride(TestEnvironment::BundleResourcesFolder());
    Browser::ResetForTest();
    BrowserCache::ClearCache();
    PlaylistManager::ResetForTest();
    iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
    GlobalModule::CanConnectToOverride = [](const QString&) { return false; };  // no network
    BrowserPreferences::RadioMinBitrate = 0;

    // The station cache as an earlier session left it on disk: the top level and one category.
    RadioManager::ResetForTest();
    RadioManager::ClearCache(true);
    GlobalModule::sRunningiTunesVersion = QStringLiteral("12.0");
    GlobalModule::bRunningiTunes9 = true;
    RadioManager::SetListing(QStringLiteral("1"), Fixture("level_1.xml"));
    RadioManager::SetListing(QStringLiteral("102"), Fixture("level_102.xml"));
    RadioManager::SaveCache();
    ASSERT_TRUE(QFile::exists(RadioManager::GetRadioCacheGZIP()));
    RadioManager::ResetForTest();
    RadioManager::LoadCache();
    Preferences::Load();  // first start: the default favourites

    list = window->list();
    list->resize(400, 600);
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
    GlobalModule::CanConnectToOverride = nullptr;
    RadioManager::ResetForTest();
    RadioManager::ClearCache(true);
    Browser::ResetForTest();
    PlaylistManager::ResetForTest();
    BrowserCache::ClearCache();
    MainWindowTest::TearDown();
    QFile::remove(Preferences::GetPrefFile(false));
  }

  QStringList Titles() const { return QStringList(list->rows.Title.begin(), list->rows.Title.end()); }
  int Row(const QString& title) const { return int(Titles().indexOf(title)); }
  void Open(const QString& title) {
    ASSERT_GE(Row(title), 0) << title.toStdString() << " in " << Titles().join(u'|').toStdString();
    list->SetListIndex(Row(title), false, false);
    Browser::FireListAction();
  }
  // A double click on the row as the user makes it, in the list view (rows one under another):
  // painted, then pressed twice.
  void DoubleClick(int row) {
    list->SetGridView(false);
    list->ScrollToRow(row, true);
    ScreenSurface s(list->width(), list->height(), 1);
    list->Draw(s.g, -1, -1, -1, -1);
    const int y = list->RowMaxY(row) - 4;
    MouseEvents::Click(*list, 60, y);
    WaitTicks(1);
    MouseEvents::Click(*list, 60, y);
  }
  static QString Status(const char* tag) {
    return PXMLmodule::GetPXML(QString::fromUtf8(_x_DoGetStatus(ScriptArguments::Status())), QString::fromUtf8(tag));
  }

  PlayerProcess player;
  LargeList* list = nullptr;
};

TEST_F(RadioEndToEnd, AStationPlayedFromTheCacheIsRememberedAndCanBeAFavourite) {
  Open(QStringLiteral("Internet Radio"));
  for (const char* title : {"My Favorites", "Last 10 Stations", "Staff Picks", "Jazz", "The Blues"}) {
    EXPECT_GE(Row(QString::fromLatin1(title)), 0) << title << " in " << Titles().join(u'|').toStdString();
  }

  Open(QStringLiteral("The Blues"));
  const int row = Row(QStringLiteral("Delta Night & Day"));
  ASSERT_GE(row, 0) << Titles().join(u'|').toStdString();
  EXPECT_EQ(list->rows.Kind.At(size_t(row)).toString(), BrowserKinds::kStream);
  const QString address = list->rows.Tag[size_t(row)];
  EXPECT_TRUE(address.startsWith(QStringLiteral("http://stream.radio.example.net/delta"))) << address.toStdString();
  Screenshot(list, "radio-stations.png");

  DoubleClick(row);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Status("address") == address; }, 10000))
      << Status("address").toStdString();
  EXPECT_EQ(Status("class"), QStringLiteral("URL track"));
  // The lists remember a station by its directory id, whichever of its streams played.
  const QString esid = QStringLiteral("5001");
  ASSERT_FALSE(RadioManager::sRecentID.isEmpty());
  EXPECT_EQ(RadioManager::sRecentID.first(), esid);

  // The heart: added to the favourites, and the row now offers to remove it.
  Browser::ListButtonAction(row, QString(BrowserKinds::kButtonFavoriteAdd));
  EXPECT_TRUE(RadioManager::sFavoriteID.contains(esid));

  // Both lists from the settings file after a restart.
  ASSERT_TRUE(Preferences::Save());
  RadioManager::ResetForTest();
  ASSERT_FALSE(RadioManager::sFavoriteID.contains(esid));
  Preferences::Load();
  EXPECT_TRUE(RadioManager::sFavoriteID.contains(esid));
  ASSERT_FALSE(RadioManager::sRecentID.isEmpty());
  EXPECT_EQ(RadioManager::sRecentID.first(), esid);

  // And in the browser: the station heads "Last 10 Stations" and is among "My Favorites" (each
  // shown with the stream its stored record offers first).
  const QString station = QStringLiteral("Delta Night & Day");
  Browser::HistoryJumpTo(1);
  Open(QStringLiteral("Last 10 Stations"));
  ASSERT_GT(list->ListCount(), 0);
  EXPECT_EQ(list->rows.Title[0], station);
  EXPECT_TRUE(list->rows.Tag.At(0).startsWith(QStringLiteral("http://stream.radio.example.net/delta")));
  Browser::HistoryJumpTo(1);
  Open(QStringLiteral("My Favorites"));
  EXPECT_GE(Row(station), 0) << Titles().join(u'|').toStdString();
}

}  // namespace
