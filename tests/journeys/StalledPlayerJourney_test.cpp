// A player that stops answering while a track plays (stopped with SIGSTOP, as a debugger or the
// shell's job control stops it): the window keeps answering the window manager all along, says that
// the player needs attention, takes a key without waiting for the player, and ends at once with its
// settings saved when the desktop asks it to, the player still stopped.
//
// Each request to the player gives up after 3 s. A window that waited on one (the status poll
// every second, or the action of a key) would leave the window manager's pings unanswered that
// long, again and again.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "journeys/BrowserScreen.h"
#include "journeys/JourneyHarness.h"
#include "journeys/WindowPing.h"

namespace {

// How long the window may take to answer a ping: far above what a loaded two-core machine needs
// to turn an idle window's event loop, far below the 3 s that a request to the player waits.
constexpr qint64 kStalledAnswerWithinMs = 1500;
// A ping left unanswered this long counts as this long.
constexpr int kStalledPingGivesUpMs = 6000;
// How long the player stays stopped at least: several status polls give up on it meanwhile.
constexpr qint64 kStoppedForMs = 10000;
// From the desktop's stop request to the program's end.
constexpr qint64 kQuitWithinMs = 2000;
// The overlay that says the player needs attention slides in under the menu bar, 44 pixels high:
// the rows of the window read for it, from the top of its content (the menu bar) down.
constexpr int kOverlayTop = 30;
constexpr int kOverlayRows = 40;
// The top of the now-playing pane that the overlay may cover, left out of the pane's picture.
constexpr int kOverlayArea = 90;
// The longest pause allowed as the notice comes and goes: a user does not see one this short.
constexpr qint64 kNoPauseMs = 100;
// How long the settled window's answers are sampled for the bound on its pauses.
constexpr int kSettledSampleMs = 6000;
// Long enough for the notice's quarter-second slide to end, on a loaded machine too.
constexpr int kSlideDoneMs = 1500;
// How long the window answers every ping promptly before the player stops: the work of the
// program's start and of the track's start (the browser finding the track, its artwork) is done.
constexpr qint64 kQuietForMs = 3000;

class StalledPlayerJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = JourneyHarness::MissingTools(true);
    if (!missing.isEmpty()) GTEST_SKIP() << "needs " << missing.toStdString();
  }
  void TearDown() override {
    if (stopped_) journey.SignalPlayer(SIGCONT);
  }

  void StopPlayer() {
    stopped_ = journey.SignalPlayer(SIGSTOP);
    ASSERT_TRUE(stopped_);
    stoppedFor.start();
  }
  void ResumePlayer() {
    ASSERT_TRUE(journey.SignalPlayer(SIGCONT));
    stopped_ = false;
  }
  // Pings the window for `ms`.
  void PingFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    PingUntil([&] { return clock.elapsed() >= ms; }, ms);
  }

  // Pings the main window, one ping after another, until `done` holds or `timeoutMs` passes; the
  // slowest answer is kept in slowestMs. True when `done` held.
  bool PingUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      Ping();
      if (done()) return true;
      if (clock.elapsed() > timeoutMs) return false;
    }
  }
  void Ping() {
    const qint64 ms = ping->RoundTripMs(main, kStalledPingGivesUpMs);
    slowestMs = std::max(slowestMs, ms < 0 ? qint64(kStalledPingGivesUpMs) : ms);
  }

  // Whether the overlay is in. It comes in centred over the now-playing pane (the window's left
  // half), nine tenths of the pane wide and so wider than the artwork: its frame and buttons draw
  // over the black margin left of the artwork, where nothing else of the display draws. It is read
  // there rather than from a change of the pane's top: the track's artwork may arrive at any time,
  // the later the more loaded the machine, and change that top with no overlay in sight.
  bool OverlayShown(const QString& step = QStringLiteral("stopped")) {
    const QRect window = journey.Geometry(main);
    const int pane = window.width() / 2;
    const QImage margin =
        journey.Crop(journey.Screenshot(step), main, QRect(pane * 4 / 100, kOverlayTop, pane * 6 / 100, kOverlayRows))
            .convertToFormat(QImage::Format_RGB32);
    if (margin.isNull()) return false;
    qint64 lit = 0;
    for (int y = 0; y < margin.height(); ++y) {
      for (int x = 0; x < margin.width(); ++x) {
        const QRgb c = margin.pixel(x, y);
        lit += std::max({qRed(c), qGreen(c), qBlue(c)}) > 40;
      }
    }
    return lit * 10 >= qint64(margin.width()) * margin.height();
  }

  // The now-playing pane, above its position bar (whose time moves every second): a new track's
  // title lines and its transition change it.
  QImage TrackArea(const QImage& shot) const {
    const QRect window = journey.Geometry(main);
    return journey.Crop(shot, main, QRect(0, kOverlayArea, window.width() / 2, window.height() / 2));
  }
  // Takes screenshots until the now-playing pane no longer looks as in `before`.
  bool WaitForTrackChange(const QString& step, const QImage& before) {
    return journey.WaitForScreen(
        step, [&](const QImage& shot) { return !BrowserScreen::MostlyAlike(TrackArea(shot), before); });
  }
  // Asks the program to end as the desktop does, the player still stopped: it ends at once, its
  // settings saved.
  void QuitPromptly() {
    QFile::remove(journey.SettingsFile());
    QElapsedTimer quitting;
    quitting.start();
    EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
    EXPECT_LT(quitting.elapsed(), kQuitWithinMs) << "the stop request was honoured this late";
    EXPECT_TRUE(QFileInfo::exists(journey.SettingsFile())) << "the settings were not saved at the end";
  }

  // Starts the program with the player playing, in front, and waits until it has settled.
  void PlayAndSettle() {
    ASSERT_TRUE(journey.Start()) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
    ASSERT_TRUE(journey.PlayerCommand(QStringLiteral("play")));
    ASSERT_TRUE(JourneyHarness::WaitUntil(
        [&] { return journey.PlayerField(QStringLiteral("state")).contains(QStringLiteral("play")); }, 20000));
    main = journey.MainWindow();
    ASSERT_FALSE(main.isEmpty());
    // In front, as the user's window is: the overlay is shown only to a program in front.
    ASSERT_TRUE(journey.Focus(main));
    ping = std::make_unique<WindowPing>(journey.Display());
    ASSERT_TRUE(ping->Ready());
    // The program settles: the browser shows its list and the window answers every ping promptly.
    ASSERT_TRUE(journey.WaitForScreen(QStringLiteral("playing"), [&](const QImage& shot) {
      return BrowserScreen::ListShowsRows(journey, shot);
    })) << "no list in the browser";
    QElapsedTimer quiet;
    quiet.start();
    ASSERT_TRUE(JourneyHarness::WaitUntil(
        [&] {
          const qint64 ms = ping->RoundTripMs(main, kStalledPingGivesUpMs);
          if (ms < 0 || ms > kStalledAnswerWithinMs / 3) quiet.restart();
          return quiet.elapsed() >= kQuietForMs;
        },
        60000))
        << "the window never answers promptly for long before the player stops";
    ASSERT_FALSE(OverlayShown(QStringLiteral("settled"))) << "the overlay is in before the player stopped";
  }

  JourneyHarness journey;
  std::unique_ptr<WindowPing> ping;
  QString main;
  qint64 slowestMs = 0;
  QElapsedTimer stoppedFor;

 private:
  bool stopped_ = false;
};

TEST_F(StalledPlayerJourney, TheWindowKeepsAnsweringTakesAKeyAndQuitsWhileThePlayerIsStopped) {
  ASSERT_NO_FATAL_FAILURE(PlayAndSettle());
  StopPlayer();
  slowestMs = 0;
  // A few polls give up on the player; after the second the window says it needs attention.
  EXPECT_TRUE(PingUntil([&] { return OverlayShown(); }, 30000))
      << "the window never said that the player needs attention";
  // Ctrl+Space would play or pause: with the player stopped it is refused without waiting.
  ASSERT_TRUE(journey.Key(QStringLiteral("ctrl+space")));
  Ping();  // answered only once the key is handled
  PingUntil([&] { return stoppedFor.elapsed() >= kStoppedForMs; }, int(kStoppedForMs));
  EXPECT_LT(slowestMs, kStalledAnswerWithinMs)
      << "the window went this long without answering while the player was stopped";

  // The desktop asks it to end, the player still stopped.
  QuitPromptly();
}

// The notice that the player needs attention comes when polls have given up on the stopped player,
// and goes when it answers again, each sliding between the window's other work: the window answers
// all along with no pause a user would see. The bound is 100 ms, or three times the slowest answer
// of the settled window where a loaded machine makes even that slower. That answer is taken over
// several seconds: on a loaded machine the window's answers are slowed now and then by others'
// work, and a short sample may miss what the next seconds bring anyway.
TEST_F(StalledPlayerJourney, TheNoticeComesAndGoesWithoutAPause) {
  ASSERT_NO_FATAL_FAILURE(PlayAndSettle());
  slowestMs = 0;
  PingFor(kSettledSampleMs);
  const qint64 bound = std::max(kNoPauseMs, 3 * slowestMs);
  StopPlayer();
  slowestMs = 0;
  ASSERT_TRUE(PingUntil([&] { return OverlayShown(); }, 30000))
      << "the window never said that the player needs attention";
  PingFor(kSlideDoneMs);
  EXPECT_LT(slowestMs, bound) << "the window paused this long as the notice came";

  slowestMs = 0;
  ASSERT_NO_FATAL_FAILURE(ResumePlayer());
  EXPECT_TRUE(PingUntil([&] { return !OverlayShown(); }, 30000)) << "the notice stayed after the player answered";
  PingFor(kSlideDoneMs);
  EXPECT_LT(slowestMs, bound) << "the window paused this long as the notice went";
  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
}

// The user presses player keys just after the player stopped, before any status poll has found it
// out (the window does not say yet that the player needs attention): play/pause, next and a volume
// step each wait for the player without holding the window.
TEST_F(StalledPlayerJourney, KeysPressedBeforeTheStopIsNoticedDoNotHoldTheWindow) {
  ASSERT_NO_FATAL_FAILURE(PlayAndSettle());
  StopPlayer();
  slowestMs = 0;
  // With Ctrl, as the browser's list has the focus and keeps plain arrows and space for itself.
  for (const char* key : {"ctrl+space", "ctrl+Right", "ctrl+Up"}) {
    ASSERT_TRUE(journey.Key(QString::fromLatin1(key)));
    Ping();  // answered only once the key is handled
  }
  EXPECT_LT(slowestMs, kStalledAnswerWithinMs) << "the window went this long without answering after a key";
  EXPECT_FALSE(OverlayShown()) << "the keys came only after the stop was noticed: the journey proves nothing";
  EXPECT_TRUE(PingUntil([&] { return OverlayShown(); }, 30000))
      << "the window never said that the player needs attention";
  EXPECT_LT(slowestMs, kStalledAnswerWithinMs)
      << "the window went this long without answering while the player was stopped";
  QuitPromptly();
}

// The File menu opened just after the player stopped, before a status poll has found it out: the
// equalizer submenu, rebuilt as the menu opens, asks the player for its presets without holding
// the window. The first opening of a run keeps the submenu's launch item; the second asks.
TEST_F(StalledPlayerJourney, TheFileMenuOpensBeforeTheStopIsNoticed) {
  ASSERT_NO_FATAL_FAILURE(PlayAndSettle());
  const auto openFileMenu = [&] {
    const qsizetype windows = journey.Windows().size();
    ASSERT_TRUE(journey.Key(QStringLiteral("alt+f")));
    Ping();  // answered only once the menu is up
    EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return journey.Windows().size() > windows; }, 10000))
        << "the File menu never opened";
    ASSERT_TRUE(journey.Key(QStringLiteral("Escape")));
    JourneyHarness::WaitUntil([&] { return journey.Windows().size() <= windows; }, 10000);
  };
  ASSERT_NO_FATAL_FAILURE(openFileMenu());
  StopPlayer();
  slowestMs = 0;
  ASSERT_NO_FATAL_FAILURE(openFileMenu());
  EXPECT_LT(slowestMs, kStalledAnswerWithinMs) << "the window went this long without answering as the menu opened";
  EXPECT_FALSE(OverlayShown()) << "the menu opened only after the stop was noticed: the journey proves nothing";
  QuitPromptly();
}

// The player stops just as a track starts, before a status poll has found it stopped: the work of
// the track's start (the browser finding the playing track when it first opens, the artwork asked
// of the player a second after every new track) must not wait on it either.
struct TrackStart {
  const char* name;
  bool afterNext;  // false: the first track the program shows; true: a later one, once settled
};

void PrintTo(const TrackStart& moment, std::ostream* out) { *out << moment.name; }

class StalledAtTrackStart : public StalledPlayerJourney, public ::testing::WithParamInterface<TrackStart> {};

TEST_P(StalledAtTrackStart, TheWindowKeepsAnsweringAndQuits) {
  ASSERT_TRUE(journey.Start()) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
  main = journey.MainWindow();
  ASSERT_FALSE(main.isEmpty());
  ASSERT_TRUE(journey.Focus(main));
  ping = std::make_unique<WindowPing>(journey.Display());
  ASSERT_TRUE(ping->Ready());
  const auto plays = [&] { return journey.PlayerField(QStringLiteral("state")).contains(QStringLiteral("play")); };
  QImage before;
  if (GetParam().afterNext) {
    ASSERT_TRUE(journey.PlayerCommand(QStringLiteral("play")));
    ASSERT_TRUE(JourneyHarness::WaitUntil(plays, 20000));
    ASSERT_TRUE(journey.WaitForScreen(QStringLiteral("playing"), [&](const QImage& shot) {
      return BrowserScreen::ListShowsRows(journey, shot);
    })) << "no list in the browser";
    // Settled: two shots of the pane alike in a row.
    ASSERT_TRUE(journey.WaitForScreen(QStringLiteral("settled"), [&](const QImage& shot) {
      const QImage now = TrackArea(shot);
      const bool alike = !before.isNull() && BrowserScreen::MostlyAlike(now, before);
      before = now;
      return alike;
    }));
    // On to the first track of another album, whose cover the program has not got yet: an album's
    // tracks share one cover, so its own next track would need nothing of the player.
    const QString album = journey.PlayerField(QStringLiteral("alm"));
    for (int step = 0; step < 30 && journey.PlayerField(QStringLiteral("alm")) == album; ++step) {
      ASSERT_TRUE(journey.PlayerCommand(QStringLiteral("next")));
    }
    ASSERT_NE(journey.PlayerField(QStringLiteral("alm")), album) << "no other album: the journey proves nothing";
  } else {
    before = TrackArea(journey.Screenshot(QStringLiteral("idle")));
    ASSERT_TRUE(journey.PlayerCommand(QStringLiteral("play")));
    ASSERT_TRUE(JourneyHarness::WaitUntil(plays, 20000));
  }
  // The program follows: the player has sent it every change already, so the stop comes while the
  // program is at the newest track's first steps.
  ASSERT_TRUE(WaitForTrackChange(QStringLiteral("track-shown"), before)) << "the program never showed the track";
  StopPlayer();
  slowestMs = 0;
  PingUntil([&] { return stoppedFor.elapsed() >= kStoppedForMs; }, int(kStoppedForMs));
  EXPECT_LT(slowestMs, kStalledAnswerWithinMs)
      << "the window went this long without answering while the player was stopped";
  QuitPromptly();
}

INSTANTIATE_TEST_SUITE_P(Moments, StalledAtTrackStart,
                         ::testing::Values(TrackStart{"FirstTrack", false}, TrackStart{"NextTrack", true}),
                         [](const ::testing::TestParamInfo<TrackStart>& info) { return std::string(info.param.name); });

}  // namespace
