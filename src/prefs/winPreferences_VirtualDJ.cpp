// The Virtual DJ pane: which track changes are announced, how often and how loud; a spoken test
// of what the pane shows, and the desktop's voice settings.
#include <QCoreApplication>
#include <QPointer>

#include "core/Preferences.h"
#include "platform/CheckBox.h"
#include "platform/Dialogs.h"
#include "platform/PopupMenu.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/Slider.h"
#include "platform/Timer.h"
#include "prefs/PrefsHost.h"
#include "prefs/VoiceSettings.h"
#include "prefs/winPreferences.h"

namespace {

const QString kTest = QStringLiteral("Test");
const QString kStop = QStringLiteral("Stop");
// The volume that follows the player's own.
constexpr int kRelativeVolume = -2;

// The player is asked without holding the window; the wheel turns until it answers, if the window
// is still there. An empty reply asks for the speech settings to be opened here: the desktop's
// own, or the program named at start. Where there is none, the user is told rather than left
// waiting.
QCoro::Task<> OpenVoiceSettings(QPointer<winPreferences> window) {
  const QByteArray reply = co_await PrefsHost::Current().RevealTTSprefpane();
  bool opened = true;
  if (reply.isEmpty()) {
    opened = !VoiceSettings::Program.trimmed().isEmpty() && PrefsHost::Current().LaunchProgram(VoiceSettings::Program);
  }
  if (window) window->chase()->hide();
  if (!opened) Dialogs::MsgBox(QStringLiteral("No speech settings were found on this desktop."));
}

}  // namespace

void winPreferences::LoadVirtualDJ() {
  chkVirtualDJstream()->SetValue(Preferences::VirtualDJstream);
  chkVirtualDJignoreads()->SetValue(Preferences::VirtualDJnoads);
  chkVirtualDJmedia()->SetValue(Preferences::VirtualDJmedia);
  popDJcount()->SetListIndex(Preferences::VirtualDJbacklog >= 0 && Preferences::VirtualDJbacklog < popDJcount()->count()
                                 ? int(Preferences::VirtualDJbacklog)
                                 : 0);
  chkVirtualDJvolumerelative()->SetValue(Preferences::VirtualDJrelativevolume);
  sldVirtualDJvolume()->setValue(int(Preferences::VirtualDJvolume));
  // A box loaded with the value it was made with raises no Action, and the popup and the slider
  // are made disabled: "Relative" loaded unticked would leave the slider disabled for good.
  ApplyVirtualDJEnabledStates();
}

void winPreferences::SaveVirtualDJ(PrefsSaveMarks&) {
  Preferences::VirtualDJstream = chkVirtualDJstream()->Value();
  Preferences::VirtualDJnoads = chkVirtualDJignoreads()->Value();
  Preferences::VirtualDJmedia = chkVirtualDJmedia()->Value();
  Preferences::VirtualDJbacklog = popDJcount()->ListIndex();
  Preferences::VirtualDJrelativevolume = chkVirtualDJvolumerelative()->Value();
  Preferences::VirtualDJvolume = sldVirtualDJvolume()->value();
}

void winPreferences::ApplyVirtualDJEnabledStates() {
  popDJcount()->setEnabled(chkVirtualDJmedia()->Value() || chkVirtualDJstream()->Value());
  sldVirtualDJvolume()->setEnabled(!chkVirtualDJvolumerelative()->Value());
}

void winPreferences::chkVirtualDJmedia_Action(CheckBox*) { ApplyVirtualDJEnabledStates(); }
void winPreferences::chkVirtualDJstream_Action(CheckBox*) { ApplyVirtualDJEnabledStates(); }
void winPreferences::chkVirtualDJvolumerelative_Action(CheckBox*) { ApplyVirtualDJEnabledStates(); }

void winPreferences::btnSpeakTest_Action(PushButton* button) {
  PrefsHost& host = PrefsHost::Current();
  if (button->Caption() == kTest) {
    button->SetCaption(kStop);
    tmrSpeechStop()->SetMode(Timer::ModeMultiple);
    // What the pane shows, not what is stored: the test plays the choice before it is saved.
    const int volume = chkVirtualDJvolumerelative()->Value() ? kRelativeVolume : sldVirtualDJvolume()->value();
    host.AnnounceManual(
        QStringLiteral("Hello! This is your virtual DJ. I'm here to announce your recently played songs."), volume);
    return;
  }
  button->SetCaption(kTest);
  tmrSpeechStop()->SetMode(Timer::ModeOff);
  host.Speak(QStringLiteral("."));  // cuts off the sentence in progress
}

void winPreferences::tmrSpeechStop_Action(Timer* timer) {
  if (PrefsHost::Current().IsSpeaking()) return;
  btnSpeakTest()->SetCaption(kTest);
  timer->SetMode(Timer::ModeOff);
}

void winPreferences::btnOpenTTS_Action(PushButton*) {
  PrefsHost& host = PrefsHost::Current();
  if (host.KioskMode()) {
    Dialogs::Beep();
    Dialogs::MsgBox(QStringLiteral("Can't open System Preferences while in Kiosk Mode."));
    return;
  }
  chase()->show();
  chase()->repaint();
  OpenVoiceSettings(this);  // runs on by itself; its task is not kept
}
