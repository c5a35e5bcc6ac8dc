// The Virtual DJ pane: the enabled states (also after a load that raises no box event), the
// frequency's fallback, the spoken test with what the pane shows, and the voice settings button.
#include "bridge/PlayerActionQueue.h"
#include "mainwindow/PrefsHostLive.h"
#include "platform/CheckBox.h"
#include "platform/PopupMenu.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/Slider.h"
#include "platform/Timer.h"
#include "prefs/PrefsPaneFixture.h"
#include "prefs/VoiceSettings.h"
#include "support/HeldPlayer.h"
#include "support/QtPrinters.h"

namespace {

// Notes whether the watched widget was ever shown.
class ShowWatcher : public QObject {
 public:
  // The parent owns the watcher, while the flag stays the caller's and must outlive any show event
  // the filter may still see.
  ShowWatcher(QObject* parent, bool& shown) : QObject(parent), shown_(shown) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // Qt sends ShowToParent when a widget is shown within its parent, even while the window itself
    // is not on screen, so the test need not show the window.
    if (e->type() == QEvent::ShowToParent) shown_ = true;
    // False lets the event go on to the widget, so watching changes nothing.
    return false;
  }

 private:
  bool& shown_;
};

class VirtualDJPane : public PrefsPaneTest {
 protected:
  void TearDown() override {
    // The program name is static and would otherwise carry over into the next test.
    VoiceSettings::Program.clear();
    PrefsPaneTest::TearDown();
  }
  // Compared whole within the recorded AnnounceManual call, so it must match the spoken text
  // character for character.
  const QString kSample = "Hello! This is your virtual DJ. I'm here to announce your recently played songs.";
};

// The count popup is enabled when either announce box is ticked, the slider only when the relative
// box is not. Each case checks this first straight after loading, then after a box changes.
TEST_F(VirtualDJPane, EnabledStatesHoldAfterLoadAndFollowTheBoxes) {
  struct Case {
    bool media, stream, relative;
    bool popupEnabled, sliderEnabled;
  } cases[] = {
      {false, false, true, false, false},
      {true, false, true, true, false},
      {false, true, false, true, true},  // "Relative" loaded unticked: the slider must be usable
      {false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.media << c.stream << c.relative);
    Preferences::VirtualDJmedia = c.media;
    Preferences::VirtualDJstream = c.stream;
    Preferences::VirtualDJrelativevolume = c.relative;
    // The preferences are set before this because the pane takes its values from them when it
    // opens.
    Open(2);
    EXPECT_EQ(window->popDJcount()->isEnabled(), c.popupEnabled);
    EXPECT_EQ(window->sldVirtualDJvolume()->isEnabled(), c.sliderEnabled);
    // The box is flipped, so the slider's state must become the old value of relative: loaded
    // ticked, it is now unticked and the slider enabled.
    window->chkVirtualDJvolumerelative()->SetValue(!c.relative);
    EXPECT_EQ(window->sldVirtualDJvolume()->isEnabled(), c.relative);
    winPreferences::DestroyInstance();
  }
  Open(2);  // both announce boxes off
  window->chkVirtualDJstream()->SetValue(true);
  EXPECT_TRUE(window->popDJcount()->isEnabled());
  window->chkVirtualDJmedia()->SetValue(true);
  // The media box is still ticked, and one box is enough to keep the popup enabled.
  window->chkVirtualDJstream()->SetValue(false);
  EXPECT_TRUE(window->popDJcount()->isEnabled());
  window->chkVirtualDJmedia()->SetValue(false);
  EXPECT_FALSE(window->popDJcount()->isEnabled());
}

TEST_F(VirtualDJPane, OkWritesAllSixAndABacklogOutOfRangeBecomesEverySong) {
  // A value the popup has no entry for. Nothing is picked in the popup below, so the 0 saved by OK
  // comes from the fallback alone.
  Preferences::VirtualDJbacklog = 5;
  Preferences::VirtualDJvolume = 70;
  Open(2);
  EXPECT_EQ(window->popDJcount()->currentText(), "Every Song");
  window->chkVirtualDJmedia()->SetValue(true);
  window->chkVirtualDJignoreads()->SetValue(false);
  window->sldVirtualDJvolume()->setValue(30);
  EXPECT_EQ(PressOK(), QStringList{"SaveSettings"}) << "no mark";
  EXPECT_EQ(Preferences::VirtualDJbacklog, 0);
  EXPECT_TRUE(Preferences::VirtualDJmedia);
  EXPECT_FALSE(Preferences::VirtualDJnoads);
  EXPECT_EQ(Preferences::VirtualDJvolume, 30);
}

// With the relative box ticked the announcement gets -2 in place of a volume; unticked, it gets
// the slider's 30. The stored 80 must appear in neither call.
TEST_F(VirtualDJPane, TestSpeaksWithThePanesVolumeAndStopSilencesIt) {
  struct Case {
    bool relative;
    int volume;
  } cases[] = {{true, -2}, {false, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relative);
    Preferences::VirtualDJvolume = 80;  // the stored volume is not the one tested
    Open(2);
    window->chkVirtualDJvolumerelative()->SetValue(c.relative);
    window->sldVirtualDJvolume()->setValue(30);
    // Drops whatever opening the pane recorded, so the list compared below holds only what the
    // click caused.
    host.calls.clear();
    window->btnSpeakTest()->click();
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("AnnounceManual(%1,%2)").arg(kSample).arg(c.volume)});
    EXPECT_EQ(window->btnSpeakTest()->Caption(), "Stop");
    EXPECT_EQ(window->tmrSpeechStop()->Mode(), Timer::ModeMultiple);
    EXPECT_EQ(window->tmrSpeechStop()->Period(), 250);
    // The same button now acts as Stop: it speaks a lone full stop in place of the sample and
    // turns the polling timer off.
    window->btnSpeakTest()->click();
    EXPECT_FALSE(host.speaking);
    EXPECT_EQ(host.calls.last(), "Speak(.)");
    EXPECT_EQ(window->btnSpeakTest()->Caption(), "Test");
    EXPECT_EQ(window->tmrSpeechStop()->Mode(), Timer::ModeOff);
    winPreferences::DestroyInstance();
  }
}

TEST_F(VirtualDJPane, TheEndOfTheSpeechRestoresTest) {
  Open(2);
  window->btnSpeakTest()->click();
  // The timer's handler is called directly instead of waiting out its period. While the host is
  // still speaking, a tick must change nothing.
  window->tmrSpeechStop_Action(window->tmrSpeechStop());
  EXPECT_EQ(window->btnSpeakTest()->Caption(), "Stop") << "still speaking";
  host.speaking = false;
  window->tmrSpeechStop_Action(window->tmrSpeechStop());
  EXPECT_EQ(window->btnSpeakTest()->Caption(), "Test");
  EXPECT_EQ(window->tmrSpeechStop()->Mode(), Timer::ModeOff);
}

// Kiosk mode is refused with a beep and a message before the script is asked. Otherwise an empty
// reply leads to the named program, or to a message if none is named, and any other reply ends the
// matter.
TEST_F(VirtualDJPane, VoiceSettingsOpensTheNamedProgramOnlyWhenTheScriptAnswersNothing) {
  struct Case {
    const char* what;
    bool kiosk;
    QByteArray reply;
    QString program;
    QStringList calls;
    QStringList messages;
  } cases[] = {
      {"kiosk: refused", true, "", "voice-prefs", {}, {"Can't open System Preferences while in Kiosk Mode."}},
      {"empty reply, no program named",
       false,
       "",
       "",
       {"RevealTTSprefpane"},
       {"No speech settings were found on this desktop."}},
      {"empty reply",
       false,
       "",
       "voice-prefs --speech",
       {"RevealTTSprefpane", "LaunchProgram(voice-prefs --speech)"},
       {}},
      {"the script opened them", false, "done", "voice-prefs", {"RevealTTSprefpane"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEnvironment::ClearRecordedDialogs();
    host.kioskMode = c.kiosk;
    host.revealReply = c.reply;
    VoiceSettings::Program = c.program;
    Open(2);
    bool wheelShown = false;
    // The wheel is shown and hidden again within the one click, so its state afterwards can't tell
    // whether it ever appeared; the filter catches the showing.
    window->chase()->installEventFilter(new ShowWatcher(window->chase(), wheelShown));
    host.calls.clear();
    window->btnOpenTTS()->click();
    EXPECT_EQ(host.calls, c.calls);
    EXPECT_EQ(wheelShown, !c.kiosk);
    EXPECT_TRUE(window->chase()->isHidden());
    EXPECT_EQ(TestEnvironment::RecordedBeeps(), c.kiosk ? 1 : 0);
    EXPECT_EQ(TestEnvironment::RecordedMessages(), c.messages);
    winPreferences::DestroyInstance();
  }
}

// The player answers late: the button returns at once with the wheel turning, and the answer, when
// it comes, stops the wheel and goes on; with the window closed meanwhile the user still learns
// what came of it.
TEST_F(VirtualDJPane, VoiceSettingsWaitForThePlayerWithoutHoldingTheWindow) {
  // Only the reveal request goes through the live host to the held player; the other calls keep
  // the recording host's behaviour.
  struct PlayerAskingHost : RecordingPrefsHost {
    QCoro::Task<QByteArray> RevealTTSprefpane() override { return live.RevealTTSprefpane(); }
    PrefsHostLive live;
  } asking;
  PrefsHost::Use(&asking);
  HeldPlayer player({QStringLiteral("RevealTTSprefpane")});
  ASSERT_TRUE(player.Listening());
  const QStringList noSettings{QStringLiteral("No speech settings were found on this desktop.")};
  // Releases the reply only once exactly one request is waiting, then lets the event loop run
  // until the queue is idle, so the checks that follow see the finished outcome.
  const auto answer = [&] {
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return player.Waiting(QStringLiteral("RevealTTSprefpane")) == 1; }));
    player.Release();
    EXPECT_TRUE(TestEnvironment::WaitUntil([] { return !PlayerActionQueue::Busy(); }));
  };
  Open(2);
  window->btnOpenTTS()->click();
  EXPECT_FALSE(window->chase()->isHidden());
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
  answer();
  EXPECT_TRUE(window->chase()->isHidden());
  EXPECT_EQ(TestEnvironment::RecordedMessages(), noSettings);

  // The second round expects the same message, so the first one must be cleared or it would be
  // counted too.
  TestEnvironment::ClearRecordedDialogs();
  window->btnOpenTTS()->click();
  // The window goes while the request is still held, so the reply arrives with no pane left to
  // show it.
  winPreferences::DestroyInstance();
  answer();
  EXPECT_EQ(TestEnvironment::RecordedMessages(), noSettings);
  // The asking host is local to this test, so the fixture's host must be back in place before it
  // goes out of scope.
  PrefsHost::Use(&host);
}

}  // namespace
