#pragma once
// The main window's controls, timers and threads in creation order, one row each:
// X(kind, C++ type, name, design class, parent, owner, placement). This one list names each of them
// once, with its owner: it makes the typed member and its accessor on winMain, the object rows of
// the construction tables, and the controls struct of each of the window's own parts (a part's
// <Part>Controls holds exactly the rows it owns, and the window hands them in one pass), so a
// misspelt name fails to compile and a part cannot name a control it does not own.
// Kinds: Visual, Dialog, Timer, Thread; a null parent is the window's content area.
// Owners: the part whose handlers its events reach (frame, nowPlaying, transitions, playerBar,
// browserPane, lyricsPane, kioskPane), or window for one no part handles.
// Placement: Laid for a control the frame lays out as a plain widget (LaidOutControls), Own else.

// WINMAIN_WHEN(value, wanted, code...): `code` where the row's `value` (an owner or a placement)
// is `wanted`, nothing else. Each value that can be wanted has its line below.
#define WINMAIN_SAME_frame_frame ~, 1
#define WINMAIN_SAME_nowPlaying_nowPlaying ~, 1
#define WINMAIN_SAME_transitions_transitions ~, 1
#define WINMAIN_SAME_playerBar_playerBar ~, 1
#define WINMAIN_SAME_browserPane_browserPane ~, 1
#define WINMAIN_SAME_lyricsPane_lyricsPane ~, 1
#define WINMAIN_SAME_kioskPane_kioskPane ~, 1
#define WINMAIN_SAME_window_window ~, 1
#define WINMAIN_SAME_Laid_Laid ~, 1
#define WINMAIN_SECOND_(a, b, ...) b
#define WINMAIN_SECOND(...) WINMAIN_SECOND_(__VA_ARGS__)
#define WINMAIN_IS(value, wanted) WINMAIN_SECOND(WINMAIN_SAME_##value##_##wanted, 0, ~)
#define WINMAIN_IF_1(...) __VA_ARGS__
#define WINMAIN_IF_0(...)
#define WINMAIN_IF_(condition, ...) WINMAIN_IF_##condition(__VA_ARGS__)
#define WINMAIN_IF(condition, ...) WINMAIN_IF_(condition, __VA_ARGS__)
#define WINMAIN_WHEN(value, wanted, ...) WINMAIN_IF(WINMAIN_IS(value, wanted), __VA_ARGS__)

// The whole list, in creation order.
#define WINMAIN_CONTROLS(X) WINMAIN_CONTROLS_FIRST(X) WINMAIN_CONTROLS_SECOND_A(X) WINMAIN_CONTROLS_SECOND_B(X)

// The first group: the now-playing view, the browser panel, overlays, rating, 18 timers and 2 threads.
#define WINMAIN_CONTROLS_FIRST(X)                                                                 \
  X(Visual, TrackInfoDisplay, trackView, "TrackInfoDisplay", nullptr, nowPlaying, Laid)           \
  X(Dialog, OwnedByWindow<SuicideDialog>, dKioskDialog, "SuicideDialog", nullptr, kioskPane, Own) \
  X(Timer, WindowTimer, tmrUpdatePlayerPosition, "Timer", nullptr, nowPlaying, Own)               \
  X(Timer, WindowTimer, tmrMouseDrag, "Timer", nullptr, frame, Own)                               \
  X(Timer, WindowTimer, tmrPullArtworkFromQue, "Timer", nullptr, nowPlaying, Own)                 \
  X(Timer, WindowTimer, tmrAutoFlip, "Timer", nullptr, transitions, Own)                          \
  X(Timer, WindowTimer, tmrScreenUpdater, "Timer", nullptr, frame, Own)                           \
  X(Timer, WindowTimer, tmrHideCursor, "Timer", nullptr, frame, Own)                              \
  X(Timer, WindowTimer, tmrCheckID, "Timer", nullptr, nowPlaying, Own)                            \
  X(Timer, WindowTimer, tmrSpeakTracks, "Timer", nullptr, nowPlaying, Own)                        \
  X(Visual, Canvas, cBrowser, "Canvas", nullptr, browserPane, Laid)                               \
  X(Visual, PathNavigator, nav, "PathNavigator", "cBrowser", browserPane, Laid)                   \
  X(Visual, LargeList, list, "LargeList", "cBrowser", browserPane, Laid)                          \
  X(Visual, TextField, editSearch, "TextField", "cBrowser", browserPane, Laid)                    \
  X(Visual, VirtualKeyboard, vKeyboard, "VirtualKeyboard", "cBrowser", browserPane, Laid)         \
  X(Timer, WindowTimer, tmrSleep, "Timer", nullptr, frame, Own)                                   \
  X(Timer, WindowTimer, tmrBezelHide, "Timer", nullptr, playerBar, Own)                           \
  X(Visual, StartupOverlay, stStartupInfo, "StartupOverlay", nullptr, transitions, Laid)          \
  X(Thread, WindowThread, thdAmazonLookup, "CooperativeThread", nullptr, nowPlaying, Own)         \
  X(Timer, WindowTimer, tmrSearchDelay, "Timer", nullptr, browserPane, Own)                       \
  X(Timer, WindowTimer, tmrSearchlostFocus, "Timer", nullptr, browserPane, Own)                   \
  X(Timer, WindowTimer, tmrBrowserOpenDelay, "Timer", nullptr, browserPane, Own)                  \
  X(Timer, WindowTimer, tmrResizeUpdate, "Timer", nullptr, frame, Own)                            \
  X(Thread, WindowThread, thdLoadRows, "CooperativeThread", nullptr, browserPane, Own)            \
  X(Timer, WindowTimer, tmrDelayLoadThread, "Timer", nullptr, browserPane, Own)                   \
  X(Timer, WindowTimer, tmrMouseIn, "Timer", nullptr, window, Own)                                \
  X(Visual, cDisplayCanvas, cBezel, "cDisplayCanvas", nullptr, playerBar, Laid)                   \
  X(Timer, WindowTimer, tmrDownloadProgress, "Timer", nullptr, playerBar, Own)                    \
  X(Timer, WindowTimer, tmrBrowserTimeout, "Timer", nullptr, browserPane, Own)                    \
  X(Visual, RateControl, cRating, "RateControl", nullptr, playerBar, Laid)

// The second group, objects 1 to 29: the control bar, message strip, lyrics pane, splitters, volume panel, 8 timers.
#define WINMAIN_CONTROLS_SECOND_A(X)                                                            \
  X(Visual, Canvas, cPlaybackControls, "Canvas", nullptr, playerBar, Laid)                      \
  X(Visual, cButtonBlack, btnBack, "cButtonBlack", "cPlaybackControls", playerBar, Own)         \
  X(Visual, cButtonBlack, btnPausePlay, "cButtonBlack", "cPlaybackControls", playerBar, Own)    \
  X(Visual, cButtonBlack, btnNext, "cButtonBlack", "cPlaybackControls", playerBar, Own)         \
  X(Visual, cImageButton, cContextualMenu, "cImageButton", "cPlaybackControls", playerBar, Own) \
  X(Visual, cImageButton, cLinkMenu, "cImageButton", "cPlaybackControls", playerBar, Own)       \
  X(Visual, cImageButton, cVolumeButton, "cImageButton", "cPlaybackControls", playerBar, Own)   \
  X(Visual, cImageButton, cBrowserButton, "cImageButton", "cPlaybackControls", playerBar, Own)  \
  X(Visual, cImageButton, cShuffleButton, "cImageButton", "cPlaybackControls", playerBar, Own)  \
  X(Visual, cImageButton, cLoopButton, "cImageButton", "cPlaybackControls", playerBar, Own)     \
  X(Visual, cImageButton, cTunemarkMenu, "cImageButton", "cPlaybackControls", playerBar, Own)   \
  X(Visual, cImageButton, cRecentMenu, "cImageButton", "cPlaybackControls", playerBar, Own)     \
  X(Visual, PlayerPosition, cPlayer, "PlayerPosition", "cPlaybackControls", playerBar, Laid)    \
  X(Visual, cImageButton, cInfoButton, "cImageButton", "cPlaybackControls", playerBar, Own)     \
  X(Visual, cImageButton, cGeniusButton, "cImageButton", "cPlaybackControls", playerBar, Own)   \
  X(Visual, MessageOverlay, cMessage, "MessageOverlay", nullptr, playerBar, Laid)               \
  X(Timer, WindowTimer, tmrCheckArt, "Timer", nullptr, nowPlaying, Own)                         \
  X(Timer, WindowTimer, tmrLocalArtLookup, "Timer", nullptr, nowPlaying, Own)                   \
  X(Timer, WindowTimer, tmrToolbarHideRefreshGrowHandle, "Timer", nullptr, frame, Own)          \
  X(Visual, cLyricsView, cLyrics, "cLyricsView", nullptr, lyricsPane, Laid)                     \
  X(Visual, Canvas, cBrowserResize, "Canvas", nullptr, browserPane, Laid)                       \
  X(Visual, Canvas, cLyricsResize, "Canvas", nullptr, lyricsPane, Laid)                         \
  X(Timer, WindowTimer, tmrDelayBrowserReload, "Timer", nullptr, browserPane, Own)              \
  X(Timer, WindowTimer, tmrUpdatePlayer_CheckImages, "Timer", nullptr, playerBar, Own)          \
  X(Timer, WindowTimer, tmrRevealTrackOnStart, "Timer", nullptr, browserPane, Own)              \
  X(Timer, WindowTimer, tmrUpdatePlayerProgress, "Timer", nullptr, playerBar, Own)              \
  X(Timer, WindowTimer, tmrFinishInit, "Timer", nullptr, frame, Own)                            \
  X(Visual, Canvas, cVolumeContainer, "Canvas", nullptr, playerBar, Own)                        \
  X(Visual, cScalingSlider, cVolumeSlider, "cScalingSlider", "cVolumeContainer", playerBar, Own)

// The second group, objects 30 to 32: the animation canvas, the click-catcher and the AirPlay drop-down.
#define WINMAIN_CONTROLS_SECOND_B(X)                                            \
  X(Visual, Canvas, view, "Canvas", nullptr, transitions, Laid)                 \
  X(Visual, Canvas, cnvAirPlayMenuBackClick, "Canvas", nullptr, playerBar, Own) \
  X(Visual, OwnedByWindow<airplayMenuContainer>, airplayMenuContainer1, "airplayMenuContainer", nullptr, playerBar, Own)
