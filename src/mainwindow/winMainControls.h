#pragma once
// The main window's controls, timers and threads in creation order, one row each:
// X(kind, C++ type, name, design class, parent). This one list makes the typed member and its
// accessor on winMain and the object rows of the construction tables, so a misspelt name fails to
// compile. Kinds: Visual, Dialog, Timer, Thread; a null parent is the window's content area.

// The first group: the now-playing view, the browser panel, overlays, rating, 18 timers and 2 threads.
#define WINMAIN_CONTROLS_FIRST(X)                                                 \
  X(Visual, TrackInfoDisplay, trackView, "TrackInfoDisplay", nullptr)             \
  X(Dialog, OwnedByWindow<SuicideDialog>, dKioskDialog, "SuicideDialog", nullptr) \
  X(Timer, WindowTimer, tmrUpdatePlayerPosition, "Timer", nullptr)                \
  X(Timer, WindowTimer, tmrMouseDrag, "Timer", nullptr)                           \
  X(Timer, WindowTimer, tmrPullArtworkFromQue, "Timer", nullptr)                  \
  X(Timer, WindowTimer, tmrAutoFlip, "Timer", nullptr)                            \
  X(Timer, WindowTimer, tmrScreenUpdater, "Timer", nullptr)                       \
  X(Timer, WindowTimer, tmrHideCursor, "Timer", nullptr)                          \
  X(Timer, WindowTimer, tmrCheckID, "Timer", nullptr)                             \
  X(Timer, WindowTimer, tmrSpeakTracks, "Timer", nullptr)                         \
  X(Visual, Canvas, cBrowser, "Canvas", nullptr)                                  \
  X(Visual, PathNavigator, nav, "PathNavigator", "cBrowser")                      \
  X(Visual, LargeList, list, "LargeList", "cBrowser")                             \
  X(Visual, TextField, editSearch, "TextField", "cBrowser")                       \
  X(Visual, VirtualKeyboard, vKeyboard, "VirtualKeyboard", "cBrowser")            \
  X(Timer, WindowTimer, tmrSleep, "Timer", nullptr)                               \
  X(Timer, WindowTimer, tmrBezelHide, "Timer", nullptr)                           \
  X(Visual, StartupOverlay, stStartupInfo, "StartupOverlay", nullptr)             \
  X(Thread, WindowThread, thdAmazonLookup, "CooperativeThread", nullptr)          \
  X(Timer, WindowTimer, tmrSearchDelay, "Timer", nullptr)                         \
  X(Timer, WindowTimer, tmrSearchlostFocus, "Timer", nullptr)                     \
  X(Timer, WindowTimer, tmrBrowserOpenDelay, "Timer", nullptr)                    \
  X(Timer, WindowTimer, tmrResizeUpdate, "Timer", nullptr)                        \
  X(Thread, WindowThread, thdLoadRows, "CooperativeThread", nullptr)              \
  X(Timer, WindowTimer, tmrDelayLoadThread, "Timer", nullptr)                     \
  X(Timer, WindowTimer, tmrMouseIn, "Timer", nullptr)                             \
  X(Visual, cDisplayCanvas, cBezel, "cDisplayCanvas", nullptr)                    \
  X(Timer, WindowTimer, tmrDownloadProgress, "Timer", nullptr)                    \
  X(Timer, WindowTimer, tmrBrowserTimeout, "Timer", nullptr)                      \
  X(Visual, RateControl, cRating, "RateControl", nullptr)

// The second group, objects 1 to 29: the control bar, message strip, lyrics pane, splitters, volume panel, 8 timers.
#define WINMAIN_CONTROLS_SECOND_A(X)                                            \
  X(Visual, Canvas, cPlaybackControls, "Canvas", nullptr)                       \
  X(Visual, cButtonBlack, btnBack, "cButtonBlack", "cPlaybackControls")         \
  X(Visual, cButtonBlack, btnPausePlay, "cButtonBlack", "cPlaybackControls")    \
  X(Visual, cButtonBlack, btnNext, "cButtonBlack", "cPlaybackControls")         \
  X(Visual, cImageButton, cContextualMenu, "cImageButton", "cPlaybackControls") \
  X(Visual, cImageButton, cLinkMenu, "cImageButton", "cPlaybackControls")       \
  X(Visual, cImageButton, cVolumeButton, "cImageButton", "cPlaybackControls")   \
  X(Visual, cImageButton, cBrowserButton, "cImageButton", "cPlaybackControls")  \
  X(Visual, cImageButton, cShuffleButton, "cImageButton", "cPlaybackControls")  \
  X(Visual, cImageButton, cLoopButton, "cImageButton", "cPlaybackControls")     \
  X(Visual, cImageButton, cTunemarkMenu, "cImageButton", "cPlaybackControls")   \
  X(Visual, cImageButton, cRecentMenu, "cImageButton", "cPlaybackControls")     \
  X(Visual, PlayerPosition, cPlayer, "PlayerPosition", "cPlaybackControls")     \
  X(Visual, cImageButton, cInfoButton, "cImageButton", "cPlaybackControls")     \
  X(Visual, cImageButton, cGeniusButton, "cImageButton", "cPlaybackControls")   \
  X(Visual, MessageOverlay, cMessage, "MessageOverlay", nullptr)                \
  X(Timer, WindowTimer, tmrCheckArt, "Timer", nullptr)                          \
  X(Timer, WindowTimer, tmrLocalArtLookup, "Timer", nullptr)                    \
  X(Timer, WindowTimer, tmrToolbarHideRefreshGrowHandle, "Timer", nullptr)      \
  X(Visual, cLyricsView, cLyrics, "cLyricsView", nullptr)                       \
  X(Visual, Canvas, cBrowserResize, "Canvas", nullptr)                          \
  X(Visual, Canvas, cLyricsResize, "Canvas", nullptr)                           \
  X(Timer, WindowTimer, tmrDelayBrowserReload, "Timer", nullptr)                \
  X(Timer, WindowTimer, tmrUpdatePlayer_CheckImages, "Timer", nullptr)          \
  X(Timer, WindowTimer, tmrRevealTrackOnStart, "Timer", nullptr)                \
  X(Timer, WindowTimer, tmrUpdatePlayerProgress, "Timer", nullptr)              \
  X(Timer, WindowTimer, tmrFinishInit, "Timer", nullptr)                        \
  X(Visual, Canvas, cVolumeContainer, "Canvas", nullptr)                        \
  X(Visual, cScalingSlider, cVolumeSlider, "cScalingSlider", "cVolumeContainer")

// The second group, objects 30 to 32: the animation canvas, the click-catcher and the AirPlay drop-down.
#define WINMAIN_CONTROLS_SECOND_B(X)                            \
  X(Visual, Canvas, view, "Canvas", nullptr)                    \
  X(Visual, Canvas, cnvAirPlayMenuBackClick, "Canvas", nullptr) \
  X(Visual, OwnedByWindow<airplayMenuContainer>, airplayMenuContainer1, "airplayMenuContainer", nullptr)
