// The now-playing engine on statuses given by hand: the faces without a track, the track parse,
// the handover onto the display, the volume and the position between reports.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <utility>
#include <vector>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/Browser.h"
#include "browser/BrowserPane.h"
#include "controls/LargeList.h"
#include "controls/PlayerPosition.h"
#include "core/AppVersion.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "core/TrackDisplayModule.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/transitions/Transitions.h"
#include "platform/CarbonDeclares.h"
#include "platform/Clock.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "support/TestEnvironment.h"

namespace {

class Engine : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    // The player "runs" but is never asked anything: every status comes from the test.
    ProcessServices::SetPlayerProbeForTest([] { return true; });
    GlobalModule::iTunesResponsive = false;
    saved = {TrackDisplayModule::sTrackLine1, TrackDisplayModule::sTrackLine2, TrackDisplayModule::sTrackLine3,
             TrackDisplayModule::sTrackLine4};
    TrackDisplayModule::sTrackLine1 = QStringLiteral("nam");
    TrackDisplayModule::sTrackLine2 = QStringLiteral("art");
    TrackDisplayModule::sTrackLine3 = QStringLiteral("alm");
    TrackDisplayModule::sTrackLine4 = QStringLiteral("yer");
  }
  void TearDown() override {
    ProcessServices::SetPlayerProbeForTest({});
    GlobalModule::iTunesResponsive = false;
    GlobalModule::biTunesWasOpen = false;
    GlobalModule::iTunesNotOpenCount = 0;
    Clock::UseManualClock(false);
    TrackDisplayModule::sTrackLine1 = saved[0];
    TrackDisplayModule::sTrackLine2 = saved[1];
    TrackDisplayModule::sTrackLine3 = saved[2];
    TrackDisplayModule::sTrackLine4 = saved[3];
    MainWindowTest::TearDown();
  }

  const NowPlaying::State& np() const { return window->nowPlaying().state(); }
  QStringList Lines() const {
    QStringList lines;
    for (int i = 0; i < 4; ++i) lines << window->trackView()->Text(i);
    return lines;
  }
  void Status(const QString& text) { window->nowPlaying().CheckID_Step2(text); }

  QStringList saved;
};

QString Library(const char* id, const char* name, const char* extra = "") {
  return QStringLiteral(
             "<trackid>%1</trackid><id>1</id><pid>P</pid><state>play</state><vol>-1</vol>"
             "<posi>1,0,200</posi><class>file track</class><nam>%2</nam><art>The_Artist</art>"
             "<alm>Album</alm><yer>1999</yer><rate>80</rate>%3")
      .arg(QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(extra));
}

TEST_F(Engine, ALibraryTrackIsParsedAndHandedOverToTheDisplay) {
  Status(Library("11", " *Starred Song* "));
  EXPECT_EQ(np().que.title, QStringLiteral("Starred Song"));
  EXPECT_EQ(np().que.artist, QStringLiteral("The Artist"));  // "_" reads as a blank
  EXPECT_EQ(np().iTrackKind, 0);
  EXPECT_FALSE(np().bReadyToLoadFromQue);  // handed over
  EXPECT_EQ(Lines(), (QStringList{"Starred Song", "The Artist", "Album", "1999"}));
  EXPECT_EQ(window->cRating()->Rating, 80);
  EXPECT_FALSE(window->cRating()->RatingIsCalculated());
  EXPECT_EQ(window->nowPlaying().GetFieldFromQue(QStringLiteral("NAM")), QStringLiteral("Starred Song"));
  EXPECT_EQ(window->nowPlaying().GetFieldFromQue(QStringLiteral("none")), QString());
  EXPECT_EQ(np().debugEntry.first().section(QStringLiteral(" - "), -1), QStringLiteral("CheckID_Step4"));
  EXPECT_TRUE(
      QDateTime::fromString(np().debugEntry.first().section(QStringLiteral(" - "), 0, 0), Qt::ISODateWithMs).isValid())
      << np().debugEntry.first().toStdString();
  EXPECT_LE(np().debugEntry.size(), 10);
}

// The player names a library track's file where a stream names its address: a file is no stream,
// so it gives no website line, no stream page and no station links.
TEST_F(Engine, ALibraryTracksFileIsNoStreamAddress) {
  Status(Library("11", "Song", "<url>/home/music/Band/Song.m4a</url>"));
  EXPECT_EQ(np().iTrackKind, 0);
  EXPECT_TRUE(np().que.url.isEmpty());
  EXPECT_TRUE(np().que.urlFinal.isEmpty());
  EXPECT_EQ(window->nowPlaying().GetStreamURL(), QString());
  EXPECT_EQ(window->trackView()->Text(3), QStringLiteral("1999"));  // the fourth line keeps its field
}

// A changed playlist digest while the same playlist plays marks the browser's level of it for a
// reload; the rows of the playing track follow a track change.
TEST_F(Engine, AnEditedPlayingPlaylistIsMarkedForReloadAndTheHighlightsFollow) {
  Browser::sHistoryTarget = QStringList{QStringLiteral("P")};
  Browser::bHistoryReload = {false};
  Browser::iHistoryPosition = -1;  // not shown: marked, not reloaded now
  Status(Library("11", "Song", "<pls>digest 1</pls>"));
  Status(Library("11", "Song", "<pls>digest 2</pls>"));
  EXPECT_TRUE(Browser::bHistoryReload[0]);
  Browser::sHistoryTarget.clear();
  Browser::bHistoryReload.clear();

  window->browserPane().HandControlsToBrowser();
  LargeList* list = window->list();
  list->AddRow(QStringLiteral("Song"), QStringLiteral("12"), QStringLiteral("sng"), true, nullptr);
  list->rows.Tag2[0] = QStringLiteral("1");
  Status(Library("12", "Next Song", "<pls>digest 2</pls>"));  // the same playlist, unchanged
  EXPECT_TRUE(list->rows.Highlighted[0]);
}

// Which statuses have the browser rebuild its level of the playing playlist. The first playlist
// since the start is read by the browser from the player as it is: its fingerprint seen again is
// no edit, and a rebuild then would ask a large library's list twice and empty the level that a
// walk to the playing song waits on. An edit, or a switch to a playlist read long before, still is.
TEST_F(Engine, OnlyAnEditOrASwitchMarksThePlayingPlaylistForRebuild) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> statuses;  // playlist id, fingerprint
    bool markedP, markedQ;
  };
  const Case cases[] = {
      {"the first playlist, seen again unchanged", {{"P", "a"}, {"P", "a"}, {"P", "a"}}, false, false},
      {"the first playlist, then edited", {{"P", "a"}, {"P", "a"}, {"P", "b"}}, true, false},
      {"the first status without a fingerprint, then one", {{"P", ""}, {"P", "a"}}, true, false},
      {"a switch to another playlist", {{"P", "a"}, {"Q", "b"}, {"Q", "b"}}, false, true},
      {"nothing playing first, then a playlist", {{"", ""}, {"P", "a"}, {"P", "a"}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NowPlaying::State& state = PartTestAccess::State(window->nowPlaying());
    state.sCurrentPlaylistID.clear();
    state.sCurrentPlaylistHash.clear();
    Browser::sHistoryTarget = QStringList{QStringLiteral("P"), QStringLiteral("Q")};
    Browser::bHistoryReload = {false, false};
    Browser::iHistoryPosition = -1;  // not shown: marked, not rebuilt now
    for (const auto& [playlist, fingerprint] : c.statuses) {
      Status(Library("11", "Song", "")
                 .replace(QStringLiteral("<pid>P</pid>"), QStringLiteral("<pid>%1</pid>").arg(playlist))
                 .append(QStringLiteral("<pls>%1</pls>").arg(fingerprint)));
    }
    EXPECT_EQ(Browser::bHistoryReload[0], c.markedP);
    EXPECT_EQ(Browser::bHistoryReload[1], c.markedQ);
  }
  Browser::sHistoryTarget.clear();
  Browser::bHistoryReload.clear();
}

TEST_F(Engine, OnlyANewComparisonKeyStartsAChange) {
  Status(Library("11", "Song"));
  const qint64 changedAt = np().iTrackChangedAtTicks;
  Clock::UseManualClock(true);
  Clock::AdvanceTicks(100);
  // Same track, moved on and paused, then the same track id with a new id: a change.
  Status(QString(Library("11", "Song"))
             .replace(QStringLiteral("<state>play</state>"), QStringLiteral("<state>pause</state>")));
  EXPECT_EQ(np().iTrackChangedAtTicks, changedAt);
  EXPECT_FALSE(np().isPlaying);
  Status(Library("11", "Other Song").replace(QStringLiteral("<id>1</id>"), QStringLiteral("<id>2</id>")));
  EXPECT_NE(np().iTrackChangedAtTicks, changedAt);
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("Other Song"));
}

// A poll's answer and the player's pushed statuses come over separate connections: an answer the
// player wrote while playing can be read after the pause it pushed later. The pushed state stands;
// the next poll's answer counts again.
TEST_F(Engine, AnAnswerReadAfterAPushedStatusDoesNotTakeItBack) {
  const QString playing = Library("11", "Song");
  const QString paused =
      QString(playing).replace(QStringLiteral("<state>play</state>"), QStringLiteral("<state>pause</state>"));
  Status(playing);
  bool pushMeanwhile = true;
  int polls = 0;
  const ScriptRunner::Fake previous = ScriptRunner::SetFake([&](const QString& op, const QVariantList&) {
    if (op != QLatin1String("DoGetStatus")) return ScriptReply{QByteArray(), true};
    ++polls;
    if (pushMeanwhile) {
      EXPECT_TRUE(
          window->nowPlaying().Event_HandleAppleEvent(QStringLiteral("updt"), QStringLiteral("TRAK"), paused.toUtf8()));
    }
    return ScriptReply{(pushMeanwhile ? playing : paused).toUtf8(), true};
  });
  ASSERT_TRUE(PollStatus());
  EXPECT_EQ(polls, 1);
  EXPECT_FALSE(np().isPlaying) << "the older answer took back the pushed pause";

  pushMeanwhile = false;
  Status(playing);
  ASSERT_TRUE(PollStatus());
  EXPECT_EQ(polls, 2);
  EXPECT_FALSE(np().isPlaying) << "an answer with nothing pushed meanwhile was not taken";
  ScriptRunner::SetFake(previous);
}

TEST_F(Engine, TheFacesWithoutATrack) {
  // A failure before any track: unresponsive.
  Status(QStringLiteral("ERROR"));
  EXPECT_EQ(np().sCurrentTrackID, QStringLiteral("0"));
  EXPECT_EQ(np().que.other, QStringLiteral("(itunes unresponsive)"));
  EXPECT_EQ(np().que.title, QStringLiteral("Varnolite ") + AppVersion::Short());
  EXPECT_EQ(np().que.artist, ServiceAddresses::MakerName);
  EXPECT_EQ(np().que.url, ServiceAddresses::MakerWebAddress);

  Status(Library("11", "Song"));
  Status(QStringLiteral("error"));  // a failure while a track shows changes nothing
  EXPECT_EQ(np().que.title, QStringLiteral("Song"));

  // Playing without a track: the paused face; the volume slider follows a missing vol as 0.
  Status(QStringLiteral("<state>play</state><pid>P</pid>"));
  EXPECT_EQ(np().que.other, QStringLiteral("(itunes paused)"));
  EXPECT_FALSE(np().isPlaying);
  EXPECT_EQ(window->cVolumeSlider()->Value(), 100);

  Status(QStringLiteral("<trackid>iTMS</trackid><id>1</id><state>play</state>"));
  EXPECT_EQ(np().que.other, QStringLiteral("iTunes Store Preview"));
  EXPECT_TRUE(np().que.title.isEmpty());

  Status(QStringLiteral("Closed"));
  EXPECT_EQ(np().sCurrentTrackID, QStringLiteral("closed"));
  EXPECT_EQ(np().que.other, QStringLiteral("(itunes closed)"));
  EXPECT_EQ(window->cPlayer()->Duration, 0);
}

TEST_F(Engine, TheVolumeSliderFollowsThePlayerWithoutSendingItBack) {
  Status(Library("11", "Song").replace(QStringLiteral("<vol>-1</vol>"), QStringLiteral("<vol>30</vol>")));
  EXPECT_EQ(window->cVolumeSlider()->Value(), 70);
  EXPECT_FALSE(window->cVolumeSlider()->isEnabled());
  Status(Library("11", "Song"));  // -1: unknown, left alone
  EXPECT_EQ(window->cVolumeSlider()->Value(), 70);
}

TEST_F(Engine, AStreamSplitsItsTitleAndShowsItsWebsite) {
  const QString stream = QStringLiteral(
      "<trackid>50</trackid><id>1</id><pid>P</pid><state>play</state><class>URL track</class>"
      "<url>http://www.coolradio.example.com/</url><note>Cool Radio</note><title>%1</title><nam>%1</nam>"
      "<alm>Cool Radio</alm>");
  Status(stream.arg(QStringLiteral("\"Tune\" by \"Band\" Rated: 4/5")));
  EXPECT_EQ(np().iTrackKind, 1);
  EXPECT_EQ(np().que.title, QStringLiteral("Tune"));
  EXPECT_EQ(np().que.artist, QStringLiteral("Band"));
  EXPECT_EQ(np().que.rating, QStringLiteral("80"));
  EXPECT_EQ(window->cRating()->Rating, 80);
  EXPECT_TRUE(window->cRating()->RatingIsCalculated());
  // The address's host without its trailing "/", capitalised as the station's note writes it.
  EXPECT_EQ(window->trackView()->Text(3), QStringLiteral("CoolRadio.example.com"));
  EXPECT_EQ(window->trackView()->TextURL(3), QStringLiteral("stream:"));
  EXPECT_EQ(np().que.urlFinal, QStringLiteral("http://www.coolradio.example.com/"));

  // A playing stream reaches the parse at every status; only a new title changes the face.
  const qint64 changedAt = np().iTrackChangedAtTicks;
  Status(stream.arg(QStringLiteral("\"Tune\" by \"Band\" Rated: 4/5")));
  EXPECT_EQ(np().iTrackChangedAtTicks, changedAt);
  Status(stream.arg(QStringLiteral("Next Band - Next Tune")));
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("Next Tune"));
  // A relay's own title is no song: ignored, and so is the next status with it.
  Status(stream.arg(QStringLiteral("m2 radio jingle")));
  Status(stream.arg(QStringLiteral("M2 RADIO jingle")));
  EXPECT_EQ(np().que.title, QStringLiteral("Next Tune"));
}

// A station the player names by its address shows that address whole as a stream's title, with
// the station (the same address) on the album's line and its website below: never a piece of the
// address as the title over the rest of it in the artist's place.
TEST_F(Engine, AStationNamedByItsAddressShowsItWholeInAStreamsLines) {
  const QString address = QStringLiteral("http://addr-station.example.net:8000/stream");
  Status(QStringLiteral("<trackid>52</trackid><id>1</id><pid>R</pid><state>play</state><class>URL track</class>"
                        "<url>%1</url><nam>%1</nam><alm>%1</alm>")
             .arg(address));
  EXPECT_EQ(np().iTrackKind, 1);
  EXPECT_EQ(Lines(),
            (QStringList{address, QString(), address, QStringLiteral("addr-station.example.net:8000/stream")}));
}

TEST_F(Engine, APlaylistFileAddressGivesNoWebsiteLine) {
  Status(
      QStringLiteral("<trackid>51</trackid><id>1</id><state>play</state><class>URL track</class>"
                     "<url>http://radio.example.com/listen.pls</url><nam>Band - Tune</nam><yer>2020</yer>"));
  EXPECT_EQ(window->trackView()->Text(3), QStringLiteral("2020"));  // the line-4 field instead
}

TEST_F(Engine, ThePositionMovesOnFromTheReportByTheClock) {
  Clock::UseManualClock(true);
  GlobalModule::iTunesResponsive = true;
  Status(Library("11", "Song").replace(QStringLiteral("1,0,200"), QStringLiteral("75,30,230")));
  EXPECT_DOUBLE_EQ(window->cPlayer()->Duration, 200);
  EXPECT_DOUBLE_EQ(window->cPlayer()->Position, 45);
  EXPECT_EQ(np().iCurrentSongStartOffset, 30);
  EXPECT_EQ(np().sLastPositionData, QStringLiteral("[used]"));
  EXPECT_TRUE(window->cPlayer()->bAllowPositionChange);

  Clock::AdvanceMilliseconds(500);
  window->nowPlaying().UpdatePlayerPosition(false);
  EXPECT_DOUBLE_EQ(window->cPlayer()->Position, 45.5);
  // A forced call without a new report interpolates too.
  Clock::AdvanceMilliseconds(500);
  window->nowPlaying().UpdatePlayerPosition(true);
  EXPECT_DOUBLE_EQ(window->cPlayer()->Position, 46);
}

// A report read a while after its status came in is where the track was then: while playing, the
// bar adds the time since, so reading it never sets the shown time back; while paused it does not.
TEST_F(Engine, AReportReadLateCountsTheTimeSinceItsStatus) {
  Clock::UseManualClock(true);
  GlobalModule::iTunesResponsive = true;
  const QString song = Library("11", "Song");
  Status(QString(song).replace(QStringLiteral("1,0,200"), QStringLiteral("2,0,200")));
  ASSERT_DOUBLE_EQ(window->cPlayer()->Position, 2);

  struct Case {
    const char* state;
    const char* posi;
    qint64 readAfterMs;
    double shown;
  };
  const Case cases[] = {
      {"play", "3,0,200", 900, 3.9},
      {"play", "5,0,200", 0, 5},
      {"pause", "6,0,200", 900, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posi);
    Status(QString(song)
               .replace(QStringLiteral("1,0,200"), QString::fromUtf8(c.posi))
               .replace(QStringLiteral("<state>play</state>"),
                        QStringLiteral("<state>%1</state>").arg(QString::fromUtf8(c.state))));
    // However the status was handled, the next read below must find its report unread.
    PartTestAccess::State(window->nowPlaying()).sLastPositionData = QString::fromUtf8(c.posi);
    Clock::AdvanceMilliseconds(c.readAfterMs);
    window->nowPlaying().UpdatePlayerPosition(true);
    EXPECT_NEAR(window->cPlayer()->Position, c.shown, 1e-9);
    EXPECT_EQ(np().sLastPositionData, QStringLiteral("[used]"));
  }
}

// A poll of a running player restarts the position ticks with it, so the next poll falls on a
// tick and one wakeup serves both; the poll then moves the bar on as the tick it replaces would
// have. With the ticks off the poll leaves them and the bar alone.
TEST_F(Engine, APollRestartsThePositionTicksAndMovesTheBarOnInTheirStead) {
  Clock::UseManualClock(true);
  GlobalModule::iTunesResponsive = true;
  Status(Library("11", "Song").replace(QStringLiteral("1,0,200"), QStringLiteral("75,30,230")));
  ASSERT_DOUBLE_EQ(window->cPlayer()->Position, 45);
  Timer* ticks = window->tmrUpdatePlayerPosition();
  struct Case {
    const char* what;
    bool ticking;
    double shown;
  } cases[] = {
      {"ticking", true, 46},  // the player asked never answers: only the tick's work moves the bar
      {"ticks off", false, 46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ticks->SetMode(c.ticking ? Timer::ModeMultiple : Timer::ModeOff);
    Clock::AdvanceMilliseconds(1000);
    window->nowPlaying().CheckID(false);
    EXPECT_DOUBLE_EQ(window->cPlayer()->Position, c.shown);
    EXPECT_EQ(ticks->Mode(), c.ticking ? Timer::ModeMultiple : Timer::ModeOff);
    EXPECT_EQ(ticks->IsRunning(), c.ticking);
  }
}

// A position tick that moves the bar paints it before the tick returns: a paint queued for the
// window's next update would take a second pass of the event loop on each tick.
TEST_F(Engine, APositionTickPaintsTheBarAtOnce) {
  Clock::UseManualClock(true);
  GlobalModule::iTunesResponsive = true;
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  Status(Library("11", "Song").replace(QStringLiteral("1,0,200"), QStringLiteral("45,0,200")));
  PlayerPosition* bar = window->cPlayer();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !window->transitions().isDoingAnimation(); }));
  ASSERT_TRUE(bar->isVisible());
  QCoreApplication::sendPostedEvents();
  struct Recorder : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } recorder;
  bar->installEventFilter(&recorder);
  Clock::AdvanceMilliseconds(1000);  // a new second
  window->nowPlaying().tmrUpdatePlayerPosition_Action(window->tmrUpdatePlayerPosition());
  EXPECT_EQ(recorder.paints, 1);
  EXPECT_EQ(bar->TimePositionText(), QStringLiteral("0:46"));
  bar->removeEventFilter(&recorder);
}

TEST_F(Engine, ThePositionTimerRunsWhilePlayingAndSomethingShowsIt) {
  const QString infoType = Preferences::TrackInfoType;
  Preferences::TrackInfoType = QStringLiteral("cmt");  // nothing to fetch from the player
  Preferences::ShowInfo = true;
  Preferences::KaraokeMode = true;
  Status(Library("11", "Song"));
  EXPECT_EQ(window->tmrUpdatePlayerPosition()->Mode(), Timer::ModeMultiple);
  Status(Library("11", "Song").replace(QStringLiteral("play"), QStringLiteral("pause")));
  EXPECT_EQ(window->tmrUpdatePlayerPosition()->Mode(), Timer::ModeOff);
  Preferences::ShowInfo = false;
  Preferences::KaraokeMode = false;
  Preferences::TrackInfoType = infoType;
}

TEST_F(Engine, AStreamWithAStoreDurationCountsFromTheTrackChange) {
  Clock::UseManualClock(true);
  Clock::AdvanceTicks(600);  // a reference tick of 0 would read as "not set"
  PartTestAccess::State(window->nowPlaying()).iTrackKind = 1;
  PartTestAccess::State(window->nowPlaying()).iTrackChangedAtTicks = Ticks();
  PartTestAccess::State(window->nowPlaying()).que.storeTrackDuration = QStringLiteral("240");
  PartTestAccess::State(window->nowPlaying()).que.url = QStringLiteral("http://s.example.com/");
  PartTestAccess::State(window->nowPlaying()).sLastPositionData = QStringLiteral("100,0,300");
  GlobalModule::iTunesResponsive = true;
  window->nowPlaying().SetupForStoreTrackTime();
  EXPECT_DOUBLE_EQ(window->cPlayer()->Duration, 240);
  Clock::AdvanceTicks(120);
  window->nowPlaying().UpdatePlayerPosition(true);  // the report is not read for it
  EXPECT_DOUBLE_EQ(window->cPlayer()->Position, 2);
  EXPECT_EQ(np().sLastPositionData, QStringLiteral("100,0,300"));
}

TEST_F(Engine, ANextOrPreviousChangeIsNeverAnnounced) {
  Preferences::VirtualDJmedia = true;
  Status(Library("11", "Song"));
  // The new face is in place at once here: the announcement is due three seconds later.
  EXPECT_EQ(window->tmrSpeakTracks()->Mode(), Timer::ModeSingle);
  EXPECT_EQ(window->tmrSpeakTracks()->Period(), 3000);
  window->tmrSpeakTracks()->SetMode(Timer::ModeOff);
  window->transitions().SetTransitionOverride(2);
  Status(Library("12", "Next"));
  EXPECT_FALSE(window->transitions().state().bSpeakonFlip);
  EXPECT_EQ(window->tmrSpeakTracks()->Mode(), Timer::ModeOff);
  Preferences::VirtualDJmedia = false;
}

// The "not answering" overlay waits for a failure more than 120 ticks after one that did not show
// it; closer failures leave the reference at the first, so that failures that come quickly (a
// player whose replies break at once) show it too; where the user may not be alerted it is cleared.
TEST_F(Engine, UnansweredStatusesTimeTheOverlay) {
  Clock::UseManualClock(true);
  // Tick 0 stands for "no failure yet": a program run alone can start this test at tick 0.
  Clock::AdvanceTicks(1);
  const CarbonDeclares::Hooks saved =
      CarbonDeclares::SetHooksForTest({[] { return CarbonDeclares::GetCurrentProcess(); }, {}});
  const bool alert = Preferences::AlertiTunesUnresponsive;
  Preferences::AlertiTunesUnresponsive = true;
  qint64& last = GlobalModule::iLastiTunesUnresponsive;
  last = 0;
  Status(Library("11", "Song"));
  window->transitions().SetTransitionOverride(3);
  Status(QStringLiteral("error"));
  const qint64 first = last;
  EXPECT_EQ(first, Ticks());
  EXPECT_EQ(window->transitions().state().iTransitionOverride, 0);  // a pending slide is dropped
  for (int quick = 0; quick < 4; ++quick) {
    Clock::AdvanceTicks(30);
    Status(QStringLiteral(""));
    EXPECT_EQ(last, first);  // within 120 ticks: the reference stays
  }
  Status(Library("11", "Song"));  // an answer leaves it alone
  EXPECT_EQ(last, first);
  EXPECT_FALSE(window->frame().MessageOverlayShown());
  Clock::AdvanceTicks(1);
  Status(QStringLiteral("error"));
  EXPECT_EQ(last, first);  // the overlay slides in instead
  EXPECT_TRUE(window->frame().MessageOverlayShown());
  Preferences::AlertiTunesUnresponsive = false;
  Status(QStringLiteral("error"));
  EXPECT_EQ(last, 0);
  Preferences::AlertiTunesUnresponsive = alert;
  CarbonDeclares::SetHooksForTest(saved);
}

}  // namespace
