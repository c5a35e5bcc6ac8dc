// The control bar that hides while the mouse rests ("Auto Hide: Toolbar" in the preferences), as a
// user meets it under a window manager: whatever the player did while the bar was hidden, the bar
// comes back with the play button's picture of the playing state, Pause while a file plays and
// Play while it is paused.
#include <gtest/gtest.h>

#include "core/BrowserPreferences.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "journeys/JourneyHarness.h"
#include "journeys/JourneySettings.h"
#include "support/WindowBoundsTable.h"

namespace {

class ControlBarJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = JourneyHarness::MissingTools(true);
    if (!missing.isEmpty()) GTEST_SKIP() << "needs " << missing.toStdString();
    JourneyHarness::Options options;
    options.prepareHome = [](const QString& home) {
      JourneySettings::Write(home, [] {
        Preferences::ShowPosition = false;  // the bar hides with the mouse at rest
        BrowserPreferences::OpenOnStartup = false;
        Preferences::ShowInfo = false;
        ClearWindowBoundsTable();
        MyWindowManager::WindowBoundsFromString(QStringLiteral("winMain 100 100 800 500"));
      });
      ClearWindowBoundsTable();
    };
    ASSERT_TRUE(journey.Start(options)) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
    main = journey.MainWindow();
    ASSERT_TRUE(journey.Focus(main));
  }
  void TearDown() override {
    if (main.isEmpty()) return;
    EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString() << journey.ProgramLog().toStdString();
    EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
  }

  // The play button: the bar's transport buttons follow the volume, shuffle and repeat buttons, 30
  // pixels each at this size; the play button is 26 pixels square, 2 above the window's bottom.
  QImage PlayButton(const QImage& shot) {
    const QRect window = journey.Geometry(main);
    return journey.Crop(shot, main, QRect(118, window.height() - 28, 26, 26));
  }
  // The middle of the display, where the player's bezel shows a change of state.
  QImage Middle(const QImage& shot) {
    const QRect window = journey.Geometry(main);
    return journey.Crop(shot, main, QRect(window.width() / 2 - 60, window.height() / 2 - 60, 120, 120));
  }
  // Moves the pointer over the display to bring the bar back (each time to another point).
  void Wake() {
    wakes_ = (wakes_ + 1) % 2;
    journey.MoveTo(main, QPoint(300 + 40 * wakes_, 200));
  }
  // Whether the bar shows in a picture of the button: its glyph is light, while without the bar the
  // place holds only the dark display and the grey position line (which moves as the song plays,
  // so comparing with an earlier picture of the bare place says nothing).
  static bool BarShown(const QImage& button) {
    const QImage image = button.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(line[x]) > 128) return true;
      }
    }
    return false;
  }
  // The picture the button settles on with the bar up (two screenshots alike) once `looksRight`
  // holds for it. The pointer moves before every screenshot: on a loaded machine one screenshot can
  // take longer than the bar stays up after a single move.
  QImage SettledButton(const QString& step, const std::function<bool(const QImage&)>& looksRight) {
    QImage last, button;
    journey.WaitForScreen(step, [&](const QImage& shot) {
      const QImage now = PlayButton(shot);
      const bool settled = now == last && BarShown(now) && looksRight(now);
      last = now;
      button = now;
      if (!settled) Wake();
      return settled;
    });
    return button;
  }
  QString PlayerState() const { return journey.PlayerField(QStringLiteral("state")); }
  bool PlayerGoesTo(const char* command, const char* state) {
    return journey.PlayerCommand(QString::fromLatin1(command)) &&
           JourneyHarness::WaitUntil([&] { return PlayerState() == QLatin1String(state); }, 10000);
  }

  JourneyHarness journey;
  QString main;
  int wakes_ = 0;
};

TEST_F(ControlBarJourney, ThePlayButtonComesBackWithThePictureOfThePlayingState) {
  // The two pictures as the bar shows them while it stays up. The player starts stopped, shown with
  // the play picture; the playing picture is the one the button settles on after that, different:
  // a picture taken before the program has seen "play" would still be the stopped one.
  ASSERT_EQ(PlayerState(), QStringLiteral("stop"));
  Wake();
  const QImage stopped = SettledButton(QStringLiteral("shown-stopped"), [](const QImage&) { return true; });
  ASSERT_TRUE(PlayerGoesTo("play", "play"));
  Wake();
  const QImage pause = SettledButton(QStringLiteral("shown-playing"), [&](const QImage& b) { return b != stopped; });
  ASSERT_NE(pause, stopped) << "the button did not change when the player played";
  ASSERT_TRUE(PlayerGoesTo("pause", "pause"));
  Wake();
  const QImage play = SettledButton(QStringLiteral("shown-paused"), [&](const QImage& b) { return b != pause; });
  ASSERT_NE(play, pause) << "the button did not change when the player paused";
  ASSERT_TRUE(PlayerGoesTo("play", "play"));
  Wake();
  ASSERT_EQ(SettledButton(QStringLiteral("shown-playing-again"), [&](const QImage& b) { return b == pause; }), pause);

  struct Step {
    const char* command;
    const char* state;
    bool playing;
  };
  for (const Step& step : {Step{"pause", "pause", false}, Step{"play", "play", true}}) {
    SCOPED_TRACE(step.command);
    const QString name = QString::fromLatin1(step.command);
    // The mouse rests: the bar hides.
    ASSERT_TRUE(journey.WaitForScreen(QStringLiteral("hidden-before-") + name, [&](const QImage& shot) {
      return !BarShown(PlayButton(shot));
    })) << "the bar did not hide";
    // The player changes while the bar is hidden; the display shows it (the bezel comes and goes).
    const QImage before = Middle(journey.Screenshot(QStringLiteral("before-") + name));
    ASSERT_TRUE(PlayerGoesTo(step.command, step.state));
    EXPECT_TRUE(journey.WaitForScreen(
        QStringLiteral("bezel-") + name, [&](const QImage& shot) { return Middle(shot) != before; }, 10000));
    // The bar comes back with the picture of the state.
    Wake();
    // On a loaded machine the status poll can take a moment to follow the player: the bar must
    // settle on the picture of the state, not merely show some picture.
    const QImage& expected = step.playing ? pause : play;
    const QImage shown =
        SettledButton(QStringLiteral("back-after-") + name, [&](const QImage& b) { return b == expected; });
    EXPECT_TRUE(shown == expected) << "the bar came back with the wrong picture";
  }
}

}  // namespace
