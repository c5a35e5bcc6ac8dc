// The browser's playlist menu and remembered selection against the stand-in player on its sample
// library: a song added to a playlist through the row menu, and a selection that survives a restart
// through the settings file.
#include <QMenu>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "browser/BrowserGlobal.h"
#include "browser/BrowserPathSetting.h"
#include "core/PXMLmodule.h"
#include "core/PreferencesTable.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

#include "BrowserFixture.h"
#include "BrowserOwnedList.h"

namespace {

// A list whose row menu picks its item by a chooser instead of waiting for the user.
class ChoosingList : public BrowserOwnedList {
 public:
  std::function<QAction*(QMenu&)> choose;
  using LargeList::ShowRowMenu;

 protected:
  QAction* ExecMenu(QMenu& menu, const QPoint&) override { return choose ? choose(menu) : nullptr; }
};

QStringList Fields(const QByteArray& reply, const char* tag) {
  return PXMLmodule::GetPXML(QString::fromUtf8(reply), QLatin1String(tag)).split(QStringLiteral("</>"));
}

class BrowserGlueEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    TestEnvironment::ResetSettingsToDefaults();
    PlaylistManager::ResetForTest();
    BrowserCache::ClearCache();
    BrowserPathSetting::Clear();
    ASSERT_TRUE(player.Start());
    GlobalModule::iTunesResponsive = true;
    QCoro::waitFor(PlaylistManager::LoadListAsync());  // read in the background: waited for here
    ASSERT_TRUE(PlaylistManager::DidLoad());
  }
  void TearDown() override {
    BrowserPathSetting::Clear();
    PlaylistManager::ResetForTest();
    BrowserCache::ClearCache();
  }
  static QString IdOf(const char* name) {
    for (int i = 0; i <= PlaylistManager::PlayListUbound(); ++i) {
      if (PlaylistManager::PlaylistName(i) == QLatin1String(name)) return PlaylistManager::PlaylistID(i);
    }
    return QString();
  }
  PlayerProcess player;
};

TEST_F(BrowserGlueEndToEnd, TheRowMenuOffersTheTargetsAndAddsTheSongToTheChosenOne) {
  const QString roadTrip = IdOf("Road Trip");
  const QString empty = IdOf("Empty Playlist");
  ASSERT_FALSE(roadTrip.isEmpty());
  ASSERT_FALSE(empty.isEmpty());
  const QByteArray songs = _x_BrowserGetListPlaylist(QVariantList{roadTrip});
  const QString trackID = Fields(songs, "trackid").value(0);
  ASSERT_FALSE(trackID.isEmpty());
  EXPECT_FALSE(Fields(_x_BrowserGetListPlaylist(QVariantList{empty}), "trackid").contains(trackID));

  // The chosen target is the empty playlist; the menu is answered by the browser as in the
  // application, the adding recorded.
  BrowserPreferences::TargetPlaylistID = empty;
  struct RecordingBrowser : BrowserListDelegate {
    QStringList added;
    void AddTrackToPlaylist(const QString& track, const QString& playlist) override {
      const QByteArray reply = _x_BrowserAddTrack(ScriptArguments::BrowserAddTrack(track, playlist));
      added << track + ":" + playlist + "=" + QString::fromUtf8(reply);
    }
  } browser;
  const QStringList& added = browser.added;
  ChoosingList list;
  list.SetDelegate(&browser);
  list.AddRow(QStringLiteral("a song"), trackID, QStringLiteral("sng"), true, nullptr);
  QStringList offered, checked;
  list.choose = [&](QMenu& menu) -> QAction* {
    QAction* pick = nullptr;
    for (QAction* item : menu.actions()) {
      if (!item->menu() || item->text() != QLatin1String("Add to Playlist")) continue;
      for (QAction* playlist : item->menu()->actions()) {
        offered << playlist->text();
        if (playlist->isChecked()) checked << playlist->text();
        if (playlist->data().toList().value(1).toString() == empty) pick = playlist;
      }
    }
    return pick;
  };
  list.ShowRowMenu(0, QPoint());
  // The player's plain playlists and its DJ list, never the smart ones, folders or sources.
  EXPECT_TRUE(offered.contains("Road Trip"));
  EXPECT_TRUE(offered.contains("Party Shuffle"));
  EXPECT_FALSE(offered.contains("Top Rated"));
  EXPECT_FALSE(offered.contains("Mixes"));
  EXPECT_FALSE(offered.contains("Library"));
  EXPECT_EQ(checked, QStringList{"Empty Playlist"});
  EXPECT_EQ(added, QStringList{trackID + ":" + empty + "=true"});
  EXPECT_TRUE(Fields(_x_BrowserGetListPlaylist(QVariantList{empty}), "trackid").contains(trackID));
}

TEST_F(BrowserGlueEndToEnd, ASelectionSurvivesQuitAndRestartThroughTheSettingsFile) {
  Preferences::Load();  // a run starts with its settings
  const QByteArray albumsKey("\x01\x0dhome/albums", 13);
  BrowserOwnedList list;
  list.OpenControl();
  list.resize(300, 200);
  for (int i = 0; i < 60; ++i)
    list.AddRow(QStringLiteral("Album %1").arg(i), QString::number(i), QStringLiteral("alb"), true, nullptr);
  list.SetListIndex(42, false, false);
  BrowserPathSetting::AddSettings(albumsKey, QByteArray(), BrowserPathSetting::GetSelectionInfo(&list));
  ASSERT_TRUE(Preferences::Save());

  // A new run: nothing in memory until the settings are read.
  BrowserPathSetting::Clear();
  EXPECT_EQ(BrowserPathSetting::GetSelection(albumsKey), "");
  Preferences::Load();
  list.SetListIndex(-1, false, false);
  EXPECT_TRUE(BrowserPathSetting::SetSelectionFromInfo(&list, BrowserPathSetting::GetSelection(albumsKey)));
  EXPECT_EQ(list.ListIndex(), 42);
}

}  // namespace
