// The spoken announcements: the words for speech, the loudness table, the announcement texts with
// a fixed opening, the backlog's rules, and the volume fade around speaking.
#include <gtest/gtest.h>

#include "bridge/GlobalModule_iTunes.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/VirtualDJ.h"
#include "mainwindow/nowplaying/VirtualDJTimer.h"
#include "platform/Clock.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "support/RecordingSpeech.h"

namespace {

TEST(VirtualDJText, CleanInputSpellsOutSlashesFeaturingAndCommas) {
  const struct {
    const char* in;
    bool title;
    const char* out;
  } cases[] = {
      {"Rock / Roll", true, "Rock [[slnc 60]][[emph +]]slash[[emph -]][[slnc 60]] Roll"},
      {"AC/DC", true, "AC/DC"},
      {"Simon/Garfunkel", false, "Simon and Garfunkel"},
      {"Hello, Goodbye", true, "Hello[[slnc 60]] Goodbye"},
      {"Song (Feat. Guest)", true, "Song (featuring Guest)"},
      {"Band W/ Guest", false, "Band with Guest"},
      {"Band ft. Guest", false, "Band featuring Guest"},
      {"Band FT. Guest", false, "Band FT. Guest"},  // only that exact spelling
      {"Band f/ Guest", false, "Band featuring Guest"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VirtualDJ::CleanInput(QString::fromUtf8(c.in), c.title), QString::fromUtf8(c.out)) << c.in;
}

TEST(VirtualDJText, TheLoudnessTableAndItsCommandNumbers) {
  VirtualDJ::RenderVolumeList();
  const std::pair<int, int> cases[] = {{0, 0},   {1, 0},   {2, 0},   {3, 1},   {7, 28},   {8, 31},
                                       {30, 71}, {50, 81}, {60, 85}, {99, 99}, {100, 100}};
  for (const auto& [volume, loudness] : cases) EXPECT_EQ(VirtualDJ::iVolumeList[size_t(volume)], loudness) << volume;
  EXPECT_EQ(VirtualDJ::LoudnessText(71), QStringLiteral("1.42"));
  EXPECT_EQ(VirtualDJ::LoudnessText(81), QStringLiteral("1.62"));
  EXPECT_EQ(VirtualDJ::LoudnessText(100), QStringLiteral("2"));
  EXPECT_EQ(VirtualDJ::LoudnessText(55), QStringLiteral("1.1"));
  EXPECT_EQ(VirtualDJ::LoudnessText(0), QStringLiteral("0"));
}

TEST(VirtualDJText, AnnouncementsNameTheHeardTracksAndTheCurrentOne) {
  QString check;
  EXPECT_EQ(VirtualDJ::BuildAnnouncement({"T1", "T2", "T3"}, {"A1", "A2", "A3"}, 3, check),
            QStringLiteral("We heard; T1 , by: A1 . followed by: T2 . Here's; T3 , by: A3"));
  EXPECT_EQ(check, QStringLiteral("A3"));
  // The same artist again is not named twice.
  EXPECT_EQ(VirtualDJ::BuildAnnouncement({"T4"}, {"A3"}, 0, check), QStringLiteral(" Here is; T4"));
  check.clear();
  EXPECT_EQ(VirtualDJ::BuildAnnouncement({"T1", "T2"}, {"A1", "A1"}, 4, check),
            QStringLiteral("We just heard; T1 , by: A1 . and now we have; T2"));
  // Alone, the current track gets an opening in two cases of five.
  const char* const openings[] = {" Here is; T , by: A", "T , by: A", " and here is; T , by: A", "T , by: A",
                                  "T , by: A"};
  for (int r = 0; r < 5; ++r) {
    check.clear();
    EXPECT_EQ(VirtualDJ::BuildAnnouncement({"T"}, {"A"}, r, check), QString::fromLatin1(openings[r])) << r;
  }
  check.clear();
  EXPECT_EQ(VirtualDJ::BuildAnnouncement({"T1", "T2", "T3", "T4", "T5"}, {"", "A2", "A3", "A4", "A5"}, 1, check),
            QStringLiteral("We heard; T1 . followed by: T2 . and then: T3 . Now here's; T5 , by: A5"));
}

// Announcements of the pending track, with a recorded voice and a player that never answers.
class Announcements : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    ProcessServices::SetPlayerProbeForTest([] { return false; });
    GlobalModule::iTunesResponsive = false;
    Clock::UseManualClock(true);
    Clock::AdvanceTicks(100000);
    VirtualDJ::Clear();
    VirtualDJ::lastArtistCheck.clear();
    VirtualDJ::lastAnnounceTicks = 0;
    VirtualDJ::FirstAnnounce = true;
    VirtualDJ::vTargetVolume = QVariant();
    VirtualDJ::OpeningPicker = [] { return 3; };
    Preferences::VirtualDJrelativevolume = true;
    Preferences::VirtualDJnoads = true;
    Preferences::CleanTags = false;
  }
  void TearDown() override {
    VirtualDJ::StopRestoreTimer();
    VirtualDJ::OpeningPicker = nullptr;
    VirtualDJ::vTargetVolume = QVariant();
    ProcessServices::SetPlayerProbeForTest({});
    Clock::UseManualClock(false);
    MainWindowTest::TearDown();
  }
  // A track plays for a minute, then its announcement opportunity comes.
  void Play(const char* title, const char* artist, qint64 kind = 0) {
    NowPlaying::State& s = PartTestAccess::State(window->nowPlaying());
    s.que.title = QString::fromUtf8(title);
    s.que.artist = QString::fromUtf8(artist);
    s.iTrackKind = kind;
    Clock::AdvanceTicks(3600);
    Announce();
  }
  void Announce() {
    const NowPlaying& nowPlaying = window->nowPlaying();
    VirtualDJ::Announce(nowPlaying.state(), [&] { return nowPlaying.CurrentTrackIsAd(); });
  }
  RecordingSpeech voice;
};

TEST_F(Announcements, EverySongAfterTheFirstWhichIsOnlyRemembered) {
  Preferences::VirtualDJbacklog = 0;
  Play("First", "Band");
  EXPECT_TRUE(voice.Said().isEmpty());
  Play("Second", "Other");
  // Not running: full loudness, nothing to fade back to.
  EXPECT_EQ(voice.Said(), QStringList{"[[volm 2]]We just heard; First , by: Band . Here's; Second , by: Other"});
  EXPECT_EQ(VirtualDJ::vTargetVolume.toInt(), -1);
  Play("Third", "Other");
  EXPECT_EQ(voice.Said().last(), QStringLiteral("[[volm 2]]Third"));
}

TEST_F(Announcements, EveryOtherSongNamesThePreviousOne) {
  Preferences::VirtualDJbacklog = 1;
  VirtualDJ::FirstAnnounce = false;
  Play("First", "Band");
  EXPECT_TRUE(voice.Said().isEmpty());
  Play("Second", "Other");
  EXPECT_EQ(voice.Said(), QStringList{"[[volm 2]]We just heard; First , by: Band . Here's; Second , by: Other"});
}

TEST_F(Announcements, QuickSkipsRepeatsAndBareStreamsAreLeftOut) {
  Preferences::VirtualDJbacklog = 1;
  VirtualDJ::FirstAnnounce = false;
  Play("First", "Band");
  // The next track comes 5 s after the last announcement call: skipped for good.
  PartTestAccess::State(window->nowPlaying()).que.title = QStringLiteral("Skipped");
  Clock::AdvanceTicks(300);
  Announce();
  EXPECT_EQ(VirtualDJ::lastTitle, QStringList{"First"});
  Play("first", "Band");  // already remembered
  EXPECT_EQ(VirtualDJ::lastTitle, QStringList{"First"});
  Play("Stream Song", "", 1);  // a stream without artist is neither remembered nor spoken
  EXPECT_EQ(VirtualDJ::lastTitle, QStringList{"First"});
  EXPECT_TRUE(voice.Said().isEmpty());
  Play("Second", "Other");
  EXPECT_EQ(voice.Said(), QStringList{"[[volm 2]]We just heard; First , by: Band . Here's; Second , by: Other"});
}

TEST_F(Announcements, APendingFadeBackDropsNewTextAndEndsWhenNothingCanBeRestored) {
  VirtualDJ::vTargetVolume = QStringLiteral("40");
  VirtualDJ::AnnounceManual(QStringLiteral("dropped"), 30);
  EXPECT_TRUE(voice.Said().isEmpty());

  VirtualDJ::vTargetVolume = QVariant();
  VirtualDJ::AnnounceManual(QStringLiteral("Hello"), 30);
  EXPECT_EQ(voice.Said(), QStringList{"[[volm 1.42]]Hello"});
  ASSERT_NE(VirtualDJ::tmr, nullptr);
  // While it speaks the timer waits; once it has ended with no player to restore, it stops and
  // the next announcement is not refused.
  voice.speaking = true;
  VirtualDJ::tmr->Event_Action();
  EXPECT_NE(VirtualDJ::tmr, nullptr);
  voice.speaking = false;
  VirtualDJ::vTargetVolume = QStringLiteral("-1");  // what a player with an unknown volume leaves
  VirtualDJ::tmr->Event_Action();
  EXPECT_EQ(VirtualDJ::tmr, nullptr);
  EXPECT_EQ(VirtualDJ::vTargetVolume.toInt(), -1);
  VirtualDJ::AnnounceManual(QStringLiteral("Again"), -2);
  EXPECT_EQ(voice.Said().last(), QStringLiteral("[[volm 2]]Again"));
}

// Quitting with a fade back pending sends it, waiting briefly for the answer: a player stopped
// before the status poll found it out would otherwise hold the quit for the whole time limit.
TEST_F(Announcements, TheFadeBackAtQuitWaitsBrieflyForThePlayer) {
  ProcessServices::SetPlayerProbeForTest([] { return true; });
  QStringList sent;
  int waitedAtMost = -1;
  const ScriptRunner::Fake previous =
      ScriptRunner::SetFake([&](const QString& operation, const QVariantList& arguments) {
        sent << operation + QLatin1Char(' ') + arguments.value(0).toString();
        waitedAtMost = ScriptRunner::TimeoutMs();
        return ScriptReply{};
      });
  const int limit = ScriptRunner::TimeoutMs();
  VirtualDJ::AnnounceManual(QStringLiteral("Hello"), 30);
  ASSERT_NE(VirtualDJ::tmr, nullptr);
  VirtualDJ::vTargetVolume = QStringLiteral("70");
  sent.clear();
  VirtualDJ::RestoreVolumeAtQuit();
  ScriptRunner::SetFake(previous);
  EXPECT_EQ(sent, QStringList{QStringLiteral("DoVolumeFade 70")});
  EXPECT_LE(waitedAtMost, VirtualDJ::kQuitWaitMs);
  EXPECT_EQ(ScriptRunner::TimeoutMs(), limit);
  EXPECT_EQ(VirtualDJ::tmr, nullptr);
}

}  // namespace
