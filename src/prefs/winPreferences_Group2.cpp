// The third creation step: the Kiosk and Advanced panes' controls, and the Presentation pane's
// "Empty Album Art" (cGroupHeader(1)) and "Track Tags" (cGroupHeader(2)) groups, each made before
// its controls. Window coordinates, also inside the groups.
#include "prefs/winPreferences_Design.h"

namespace {

using ControlDesign::GeometryRow;
using ControlDesign::PropertyRow;
using ControlDesign::WiringRow;
using winPreferencesDesign::Focus;
using winPreferencesDesign::kRight;
using winPreferencesDesign::kSmall;
using winPreferencesDesign::Plain;
using winPreferencesDesign::Rows;
using winPreferencesDesign::Text;

// Array indexes count from 0 but the labels from 1, so popTrackInfo(3) at top 216 sits beside
// stTag4 at 217. The two headers stand side by side: the first ends at 34 + 164 = 198, the second
// starts at 204, and its right edge, 204 + 172 = 376, is also that of cGroupHeader(3) in Step1.
// Both end at 95 + 151 = 246, so growing them downwards eats into the 12 left before that group at
// 258. Both start hidden, while popKioskBrowserSearch and popKioskBrowserTarget start visible but
// disabled.
const GeometryRow kGeometry[] = {
    Focus("chkKioskMode", 169, 61, 203, 20, 1),
    Focus("chkKioskHasBrowser", 169, 143, 78, 20, 4),
    Plain("StaticText20", 44, 183, 118, 20, 12),
    Focus("chkKioskBrowserCanChangePlaylist", 181, 307, 178, 20, 7),
    Plain("StaticText30", 44, 93, 118, 20, 13),
    Focus("chkKioskAllowPlayControl", 169, 93, 135, 20, 2),
    Plain("StaticText31", 44, 61, 118, 20, 14),
    Plain("StaticText33", 37, 335, 125, 20, 15),
    Plain("StaticText18", 37, 369, 125, 20, 16),
    Plain("Separator6", 52, 167, 320, 6, 17),
    Focus("popKioskBrowserSearch", 169, 335, 185, 22, 8, true, false),
    Focus("popKioskBrowserTarget", 169, 367, 185, 22, 9, true, false),
    Plain("Separator7", 52, 423, 320, 6, 18),
    Focus("btnKioskPassword", 120, 441, 172, 18, 11),
    Focus("btnWarnReset", 140, 209, 146, 18, 10),
    Plain("Separator12", 53, 194, 303, 7, 22),
    Plain("StaticText47", 86, 118, 79, 20, 18),
    Focus("chkBrowserTouch", 175, 118, 155, 20, 5),
    Focus("btnViewReset", 140, 239, 146, 18, 11),
    Focus("btnClearCaches", 140, 269, 146, 18, 13),
    Plain("cGroupHeader(1)", 34, 95, 164, 151, 3, false),
    Focus("popBlankArt", 45, 120, 140, 18, 4),
    Plain("cBlankArtDisplay", 45, 145, 140, 91, 1),
    Plain("cGroupHeader(2)", 204, 95, 172, 151, 4, false),
    Focus("popTrackInfo(3)", 227, 216, 140, 18, 9),
    Plain("stTag1", 208, 145, 14, 18, 1),
    Plain("stTag2", 208, 168, 14, 18, 2),
    Plain("stTag3", 208, 192, 14, 18, 3),
    Plain("stTag4", 208, 217, 14, 18, 4),
    Focus("chkSolidTags", 227, 119, 90, 20, 5),
};

// The caption of btnKioskPassword is provisional: Event_Activate sets it to "Set Kiosk
// Password..." or "Change Kiosk Password..." by whether a password is stored, so a new wording has
// to be made there too. In popBlankArt the separator counts as a row, which makes "Default" 0 and
// "Choose..." 2. For popTrackInfo(3) "Album Artist" is 5 and "(Empty)" is 9 by the same count. The
// stTag rows are grouped by property rather than by label, so a fifth label would need a row in
// each of the three runs.
const PropertyRow kProperties[] = {
    {"chkKioskMode", "Caption", Text("Enter Kiosk Mode at Startup")},
    {"chkKioskHasBrowser", "Caption", Text("Browser")},
    {"chkKioskHasBrowser", "Value", true},
    {"chkKioskHasBrowser", "toolTip", Text("Allow use of the browser while in Kiosk mode")},
    {"StaticText20", "Text", Text("Browser Settings")},
    {"StaticText20", "TextAlign", kRight},
    {"chkKioskBrowserCanChangePlaylist", "Caption", Text("Allow Switching Playlists")},
    {"chkKioskBrowserCanChangePlaylist", "toolTip", Text("Allow users to play music from a different playlist")},
    {"StaticText30", "Text", Text("Allow")},
    {"StaticText30", "TextAlign", kRight},
    {"chkKioskAllowPlayControl", "Caption", Text("Playback Control")},
    {"chkKioskAllowPlayControl", "Value", true},
    {"chkKioskAllowPlayControl", "toolTip", Text("Allow play/pause, next/back, and volume control")},
    {"StaticText31", "Text", Text("Unattended Setup")},
    {"StaticText31", "TextAlign", kRight},
    {"StaticText33", "Text", Text("Only Search in")},
    {"StaticText33", "TextAlign", kRight},
    {"StaticText33", "TextSize", kSmall},
    {"StaticText18", "Text", Text("\"Add To\" Playlist")},
    {"StaticText18", "TextAlign", kRight},
    {"StaticText18", "TextSize", kSmall},
    {"popKioskBrowserSearch", "ListIndex", 0},
    {"popKioskBrowserSearch", "toolTip", Text("When searching, only tracks in this playlist will be returned.")},
    {"popKioskBrowserTarget", "ListIndex", 0},
    {"popKioskBrowserTarget", "toolTip",
     Text("When you click the + button next to a track it will be added to this playlist.")},
    {"btnKioskPassword", "Caption", Text("Change Kiosk Password...")},
    {"btnKioskPassword", "TextSize", kSmall},
    {"btnWarnReset", "Caption", Text("Reset Warnings")},
    {"btnWarnReset", "TextSize", kSmall},
    {"StaticText47", "Text", Text("Interaction")},
    {"StaticText47", "TextAlign", kRight},
    {"chkBrowserTouch", "Caption", Text("Single-Click to Open")},
    {"chkBrowserTouch", "toolTip", Text("Use a single click to drill down the heirarchy and to play tracks")},
    {"btnViewReset", "Caption", Text("Reset Browser Views...")},
    {"btnViewReset", "TextSize", kSmall},
    {"btnClearCaches", "Caption", Text("Clear Caches...")},
    {"btnClearCaches", "TextSize", kSmall},
    {"popBlankArt", "InitialValue", Rows({"Default", "-", "Choose..."})},
    {"popBlankArt", "ListIndex", 0},
    {"popBlankArt", "TextSize", kSmall},
    {"cGroupHeader(2)", "toolTip", Text("Note: Some tags don't apply to radio streams.")},
    {"popTrackInfo(3)", "InitialValue",
     Rows({"Title", "Artist", "Album", "Year", "-", "Album Artist", "Composer", "Comments", "-", "(Empty)"})},
    // Row 8 is the second separator; the pane's loading replaces rows and selection before use.
    {"popTrackInfo(3)", "ListIndex", 8},
    {"popTrackInfo(3)", "TextSize", kSmall},
    {"stTag1", "Text", Text("1.")},
    {"stTag2", "Text", Text("2.")},
    {"stTag3", "Text", Text("3.")},
    {"stTag4", "Text", Text("4.")},
    {"stTag1", "TextAlign", kRight},
    {"stTag2", "TextAlign", kRight},
    {"stTag3", "TextAlign", kRight},
    {"stTag4", "TextAlign", kRight},
    {"stTag1", "TextSize", kSmall},
    {"stTag2", "TextSize", kSmall},
    {"stTag3", "TextSize", kSmall},
    {"stTag4", "TextSize", kSmall},
    {"chkSolidTags", "Caption", Text("Solid Tags")},
    {"chkSolidTags", "Value", true},
    {"chkSolidTags", "toolTip", Text("Displays all tags at maximum brightness for best readabiltiy at a distance")},
};

// Headers 1 and 2 go to the same cGroupHeader_Open and cGroupHeader_Paint as header 3 in Step1, so
// a change to either method affects the three groups. NoteHandlerCall runs before the handler, so
// a call is noted even if the handler returns early. For an event held as a std::function the
// stored lambda keeps a bare pointer to the window, so the control must not raise it once the
// window is gone; a signal's connection ends with the window.
const WiringRow kWiring[] = {
    WINPREFS_WIRE(CheckBox, chkKioskMode, Action),
    WINPREFS_WIRE(CheckBox, chkKioskHasBrowser, Action),
    WINPREFS_WIRE(CheckBox, chkKioskAllowPlayControl, Action),
    WINPREFS_WIRE(PushButton, btnKioskPassword, Action),
    WINPREFS_WIRE(PushButton, btnWarnReset, Action),
    WINPREFS_WIRE(PushButton, btnViewReset, Action),
    WINPREFS_WIRE(PushButton, btnClearCaches, Action),
    WINPREFS_WIRE_MEMBER(prefs::cGroupHeader, cGroupHeader, 1, Open),
    WINPREFS_WIRE_MEMBER(prefs::cGroupHeader, cGroupHeader, 1, Paint),
    WINPREFS_WIRE(PopupMenu, popBlankArt, Change),
    WINPREFS_WIRE(Canvas, cBlankArtDisplay, Paint),
    WINPREFS_WIRE_MEMBER(prefs::cGroupHeader, cGroupHeader, 2, Open),
    WINPREFS_WIRE_MEMBER(prefs::cGroupHeader, cGroupHeader, 2, Paint),
    WINPREFS_WIRE(CheckBox, chkSolidTags, Action),
};

}  // namespace

namespace winPreferencesGroups {

// Gives the third step's tables. They are data only: calling this creates no control and connects
// nothing, since each wiring row carries a function that does so when it is run with a window, a
// control and a number.
const ControlDesign::Group& Step2() {
  using namespace ControlDesign;
  // Built once and const, so the tables cannot be adjusted for one window through the returned
  // reference; what differs at run time is set on the controls, as Event_Activate does with the
  // password button.
  static const Group group{winPreferencesObjects::Step2(), kGeometry, {}, kProperties, {}, {}, kWiring};
  return group;
}

}  // namespace winPreferencesGroups
