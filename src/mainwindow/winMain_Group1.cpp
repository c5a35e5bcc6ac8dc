// The main window's second group of controls: the control bar with its three push buttons, ten
// picture buttons and the position bar, the message strip, the lyrics pane and its splitter, the
// browser splitter, the volume panel and slider, the animation canvas, the click-catcher and the
// AirPlay drop-down, and eight timers. Objects 1 to 29 are built first, the last three after them.
// Design positions are window coordinates, also inside cPlaybackControls and cVolumeContainer.
#include "mainwindow/winMain_Groups.h"
#include "mainwindow/winMain_Wiring.h"

namespace {

using ControlDesign::ClassPropertyRow;
using ControlDesign::GeometryRow;
using ControlDesign::LockBottom;
using ControlDesign::LockLeft;
using ControlDesign::LockNone;
using ControlDesign::LockRight;
using ControlDesign::LockTop;
using ControlDesign::PropertyRow;
using ControlDesign::TimerRow;
using ControlDesign::WiringRow;

// The objects that the first of the two groups below builds. The constant sits in the unnamed
// namespace, so the first group's file can use the same name for its own list without a clash. The
// names in the tables of this file are those of objects in this list or the next one, so an object
// that is renamed or removed there needs its rows changed here too.
const auto kObjects = winMainObjects::SecondA();

// The three objects that are built after the others, kept as a list of their own so that they can
// form a separate group. The two lists together cover the tables: 24 geometry rows and 8 timer
// rows make 32 objects, which is the 29 built first plus these 3. Moving an object from one list
// to the other changes when it is built but needs no change to its rows, because both groups carry
// the same tables.
const auto kLastObjects = winMainObjects::SecondB();

// Left, top, width, height, visible, enabled, locks, tab index, takes focus, takes Tab keys,
// focus ring, erases its background.
const GeometryRow kGeometry[] = {
    {"cPlaybackControls", -389, 460, 388, 54, true, true, LockNone, 32, false, false, true, true},
    {"btnBack", -265, 478, 18, 18, true, true, LockNone, 0, false, false, true, false},
    {"btnPausePlay", -242, 478, 18, 18, true, true, LockNone, 1, false, false, true, false},
    {"btnNext", -219, 478, 18, 18, true, true, LockNone, 2, false, false, true, false},
    {"cContextualMenu", -384, 466, 23, 42, true, true, LockNone, 3, false, false, true, true},
    {"cLinkMenu", -92, 466, 15, 42, true, true, LockNone, 4, false, false, true, true},
    {"cVolumeButton", -357, 467, 15, 42, true, true, LockNone, 5, false, false, true, true},
    {"cBrowserButton", -21, 466, 15, 42, true, true, LockNone, 7, false, false, true, true},
    {"cShuffleButton", -334, 467, 15, 42, true, true, LockNone, 8, false, false, true, true},
    {"cLoopButton", -311, 467, 15, 42, true, true, LockNone, 9, false, false, true, true},
    {"cTunemarkMenu", -112, 466, 15, 42, true, true, LockNone, 10, false, false, true, true},
    {"cRecentMenu", -135, 466, 15, 42, true, true, LockNone, 11, false, false, true, true},
    {"cPlayer", -192, 480, 49, 17, true, true, LockNone, 12, false, false, true, true},
    {"cInfoButton", -65, 466, 15, 42, true, true, LockNone, 13, false, false, true, true},
    {"cGeniusButton", -287, 467, 15, 42, true, true, LockNone, 14, false, false, true, true},
    {"cMessage", -322, 390, 138, 44, false, true, LockNone, 33, false, false, true, true},
    {"cLyrics", 329, 431, 100, 100, false, true, LockNone, 44, true, false, false, true},
    {"cBrowserResize", -335, -14, 16, 100, true, true, LockNone, 46, false, false, true, true},
    {"cLyricsResize", 326, 414, 100, 5, true, true, LockNone, 47, false, false, true, true},
    {"cVolumeContainer", 155, 154, 55, 157, false, true, LockLeft | LockTop, 51, false, false, true, true},
    // Starts disabled inside the hidden volume panel.
    {"cVolumeSlider", 163, 160, 38, 143, true, false, LockLeft | LockTop, 0, false, false, true, true},
    {"view", 177, -255, 100, 64, false, true, LockNone, 19, true, false, false, false},
    {"cnvAirPlayMenuBackClick", -129, 20, 100, 100, false, true, LockLeft | LockTop | LockRight | LockBottom, 53, false,
     false, true, true},
    {"airplayMenuContainer1", -263, 239, 252, 103, false, true, LockLeft | LockBottom, 52, false, true, false, true},
};

// Objects 2 to 16 and cLyrics; the three push buttons; the ten picture buttons.
const ClassPropertyRow kClassProperties[] = {
    {"cDisplayCanvas", "AllowPaint", true},
    // cLyrics turns it on itself when it opens.
    {"cDisplayCanvas", "useRetinaBuffer", false},
    {"cDisplayCanvas", "retinaMultiple", 0},
    {"cButtonBlack", "HasFocus", false},
    {"cButtonBlack", "bBufferDown", false},
    {"cImageButton", "Pressed", false},
    {"cImageButton", "ManualSwitchPressed", false},
    {"cImageButton", "HasMenu", false},
    {"cImageButton", "bMouseDownHandled", false},
};

// A QVariant that holds a QString, which is not the same as a default-constructed QVariant, since
// that one has no type at all. Properties that start without text therefore still start as
// strings. It has to stand above kProperties: constants in one file that are set up at run time
// are initialised from top to bottom, and the rows copy this value.
const QVariant kNone = QString();

// Starting values for single objects: each row gives the object, the property and the value, where
// the class rows above name a class instead. The way a number is written decides the type the
// QVariant holds: 0.0 gives a double, as for cPlayer's Position, 0 gives an int, as for its
// SliderHeight, and false gives a bool. Dropping the decimal point would thus change the type and
// not only the look. Colours go through QVariant::fromValue because Color is not a type that
// QVariant takes directly. Object and property names are plain strings, so the compiler does not
// notice a misspelled one.
const PropertyRow kProperties[] = {
    {"cPlayer", "Position", 0.0},
    {"cPlayer", "Duration", 0.0},
    {"cPlayer", "DurationAsRemaining", false},
    {"cPlayer", "Progress", 0.0},
    {"cPlayer", "SliderHeight", 0},
    {"cPlayer", "SliderMinX", 0},
    {"cPlayer", "SliderMaxX", 0},
    {"cPlayer", "SliderX", 0},
    {"cPlayer", "SliderW", 0},
    {"cPlayer", "DurationTimeX", 0},
    {"cPlayer", "DurationTimeY", 0},
    {"cPlayer", "bAllowPositionChange", false},
    {"cMessage", "Message", kNone},
    {"cMessage", "ActionText", kNone},
    {"cMessage", "ActionTextShort", kNone},
    {"cMessage", "iCancelX", 0},
    {"cMessage", "iCancelY", 0},
    {"cMessage", "iActionX", 0},
    {"cMessage", "iActionY", 0},
    {"cMessage", "iButtonHighlighted", 0},
    {"cLyrics", "NavHeight", 30},
    {"cLyrics", "FooterSpace", 0},
    {"cLyrics", "BorderLeft", false},
    {"cLyrics", "BorderBottom", false},
    {"cLyrics", "KaraokeMode", false},
    {"cLyrics", "playbackProgress", 0.0},
    {"cLyrics", "FastResize", false},
    {"cLyrics", "EmptyMessage", kNone},
    {"cLyrics", "sRawText", kNone},
    {"cLyrics", "bIsScrolling", false},
    {"cVolumeSlider", "Value", 0},
    {"cVolumeSlider", "Maximum", 100},
    {"cVolumeSlider", "Minimum", 0},
    {"airplayMenuContainer1", "airplayData", kNone},
    {"airplayMenuContainer1", "bLoading", false},
    {"airplayMenuContainer1", "bSliderIsDragging", false},
    {"airplayMenuContainer1", "iVolumeMouseDownState", 0},
    {"airplayMenuContainer1", "volumeMaster", 0},
    {"airplayMenuContainer1", "propertiesToSend", kNone},
    {"airplayMenuContainer1", "ControlCount", 0},
    // The drop-down paints no background colour of its own.
    {"airplayMenuContainer1", "BackColor", QVariant::fromValue(Color::FromHex(0xFFFFFF))},
    {"airplayMenuContainer1", "HasBackColor", false},
};

// All idle until code elsewhere gives them a mode (and tmrDelayBrowserReload a period).
const TimerRow kTimers[] = {
    WINMAIN_TIMER(tmrCheckArt, nowPlaying, 1000, ModeOff),
    WINMAIN_TIMER(tmrLocalArtLookup, nowPlaying, 1000, ModeOff),
    WINMAIN_TIMER(tmrToolbarHideRefreshGrowHandle, frame, 10, ModeOff),
    WINMAIN_TIMER(tmrDelayBrowserReload, browserPane, 0, ModeOff),
    WINMAIN_TIMER(tmrUpdatePlayer_CheckImages, playerBar, 1, ModeOff),
    WINMAIN_TIMER(tmrRevealTrackOnStart, browserPane, 2000, ModeOff),
    WINMAIN_TIMER(tmrUpdatePlayerProgress, playerBar, 10, ModeOff),
    WINMAIN_TIMER(tmrFinishInit, frame, 1000, ModeOff),
};

// In the order the connections are made. Events left out (such as the picture buttons' MouseUp
// or the push buttons' Open) are not handled.
const WiringRow kWiring[] = {
    WINMAIN_WIRE(Canvas, cPlaybackControls, MouseDown, playerBar),
    WINMAIN_WIRE(Canvas, cPlaybackControls, Paint, playerBar),
    WINMAIN_WIRE(cButtonBlack, btnBack, Action, playerBar),
    WINMAIN_WIRE(cButtonBlack, btnBack, PaintBackground, playerBar),
    WINMAIN_WIRE(cButtonBlack, btnPausePlay, Action, playerBar),
    WINMAIN_WIRE(cButtonBlack, btnPausePlay, PaintBackground, playerBar),
    WINMAIN_WIRE(cButtonBlack, btnNext, Action, playerBar),
    WINMAIN_WIRE(cButtonBlack, btnNext, PaintBackground, playerBar),
    WINMAIN_WIRE(cImageButton, cContextualMenu, PaintBackground, playerBar),
    WINMAIN_WIRE(cImageButton, cContextualMenu, Open, playerBar),
    WINMAIN_WIRE(cImageButton, cContextualMenu, Action, playerBar),
    WINMAIN_WIRE(cImageButton, cLinkMenu, Open, playerBar),
    WINMAIN_WIRE(cImageButton, cLinkMenu, Action, tunemarksPane),
    WINMAIN_WIRE(cImageButton, cLinkMenu, PaintBackground, playerBar),
    WINMAIN_WIRE(cImageButton, cVolumeButton, PaintBackground, playerBar),
    WINMAIN_WIRE(cImageButton, cVolumeButton, Open, playerBar),
    WINMAIN_WIRE(cImageButton, cVolumeButton, MouseDown, playerBar),
    WINMAIN_WIRE(cImageButton, cBrowserButton, PaintBackground, playerBar),
    WINMAIN_WIRE(cImageButton, cBrowserButton, Action, playerBar),
    WINMAIN_WIRE(cImageButton, cShuffleButton, Open, playerBar),
    WINMAIN_WIRE(cImageButton, cShuffleButton, Action, playerBar),
    WINMAIN_WIRE(cImageButton, cShuffleButton, PaintBackground, playerBar),
    WINMAIN_WIRE(cImageButton, cLoopButton, Action, playerBar),
    WINMAIN_WIRE(cImageButton, cLoopButton, PaintBackground, playerBar),
    WINMAIN_WIRE(cImageButton, cTunemarkMenu, Action, tunemarksPane),
    WINMAIN_WIRE(cImageButton, cTunemarkMenu, Open, playerBar),
    WINMAIN_WIRE(cImageButton, cTunemarkMenu, PaintBackground, playerBar),
    WINMAIN_WIRE(cImageButton, cRecentMenu, Action, tunemarksPane),
    WINMAIN_WIRE(cImageButton, cRecentMenu, Open, playerBar),
    WINMAIN_WIRE(cImageButton, cRecentMenu, PaintBackground, playerBar),
    WINMAIN_WIRE(PlayerPosition, cPlayer, Open, playerBar),
    WINMAIN_WIRE(PlayerPosition, cPlayer, MouseDown, playerBar),
    WINMAIN_WIRE(PlayerPosition, cPlayer, PaintBackground, playerBar),
    WINMAIN_WIRE(cImageButton, cInfoButton, PaintBackground, playerBar),
    WINMAIN_WIRE(cImageButton, cInfoButton, Action, playerBar),
    WINMAIN_WIRE(cImageButton, cGeniusButton, Action, playerBar),
    WINMAIN_WIRE(cImageButton, cGeniusButton, PaintBackground, playerBar),
    WINMAIN_WIRE(MessageOverlay, cMessage, Open, playerBar),
    WINMAIN_WIRE(MessageOverlay, cMessage, Action, playerBar),
    WINMAIN_WIRE(MessageOverlay, cMessage, PaintBackground, playerBar),
    WINMAIN_WIRE(cLyricsView, cLyrics, ButtonClicked, lyricsPane),
    WINMAIN_WIRE(cLyricsView, cLyrics, TextDropped, lyricsPane),
    WINMAIN_WIRE(cLyricsView, cLyrics, DropText, lyricsPane),
    WINMAIN_WIRE(cLyricsView, cLyrics, PreventButton, lyricsPane),
    WINMAIN_WIRE(cLyricsView, cLyrics, PreventEdit, lyricsPane),
    WINMAIN_WIRE(Canvas, cBrowserResize, MouseDown, browserPane),
    WINMAIN_WIRE(Canvas, cBrowserResize, Paint, browserPane),
    WINMAIN_WIRE(Canvas, cLyricsResize, MouseDown, lyricsPane),
    WINMAIN_WIRE(Canvas, cLyricsResize, Paint, lyricsPane),
    WINMAIN_WIRE(Canvas, cVolumeContainer, Paint, playerBar),
    WINMAIN_WIRE(cScalingSlider, cVolumeSlider, ValueChanged, playerBar),
    WINMAIN_WIRE(Canvas, view, Paint, transitions),
    WINMAIN_WIRE(Canvas, cnvAirPlayMenuBackClick, MouseDown, playerBar),
    WINMAIN_WIRE(Canvas, cnvAirPlayMenuBackClick, Paint, playerBar),
    WINMAIN_WIRE(airplayMenuContainer, airplayMenuContainer1, Resized, playerBar),
};

}  // namespace

namespace winMainGroups {

// Gives the description of the 29 objects that are built first. It only describes them: the call
// creates no control, starts no timer and makes no connection. The caller gets a reference to a
// single object that lasts until the program ends, so it must not delete it and may keep the
// reference. Call it only once static initialisation is over, because the group is made from this
// file's constants.
const ControlDesign::Group& SecondA() {
  using namespace ControlDesign;
  // Built on the first call and reused by later ones; if two threads make the first call together,
  // the language lets one build it while the other waits. The tables are matched to the group's
  // members by position, so their order here must follow the declaration of Group. The empty
  // braces stand in the place for thread rows, since this group has no threads, and cannot be
  // dropped without shifting kWiring into that place.
  static const Group group{kObjects, kGeometry, kClassProperties, kProperties, kTimers, {}, kWiring};
  return group;
}

// Gives the description of the last three objects, to be built after those of SecondA. The build
// order is not enforced here: each function can be called without the other, and keeping the order
// is up to the code that uses the two groups.
const ControlDesign::Group& SecondB() {
  using namespace ControlDesign;
  // Differs from the group in SecondA only in its object list. The geometry, properties, timers
  // and wiring are the full tables, so they also hold rows for objects that are not in
  // kLastObjects. A row added to a table reaches both groups without a change here, while a whole
  // new table would have to be added in both places.
  static const Group group{kLastObjects, kGeometry, kClassProperties, kProperties, kTimers, {}, kWiring};
  return group;
}

}  // namespace winMainGroups
