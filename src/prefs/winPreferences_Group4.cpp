// The fifth creation step: the busy wheel, two timers, the colour pickers, the remote help group
// (cRemoteInfo with its eight controls) and its hover button, the socket, the toolbar, and the
// parked controls. Everything but the wheel and the toolbar is hidden and lies outside the
// window's 412 x 602 frame, so none of it can show, whatever its Open handler sets.
#include "prefs/winPreferences_Design.h"

namespace {

using ControlDesign::GeometryRow;
using ControlDesign::PropertyRow;
using ControlDesign::TimerRow;
using ControlDesign::WiringRow;
using winPreferencesDesign::Colour;
using winPreferencesDesign::Focus;
using winPreferencesDesign::kCentre;
using winPreferencesDesign::kGrey;
using winPreferencesDesign::kLeft;
using winPreferencesDesign::kLinkBlue;
using winPreferencesDesign::kRight;
using winPreferencesDesign::kSmall;
using winPreferencesDesign::Plain;
using winPreferencesDesign::Text;

// The rectangles inside cRemoteInfo are given in window coordinates, not relative to it:
// cRemoteInfo covers 28 to 399 across and 607 to 679 down, and Label4 at 81, 615 lies within that.
// Moving cRemoteInfo here therefore means moving its eight rows too. Their numbers restart at 0
// and run to 7, while cRemoteInfoHover goes on with 8 after cRemoteInfo's own 7. The wheel, chase,
// also starts hidden but lies inside the frame, ending at 399 across and 529 down, level with the
// OK button; chkKioskMode_Action shows it around the password request.
const GeometryRow kGeometry[] = {
    Plain("chase", 383, 513, 16, 16, 4, false),
    Plain("cCustomBack", 436, 17, 26, 20, 5, false, false),
    Plain("cCustomTitle", 470, 17, 26, 20, 6, false, false),
    Plain("cRemoteInfo", 28, 607, 371, 72, 7, false),
    Plain("Label4", 81, 615, 106, 15, 0),
    Plain("Label5", 81, 635, 106, 15, 1),
    Plain("Label2", 193, 615, 201, 15, 2),
    Plain("Label3", 193, 635, 201, 15, 3),
    Plain("cRemoteImage", 38, 611, 27, 64, 4),
    Plain("cRemoteImage1", 67, 611, 25, 64, 5),
    Plain("Label6", 81, 655, 106, 15, 6),
    Plain("Label1", 193, 655, 164, 15, 7),
    Plain("cRemoteInfoHover", -19, 635, 22, 22, 8, false),
    Focus("chkRemoteSoundEffects", 538, 330, 114, 20, 9, false, false),
    Plain("StaticText9", 474, 193, 58, 20, 10, false, false),
    Focus("chkNoHide", 538, 217, 97, 20, 11, false, false),
    Focus("chkAllSpaces", 538, 193, 143, 20, 12, false, false),
    Focus("chkAppleRemotecapture", 555, 641, 128, 20, 13, false, false),
    Plain("Label7", 436, 664, 343, 15, 14, false, false),
    Plain("StaticText57", 436, 641, 112, 20, 15, false, false),
    Focus("chkListVideoPlaylists", 533, 443, 115, 20, 16, false, false),
    Focus("chkVideoFront", 533, 468, 158, 20, 17, false, false),
    Plain("StaticText41", 436, 443, 87, 20, 18, false, true),
    Focus("chkRadioMultipleBitrates", 533, 411, 180, 20, 19, false, false),
    Focus("chkBrowserScrollLongText", 538, 139, 129, 20, 20, false, false),
};

// The rows of the six remote help labels are grouped by property, not by control, so a new label
// needs an entry in several of the blocks. Label4, Label5 and Label6 are the bold left column,
// aligned right so that their text ends next to the left-aligned Label2, Label3 and Label1.
// SharingSocket1 has properties but no geometry, since a socket is not drawn. The doubled
// ampersand in "TV && Movies" shows as one. In "it\xE2\x80\x99s" the hex escape ends by itself,
// because s is not a hex digit.
const PropertyRow kProperties[] = {
    {"cCustomBack", "toolTip", Text("Background Color")},
    {"cCustomTitle", "toolTip", Text("Foreground Color")},
    {"Label4", "Text", Text("Browser Open")},
    {"Label5", "Text", Text("Browser Closed")},
    {"Label6", "Text", Text("Menu Button")},
    {"Label2", "Text", Text("Remote Controls Browser Navigation")},
    {"Label3", "Text", Text("Remote Controls Playback")},
    {"Label1", "Text", Text("Toggles Browser")},
    {"Label4", "Bold", true},
    {"Label5", "Bold", true},
    {"Label6", "Bold", true},
    {"Label4", "TextAlign", kRight},
    {"Label5", "TextAlign", kRight},
    {"Label6", "TextAlign", kRight},
    {"Label2", "TextAlign", kLeft},
    {"Label3", "TextAlign", kLeft},
    {"Label1", "TextAlign", kLeft},
    {"Label4", "TextSize", kSmall},
    {"Label5", "TextSize", kSmall},
    {"Label6", "TextSize", kSmall},
    {"Label2", "TextSize", kSmall},
    {"Label3", "TextSize", kSmall},
    {"Label1", "TextSize", kSmall},
    {"chkRemoteSoundEffects", "Caption", Text("Sound Effects")},
    {"SharingSocket1", "Port", 0},
    {"SharingSocket1", "SendToSelf", false},
    {"SharingSocket1", "RouterHops", 32},
    {"StaticText9", "Text", Text("Visibility")},
    {"StaticText9", "TextAlign", kRight},
    {"chkNoHide", "Caption", Text("Don't Hide")},
    {"chkNoHide", "toolTip", Text("Varnolite window will remain visible even if the application is hidden")},
    {"chkAllSpaces", "Caption", Text("Show in all Spaces")},
    {"chkAllSpaces", "toolTip", Text("Make the Varnolite window visible in all Spaces")},
    {"chkAppleRemotecapture", "Caption", Text("Capture Remote")},
    {"chkAppleRemotecapture", "toolTip",
     Text("This will cause all button presses from the Apple IR Remote to be handled by Varnolite even if "
          "it\xE2\x80\x99s "
          "not the front program.")},
    {"Label7", "Text", Text("Apple IR Remote not supported by this machine.")},
    {"Label7", "TextSize", kSmall},
    {"Label7", "TextAlign", kCentre},
    {"Label7", "TextColor", Colour(kGrey)},
    {"StaticText57", "Text", Text("Apple IR Remote")},
    {"StaticText57", "toolTip", Text("Shop for an Apple Remote")},
    {"StaticText57", "Underline", true},
    {"StaticText57", "TextAlign", kRight},
    {"StaticText57", "TextColor", Colour(kLinkBlue)},
    {"chkListVideoPlaylists", "Caption", Text("Include in List")},
    {"chkVideoFront", "Caption", Text("Bring iTunes to Front")},
    {"chkVideoFront", "toolTip", Text("When playing a video or movie from the Browser, bring iTunes to the front")},
    {"StaticText41", "Text", Text("TV && Movies")},
    {"StaticText41", "TextAlign", kRight},
    {"chkRadioMultipleBitrates", "Caption", Text("Include Multiple Bitrates")},
    {"chkRadioMultipleBitrates", "toolTip", Text("If you'd like to see all available bitrates for each station.")},
    {"chkBrowserScrollLongText", "Caption", Text("Scroll Long Text")},
    {"chkBrowserScrollLongText", "toolTip",
     Text("When a selected item's text is too long to display, it will scroll so you can read all of it")},
};

// Both timers start switched off. LoadKiosk sets tmrKioskPlaylist to ModeSingle when the kiosk
// list comes out empty; its handler fills the list again and sets the mode once more only while
// the list is still empty and PlaylistManager is still reading. So the retries end as soon as
// there are rows or the reading is over, even if the player has no playlist to show. Timers have
// no rows in kWiring.
const TimerRow kTimers[] = {
    WINPREFS_TIMER(tmrSpeechStop, 250, ModeOff),
    WINPREFS_TIMER(tmrKioskPlaylist, 1000, ModeOff),
};

// The class in each row matches the type the handler takes, as in
// cCustomBack_Changed(ColorsPicker*). cRemoteInfo and cRemoteInfoHover are wired as HoverCanvas
// and the two remote images as plain Canvas, so a row copied from one kind to the other needs its
// class changed. The handlers of both colour pickers are empty. chkAllSpaces and
// chkAppleRemotecapture are wired for Open only, so a click on them reaches no handler through
// this table.
const WiringRow kWiring[] = {
    WINPREFS_WIRE(ColorsPicker, cCustomBack, Changed),
    WINPREFS_WIRE(ColorsPicker, cCustomBack, Open),
    WINPREFS_WIRE(ColorsPicker, cCustomTitle, Changed),
    WINPREFS_WIRE(ColorsPicker, cCustomTitle, Open),
    WINPREFS_WIRE(HoverCanvas, cRemoteInfo, Paint),
    WINPREFS_WIRE(HoverCanvas, cRemoteInfo, MouseExit),
    WINPREFS_WIRE(Canvas, cRemoteImage, Paint),
    WINPREFS_WIRE(Canvas, cRemoteImage, Open),
    WINPREFS_WIRE(Canvas, cRemoteImage, MouseDown),
    WINPREFS_WIRE(Canvas, cRemoteImage, MouseUp),
    WINPREFS_WIRE(Canvas, cRemoteImage1, Paint),
    WINPREFS_WIRE(Canvas, cRemoteImage1, Open),
    WINPREFS_WIRE(Canvas, cRemoteImage1, MouseDown),
    WINPREFS_WIRE(Canvas, cRemoteImage1, MouseUp),
    WINPREFS_WIRE(HoverCanvas, cRemoteInfoHover, Paint),
    WINPREFS_WIRE(HoverCanvas, cRemoteInfoHover, Open),
    WINPREFS_WIRE(HoverCanvas, cRemoteInfoHover, MouseEnter),
    WINPREFS_WIRE(HoverCanvas, cRemoteInfoHover, MouseExit),
    WINPREFS_WIRE(ToolbarPrefs, ToolbarPrefs1, Action),
    WINPREFS_WIRE(CheckBox, chkAllSpaces, Open),
    WINPREFS_WIRE(CheckBox, chkAppleRemotecapture, Open),
    WINPREFS_WIRE(Label, Label7, Open),
    WINPREFS_WIRE(Label, StaticText57, MouseDown),
    WINPREFS_WIRE(Label, StaticText57, MouseUp),
    WINPREFS_WIRE(Label, StaticText57, Open),
    WINPREFS_WIRE(Label, StaticText57, MouseEnter),
    WINPREFS_WIRE(Label, StaticText57, MouseExit),
};

}  // namespace

namespace winPreferencesGroups {

// The fifth and last step, counted from 0. As in Step3, the first call builds the group, and it
// must come after this file's tables have been initialised at program start.
const ControlDesign::Group& Step4() {
  using namespace ControlDesign;
  // The order is objects, geometry, an empty place, properties, timers, another empty place,
  // wiring. ToolbarPrefs1 appears only in the wiring and SharingSocket1 only in the properties, so
  // a control need not have a row in each table.
  static const Group group{winPreferencesObjects::Step4(), kGeometry, {}, kProperties, kTimers, {}, kWiring};
  return group;
}

}  // namespace winPreferencesGroups
