// The window hands each of its own parts its own controls, as it hands each pane its <Pane>Controls:
// a part reads and writes those, and asks the other parts for what it needs of theirs. One pass
// over the list of winMainControls.h hands each row to its owner's struct, and the controls the
// frame lays out to the frame as plain widgets (never as their own classes).
#include <type_traits>

#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"

void winMain::HandPartsTheirControls() {
  FrameControls frameControls;
  LaidOutControls laidOut;
  NowPlayingControls nowPlayingControls;
  TransitionsControls transitionsControls;
  PlayerBarControls playerBarControls;
#define WINMAIN_HAND(kind, Type, name, designClass, parent, owner, placement) \
  WINMAIN_WHEN(owner, frame, frameControls.name = name();)                    \
  WINMAIN_WHEN(owner, nowPlaying, nowPlayingControls.name = name();)          \
  WINMAIN_WHEN(owner, transitions, transitionsControls.name = name();)        \
  WINMAIN_WHEN(owner, playerBar, playerBarControls.name = name();)            \
  WINMAIN_WHEN(placement, Laid, laidOut.name = name();                        \
               static_assert(std::is_same_v<decltype(LaidOutControls::name), QWidget*>);)
  WINMAIN_CONTROLS(WINMAIN_HAND)
#undef WINMAIN_HAND
  frame().TakeControls(frameControls, laidOut);
  nowPlaying().TakeControls(nowPlayingControls);
  transitions().TakeControls(transitionsControls);
  playerBar().TakeControls(playerBarControls);
}
