// The window hands each of its parts and panes its own controls: a part reads and writes those, and
// asks the other parts for what it needs of theirs. One pass over the list of winMainControls.h
// hands each row to its owner's struct, and the controls the frame lays out to the frame as plain
// widgets (never as their own classes). The window's own parts' structs are made from the list; a
// pane's struct lies in its feature's folder, and the pass holds it to the list as it compiles: a
// row the struct lacks fails to compile, and so does a member no row fills (the struct's size).
#include <type_traits>

#include "browser/BrowserPane.h"
#include "lyrics/LyricsPane.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"

namespace {

#define WINMAIN_COUNT_BROWSER(kind, Type, name, designClass, parent, owner, placement) \
  WINMAIN_WHEN(owner, browserPane, +1)
#define WINMAIN_COUNT_LYRICS(kind, Type, name, designClass, parent, owner, placement) \
  WINMAIN_WHEN(owner, lyricsPane, +1)
constexpr int kBrowserRows = 0 WINMAIN_CONTROLS(WINMAIN_COUNT_BROWSER);
constexpr int kLyricsRows = 0 WINMAIN_CONTROLS(WINMAIN_COUNT_LYRICS);
#undef WINMAIN_COUNT_BROWSER
#undef WINMAIN_COUNT_LYRICS
static_assert(sizeof(BrowserControls) == kBrowserRows * sizeof(void*),
              "BrowserControls: one member per browserPane row");
static_assert(sizeof(LyricsControls) == kLyricsRows * sizeof(void*), "LyricsControls: one member per lyricsPane row");

}  // namespace

void winMain::HandPartsTheirControls() {
  FrameControls frameControls;
  LaidOutControls laidOut;
  NowPlayingControls nowPlayingControls;
  TransitionsControls transitionsControls;
  PlayerBarControls playerBarControls;
  BrowserControls browserControls;
  LyricsControls lyricsControls;
#define WINMAIN_HAND(kind, Type, name, designClass, parent, owner, placement) \
  WINMAIN_WHEN(owner, frame, frameControls.name = name();)                    \
  WINMAIN_WHEN(owner, nowPlaying, nowPlayingControls.name = name();)          \
  WINMAIN_WHEN(owner, transitions, transitionsControls.name = name();)        \
  WINMAIN_WHEN(owner, playerBar, playerBarControls.name = name();)            \
  WINMAIN_WHEN(owner, browserPane, browserControls.name = name();)            \
  WINMAIN_WHEN(owner, lyricsPane, lyricsControls.name = name();)              \
  WINMAIN_WHEN(placement, Laid, laidOut.name = name();                        \
               static_assert(std::is_same_v<decltype(LaidOutControls::name), QWidget*>);)
  WINMAIN_CONTROLS(WINMAIN_HAND)
#undef WINMAIN_HAND
  frame().TakeControls(frameControls, laidOut);
  nowPlaying().TakeControls(nowPlayingControls);
  transitions().TakeControls(transitionsControls);
  playerBar().TakeControls(playerBarControls);
  browserPane().TakeControls(browserControls);
  lyricsPane().TakeControls(lyricsControls);
}
