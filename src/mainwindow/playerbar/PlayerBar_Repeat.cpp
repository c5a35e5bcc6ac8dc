// The repeat and shuffle modes of the playing playlist: read from the player, changed by the two
// buttons of the bar (and the contextual menu), and the buttons redrawn when a mode changes.
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/PXMLmodule.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "mainwindow/winMain.h"
#include "platform/Dialogs.h"

namespace {

bool ReplyIsTrue(const QByteArray& reply) { return QString::fromUtf8(reply) == QLatin1String("true"); }

}  // namespace

void PlayerBar::UpdatePlaylistInfo() {
  if (!GlobalModule::iTunesIsOpen() || !GlobalModule::iTunesResponsive) return;
  const QString reply =
      QString::fromUtf8(_x_VarnoliteGetPlaylistInfo(ScriptArguments::PlaylistInfo(w.nowPlaying().state().sCurrentPlaylistID)));
  bool changed = false;
  // An unknown repeat value keeps the mode; a missing shuffle value means off.
  if (const std::optional<int> loop = PlayerBarLogic::LoopModeFromReply(PXMLmodule::GetPXML(reply, QStringLiteral("loop")));
      loop && *loop != iLoopMode) {
    iLoopMode = *loop;
    w.cLoopButton()->SetImageNeedsUpdate();
    changed = true;
  }
  const bool shuffle = PXMLmodule::GetPXML(reply, QStringLiteral("shuffle")) == QLatin1String("true");
  if (shuffle != bShuffleMode) {
    bShuffleMode = shuffle;
    w.cShuffleButton()->SetImageNeedsUpdate();
    changed = true;
  }
  if (changed) RedrawModeButtons();
}

void PlayerBar::SetLoopMode(qint64 mode) {
  const qint64 previous = iLoopMode;
  // The window shows the new mode while the player is asked.
  iLoopMode = mode;
  const QVariantList argument = PlayerBarLogic::RepeatArgument(int(mode), w.nowPlaying().state().sCurrentPlaylistID);
  if (!ReplyIsTrue(_x_VarnoliteSetPlaylistInfo(argument))) {
    Dialogs::Beep();
    iLoopMode = previous;
    return;
  }
  w.cLoopButton()->SetImageNeedsUpdate();
  RedrawModeButtons();
}

void PlayerBar::cLoopButton_Action(cImageButton* control) { SetLoopMode(PlayerBarLogic::NextLoopMode(int(iLoopMode))); }

void PlayerBar::cShuffleButton_Action(cImageButton* control) {
  const bool wasOn = bShuffleMode;
  bShuffleMode = !wasOn;
  const QVariantList argument = ScriptArguments::SetShuffle(!wasOn, w.nowPlaying().state().sCurrentPlaylistID);
  if (!ReplyIsTrue(_x_VarnoliteSetPlaylistInfo(argument))) {
    Dialogs::Beep();
    bShuffleMode = wasOn;
    return;
  }
  // The bar makes the button's picture anew in the new mode.
  w.cShuffleButton()->SetImage(nullptr);
  RedrawModeButtons();
}

void PlayerBar::RedrawModeButtons() {
  UpdatePlayer(false);
  w.cPlaybackControls()->update();
}
