// The pending track's artwork in the window: the cache file and its freshness, files that are no
// picture, stream badges and the placeholder, the station icon, and the export.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "artwork/AlbumArt.h"
#include "bridge/GlobalModule_iTunes.h"
#include "core/Preferences.h"
#include "mainwindow/FakeAppShell.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "platform/Dialogs.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "support/TestEnvironment.h"

namespace {

class Artwork : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    ProcessServices::SetPlayerProbeForTest([] { return true; });
    GlobalModule::iTunesResponsive = false;  // nothing is asked of a player
    Preferences::DownloadArt = false;
    TestEnvironment::ClearRecordedDialogs();
    State().sCurrentTrackID = QStringLiteral("7");
  }
  void TearDown() override {
    ProcessServices::SetPlayerProbeForTest({});
    Dialogs::SetFileHook({});
    MainWindowTest::TearDown();
  }
  NowPlaying& np() { return window->nowPlaying(); }
  NowPlaying::State& State() { return PartTestAccess::State(np()); }
  void Track(const char* title, const char* artist, const char* album, qint64 kind = 0) {
    State().que.title = QString::fromUtf8(title);
    State().que.artist = QString::fromUtf8(artist);
    State().que.album = QString::fromUtf8(album);
    State().iTrackKind = kind;
  }
  // The pending track's art file holding a w x h picture (or the given bytes), written `age` s ago.
  QString WriteArt(int w, int h, qint64 age = 0, const QByteArray& bytes = {}) {
    const QString path = np().GetArtFile().absoluteFilePath();
    if (bytes.isEmpty()) {
      QImage image(w, h, QImage::Format_RGB32);
      image.fill(Qt::red);
      EXPECT_TRUE(image.save(path, "JPG"));
    } else {
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
    return path;
  }
  PicturePtr Shown() const { return window->trackView()->Image(); }
};

TEST_F(Artwork, ALibraryTracksFreshFileIsUsedAndAStaleOneAskedForAgain) {
  Track("Song", "Band", "LP");
  const QString path = WriteArt(40, 40, 43200 - 5);
  np().CheckID_getArtwork();
  EXPECT_EQ(np().state().que.file, path);
  EXPECT_EQ(window->tmrLocalArtLookup()->Mode(), Timer::ModeOff);

  WriteArt(40, 40, 43201 + 5);
  np().CheckID_getArtwork();
  EXPECT_EQ(np().state().que.file, path);  // still shown, but the player is asked for a newer one
  EXPECT_EQ(window->tmrLocalArtLookup()->Mode(), Timer::ModeSingle);
  EXPECT_EQ(np().state().newPlayerProgress, -1);

  // An empty file is no picture: nothing to show, and the export is due.
  window->tmrLocalArtLookup()->SetMode(Timer::ModeOff);
  WriteArt(0, 0, 0, QByteArray(" "));
  QFile(path).resize(0);
  np().CheckID_getArtwork();
  EXPECT_TRUE(np().state().que.file.isEmpty());
  EXPECT_EQ(window->tmrLocalArtLookup()->Mode(), Timer::ModeSingle);
}

// The playing track's cover file is the one its browser row names: for a track with neither artist
// nor album, the file of its own id, where the player exports its picture for either of them.
TEST_F(Artwork, ATrackWithoutArtistOrAlbumHasTheCoverFileOfItsOwnId) {
  const struct {
    const char *trackID, *title;
    qint64 kind;
    QString key;
  } cases[] = {
      {"7", "Voice memo", 0, AlbumArt::OwnTrackKey("7")},
      {"8", "Voice memo", 0, AlbumArt::OwnTrackKey("8")},
      {"8", "Voice memo", 3, AlbumArt::OwnTrackKey("8")},
      {"8", "Stream song", 1, "Stream song"},
      {"0", "No id", 0, "No id"},  // a status that named no track
  };
  for (const auto& c : cases) {
    State().sCurrentTrackID = QString::fromUtf8(c.trackID);
    Track(c.title, "", "", c.kind);
    EXPECT_EQ(np().GetArtFile().absoluteFilePath(), AlbumArt::LookupFile(c.key, true).absoluteFilePath())
        << c.trackID << " " << c.title;
  }
}

TEST_F(Artwork, TheExportStepPullsAWrittenFileIn) {
  Track("Song", "Band", "LP");
  np().tmrLocalArtLookup_Action(window->tmrLocalArtLookup());
  EXPECT_EQ(window->tmrPullArtworkFromQue()->Mode(), Timer::ModeSingle);  // shows whatever que.file names
  EXPECT_TRUE(np().state().que.file.isEmpty());
  const QString path = WriteArt(30, 20);
  np().tmrLocalArtLookup_Action(window->tmrLocalArtLookup());
  EXPECT_EQ(np().state().que.file, path);
  np().tmrPullArtworkFromQue_Action(window->tmrPullArtworkFromQue());
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Shown()->Width(), 30);
  EXPECT_EQ(np().state().queLastFile, path);
  EXPECT_TRUE(np().state().bCanExportArtwork);
  EXPECT_EQ(window->tmrPullArtworkFromQue()->Mode(), Timer::ModeOff);
}

// The player writes the picture while the window goes on; a new track may come meanwhile, and
// the picture written for the track before is then not the new track's: that export takes no
// part in showing it.
TEST_F(Artwork, AnExportOverTakenByANewTrackShowsNothing) {
  struct Case {
    const char* name;
    bool newTrackMeanwhile;
  };
  for (const Case& c : {Case{"the same track", false}, Case{"a new track meanwhile", true}}) {
    SCOPED_TRACE(c.name);
    Track("Song", "Band", "LP");
    const QString path = np().GetArtFile().absoluteFilePath();
    QFile::remove(path);
    window->tmrPullArtworkFromQue()->SetMode(Timer::ModeOff);
    window->tmrLocalArtLookup()->SetMode(Timer::ModeOff);
    GlobalModule::iTunesResponsive = true;
    QStringList asked;
    ScriptRunner::SetFake([&](const QString& op, const QVariantList&) {
      asked << op;
      if (op == QLatin1String("DoExportArtwork")) {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path, "JPG");
        if (c.newTrackMeanwhile) {
          Track("Other Song", "Other Band", "Other LP");
          np().CheckID_getArtwork();
        }
      }
      return ScriptReply{QByteArray(), true};
    });
    np().tmrLocalArtLookup_Action(window->tmrLocalArtLookup());
    ScriptRunner::SetFake(nullptr);
    GlobalModule::iTunesResponsive = false;
    EXPECT_EQ(asked, QStringList{QStringLiteral("DoExportArtwork")});
    if (c.newTrackMeanwhile) {
      EXPECT_NE(np().state().que.file, path);
      EXPECT_EQ(window->tmrPullArtworkFromQue()->Mode(), Timer::ModeOff);
    } else {
      EXPECT_EQ(np().state().que.file, path);
      EXPECT_EQ(window->tmrPullArtworkFromQue()->Mode(), Timer::ModeSingle);
    }
    QFile::remove(path);
  }
}

TEST_F(Artwork, WithoutACacheFolderTheExportIsSkipped) {
  Track("Song", "Band", "LP");
  QTemporaryDir dir;
  QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  const QByteArray saved = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", blocker.fileName().toUtf8());  // no folder can be made inside a file
  window->cPlayer()->Progress = -1;                        // the bar shows the busy state
  np().tmrLocalArtLookup_Action(window->tmrLocalArtLookup());
  const bool noFile = np().GetArtFile().filePath().isEmpty();
  qputenv("XDG_CACHE_HOME", saved);
  EXPECT_TRUE(noFile);
  EXPECT_EQ(np().state().newPlayerProgress, 0);
  EXPECT_EQ(window->tmrPullArtworkFromQue()->Mode(), Timer::ModeOff);
}

TEST_F(Artwork, FilesThatAreNoPictureAreEmptied) {
  Track("Song", "Band", "LP");
  const struct {
    int w, h;
    QByteArray bytes;
    bool shown, exportable;
  } cases[] = {
      {1, 1, {}, false, true},  // opened, but a single pixel is nobody's artwork
      {1, 2, {}, true, true},
      {0, 0, QByteArray("not a picture at all"), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const QString path = WriteArt(c.w, c.h, 0, c.bytes);
    State().que.file = path;
    np().LoadArtwork();
    EXPECT_EQ(Shown() != nullptr, c.shown);
    EXPECT_EQ(np().state().bCanExportArtwork, c.exportable);
    EXPECT_EQ(QFileInfo(path).size() == 0, !c.shown);
    EXPECT_EQ(np().state().queLastFile, c.shown ? path : QString());
    EXPECT_EQ(np().state().sLastArtGeneric, c.shown ? QString() : QStringLiteral("generic"));
  }
}

TEST_F(Artwork, LoadingTheSameFileAgainShowsItAgainAndStampsIt) {
  Track("Song", "Band", "LP");
  const QString path = WriteArt(20, 20, 3600);
  State().que.file = path;
  np().LoadArtwork();
  const PicturePtr first = Shown();
  np().LoadArtwork();
  ASSERT_TRUE(Shown());
  EXPECT_NE(Shown(), first);  // loaded anew, not kept
  EXPECT_LT(QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()), 60);
}

TEST_F(Artwork, StreamsWithoutArtShowABadgeTheStationIconOrTheAddress) {
  Track("npr news - kqed san francisco", "", "", 1);
  np().LoadArtwork();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(np().state().sLastArtGeneric, QStringLiteral("npr news - kqed san francisco"));

  Track("Beats 1", "", "", 1);
  np().LoadArtwork();
  EXPECT_EQ(np().state().sLastArtGeneric, QStringLiteral("Beats 1"));

  // The browser's station icon binds to the first track id it shows for.
  const PicturePtr icon = Picture::Create(16, 16);
  np().SetCurrentRadioIcon(icon);
  Track("Some Song", "", "", 1);
  State().que.urlFinal = QStringLiteral("http://www.station.test/");
  np().LoadArtwork();
  EXPECT_EQ(Shown(), icon);
  EXPECT_EQ(np().state().sLastArtGeneric, QStringLiteral("radio:7"));
  State().sCurrentTrackID = QStringLiteral("8");
  np().LoadArtwork();
  EXPECT_NE(Shown(), icon);
  EXPECT_EQ(np().state().sLastArtGeneric, QStringLiteral("url:station.test"));
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Shown()->Width(), 512);

  State().que.urlFinal.clear();
  np().LoadArtwork();
  EXPECT_EQ(np().state().sLastArtGeneric, QStringLiteral("url:"));
}

TEST_F(Artwork, WithThePlayerClosedThePictureGoesAndTheDockFollowsEveryLoad) {
  FakeAppShell shell;
  const auto dockUpdates = [&] { return shell.Count(QStringLiteral("UpdateDockIcon")); };
  const bool savedDockArt = std::exchange(Preferences::DockArt, true);
  Track("Song", "Band", "LP");
  State().que.file = WriteArt(20, 20);
  np().LoadArtwork();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(dockUpdates(), 1);
  State().sCurrentTrackID = QStringLiteral("closed");
  window->cPlayer()->Progress = -1;
  np().LoadArtwork();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(dockUpdates(), 2);  // back to the plain icon
  EXPECT_EQ(np().state().newPlayerProgress, 0);
  EXPECT_TRUE(np().state().bCanExportArtwork);  // kept
  Preferences::DockArt = false;
  np().LoadArtwork();
  EXPECT_EQ(dockUpdates(), 2);
  Preferences::DockArt = savedDockArt;
}

// Whenever the picture is taken off the display (no track shown, the handover waiting for
// another album's picture, the reload key), its file no longer counts as shown: the next track
// with that same file gets its picture back rather than the no-artwork face.
TEST_F(Artwork, APictureTakenOffComesBackForTheNextTrackOfTheSameAlbum) {
  // The picture arrives as it does after a track change: the look-up one second later, then the pull.
  const auto handOverAndPull = [&] {
    np().LoadFromQue(false);
    if (window->tmrLocalArtLookup()->Mode() == Timer::ModeOff) return;
    window->tmrLocalArtLookup()->SetMode(Timer::ModeOff);
    np().tmrLocalArtLookup_Action(window->tmrLocalArtLookup());
    np().tmrPullArtworkFromQue_Action(window->tmrPullArtworkFromQue());
  };
  const auto nextTrack = [&](const char* id, const char* title, const char* album) {
    State().sCurrentTrackID = QString::fromLatin1(id);
    Track(title, "Band", album);
    np().CheckID_getArtwork();
  };
  const struct {
    const char* name;
    std::function<void()> takeOff;
  } ways[] = {
      {"the playlist ended",
       [&] {
         State().sCurrentTrackID = QStringLiteral("0");
         np().LoadArtwork();
       }},
      {"another album's track came and went before its picture",
       [&] {
         nextTrack("9", "Elsewhere", "Another LP");
         np().LoadFromQue(false);
       }},
      {"the reload key",
       [&] {
         window->show();
         QApplication::setActiveWindow(window);
         ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->Active(); }));
         // The window's own key, not the browser list's type-ahead.
         if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
         window->playerBar().HandleKeyDown(QStringLiteral("r"));
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    nextTrack("7", "Song", "LP");
    const QString path = WriteArt(40, 40);
    State().que.file = path;
    np().LoadArtwork();
    ASSERT_TRUE(Shown());
    way.takeOff();
    ASSERT_FALSE(Shown());
    nextTrack("8", "Next Song", "LP");
    ASSERT_EQ(np().state().que.file, path);
    handOverAndPull();
    ASSERT_TRUE(Shown()) << "no picture for the album's next track";
    EXPECT_EQ(Shown()->Width(), 40);
  }
}

// A stream's badge has no art file, and neither have the faces without a track or a library track
// whose picture is not cached yet: the badge stays the stream's alone. The stream's next title
// puts up its own at the track change and keeps it.
TEST_F(Artwork, AStreamsPictureGoesWithTheStream) {
  const struct {
    const char* name;
    std::function<void()> next;
    bool pictureKept;
  } cases[] = {
      {"the playlist ended",
       [&] {
         State().sCurrentTrackID = QStringLiteral("0");
         np().initStartupSettings();
       },
       false},
      {"the player closed",
       [&] {
         State().sCurrentTrackID = QStringLiteral("closed");
         np().initStartupSettings();
       },
       false},
      {"a library track whose picture is not cached yet",
       [&] {
         State().sCurrentTrackID = QStringLiteral("8");
         Track("Song", "Band", "Uncached LP");
         QFile::remove(np().GetArtFile().absoluteFilePath());
         np().CheckID_getArtwork();
       },
       false},
      {"the stream's next title",
       [&] {
         State().sCurrentTrackID = QStringLiteral("8");
         Track("Beats 1", "", "", 1);
         np().CheckID_getArtwork();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State().sCurrentTrackID = QStringLiteral("7");
    Track("npr news", "", "", 1);
    np().CheckID_getArtwork();
    np().LoadFromQue(false);
    ASSERT_TRUE(Shown());
    c.next();
    np().LoadFromQue(false);
    EXPECT_EQ(Shown() != nullptr, c.pictureKept);
  }
}

TEST_F(Artwork, ProgressBusyThenIdleWithinOneTickEndsIdle) {
  // A lookup that fails at once asks for "busy" and then "idle" before the bar's 10 ms tick: the
  // bar must end idle, not keep the busy band it never should have shown.
  ASSERT_EQ(window->cPlayer()->Progress, 0);
  np().SetProgress(-1);
  np().SetProgress(0);
  EXPECT_EQ(np().state().newPlayerProgress, 0);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !window->tmrUpdatePlayerProgress()->IsRunning(); }, 1000));
  EXPECT_EQ(window->cPlayer()->Progress, 0);
  // An unchanged value with nothing pending is still left alone.
  np().SetProgress(0);
  EXPECT_FALSE(window->tmrUpdatePlayerProgress()->IsRunning());
}

TEST_F(Artwork, ExportOffersANameAndReportsWhatFails) {
  QString suggested;
  QString target = QDir(QDir::tempPath())
                       .filePath(QStringLiteral("varnolite-export-%1.jpg").arg(QCoreApplication::applicationPid()));
  Dialogs::SetFileHook([&](const Dialogs::FileChoice& choice) {
    suggested = choice.suggestedName;
    EXPECT_TRUE(choice.save);
    EXPECT_TRUE(choice.folder.endsWith(QStringLiteral("/Desktop")));
    return target;
  });
  Track("Song", "Band", "LP");
  State().que.file = WriteArt(20, 20);
  np().ExportArtwork();
  EXPECT_EQ(suggested, QStringLiteral("Band - LP.jpg"));
  EXPECT_EQ(QFileInfo(target).size(), QFileInfo(np().state().que.file).size());
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());

  // Not a known picture type, no album, a slash in the artist; and an empty file to export.
  Track("Song", "AC/DC", "");
  State().que.file = WriteArt(0, 0, 0, QByteArray("????"));
  QFile(np().state().que.file).resize(0);
  np().ExportArtwork();
  EXPECT_EQ(suggested, QStringLiteral("Song - AC-DC.pict"));
  EXPECT_EQ(TestEnvironment::RecordedMessages(), QStringList{QStringLiteral("Woops! Error occured during export.")});
  EXPECT_GT(QFileInfo(target).size(), 0);  // the earlier export is not spoiled
  QFile::remove(target);
}

}  // namespace
