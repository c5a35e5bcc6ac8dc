// The window hands each of its own parts its own controls, as it hands each pane its <Pane>Controls:
// a part reads and writes those, and asks the other parts for what it needs of theirs.
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"

void winMain::HandPartsTheirControls() {
  frame().TakeControls(
      {tmrMouseDrag(), tmrScreenUpdater(), tmrHideCursor(), tmrSleep(), tmrResizeUpdate(),
       tmrToolbarHideRefreshGrowHandle(), tmrFinishInit()},
      {view(), cMessage(), cPlaybackControls(), cPlayer(), cBezel(), cRating(), trackView(), stStartupInfo(),
       cBrowser(), nav(), list(), editSearch(), vKeyboard(), cBrowserResize(), cLyrics(), cLyricsResize()});
  nowPlaying().TakeControls({trackView(), tmrUpdatePlayerPosition(), tmrPullArtworkFromQue(), tmrCheckID(),
                             tmrSpeakTracks(), thdAmazonLookup(), tmrCheckArt(), tmrLocalArtLookup()});
  transitions().TakeControls({view(), tmrAutoFlip(), stStartupInfo()});
  playerBar().TakeControls({tmrBezelHide(),
                            cBezel(),
                            tmrDownloadProgress(),
                            cRating(),
                            cPlaybackControls(),
                            btnBack(),
                            btnPausePlay(),
                            btnNext(),
                            cContextualMenu(),
                            cLinkMenu(),
                            cVolumeButton(),
                            cBrowserButton(),
                            cShuffleButton(),
                            cLoopButton(),
                            cTunemarkMenu(),
                            cRecentMenu(),
                            cPlayer(),
                            cInfoButton(),
                            cGeniusButton(),
                            cMessage(),
                            tmrUpdatePlayer_CheckImages(),
                            tmrUpdatePlayerProgress(),
                            cVolumeContainer(),
                            cVolumeSlider(),
                            cnvAirPlayMenuBackClick(),
                            airplayMenuContainer1()});
}
