// The browser pane's row loader and row details on the main window's own list, against a fake
// player that exports covers into the cache folder: when loading starts, which scripts a row
// runs, and that a row gone while it waits is left alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <optional>

#include "artwork/AlbumArt.h"
#include "bridge/ScriptArguments.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserRowLoader.h"
#include "browser/FreshCoverState.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "platform/Bundle.h"
#include "platform/CooperativeThread.h"
#include "platform/Graphics.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "radio/RadioManager.h"
#include "support/TestEnvironment.h"

namespace {

class BrowserPaneRowLoading : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The window's own status polls stay off: only the rows ask the player.
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    TestEnvironment::ResetSettingsToDefaults();
    Browser::ResetForTest();
    BrowserCache::ResetForTest();
    list = window->list();
    list->resize(300, 400);
    window->browserPane().HandControlsToBrowser();
    Browser::iHistoryPosition = -1;
    Browser::AddHistory("Home", QString(), QString());
    previousProbe = ProcessServices::SetPlayerProbeForTest([] { return true; });
    // The operations are named by their script files, which the bundle's Resources hold.
    Bundle::SetResourcesFolderOverride(TestEnvironment::BundleResourcesFolder());
    previousFake = ScriptRunner::SetFake([this](const QString& op, const QVariantList& args) {
      const QString arg = args.value(0).toString();
      if (!op.startsWith("Browser")) return ScriptReply{};
      ops << op;
      if (during) during(op);
      if (op == "BrowserExportArtForSong") {
        const QString path = ScriptArguments::ShellUnescape(arg.section('\n', 1));
        exported << path;
        QImage cover(40, 40, QImage::Format_RGB32);
        cover.fill(Qt::red);
        cover.save(path, "JPEG");
      }
      if (replyFor) {
        if (std::optional<ScriptReply> reply = replyFor(op, arg)) return *reply;
      }
      if (op == "BrowserFirstSongFromAlbum") return ScriptReply{"<id>7</id><sub>Artist</sub>", true};
      if (op == "BrowserGetTrackAlbumAndArtist") return ScriptReply{"Artist" + arg.toUtf8(), true};
      return ScriptReply{{}, true};
    });
    BrowserRowLoader::ShuffleSource = [](std::vector<int>&) {};
  }
  void TearDown() override {
    BrowserRowLoader::ShuffleSource = nullptr;
    RadioManager::iFavoriteCount = 0;
    // Closing a window whose field has the focus runs the field's handlers on a window going away.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    ScriptRunner::SetFake(previousFake);
    ProcessServices::SetPlayerProbeForTest(previousProbe);
    Bundle::SetResourcesFolderOverride(TestEnvironment::BundleResourcesFolder());  // as the test program set it
    Browser::ResetForTest();
    BrowserCache::ResetForTest();
    MainWindowTest::TearDown();
  }
  // Rows as a loader adds them, all of them on screen.
  void Rows(std::initializer_list<std::pair<const char*, const char*>> rows) {  // title, kind
    list->DeleteAllRows();
    int n = 0;
    for (const auto& [title, kind] : rows) {
      list->AddRow(title, QString::number(++n), kind, false, nullptr);
      list->rows.RowOnScreen.back() = true;
    }
  }
  // One run of the loader, as the start timer gives it.
  bool LoadVisibleRows() {
    window->browserPane().tmrDelayLoadThread_Action(window->tmrDelayLoadThread());
    return TestEnvironment::WaitUntil(
        [this] { return window->thdLoadRows()->State() == CooperativeThread::NotRunning; }, 5000);
  }

  FreshCoverState covers_;  // before the window: it reads its covers from this folder
  LargeList* list = nullptr;
  QStringList ops, exported;
  std::function<void(const QString& op)> during;
  // A test's own reply to an operation (before the usual ones); none: the usual.
  std::function<std::optional<ScriptReply>(const QString& op, const QString& arg)> replyFor;
  ScriptRunner::Fake previousFake;
  ProcessServices::PlayerProbe previousProbe;
};

TEST_F(BrowserPaneRowLoading, OnlyADrawOfRowsArmsTheLoaderAndFurtherDrawsDoNotPostponeIt) {
  list->DeleteAllRows();
  emit list->DidDraw();
  EXPECT_EQ(window->tmrDelayLoadThread()->Mode(), Timer::ModeOff);

  Rows({{"a", "art"}});
  emit list->DidDraw();
  EXPECT_EQ(window->tmrDelayLoadThread()->Mode(), Timer::ModeSingle);
  EXPECT_FALSE(window->browserPane().state().bThreadLoadRowsNeedsRestart);
  // Draws keep coming faster than the delay: the first draw's shot still comes.
  const int before = Calls("tmrDelayLoadThread_Action");
  EXPECT_TRUE(TestEnvironment::WaitUntil(
      [&] {
        emit list->DidDraw();
        return Calls("tmrDelayLoadThread_Action") > before;
      },
      3000));
  EXPECT_TRUE(TestEnvironment::WaitUntil([this] { return list->rows.Loaded[0]; }, 3000));
  EXPECT_FALSE(window->browserPane().state().bThreadLoadRowsNeedsRestart);

  // Emptying the list stops everything.
  list->DeleteAllRows();
  EXPECT_EQ(window->tmrDelayLoadThread()->Mode(), Timer::ModeOff);
  EXPECT_EQ(window->thdLoadRows()->State(), CooperativeThread::NotRunning);
}

TEST_F(BrowserPaneRowLoading, AnAlbumsCoverIsExportedOnceAndItsSecondLoadRunsNoScript) {
  QFile::remove(AlbumArt::LookupFile("ArtistBlue", true).filePath());
  Rows({{"Blue", "alm"}, {"Rock", "gnr"}, {"Someone", "art"}});
  ASSERT_TRUE(LoadVisibleRows());
  EXPECT_EQ(ops, (QStringList{"BrowserFirstSongFromAlbum", "BrowserExportArtForSong"}));
  const QString file = AlbumArt::LookupFile("ArtistBlue", true).filePath();
  EXPECT_EQ(exported, QStringList{file});
  ASSERT_TRUE(list->Icon(0));
  EXPECT_EQ(list->Icon(0)->Width(), 40);
  EXPECT_TRUE(list->rows.Loaded[2]);  // an artist row is marked loaded with nothing to fill in
  EXPECT_FALSE(list->Icon(2));

  ops.clear();
  Rows({{"Blue", "alm"}});
  ASSERT_TRUE(LoadVisibleRows());
  EXPECT_TRUE(ops.isEmpty()) << ops.join(",").toStdString();
  EXPECT_TRUE(list->Icon(0));
}

TEST_F(BrowserPaneRowLoading, ARowGoneWhileItsReplyIsPendingIsNotWritten) {
  Rows({{"Blue", "alm"}, {"Song", "sng"}});
  during = [this](const QString& op) {
    if (op == "BrowserFirstSongFromAlbum") {
      list->DeleteAllRows();
      list->AddRow("Another list", "x", "alm", false, nullptr);
    }
  };
  ASSERT_TRUE(LoadVisibleRows());
  EXPECT_EQ(ops, QStringList{"BrowserFirstSongFromAlbum"});
  EXPECT_FALSE(list->Icon(0));
  EXPECT_FALSE(list->rows.Loaded[0]);
}

TEST_F(BrowserPaneRowLoading, SongCoversAreRoundedExceptInAMoviePlaylist) {
  PlaylistManager::PlaylistList playlists;
  playlists.sPlaylistID << "MOV"
                        << "R";
  playlists.sPlaylistName << "Movies"
                          << "Road Trip";
  playlists.sPlaylistParentID << ""
                              << "";
  playlists.iPlaylistKind = {2, 9};
  playlists.iPlaylistLevel = {0, 0};
  PlaylistManager::SetList(playlists);
  for (const char* playlist : {"R", "MOV"}) {
    Browser::AddHistory(playlist, "pls", playlist);
    Rows({{"Song", "sng"}});
    ASSERT_TRUE(LoadVisibleRows());
    ASSERT_TRUE(list->Icon(0)) << playlist;
    const QImage icon = list->Icon(0)->Image();
    const bool cornerClear = qAlpha(icon.pixel(0, 0)) < 128;
    EXPECT_EQ(cornerClear, QByteArray(playlist) == "R") << playlist;
  }
  PlaylistManager::ResetForTest();
}

// Covers are scaled to the list's icon size on the worker that reads them: the paint after their
// arrival finds each row's copy ready and scales nothing on the window's thread.
TEST_F(BrowserPaneRowLoading, CoversArriveScaledForTheListsIconSize) {
  QFile::remove(AlbumArt::LookupFile("ArtistBlue", true).filePath());
  const auto paint = [this] {
    QImage image(list->width(), list->height(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Graphics g(&painter, image.width(), image.height());
    list->Draw(g, -1, -1, -1, -1);
  };
  Rows({{"Blue", "alm"}, {"Song", "sng"}});
  // The window's layout may have given the hidden list no room by now; the paints need some.
  list->resize(300, 400);
  paint();
  const int iconWH = list->IconSize();
  ASSERT_GT(iconWH, 0);
  ASSERT_TRUE(LoadVisibleRows());
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(list->Icon(row));
    const PicturePtr ready = list->rows.pIconCache[size_t(row)];
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->Width(), iconWH);  // the 40-pixel covers fitted to the icon square
    paint();
    EXPECT_EQ(list->rows.pIconCache[size_t(row)], ready);
  }
}

TEST_F(BrowserPaneRowLoading, WithoutCoversRadioCategoriesStillGetTheirCounts) {
  BrowserPreferences::GetCoverArt = false;
  RadioManager::iFavoriteCount = 1;
  Rows({{"Favorites", "rad"}, {"Blue", "alm"}, {"Song", "sng"}});
  list->rows.Tag[0] = "radio_favs";
  ASSERT_TRUE(LoadVisibleRows());
  EXPECT_TRUE(ops.isEmpty());
  EXPECT_EQ(list->rows.SubTitle[0], "1 station");
  for (int row = 0; row < 3; ++row) {
    EXPECT_FALSE(list->Icon(row)) << row;
    EXPECT_TRUE(list->rows.Loaded[size_t(row)]) << row;
  }
}

// A song's cover file is named by the player's artist-and-album reply, and a track with neither (an
// empty reply) by its own id, as the display names the playing track's cover: each such row shows
// its own cover, never the one another track left under the empty name. No answer at all (the
// player stopped or stalled) leaves the row to be loaded again once the player answers.
TEST_F(BrowserPaneRowLoading, ASongWithoutArtistOrAlbumShowsItsOwnCoverAndNoOtherTracks) {
  struct Case {
    const char* what;
    bool answered;
  } cases[] = {{"an empty reply", true}, {"no answer", false}};
  // The covers the player exports for the tracks of rows 0 and 1 (ids "1" and "2").
  const QColor own[] = {Qt::green, Qt::yellow};
  const auto showsOwnCover = [&](int row) {
    const PicturePtr icon = list->Icon(row);
    if (!icon) return false;
    const QColor centre = icon->Image().pixelColor(icon->Width() / 2, icon->Height() / 2);
    const QColor& wanted = own[row];
    return std::abs(centre.red() - wanted.red()) < 40 && std::abs(centre.green() - wanted.green()) < 40 &&
           std::abs(centre.blue() - wanted.blue()) < 40;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Another track's cover, where the empty name would lead.
    const QString unnamed = AlbumArt::LookupFile(QString(), true).filePath();
    QImage other(40, 40, QImage::Format_RGB32);
    other.fill(Qt::blue);
    ASSERT_TRUE(other.save(unnamed, "JPEG"));
    QStringList ownFiles;
    for (const char* id : {"1", "2"}) {
      ownFiles << AlbumArt::LookupFile(AlbumArt::OwnTrackKey(id), true).filePath();
      QFile::remove(ownFiles.back());
    }
    bool silent = true;
    replyFor = [&](const QString& op, const QString& arg) -> std::optional<ScriptReply> {
      if (op == "BrowserExportArtForSong") {
        QImage cover(40, 40, QImage::Format_RGB32);
        cover.fill(own[arg.section('\n', 0, 0).toInt() - 1]);
        cover.save(ScriptArguments::ShellUnescape(arg.section('\n', 1)), "JPEG");
      }
      if (op != "BrowserGetTrackAlbumAndArtist" || !silent) return std::nullopt;
      return ScriptReply{{}, c.answered};
    };
    ops.clear();
    exported.clear();
    Rows({{"Voice memo", "sng"}, {"Another memo", "sng"}});
    ASSERT_TRUE(LoadVisibleRows());
    for (int row = 0; row < 2; ++row) EXPECT_EQ(showsOwnCover(row), c.answered) << row;
    EXPECT_EQ(exported, c.answered ? ownFiles : QStringList()) << exported.join(",").toStdString();

    // The player answers with the tracks' names: only the rows it left silent are asked again.
    silent = false;
    ops.clear();
    window->nowPlaying().CheckID_Step2(QStringLiteral("<state>stopped</state>"));
    ASSERT_TRUE(LoadVisibleRows());
    EXPECT_EQ(ops.count("BrowserGetTrackAlbumAndArtist"), c.answered ? 0 : 2);
    for (int row = 0; row < 2; ++row) EXPECT_TRUE(showsOwnCover(row)) << row;
    QFile::remove(unnamed);
    for (const QString& file : ownFiles) QFile::remove(file);
    for (const char* name : {"Artist1", "Artist2"}) QFile::remove(AlbumArt::LookupFile(name, true).filePath());
  }
  replyFor = nullptr;
}

// An album's first song asked of a silent player: no reply is kept for it (kept, the album's
// cover would be named by its title alone), and the row is loaded again once the player answers.
TEST_F(BrowserPaneRowLoading, AnAlbumAskedOfASilentPlayerKeepsNoReplyAndIsLoadedAgainLater) {
  QFile::remove(AlbumArt::LookupFile("ArtistBlue", true).filePath());
  bool silent = true;
  replyFor = [&](const QString& op, const QString&) -> std::optional<ScriptReply> {
    if (!silent || op != "BrowserFirstSongFromAlbum") return std::nullopt;
    return ScriptReply{};
  };
  Rows({{"Blue", "alm"}});
  ASSERT_TRUE(LoadVisibleRows());
  EXPECT_EQ(ops, QStringList{"BrowserFirstSongFromAlbum"});
  EXPECT_TRUE(BrowserCache::GetCache("almsngBlue").isEmpty());
  EXPECT_FALSE(list->Icon(0));

  silent = false;
  ops.clear();
  window->nowPlaying().CheckID_Step2(QStringLiteral("<state>stopped</state>"));
  ASSERT_TRUE(LoadVisibleRows());
  EXPECT_EQ(ops.count("BrowserFirstSongFromAlbum"), 1) << ops.join(",").toStdString();
  EXPECT_EQ(ops.count("BrowserExportArtForSong"), 1) << ops.join(",").toStdString();
  EXPECT_TRUE(list->Icon(0));
  replyFor = nullptr;
}

}  // namespace
