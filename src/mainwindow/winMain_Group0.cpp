// The main window's first group of controls: the now-playing view, the browser panel with its
// navigation bar, list, search field and keyboard, the overlays, the rating stars, 18 timers and
// the two threads. Design positions are window coordinates (also inside cBrowser); most lie
// outside the window until the layout places them.
#include "mainwindow/winMain_Groups.h"
#include "mainwindow/winMain_Wiring.h"

namespace {

using ControlDesign::ClassPropertyRow;
using ControlDesign::GeometryRow;
using ControlDesign::LockLeft;
using ControlDesign::LockNone;
using ControlDesign::LockTop;
using ControlDesign::PropertyRow;
using ControlDesign::ThreadRow;
using ControlDesign::TimerRow;
using ControlDesign::WiringRow;

const auto kObjects = winMainObjects::First();

// All enabled. Left, top, width, height, visible, enabled, locks, tab index, takes focus,
// takes Tab keys, focus ring, erases its background.
const GeometryRow kGeometry[] = {
    {"trackView", 21, 20, 100, 100, true, true, LockLeft | LockTop, 48, false, false, true, true},
    {"cBrowser", -315, -44, 174, 186, false, true, LockNone, 13, false, false, false, false},
    {"nav", -306, -37, 100, 32, true, true, LockNone, 0, false, false, false, false},
    {"list", -306, 46, 155, 84, true, true, LockNone, 1, true, true, false, true},
    {"editSearch", -258, -37, 79, 22, true, true, LockNone, 2, true, true, false, false},
    {"vKeyboard", -306, -3, 155, 46, false, true, LockLeft | LockTop, 5, true, false, false, true},
    {"stStartupInfo", -11, -154, 268, 33, true, true, LockNone, 17, false, false, false, true},
    {"cBezel", -305, 255, 30, 30, false, true, LockNone, 27, false, false, true, true},
    {"cRating", 326, 354, 118, 24, true, true, LockNone, 30, false, false, true, true},
};

const QVariant kNone = QString();

// trackView, stStartupInfo, cBezel and cRating.
const ClassPropertyRow kClassProperties[] = {
    {"cDisplayCanvas", "AllowPaint", true},
    {"cDisplayCanvas", "useRetinaBuffer", false},
    // 1 once the control opens, then the pixel multiple of each paint.
    {"cDisplayCanvas", "retinaMultiple", 0},
};

const PropertyRow kProperties[] = {
    {"trackView", "FastResize", false},
    {"trackView", "HideWebsite", false},
    // The window sets the display font when it opens.
    {"trackView", "TextFont", kNone},
    {"trackView", "TextAlign", 0},
    {"dKioskDialog", "Message", kNone},
    {"dKioskDialog", "Explanation", kNone},
    {"nav", "iSelected", 0},
    {"nav", "SearchField", 0},
    {"nav", "HasBackground", false},
    {"nav", "IgnoreRedrawRequest", false},
    {"nav", "BorderLeft", false},
    {"list", "AlternatingRows", false},
    {"list", "AutofitRows", false},
    {"list", "SurpressDrawEvents", false},
    {"list", "CurrentRowSubTitleNeedsTooltip", false},
    {"list", "IgnoreRedrawRequest", false},
    {"list", "AnimIsFade", false},
    {"list", "BorderLeft", false},
    {"list", "bNoDrag", false},
    {"list", "FastResize", false},
    {"list", "ShowLaunchButton", false},
    {"list", "DoingReload", false},
    {"list", "PreventDeleteAllRows", false},
    {"list", "LastIndex", 0},
    {"list", "CurrentRowSubtitleX", 0},
    {"list", "CurrentRowSubtitleY", 0},
    {"list", "FooterSpace", 0},
    {"list", "Progress", 0},
    {"list", "Scale", 0.0},
    {"list", "ScaleMultiplier", 0.0},
    {"list", "Header", kNone},
    {"list", "EmptyMessage", kNone},
    {"list", "EmptyMessageSub", kNone},
    {"list", "ButtonHighlighted", kNone},
    // Grey "Search" stands in the field until a search is typed.
    {"editSearch", "Text", QStringLiteral("Search")},
    {"editSearch", "TextColor", QVariant::fromValue(Color::FromHex(0x7F7F7F))},
    {"editSearch", "BackColor", QVariant::fromValue(Color::FromHex(0xFFFEFE))},
    {"editSearch", "TextFont", QStringLiteral("System")},
    // The window fits the size to the navigation bar's search box at run time.
    {"editSearch", "TextSize", 0.0f},
    {"editSearch", "Bold", false},
    {"editSearch", "Italic", false},
    {"editSearch", "Underline", false},
    {"editSearch", "Password", false},
    {"editSearch", "ReadOnly", false},
    {"editSearch", "Border", false},
    {"editSearch", "AutomaticallyCheckSpelling", false},
    {"editSearch", "Alignment", 0},
    {"editSearch", "LimitText", 0},
    {"editSearch", "TextUnit", 0},
    {"editSearch", "Mask", kNone},
    {"editSearch", "Format", kNone},
    {"editSearch", "CueText", kNone},
    {"editSearch", "DataSource", kNone},
    {"editSearch", "DataField", kNone},
    {"stStartupInfo", "Message", kNone},
    {"cRating", "Rating", 0},
    {"cRating", "FastResize", false},
    {"cRating", "cBufferColor", QVariant::fromValue(Color::FromHex(0x000000))},
};

// The two that run from creation: the automatic flip and the hide timer. The screen check stays
// off: its action, following the window onto another screen, has nothing to do here (the window
// system keeps a window on its screen), and a timer with nothing to do would still wake the
// program every second.
const TimerRow kTimers[] = {
    WINMAIN_TIMER(tmrUpdatePlayerPosition, nowPlaying, 500, ModeOff),
    WINMAIN_TIMER(tmrMouseDrag, frame, 250, ModeOff),
    WINMAIN_TIMER(tmrPullArtworkFromQue, nowPlaying, 100, ModeOff),
    WINMAIN_TIMER(tmrAutoFlip, transitions, 30000, ModeMultiple),
    WINMAIN_TIMER(tmrScreenUpdater, frame, 1000, ModeOff),
    WINMAIN_TIMER(tmrHideCursor, frame, 4000, ModeSingle),
    WINMAIN_TIMER(tmrCheckID, nowPlaying, 1000, ModeOff),
    WINMAIN_TIMER(tmrSpeakTracks, nowPlaying, 2200, ModeOff),
    WINMAIN_TIMER(tmrSleep, frame, 0, ModeOff),
    WINMAIN_TIMER(tmrBezelHide, playerBar, 2000, ModeOff),
    WINMAIN_TIMER(tmrSearchDelay, browserPane, 250, ModeOff),
    WINMAIN_TIMER(tmrSearchlostFocus, browserPane, 10, ModeOff),
    WINMAIN_TIMER(tmrBrowserOpenDelay, browserPane, 500, ModeOff),
    WINMAIN_TIMER(tmrResizeUpdate, frame, 100, ModeOff),
    WINMAIN_TIMER(tmrDelayLoadThread, browserPane, 100, ModeOff),
    WINMAIN_TIMER_UNHANDLED(tmrMouseIn, 500, ModeOff),
    WINMAIN_TIMER(tmrDownloadProgress, playerBar, 250, ModeOff),
    WINMAIN_TIMER(tmrBrowserTimeout, browserPane, 10, ModeOff),
};

// The row loader runs at twice the lookup's priority.
const ThreadRow kThreads[] = {
    WINMAIN_THREAD(thdAmazonLookup, nowPlaying, 5, 0),
    WINMAIN_THREAD(thdLoadRows, browserPane, 10, 512000),
};

// In the order the connections are made. Events left out (the list's SelectionExitBottom, the
// keyboard's SelectionExitTop and LostFocus, the bar's Open, the view's MouseDown) are not handled.
const WiringRow kWiring[] = {
    WINMAIN_WIRE(TrackInfoDisplay, trackView, PaintPostBuffer, nowPlaying),
    WINMAIN_WIRE(TrackInfoDisplay, trackView, OpenLink, nowPlaying),
    WINMAIN_WIRE(SuicideDialog, dKioskDialog, Action, kioskPane),
    WINMAIN_WIRE(Canvas, cBrowser, MouseDown, browserPane),
    WINMAIN_WIRE(Canvas, cBrowser, KeyDown, browserPane),
    WINMAIN_WIRE(Canvas, cBrowser, Paint, browserPane),
    WINMAIN_WIRE(PathNavigator, nav, ActionNext, browserPane),
    WINMAIN_WIRE(PathNavigator, nav, ActionBack, browserPane),
    WINMAIN_WIRE(PathNavigator, nav, ActionPath, browserPane),
    WINMAIN_WIRE(PathNavigator, nav, ActionClose, browserPane),
    WINMAIN_WIRE(PathNavigator, nav, UpdateSearchBoxPosition, browserPane),
    WINMAIN_WIRE(LargeList, list, KeyDown, browserPane),
    WINMAIN_WIRE(LargeList, list, LoadRow, browserPane),
    WINMAIN_WIRE(LargeList, list, ButtonAction, browserPane),
    WINMAIN_WIRE(LargeList, list, Action, browserPane),
    WINMAIN_WIRE(LargeList, list, DidDraw, browserPane),
    WINMAIN_WIRE(LargeList, list, DeletedAllRows, browserPane),
    WINMAIN_WIRE(LargeList, list, Open, browserPane),
    WINMAIN_WIRE(LargeList, list, SelectionChanged, browserPane),
    WINMAIN_WIRE(LargeList, list, GenericIcon, browserPane),
    WINMAIN_WIRE(LargeList, list, SelectionExitTop, browserPane),
    WINMAIN_WIRE(TextField, editSearch, TextChange, browserPane),
    WINMAIN_WIRE(TextField, editSearch, GotFocus, browserPane),
    WINMAIN_WIRE(TextField, editSearch, LostFocus, browserPane),
    WINMAIN_WIRE(TextField, editSearch, KeyDown, browserPane),
    WINMAIN_WIRE(VirtualKeyboard, vKeyboard, KeyDown, browserPane),
    WINMAIN_WIRE(VirtualKeyboard, vKeyboard, SelectionExitBottom, browserPane),
    WINMAIN_WIRE(VirtualKeyboard, vKeyboard, GotFocus, browserPane),
    WINMAIN_WIRE(cDisplayCanvas, cBezel, Paint, playerBar),
    WINMAIN_WIRE(RateControl, cRating, MouseDown, playerBar),
    WINMAIN_WIRE(RateControl, cRating, Changed, playerBar),
    WINMAIN_WIRE(RateControl, cRating, AllowChange, playerBar),
    WINMAIN_WIRE(RateControl, cRating, MouseEnter, playerBar),
    WINMAIN_WIRE(RateControl, cRating, NeedsRedraw, playerBar),
    WINMAIN_WIRE(RateControl, cRating, PaintBackground, playerBar),
};

}  // namespace

namespace winMainGroups {

const ControlDesign::Group& First() {
  using namespace ControlDesign;
  static const Group group{kObjects, kGeometry, kClassProperties, kProperties, kTimers, kThreads, kWiring};
  return group;
}

}  // namespace winMainGroups
