// The repeat and shuffle modes of the playing playlist: read from the player, changed by the two
// buttons of the bar (and the contextual menu), and the buttons redrawn when a mode changes.
#include <QPointer>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "controls/cImageButton.h"
#include "core/PXMLmodule.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/VarnoliteWindow.h"

namespace {

bool ReplyIsTrue(const QByteArray& reply) { return QString::fromUtf8(reply) == QLatin1String("true"); }

}  // namespace

void PlayerBar::UpdatePlaylistInfo() {
  if (!GlobalModule::iTunesIsOpen() || !GlobalModule::iTunesResponsive) return;
  ReadPlaylistInfo();  // runs on by itself; its task is not kept
}

QCoro::Task<> PlayerBar::ReadPlaylistInfo() {
  const QPointer<QWidget> window(&w.Window());
  const ScriptReply answer = co_await PlayerActionQueue::Call(
      _x_VarnoliteGetPlaylistInfo, ScriptArguments::PlaylistInfo(peers.Track().sCurrentPlaylistID));
  if (!window) co_return;
  const QString reply = QString::fromUtf8(answer.text);
  bool changed = false;
  // An unknown repeat value keeps the mode; a missing shuffle value means off.
  if (const std::optional<int> loop =
          PlayerBarLogic::LoopModeFromReply(PXMLmodule::GetPXML(reply, QStringLiteral("loop")));
      loop && *loop != iLoopMode) {
    iLoopMode = *loop;
    cLoopButton()->SetImageNeedsUpdate();
    changed = true;
  }
  const bool shuffle = PXMLmodule::GetPXML(reply, QStringLiteral("shuffle")) == QLatin1String("true");
  if (shuffle != bShuffleMode) {
    bShuffleMode = shuffle;
    cShuffleButton()->SetImageNeedsUpdate();
    changed = true;
  }
  if (changed) RedrawModeButtons();
}

// The window shows the new mode while the player is asked, and goes back only when the player
// refused it and no later press has changed the mode since.
void PlayerBar::SetLoopMode(qint64 mode) {
  WriteLoopMode(mode);  // runs on by itself; its task is not kept
}

QCoro::Task<> PlayerBar::WriteLoopMode(qint64 mode) {
  const QPointer<QWidget> window(&w.Window());
  const qint64 previous = iLoopMode;
  iLoopMode = mode;
  const QVariantList argument = PlayerBarLogic::RepeatArgument(int(mode), peers.Track().sCurrentPlaylistID);
  const ScriptReply reply = co_await PlayerActionQueue::Call(_x_VarnoliteSetPlaylistInfo, argument);
  if (!window) co_return;
  if (!ReplyIsTrue(reply.text)) {
    Dialogs::Beep();
    if (iLoopMode == mode) iLoopMode = previous;
    co_return;
  }
  iLoopMode = mode;  // a read of the modes asked before this press may have answered meanwhile
  cLoopButton()->SetImageNeedsUpdate();
  RedrawModeButtons();
}

void PlayerBar::cLoopButton_Action(cImageButton* control) { SetLoopMode(PlayerBarLogic::NextLoopMode(int(iLoopMode))); }

void PlayerBar::cShuffleButton_Action(cImageButton* control) {
  WriteShuffle(!bShuffleMode);  // runs on by itself; its task is not kept
}

QCoro::Task<> PlayerBar::WriteShuffle(bool on) {
  const QPointer<QWidget> window(&w.Window());
  bShuffleMode = on;
  const QVariantList argument = ScriptArguments::SetShuffle(on, peers.Track().sCurrentPlaylistID);
  const ScriptReply reply = co_await PlayerActionQueue::Call(_x_VarnoliteSetPlaylistInfo, argument);
  if (!window) co_return;
  if (!ReplyIsTrue(reply.text)) {
    Dialogs::Beep();
    if (bShuffleMode == on) bShuffleMode = !on;
    co_return;
  }
  bShuffleMode = on;  // a read of the modes asked before this press may have answered meanwhile
  // The bar makes the button's picture anew in the new mode.
  cShuffleButton()->SetImage(nullptr);
  RedrawModeButtons();
}

void PlayerBar::RedrawModeButtons() {
  UpdatePlayer(false);
  cPlaybackControls()->update();
}
