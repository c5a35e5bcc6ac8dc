// The main window's first group of controls: the now-playing view, the browser panel with its
// navigation bar, list, search field and keyboard, the overlays, the rating stars, 18 timers and
// the two threads. Design positions are window coordinates (also inside cBrowser); most lie
// outside the window until the layout places them.
#include "mainwindow/winMain_Groups.h"
#include "mainwindow/winMain_Wiring.h"

namespace {

using namespace ControlDesign;

const ObjectRow kObjects[] = {
    {"trackView", Kind::Visual, "TrackInfoDisplay", nullptr, Create<TrackInfoDisplay>},
    {"dKioskDialog", Kind::Dialog, "SuicideDialog", nullptr, Create<OwnedByWindow<SuicideDialog>>},
    {"tmrUpdatePlayerPosition", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrMouseDrag", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrPullArtworkFromQue", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrAutoFlip", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrScreenUpdater", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrHideCursor", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrCheckID", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrSpeakTracks", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"cBrowser", Kind::Visual, "Canvas", nullptr, Create<Canvas>},
    {"nav", Kind::Visual, "PathNavigator", "cBrowser", Create<PathNavigator>},
    {"list", Kind::Visual, "LargeList", "cBrowser", Create<LargeList>},
    {"editSearch", Kind::Visual, "TextField", "cBrowser", Create<TextField>},
    {"vKeyboard", Kind::Visual, "VirtualKeyboard", "cBrowser", Create<VirtualKeyboard>},
    {"tmrSleep", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrBezelHide", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"stStartupInfo", Kind::Visual, "StartupOverlay", nullptr, Create<StartupOverlay>},
    {"thdAmazonLookup", Kind::Thread, "CooperativeThread", nullptr, Create<WindowThread>},
    {"tmrSearchDelay", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrSearchlostFocus", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrBrowserOpenDelay", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrResizeUpdate", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"thdLoadRows", Kind::Thread, "CooperativeThread", nullptr, Create<WindowThread>},
    {"tmrDelayLoadThread", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrMouseIn", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"cBezel", Kind::Visual, "cDisplayCanvas", nullptr, Create<cDisplayCanvas>},
    {"tmrDownloadProgress", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"tmrBrowserTimeout", Kind::Timer, "Timer", nullptr, Create<WindowTimer>},
    {"cRating", Kind::Visual, "RateControl", nullptr, Create<RateControl>},
};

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

// The three that run from creation: the automatic flip, the screen check and the hide timer.
const TimerRow kTimers[] = {
    WINMAIN_TIMER(tmrUpdatePlayerPosition, 500, ModeOff),
    WINMAIN_TIMER(tmrMouseDrag, 250, ModeOff),
    WINMAIN_TIMER(tmrPullArtworkFromQue, 100, ModeOff),
    WINMAIN_TIMER(tmrAutoFlip, 30000, ModeMultiple),
    WINMAIN_TIMER(tmrScreenUpdater, 1000, ModeMultiple),
    WINMAIN_TIMER(tmrHideCursor, 4000, ModeSingle),
    WINMAIN_TIMER(tmrCheckID, 1000, ModeOff),
    WINMAIN_TIMER(tmrSpeakTracks, 2200, ModeOff),
    WINMAIN_TIMER(tmrSleep, 0, ModeOff),
    WINMAIN_TIMER(tmrBezelHide, 2000, ModeOff),
    WINMAIN_TIMER(tmrSearchDelay, 250, ModeOff),
    WINMAIN_TIMER(tmrSearchlostFocus, 10, ModeOff),
    WINMAIN_TIMER(tmrBrowserOpenDelay, 500, ModeOff),
    WINMAIN_TIMER(tmrResizeUpdate, 100, ModeOff),
    WINMAIN_TIMER(tmrDelayLoadThread, 100, ModeOff),
    WINMAIN_TIMER(tmrMouseIn, 500, ModeOff),
    WINMAIN_TIMER(tmrDownloadProgress, 250, ModeOff),
    WINMAIN_TIMER(tmrBrowserTimeout, 10, ModeOff),
};

// The row loader runs at twice the lookup's priority.
const ThreadRow kThreads[] = {
    WINMAIN_THREAD(thdAmazonLookup, 5, 0),
    WINMAIN_THREAD(thdLoadRows, 10, 512000),
};

// In the order the connections are made. Events left out (the list's SelectionExitBottom, the
// keyboard's SelectionExitTop and LostFocus, the bar's Open, the view's MouseDown) are not handled.
const WiringRow kWiring[] = {
    WINMAIN_WIRE(TrackInfoDisplay, trackView, PaintPostBuffer),
    WINMAIN_WIRE(TrackInfoDisplay, trackView, OpenLink),
    WINMAIN_WIRE(SuicideDialog, dKioskDialog, Action),
    WINMAIN_WIRE(Canvas, cBrowser, MouseDown),
    WINMAIN_WIRE(Canvas, cBrowser, KeyDown),
    WINMAIN_WIRE(Canvas, cBrowser, Paint),
    WINMAIN_WIRE(PathNavigator, nav, ActionNext),
    WINMAIN_WIRE(PathNavigator, nav, ActionBack),
    WINMAIN_WIRE(PathNavigator, nav, ActionPath),
    WINMAIN_WIRE(PathNavigator, nav, ActionClose),
    WINMAIN_WIRE(PathNavigator, nav, UpdateSearchBoxPosition),
    WINMAIN_WIRE(LargeList, list, KeyDown),
    WINMAIN_WIRE(LargeList, list, LoadRow),
    WINMAIN_WIRE(LargeList, list, ButtonAction),
    WINMAIN_WIRE(LargeList, list, Action),
    WINMAIN_WIRE(LargeList, list, DidDraw),
    WINMAIN_WIRE(LargeList, list, DeletedAllRows),
    WINMAIN_WIRE(LargeList, list, Open),
    WINMAIN_WIRE(LargeList, list, SelectionChanged),
    WINMAIN_WIRE(LargeList, list, GenericIcon),
    WINMAIN_WIRE(LargeList, list, SelectionExitTop),
    WINMAIN_WIRE(TextField, editSearch, TextChange),
    WINMAIN_WIRE(TextField, editSearch, GotFocus),
    WINMAIN_WIRE(TextField, editSearch, LostFocus),
    WINMAIN_WIRE(TextField, editSearch, KeyDown),
    WINMAIN_WIRE(VirtualKeyboard, vKeyboard, KeyDown),
    WINMAIN_WIRE(VirtualKeyboard, vKeyboard, SelectionExitBottom),
    WINMAIN_WIRE(VirtualKeyboard, vKeyboard, GotFocus),
    WINMAIN_WIRE(cDisplayCanvas, cBezel, Paint),
    WINMAIN_WIRE(RateControl, cRating, MouseDown),
    WINMAIN_WIRE(RateControl, cRating, Changed),
    WINMAIN_WIRE(RateControl, cRating, AllowChange),
    WINMAIN_WIRE(RateControl, cRating, MouseEnter),
    WINMAIN_WIRE(RateControl, cRating, NeedsRedraw),
    WINMAIN_WIRE(RateControl, cRating, PaintBackground),
};

}  // namespace

namespace winMainGroups {

const ControlDesign::Group& First() {
  static const Group group{kObjects, kGeometry, kClassProperties, kProperties, kTimers, kThreads, kWiring};
  return group;
}

}  // namespace winMainGroups
