/*
 * An X-macro table: it declares nothing by itself, and each place that expands it passes two
 * macros, one taking six arguments and one taking seven, which turn every row into whatever that
 * place needs. Row order matters, since a parent's row stands ahead of the rows that name it as
 * text, such as "cGroupHeader(3)" before btnPreview, which thereby belongs to page 1. Array
 * members are not listed by index (popTrackInfo comes as 3, 1, 2, 0), so the index argument
 * identifies them, not the position. The header includes nothing, so the types must be known
 * wherever a row's expansion uses them.
 */
#pragma once
// The preferences window's controls, timers and socket in creation order, one entry each:
// X(kind, C++ type, name, design class, parent, page) for a single control and
// XA(kind, C++ type, name, index, design class, parent, page) for a member of a control array.
// The parent is null (the window's content area), "view" with the page the control sits on, or
// another control (a group header, the remote help group), whose page the control shares (-1).
// This one list makes the typed members, their accessors and the object rows of the design tables.

// The first step: the page panel and the first pane controls.
#define WINPREFS_CONTROLS_0(X, XA)                                       \
  X(Visual, PagePanel, view, "PagePanel", nullptr, -1)                   \
  X(Visual, Label, StaticText2, "Label", "view", 1)                      \
  X(Visual, PopupMenu, popAmazonCountry, "PopupMenu", "view", 6)         \
  X(Visual, CheckBox, chkShowPosition, "CheckBox", "view", 0)            \
  X(Visual, Label, stTransMessage, "Label", "view", 1)                   \
  X(Visual, CheckBox, chkDownloadArt, "CheckBox", "view", 6)             \
  X(Visual, CheckBox, chkPreventSleep, "CheckBox", "view", 5)            \
  X(Visual, Label, StaticText6, "Label", "view", 5)                      \
  X(Visual, Label, StaticText8, "Label", "view", 0)                      \
  X(Visual, Label, StaticText10, "Label", "view", 5)                     \
  X(Visual, CheckBox, chkAutoHideLinks, "CheckBox", "view", 0)           \
  X(Visual, Label, StaticText12, "Label", "view", 6)                     \
  X(Visual, CheckBox, chkVirtualDJmedia, "CheckBox", "view", 2)          \
  X(Visual, PushButton, btnSpeakTest, "PushButton", "view", 2)           \
  X(Visual, Label, StaticText13, "Label", "view", 2)                     \
  X(Visual, PopupMenu, popDJcount, "PopupMenu", "view", 2)               \
  X(Visual, Label, StaticText16, "Label", "view", 4)                     \
  X(Visual, Label, StaticText17, "Label", "view", 4)                     \
  X(Visual, Label, StaticText23, "Label", "view", 0)                     \
  X(Visual, CheckBox, chkCleanTagDisplay, "CheckBox", "view", 0)         \
  X(Visual, Label, StaticText27, "Label", "view", 5)                     \
  X(Visual, PopupMenu, popStatusDelay, "PopupMenu", "view", 5)           \
  X(Visual, Separator, Separator3, "Separator", "view", 5)               \
  X(Visual, Label, StaticText32, "Label", "view", 6)                     \
  X(Visual, CheckBox, chkVirtualDJstream, "CheckBox", "view", 2)         \
  X(Visual, Label, StaticText14, "Label", "view", 2)                     \
  X(Visual, Label, StaticText35, "Label", "view", 2)                     \
  X(Visual, CheckBox, chkVirtualDJvolumerelative, "CheckBox", "view", 2) \
  X(Visual, Label, StaticText36, "Label", "view", 2)                     \
  X(Visual, Label, StaticText37, "Label", "view", 4)

// The second step: more pane controls and the "Transitions" group with its controls.
#define WINPREFS_CONTROLS_1(X, XA)                                                \
  X(Visual, Label, StaticText38, "Label", "view", 4)                              \
  X(Visual, Label, StaticText39, "Label", "view", 4)                              \
  X(Visual, PopupMenu, popBrowserTimeout, "PopupMenu", "view", 4)                 \
  X(Visual, PushButton, btnOpenTTS, "PushButton", "view", 2)                      \
  X(Visual, CheckBox, chkHideiTunes, "CheckBox", "view", 5)                       \
  XA(Visual, prefs::cGroupHeader, cGroupHeader, 3, "Canvas", "view", 1)           \
  X(Visual, Label, StaticText22, "Label", "cGroupHeader(3)", -1)                  \
  X(Visual, PopupMenu, popTransitionDuration, "PopupMenu", "cGroupHeader(3)", -1) \
  X(Visual, Label, StaticText5, "Label", "cGroupHeader(3)", -1)                   \
  X(Visual, PopupMenu, popFlip, "PopupMenu", "cGroupHeader(3)", -1)               \
  X(Visual, PushButton, btnPreview, "PushButton", "cGroupHeader(3)", -1)          \
  X(Visual, Label, stTransMessage1, "Label", "cGroupHeader(3)", -1)               \
  X(Visual, Listbox, listTransition, "Listbox", "cGroupHeader(3)", -1)            \
  X(Visual, Label, StaticText40, "Label", "view", 5)                              \
  X(Visual, CheckBox, chkVirtualDJignoreads, "CheckBox", "view", 2)               \
  X(Visual, Label, StaticText43, "Label", "view", 0)                              \
  X(Visual, CheckBox, chkAskToOpeniTunes, "CheckBox", "view", 0)                  \
  X(Visual, CheckBox, chkQuitWithiTunes, "CheckBox", "view", 5)                   \
  X(Visual, Separator, Separator8, "Separator", "view", 0)                        \
  X(Visual, Label, StaticText15, "Label", "view", 3)                              \
  X(Visual, CheckBox, chkAlertiTunesUnresponsive, "CheckBox", "view", 0)          \
  X(Visual, Separator, Separator10, "Separator", "view", 6)                       \
  X(Visual, Separator, sepUpdateCheck, "Separator", "view", 6)                    \
  X(Visual, CheckBox, chkAutoCheckSoftwareUpdate, "CheckBox", "view", 6)          \
  X(Visual, PopupMenu, popFont, "PopupMenu", "view", 1)                           \
  X(Visual, CheckBox, chkAutoHideRating, "CheckBox", "view", 0)                   \
  X(Visual, CheckBox, chkAlwaysShowTime, "CheckBox", "view", 0)                   \
  X(Visual, Label, StaticText44, "Label", "view", 1)                              \
  X(Visual, CheckBox, chkBrowserArt, "CheckBox", "view", 4)                       \
  X(Visual, PopupMenu, popRadioMinBitrate, "PopupMenu", "view", 4)

// The third step: the Kiosk and Advanced controls, the "Empty Album Art" and "Track Tags" groups.
#define WINPREFS_CONTROLS_2(X, XA)                                                     \
  X(Visual, CheckBox, chkKioskMode, "CheckBox", "view", 3)                             \
  X(Visual, CheckBox, chkKioskHasBrowser, "CheckBox", "view", 3)                       \
  X(Visual, Label, StaticText20, "Label", "view", 3)                                   \
  X(Visual, CheckBox, chkKioskBrowserCanChangePlaylist, "CheckBox", "view", 3)         \
  X(Visual, Label, StaticText30, "Label", "view", 3)                                   \
  X(Visual, CheckBox, chkKioskAllowPlayControl, "CheckBox", "view", 3)                 \
  X(Visual, Label, StaticText31, "Label", "view", 3)                                   \
  X(Visual, Label, StaticText33, "Label", "view", 3)                                   \
  X(Visual, Label, StaticText18, "Label", "view", 3)                                   \
  X(Visual, Separator, Separator6, "Separator", "view", 3)                             \
  X(Visual, PopupMenu, popKioskBrowserSearch, "PopupMenu", "view", 3)                  \
  X(Visual, PopupMenu, popKioskBrowserTarget, "PopupMenu", "view", 3)                  \
  X(Visual, Separator, Separator7, "Separator", "view", 3)                             \
  X(Visual, PushButton, btnKioskPassword, "PushButton", "view", 3)                     \
  X(Visual, PushButton, btnWarnReset, "PushButton", "view", 5)                         \
  X(Visual, Separator, Separator12, "Separator", "view", 5)                            \
  X(Visual, Label, StaticText47, "Label", "view", 4)                                   \
  X(Visual, CheckBox, chkBrowserTouch, "CheckBox", "view", 4)                          \
  X(Visual, PushButton, btnViewReset, "PushButton", "view", 5)                         \
  X(Visual, PushButton, btnClearCaches, "PushButton", "view", 5)                       \
  XA(Visual, prefs::cGroupHeader, cGroupHeader, 1, "Canvas", "view", 1)                \
  X(Visual, PopupMenu, popBlankArt, "PopupMenu", "cGroupHeader(1)", -1)                \
  X(Visual, Canvas, cBlankArtDisplay, "Canvas", "cGroupHeader(1)", -1)                 \
  XA(Visual, prefs::cGroupHeader, cGroupHeader, 2, "Canvas", "view", 1)                \
  XA(Visual, prefs::popTrackInfo, popTrackInfo, 3, "PopupMenu", "cGroupHeader(2)", -1) \
  X(Visual, Label, stTag1, "Label", "cGroupHeader(2)", -1)                             \
  X(Visual, Label, stTag2, "Label", "cGroupHeader(2)", -1)                             \
  X(Visual, Label, stTag3, "Label", "cGroupHeader(2)", -1)                             \
  X(Visual, Label, stTag4, "Label", "cGroupHeader(2)", -1)                             \
  X(Visual, CheckBox, chkSolidTags, "CheckBox", "cGroupHeader(2)", -1)

// The fourth step: the rest of the pane controls, the OK and Cancel buttons, a timer, the bottom line.
#define WINPREFS_CONTROLS_3(X, XA)                                                     \
  XA(Visual, prefs::popTrackInfo, popTrackInfo, 1, "PopupMenu", "cGroupHeader(2)", -1) \
  XA(Visual, prefs::popTrackInfo, popTrackInfo, 2, "PopupMenu", "cGroupHeader(2)", -1) \
  XA(Visual, prefs::popTrackInfo, popTrackInfo, 0, "PopupMenu", "cGroupHeader(2)", -1) \
  X(Visual, BevelButton, bvlTogglePresentationMore, "BevelButton", "view", 1)          \
  X(Visual, Listbox, listKioskPlaylists, "Listbox", "view", 3)                         \
  X(Visual, CheckBox, chkKioskBrowserShowPlaylists, "CheckBox", "view", 3)             \
  X(Visual, CheckBox, chkKioskAllowInfo, "CheckBox", "view", 3)                        \
  X(Visual, Label, StaticText21, "Label", "view", 6)                                   \
  X(Visual, CheckBox, chkKioskSwitchPlaylistOnStart, "CheckBox", "view", 3)            \
  X(Visual, CheckBox, chkListItemInfoUnderTitle, "CheckBox", "view", 4)                \
  X(Visual, CheckBox, chkPlaylistsFlatListing, "CheckBox", "view", 4)                  \
  X(Visual, CheckBox, chkRevealOnStart, "CheckBox", "view", 5)                         \
  X(Visual, CheckBox, chkVirtualKeyboardAlwaysOn, "CheckBox", "view", 4)               \
  X(Visual, PopupMenu, popLayout, "PopupMenu", "view", 4)                              \
  X(Visual, Label, Label8, "Label", "view", 4)                                         \
  X(Visual, Label, StaticText381, "Label", "view", 4)                                  \
  X(Visual, CheckBox, chkBrowserCheckboxes, "CheckBox", "view", 4)                     \
  X(Visual, PopupMenu, popBrowserSearch, "PopupMenu", "view", 4)                       \
  X(Visual, PopupMenu, popBrowserTarget, "PopupMenu", "view", 4)                       \
  X(Visual, Slider, sldVirtualDJvolume, "Slider", "view", 2)                           \
  X(Visual, CheckBox, chkDarkMode, "CheckBox", "view", 1)                              \
  X(Visual, Separator, Separator11, "Separator", "view", 6)                            \
  X(Visual, Label, Label01, "Label", "view", 6)                                        \
  X(Visual, CheckBox, chkWebRemote, "CheckBox", "view", 6)                             \
  X(Visual, Label, Label9, "Label", "view", 6)                                         \
  X(Visual, Label, lblWebRemoteAddress, "Label", "view", 6)                            \
  X(Visual, PushButton, btnOK, "PushButton", nullptr, -1)                              \
  X(Visual, PushButton, btnCancel, "PushButton", nullptr, -1)                          \
  X(Timer, PrefsTimer, tmrMouseDrag, "Timer", nullptr, -1)                             \
  X(Visual, Separator, spBottom, "Separator", nullptr, -1)

// The fifth step: the wheel, two timers, the hidden pickers and remote help group, the socket, the
// toolbar and the parked controls.
#define WINPREFS_CONTROLS_4(X, XA)                                       \
  X(Visual, ProgressWheel, chase, "ProgressWheel", nullptr, -1)          \
  X(Timer, PrefsTimer, tmrSpeechStop, "Timer", nullptr, -1)              \
  X(Timer, PrefsTimer, tmrKioskPlaylist, "Timer", nullptr, -1)           \
  X(Visual, ColorsPicker, cCustomBack, "ColorsPicker", nullptr, -1)      \
  X(Visual, ColorsPicker, cCustomTitle, "ColorsPicker", nullptr, -1)     \
  X(Visual, HoverCanvas, cRemoteInfo, "Canvas", nullptr, -1)             \
  X(Visual, Label, Label4, "Label", "cRemoteInfo", -1)                   \
  X(Visual, Label, Label5, "Label", "cRemoteInfo", -1)                   \
  X(Visual, Label, Label2, "Label", "cRemoteInfo", -1)                   \
  X(Visual, Label, Label3, "Label", "cRemoteInfo", -1)                   \
  X(Visual, Canvas, cRemoteImage, "Canvas", "cRemoteInfo", -1)           \
  X(Visual, Canvas, cRemoteImage1, "Canvas", "cRemoteInfo", -1)          \
  X(Visual, Label, Label6, "Label", "cRemoteInfo", -1)                   \
  X(Visual, Label, Label1, "Label", "cRemoteInfo", -1)                   \
  X(Visual, HoverCanvas, cRemoteInfoHover, "Canvas", nullptr, -1)        \
  X(Visual, CheckBox, chkRemoteSoundEffects, "CheckBox", nullptr, -1)    \
  X(Object, PrefsSocket, SharingSocket1, "SharingSocket", nullptr, -1)   \
  X(Object, ToolbarPrefs, ToolbarPrefs1, "ToolbarPrefs", nullptr, -1)    \
  X(Visual, Label, StaticText9, "Label", nullptr, -1)                    \
  X(Visual, CheckBox, chkNoHide, "CheckBox", nullptr, -1)                \
  X(Visual, CheckBox, chkAllSpaces, "CheckBox", nullptr, -1)             \
  X(Visual, CheckBox, chkAppleRemotecapture, "CheckBox", nullptr, -1)    \
  X(Visual, Label, Label7, "Label", nullptr, -1)                         \
  X(Visual, Label, StaticText57, "Label", nullptr, -1)                   \
  X(Visual, CheckBox, chkListVideoPlaylists, "CheckBox", nullptr, -1)    \
  X(Visual, CheckBox, chkVideoFront, "CheckBox", nullptr, -1)            \
  X(Visual, Label, StaticText41, "Label", nullptr, -1)                   \
  X(Visual, CheckBox, chkRadioMultipleBitrates, "CheckBox", nullptr, -1) \
  X(Visual, CheckBox, chkBrowserScrollLongText, "CheckBox", nullptr, -1)

// Joins the steps in creation order, which must hold across them too: the popTrackInfo rows 1, 2
// and 0 of the fourth step name cGroupHeader(2), which the third step lists. A further step has to
// be added here as well, or its rows are missing wherever the whole list is expanded. Nothing
// separates one row from the next, so the macros passed as X and XA must supply their own
// semicolon or comma. Within a step each row but the last ends in a backslash; a row appended
// after the last needs one added to the row before it, or it falls outside the macro.
#define WINPREFS_CONTROLS(X, XA) \
  WINPREFS_CONTROLS_0(X, XA)     \
  WINPREFS_CONTROLS_1(X, XA) WINPREFS_CONTROLS_2(X, XA) WINPREFS_CONTROLS_3(X, XA) WINPREFS_CONTROLS_4(X, XA)
