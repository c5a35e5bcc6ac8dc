// The player actions of the main window (buttons, keys, web remote) and the bezel that shows them.
#include <QPointer>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/iTunesAccessManager.h"
#include "controls/BezelManager.h"
#include "controls/MessageOverlay.h"
#include "controls/PlayerPosition.h"
#include "controls/cButtonBlack.h"
#include "controls/cDisplayCanvas.h"
#include "core/PXMLmodule.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "mainwindow/shared/AppShell.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/MemoryRelease.h"
#include "platform/PointerKeys.h"
#include "platform/Timer.h"
#include "platform/VarnoliteWindow.h"

namespace Logic = PlayerBarLogic;

namespace {

constexpr double kTicksPerSecond = 60;

// Read from the keyboard when the button acts, not from the click.
bool ShiftHeld() { return PointerKeys::HeldModifiers().testFlag(Qt::ShiftModifier); }

}  // namespace

bool PlayerBar::KioskAllowsAction() {
  if (!ShellState::KioskMode || Preferences::KioskAllowControl) return true;
  return w.shell().ActionAuthorized();
}

void PlayerBar::SendAction(qint64 action) {
  // A refused or cancelled kiosk password ends the action without a sound.
  if (!KioskAllowsAction()) return;
  SendActionUngated(action);
}

void PlayerBar::SendActionUngated(qint64 action) {
  if (!iTunesAccessManager::CanAccess(QString())) return Dialogs::Beep();
  RunAction(int(action));  // runs on by itself; its task is not kept
}

// The player is asked without holding the window: a busy or stopped player would freeze it for
// up to the runner's time limit at every key. The volume read and the action go in one turn of
// the queue, so a second press comes after both.
QCoro::Task<> PlayerBar::RunAction(int code) {
  const QPointer<QWidget> window(&w.Window());
  // The bezel is on screen at the press; a volume step's shows the volume read first.
  const bool volumeStep = Logic::IsVolumeAction(code);
  if (const int kind = volumeStep ? 0 : Logic::BezelBeforeAction(code, peers.Track().isPlaying); kind != 0) {
    ShowBezel(kind, -1);
  }
  PlayerActionQueue::Turn turn;
  if (!PlayerActionQueue::Refusing()) {
    turn = co_await PlayerActionQueue::WaitTurn();
    if (!window) co_return;
  }
  bool volumeKnown = false;
  if (volumeStep) {
    const ScriptReply current = co_await PlayerActionQueue::Send(_x_DoGetVolume);
    if (!window) co_return;
    const std::optional<qint64> volume = Logic::ReplyInteger(QString::fromUtf8(current.text));
    volumeKnown = volume && *volume >= 0;
    ShowBezel(6, volumeKnown ? double(*volume) / 100 : -1);
  }

  // The player may report the new track before it answers the command: the slide is asked for
  // as the command goes, so a change seen first slides too, and a failed command takes it back.
  const qint64 overrideBefore = transitions.TransitionOverride();
  const int slide = Logic::TransitionOverrideFor(code);
  if (slide) transitions.SetTransitionOverride(slide);
  const ScriptReply answer = co_await PlayerActionQueue::Send(_x_iTunesAction, ScriptArguments::Action(code));
  if (!window) co_return;
  turn.Release();
  const QString reply = QString::fromUtf8(answer.text);
  if (PXMLmodule::GetPXML(reply, QStringLiteral("result")).compare(QLatin1String("true"), Qt::CaseInsensitive) != 0) {
    if (slide && transitions.TransitionOverride() == slide) transitions.SetTransitionOverride(overrideBefore);
    Dialogs::Beep();
    co_return;
  }
  ApplyActionReply(code, PXMLmodule::GetPXML(reply, QStringLiteral("message")), volumeKnown);
}

// What a successful action changes in the window.
void PlayerBar::ApplyActionReply(int code, const QString& message, bool volumeKnown) {
  if (Logic::IsVolumeAction(code)) {
    // A volume step leaves the poll's pace alone.
    if (!volumeKnown) return;
    const std::optional<qint64> volume = Logic::ReplyInteger(message);
    if (volume && *volume >= 0) ShowBezel(6, double(*volume) / 100);
    return;
  }
  if (code == Logic::kPlayPause) peers.StopPositionTicks();
  if (code == Logic::kSkipForward || code == Logic::kSkipBack) {
    // A reply without a readable position leaves the bar where it is.
    if (const std::optional<double> seconds = Logic::ReplyNumber(message)) {
      PlayerPosition* bar = cPlayer();
      bar->Position = *seconds;
      peers.SetPositionBase(qint64(double(Ticks()) - bar->Position * kTicksPerSecond));
      bar->Redraw();
    }
  }
  peers.PollStatusSoon();
}

void PlayerBar::ShowBezel(qint64 kind, double value) {
  // A state the user has just caused is not announced again by the poll.
  if (kind == 5) {
    iBezelKindPrevious = 0;
  } else if (iBezelKind == 1 || iBezelKind == 2 || iBezelKind == 5) {
    iBezelKindPrevious = iBezelKind;
  }
  cDisplayCanvas* canvas = cBezel();
  if (kind == 0) {
    tmrBezelHide()->SetMode(Timer::ModeOff);
    const bool hadBezel = pBezel != nullptr;
    pBezel = nullptr;
    if (!canvas->isHidden()) canvas->setVisible(false);
    // The bezel's pictures are among the largest the window makes and lets go of (megabytes at
    // full screen, the first of them at start-up); the heap keeps their pages unless asked.
    if (hadBezel) MemoryRelease::ReturnFreedMemoryInBackground();
  } else {
    if (kind != 12) pBezel = BezelManager::GetBezel(int(kind), value);
    if (canvas->isHidden()) canvas->setVisible(true);
    canvas->raise();
    // Every show starts the count again: the bezel goes 2 s after the latest one.
    tmrBezelHide()->SetMode(Timer::ModeSingle);
  }
  iBezelKind = kind;
  // Drawn now, as the key is handled, whatever the player takes to answer.
  if (canvas->isVisible()) canvas->repaint();
}

void PlayerBar::ShowBezel(const PicturePtr& picture) {
  pBezel = BezelManager::GetBezel(picture);
  ShowBezel(12, -1);
}

void PlayerBar::tmrBezelHide_Action(Timer* timer) { ShowBezel(0, -1); }

// The canvas is see-through: the track view behind it shows wherever the bezel leaves it clear.
void PlayerBar::cBezel_Paint(cDisplayCanvas* control, Graphics& g, int x, int y, int width, int height) {
  if (pBezel) g.DrawPicture(pBezel, x, y, width, height, 0, 0, pBezel->Width(), pBezel->Height());
}

void PlayerBar::btnBack_Action(cButtonBlack* control) { SendAction(ShiftHeld() ? Logic::kSkipBack : Logic::kPrevious); }

void PlayerBar::btnPausePlay_Action(cButtonBlack* control) { SendAction(Logic::kPlayPause); }

void PlayerBar::btnNext_Action(cButtonBlack* control) { SendAction(ShiftHeld() ? Logic::kSkipForward : Logic::kNext); }

// The close box slides the overlay away; the action button brings the player forward and the
// overlay stays.
void PlayerBar::cMessage_Action(MessageOverlay* control, bool closeButton) {
  if (closeButton) {
    ToggleMessageOverlay();
  } else {
    GlobalModule::BringToFrontiTunes();
  }
}
