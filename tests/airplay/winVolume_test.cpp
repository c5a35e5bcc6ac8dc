// The floating volume window: made hidden and only on demand, reading the volume once, setting it
// from its slider, and closing itself on the mouse.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "airplay/winVolume.h"
#include "controls/cImageButton.h"
#include "controls/cScalingSlider.h"
#include "platform/ScriptRunner.h"
#include "support/TestEnvironment.h"

namespace {

// Puts a fake player behind ScriptRunner, so the window's reads are counted and the volumes it
// sends are recorded. The button lies well away from where Open places the window, so a point on
// one is never on the other.
class FloatingVolume : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFake = ScriptRunner::SetFake([this](const QString& operation, const QVariantList& args) {
      if (operation == QLatin1String("DoGetVolume")) {
        ++reads;
        // The fields are read at the time of the call, so a test can change the reply between two
        // openings.
        return ScriptReply{volumeReply, volumeAnswered};
      }
      if (operation == QLatin1String("DoSetVolume")) {
        sets << args.value(0).toString();
        return ScriptReply{QByteArrayLiteral("true"), setAnswered};
      }
      return ScriptReply{};
    });
    TestEnvironment::ClearRecordedDialogs();
    button.setGeometry(500, 500, 30, 30);
  }
  void TearDown() override {
    // The window is closed and deleted while the fake is still in place. The fake holds a pointer
    // to this fixture, so it has to be replaced before the fixture goes away.
    if (winVolume* w = winVolume::Existing()) w->close();
    Settle();
    ScriptRunner::SetFake(previousFake);
  }
  // Outside a running event loop processEvents leaves deferred deletions waiting, so they are sent
  // explicitly. Checks that the window is gone come after this call.
  static void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The fixed position makes the points that the tests press independent of where the window would
  // place itself.
  winVolume* Open() {
    winVolume* w = winVolume::Instance(&button);
    w->move(100, 100);
    return w;
  }
  QPoint OnScreen(const winVolume* w, QPoint p) const { return w->mapToGlobal(p); }

  ScriptRunner::Fake previousFake;
  QByteArray volumeReply = QByteArrayLiteral("40");
  bool volumeAnswered = true;
  bool setAnswered = true;
  int reads = 0;
  QStringList sets;
  cImageButton button;
};

// The slider runs the other way from the volume: 40 shows as 100 - 40 = 60, and 55.9 is cut to 55
// and shows as 45. A volume of 0 and an unreadable one (-1) both put the slider at 100; only the
// backup value and the red background tell them apart.
TEST_F(FloatingVolume, OpeningReadsTheVolumeOnceAndShowsItReversedOnTheSlider) {
  const struct {
    const char* reply;
    bool answered;
    int backup, slider;
    bool red;
  } cases[] = {
      {"40", true, 40, 60, false},   {"-1", true, -1, 100, true}, {"55.9", true, 55, 45, false},
      {"loud", true, 0, 100, false}, {"", false, -1, 100, true},  // no answer reads as not delivered
  };
  for (const auto& c : cases) {
    volumeReply = c.reply;
    volumeAnswered = c.answered;
    reads = 0;
    winVolume* w = Open();
    EXPECT_EQ(reads, 1) << c.reply;
    EXPECT_FALSE(w->isVisible()) << c.reply;
    EXPECT_EQ(w->iVolumeBackup, c.backup) << c.reply;
    EXPECT_EQ(w->sld()->Value(), c.slider) << c.reply;
    EXPECT_EQ(w->palette().color(QPalette::Window),
              c.red ? winVolume::UnreadableBackground() : winVolume::DesignBackground())
        << c.reply;
    EXPECT_TRUE(w->bWatchForMouseDown) << c.reply;
    EXPECT_TRUE(sets.isEmpty()) << c.reply;
    EXPECT_TRUE(button.Pressed) << c.reply;
    EXPECT_EQ(winVolume::Instance(&button), w) << c.reply;  // one window
    w->close();
    EXPECT_FALSE(button.Pressed) << c.reply;
    Settle();
    EXPECT_EQ(winVolume::Existing(), nullptr) << c.reply;
  }
}

// Hiding neither creates a window nor reads the volume; an open window is hidden but stays the
// existing one.
TEST_F(FloatingVolume, HidingWhenThereIsNoWindowMakesNone) {
  winVolume::HideIfOpen();
  EXPECT_EQ(winVolume::Existing(), nullptr);
  EXPECT_EQ(reads, 0);
  EXPECT_FALSE(button.Pressed);
  winVolume* w = Open();
  w->show();
  winVolume::HideIfOpen();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(winVolume::Existing(), w);
}

TEST_F(FloatingVolume, TheSliderSetsTheVolumeAndTheWindowClosesOnceNothingIsHeld) {
  winVolume* w = Open();
  // Slider 25 is sent as volume 75. No mouse button is held here, so the change alone ends the
  // window, which is gone after Settle.
  w->sld()->SetValue(25);
  EXPECT_EQ(sets, QStringList{"75"});
  EXPECT_FALSE(w->bWatchForMouseDown);
  Settle();
  EXPECT_EQ(winVolume::Existing(), nullptr);
  EXPECT_FALSE(button.Pressed);

  w = Open();
  w->sld()->SetValue(100);
  EXPECT_EQ(sets.last(), QString());  // silence: the player reads no digit as 0
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 0);

  // A player that does not answer: one beep, and the window goes on as usual.
  setAnswered = false;
  // No Settle has run since the last change, so w is still there to be used again.
  w->sld()->SetValue(50);
  EXPECT_EQ(sets.last(), QStringLiteral("50"));
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1);
}

TEST_F(FloatingVolume, PressesInsideTheFrameOrOnTheButtonKeepItOpen) {
  winVolume* w = Open();
  const QPoint button_ = button.mapToGlobal(QPoint(10, 10));
  // The frame's limits count as inside, so local (300, 300) keeps the window open while x = 301
  // below closes it. The button's point lies outside the frame and is spared by a rule of its own.
  for (QPoint at : {OnScreen(w, {300, 300}), OnScreen(w, {0, 0}), button_}) {
    w->WatchMouse(true, at);
    w->WatchMouse(false, at);
    EXPECT_EQ(winVolume::Existing(), w) << at.x() << "," << at.y();
  }
  w->WatchMouse(true, OnScreen(w, {301, 150}));
  Settle();
  EXPECT_EQ(winVolume::Existing(), nullptr);
  EXPECT_FALSE(button.Pressed);
}

TEST_F(FloatingVolume, APressHeldAtOpeningAndADragAfterAChangeDoNotClose) {
  winVolume* w = Open();
  // Set by hand to stand for a press that was already down at opening: it closes nothing, and its
  // release only clears the flag.
  w->bMouseDownOnOpen = true;
  w->WatchMouse(true, OnScreen(w, {-50, -50}));
  EXPECT_EQ(winVolume::Existing(), w);
  w->WatchMouse(false, OnScreen(w, {-50, -50}));
  EXPECT_FALSE(w->bMouseDownOnOpen);

  // After a change, a press outside does nothing; the release closes, wherever it is.
  w->bLoading = true;  // a change without a send, to reach the adjusted state alone
  w->sld()->SetValue(10);
  w->bLoading = false;
  // Puts the watch in the state a slider change leaves behind, where the release closes the
  // window, even one inside the frame as below.
  w->bWatchForMouseDown = false;
  w->WatchMouse(true, OnScreen(w, {-50, -50}));
  EXPECT_EQ(winVolume::Existing(), w);
  w->WatchMouse(false, OnScreen(w, {150, 150}));
  Settle();
  EXPECT_EQ(winVolume::Existing(), nullptr);
}

}  // namespace
