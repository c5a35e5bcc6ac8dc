// The lyrics pane and the lyrics playlist window against the stand-in player on its sample
// library: a dropped lyrics file is written into the playing track and shown, Clear empties the
// field, and a build leaves the player's lyrics playlist holding exactly the tracks with lyrics.
// Pictures of the pane and of the building window go to VARNOLITE_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "app/App.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/BrowserPreferences.h"
#include "core/PXMLmodule.h"
#include "core/Preferences.h"
#include "lyrics/LyricsPlaylistLogic.h"
#include "lyrics/cLyricsView.h"
#include "lyrics/winBuildPlaylist.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "platform/ScriptRunner.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace {

class LyricsEndToEnd : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    Preferences::ShowInfo = true;
    Preferences::TrackInfoType = QStringLiteral("lyr");
    Preferences::AskBeforeOverwriteLongField = true;
    BrowserPreferences::SourcePlaylistID.clear();
    TestEnvironment::ClearRecordedDialogs();
    TestEnvironment::SetQuestionAnswer(0);
  }
  void TearDown() override {
    Preferences::ShowInfo = false;
    GlobalModule::iTunesResponsive = false;
    MainWindowTest::TearDown();
  }
  cLyricsView* view() { return window->cLyrics(); }
  QString Field(const QString& id) { return GlobalModule::GetLongFieldFromiTunes(id, QStringLiteral("lyr")); }
  // The track ids of the playlist of that name.
  QStringList PlaylistTracks(const QString& name) {
    const QString reply = QString::fromUtf8(_x_BrowserGetPlaylists(ScriptArguments::BrowserPlaylists(true)));
    const QStringList ids = PXMLmodule::GetPXML(reply, QStringLiteral("id")).split(QStringLiteral("<//>"));
    const QStringList names = PXMLmodule::GetPXML(reply, QStringLiteral("name")).split(QStringLiteral("<//>"));
    const qsizetype at = names.indexOf(name);
    if (at < 0 || at >= ids.size()) return {QStringLiteral("<no playlist %1>").arg(name)};
    QStringList tracks =
        LyricsPlaylistLogic::TrackIds(_x_LyrScptGetTrackIDList(ScriptArguments::LyricsTrackIds(ids[at])))
            .value_or(QStringList());
    tracks.sort();
    return tracks;
  }

  PlayerProcess player;
};

TEST_F(LyricsEndToEnd, DropClearAndBuild) {
  ASSERT_TRUE(player.Start());
  App app;
  ASSERT_TRUE(app.ListenForPlayerEvents());
  window->resize(1000, 640);
  window->show();
  window->frame().AlignControls();

  // Play until a library track without lyrics is on display.
  _x_iTunesAction(ScriptArguments::Action(1));
  auto onTrackWithoutLyrics = [&] {
    const NowPlaying::State& s = window->nowPlaying().state();
    return !window->nowPlaying().DisplayingNoTrack() && s.iTrackKind == 0 && s.que.lyrics.isValid() &&
           s.que.lyrics.toString().isEmpty() && view()->Text().isEmpty();
  };
  for (int i = 0; i < 8 && !TestEnvironment::WaitUntil(onTrackWithoutLyrics, 1500); ++i)
    _x_iTunesAction(ScriptArguments::Action(3));
  ASSERT_TRUE(onTrackWithoutLyrics());
  const QString id = window->nowPlaying().state().sCurrentTrackID;

  // A lyrics file dropped on the pane.
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("words.lrc")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[00:01.00]Caf\xc3\xa9 at dawn\n[00:05.00]and the <i>long</i> road home\n");
  file.close();
  QMimeData item;
  item.setUrls({QUrl::fromLocalFile(file.fileName())});
  ASSERT_FALSE(view()->Event_DragEnter(&item));
  view()->Event_DropObject(&item);
  const QString written = QStringLiteral("[00:01.00]Caf\u00e9 at dawn\n[00:05.00]and the <i>long</i> road home\n");
  // Written without holding the window: the player has it a moment later.
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return Field(id) == written; }, 3000)) << Field(id).toStdString();
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());  // the pane was empty: nothing to ask
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return view()->Text() == written; }, 3000))
      << view()->Text().toStdString();
  Screenshot(window, "lyrics_pane_after_drop.png");

  // Clear, confirmed.
  Q_EMIT view()->ButtonClicked(QStringLiteral("clr"), 0, 0);
  EXPECT_EQ(TestEnvironment::RecordedMessages().size(), 1);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return Field(id).isEmpty(); }, 3000)) << Field(id).toStdString();
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return view()->Text().isEmpty(); }, 3000));

  // The lyrics playlist.
  winBuildPlaylist::Show();
  QPointer<winBuildPlaylist> build = winBuildPlaylist::Instance();
  // The playlist is found under the name the window announces (between quotation marks).
  const QString announced = build->stMessage()->text().section(QLatin1Char('"'), 1, 1);
  ASSERT_FALSE(announced.isEmpty()) << build->stMessage()->text().toStdString();
  // A one-batch build shows its count for a moment only (the final text follows one status tick
  // later), too short to be seen by looking now and then: every value the bar takes is watched.
  bool counted = false;
  QObject::connect(build->prog(), &QProgressBar::valueChanged, build->prog(),
                   [&counted, bar = build->prog()](int) { counted = counted || bar->maximum() > 0; });
  build->btnOK()->click();
  ASSERT_TRUE(build->bBuilding);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return counted; }, 5000));
  Screenshot(build, "lyrics_playlist_building.png");
  // The finish: the button rests until the window closes.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return build && !build->btnOK()->isEnabled(); }, 30000));
  EXPECT_EQ(build->btnOK()->text(), QStringLiteral("Build Playlist"));
  // The window closes by itself about two seconds after the finish.
  EXPECT_TRUE(TestEnvironment::WaitUntil(
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return build.isNull();
      },
      5000));
  const QStringList built = PlaylistTracks(announced);
  EXPECT_FALSE(built.isEmpty());
  EXPECT_EQ(built, PlaylistTracks(QStringLiteral("Songs With Lyrics")));
  EXPECT_FALSE(built.contains(id));
}

}  // namespace
