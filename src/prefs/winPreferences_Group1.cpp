// The second creation step: more pane controls, and the Presentation pane's "Transitions" group
// (cGroupHeader(3)) with its controls, made after it. Window coordinates, also inside the group.
#include "prefs/winPreferences_Design.h"

namespace {

using ControlDesign::GeometryRow;
using ControlDesign::PropertyRow;
using ControlDesign::WiringRow;
using winPreferencesDesign::Colour;
using winPreferencesDesign::Focus;
using winPreferencesDesign::kCentre;
using winPreferencesDesign::kDarkGrey;
using winPreferencesDesign::kGrey;
using winPreferencesDesign::kRight;
using winPreferencesDesign::kSmall;
using winPreferencesDesign::Plain;
using winPreferencesDesign::Rows;
using winPreferencesDesign::Text;

// The General pane is split between this table and Step0's, and its focus order runs through both:
// 0, 1, 4 and 6 are here, 2, 3 and 5 there, so a new place has to be checked against both. Inside
// the group positions are not offsets from the header: popFlip at 181, 281 lies 147 right of and
// 23 below the header's corner at 34, 258. The header starts hidden, and UpdateHeight passes over
// hidden controls; once shown directly on its page it counts with 258 + 220 = 478. popFlip and
// btnPreview start disabled.
const GeometryRow kGeometry[] = {
    Plain("StaticText38", 93, 8, 72, 20, 15),
    Plain("StaticText39", 35, 298, 130, 20, 16),
    Focus("popBrowserTimeout", 175, 298, 185, 20, 12),
    Focus("btnOpenTTS", 212, 240, 138, 20, 7),
    Focus("chkHideiTunes", 186, 66, 170, 20, 3),
    Plain("cGroupHeader(3)", 34, 258, 342, 220, 8, false),
    Plain("StaticText22", 115, 308, 60, 20, 2),
    Focus("popTransitionDuration", 181, 308, 115, 20, 14),
    Plain("StaticText5", 111, 281, 64, 20, 4, true, false),
    Focus("popFlip", 181, 281, 115, 20, 13, true, false),
    Focus("btnPreview", 165, 449, 80, 20, 15, true, false),
    Plain("stTransMessage1", 73, 430, 264, 20, 16),
    Focus("listTransition", 104, 347, 202, 82, 17),
    Plain("StaticText40", 46, 41, 134, 20, 20),
    Focus("chkVirtualDJignoreads", 187, 91, 173, 20, 2),
    Plain("StaticText43", 48, 20, 91, 20, 10),
    Focus("chkAskToOpeniTunes", 146, 21, 147, 20, 0),
    Focus("chkQuitWithiTunes", 186, 91, 170, 20, 4),
    Plain("Separator8", 48, 72, 303, 5, 11),
    Plain("StaticText15", 71, 9, 275, 45, 0),
    Focus("chkAlertiTunesUnresponsive", 146, 45, 197, 20, 1),
    Plain("Separator10", 54, 53, 303, 7, 8),
    Plain("sepUpdateCheck", 54, 224, 303, 7, 9),
    Focus("chkAutoCheckSoftwareUpdate", 63, 243, 287, 20, 1),
    Focus("popFont", 173, 38, 183, 20, 1),
    Focus("chkAutoHideRating", 146, 143, 108, 20, 4),
    Focus("chkAlwaysShowTime", 158, 191, 178, 20, 6),
    Plain("StaticText44", 70, 39, 97, 20, 9),
    Focus("chkBrowserArt", 175, 8, 180, 20, 1),
    Focus("popRadioMinBitrate", 175, 200, 185, 20, 6),
};

// A "-" row takes up an index like any other, so in popRadioMinBitrate "No Minimum" is 0, "32
// kbps" is 2 and "320 kbps" is 8. Code that compares row texts has to allow for the tab in the
// "128" row. In listTransition the first column takes 70 of the 202 width, which leaves about 132
// for the name, and rows of 20 let four fit in the height of 82 with 2 to spare. The tick on
// chkAlwaysShowTime lasts until LoadGeneral replaces it with the stored setting.
const PropertyRow kProperties[] = {
    {"StaticText38", "Text", Text("Display")},
    {"StaticText38", "TextAlign", kRight},
    {"StaticText39", "Text", Text("Fullscreen Autohide")},
    {"StaticText39", "TextAlign", kRight},
    {"popBrowserTimeout", "ListIndex", -1},
    {"popBrowserTimeout", "toolTip",
     Text("When Varnolite is fullscreen, automatically hide the Browser after a period of innactivity.")},
    {"btnOpenTTS", "Caption", Text("Voice Settings...")},
    {"btnOpenTTS", "toolTip", Text("Open the Text-to-Speech settings in System Preferences")},
    {"chkHideiTunes", "Caption", Text("Hide iTunes on Launch")},
    {"chkHideiTunes", "toolTip", Text("Hide iTunes when starting up, or when activated from the iTunes Script Menu")},
    {"StaticText22", "Text", Text("Duration")},
    {"StaticText22", "TextAlign", kRight},
    {"popTransitionDuration", "InitialValue",
     Rows({"1/4 second", "1/3 second", "1/2 second", "1 second", "2 seconds"})},
    {"popTransitionDuration", "ListIndex", 0},
    {"StaticText5", "Text", Text("Flip Every")},
    {"StaticText5", "TextAlign", kRight},
    {"popFlip", "ListIndex", 0},
    {"btnPreview", "Caption", Text("Preview")},
    {"stTransMessage1", "Text", Text("Higher Rated Items Are Used More")},
    {"stTransMessage1", "TextAlign", kCentre},
    {"stTransMessage1", "TextSize", kSmall},
    {"stTransMessage1", "TextColor", Colour(kDarkGrey)},
    // Stars in the first column, the transition's name in the rest.
    {"listTransition", "ColumnCount", 2},
    {"listTransition", "ColumnWidths", Text("70,*")},
    {"listTransition", "HasHeading", false},
    {"listTransition", "DefaultRowHeight", 20},
    {"listTransition", "SelectionType", Listbox::SelectionSingle},
    {"StaticText40", "Text", Text("Startup/Shutdown")},
    {"StaticText40", "TextAlign", kRight},
    {"chkVirtualDJignoreads", "Caption", Text("Ignore Ads/Station IDs")},
    {"chkVirtualDJignoreads", "toolTip", Text("Attempt to ignore ads and station IDs")},
    {"StaticText43", "Text", Text("iTunes")},
    {"StaticText43", "TextAlign", kRight},
    {"chkAskToOpeniTunes", "Caption", Text("Ask Before Starting")},
    // The help ends with two blanks, as designed.
    {"chkAskToOpeniTunes", "toolTip",
     Text("Varnolite needs iTunes to be running for certain operations, check this to ask before launching  ")},
    {"chkQuitWithiTunes", "Caption", Text("Quit when iTunes Quits")},
    {"chkQuitWithiTunes", "toolTip",
     Text("If you quit iTunes, Varnolite will close as well. You will still be able to open Varnolite regardless of "
          "iTunes being open.")},
    {"StaticText15", "Text",
     Text("Kiosk mode blanks out other screens, disables rating changes, and requires administrator authorization in "
          "order to exit Varnolite.")},
    {"StaticText15", "TextAlign", kCentre},
    {"StaticText15", "Multiline", true},
    {"StaticText15", "TextSize", kSmall},
    {"StaticText15", "TextColor", Colour(kGrey)},
    {"chkAlertiTunesUnresponsive", "Caption", Text("Alert when Action Required")},
    {"chkAlertiTunesUnresponsive", "toolTip",
     Text("iTunes needs to be brought to the front for some operations. When this is detected, an overlay will be "
          "presented in the Varnolite window.")},
    {"chkAutoCheckSoftwareUpdate", "Caption", Text("Automatically check for software updates")},
    {"popFont", "ListIndex", -1},
    {"chkAutoHideRating", "Caption", Text("Rating / Likes")},
    {"chkAutoHideRating", "toolTip", Text("Star rating for the track")},
    {"chkAlwaysShowTime", "Caption", Text("Always Show Track Time")},
    {"chkAlwaysShowTime", "Value", true},
    {"chkAlwaysShowTime", "toolTip", Text("The duration and current time of the track")},
    {"StaticText44", "Text", Text("Font")},
    {"StaticText44", "TextAlign", kRight},
    {"chkBrowserArt", "Caption", Text("Load Covers and Genres")},
    {"chkBrowserArt", "toolTip",
     Text("Load album art, posters for TV Shows and Movies, and artwork for Genre and Radio listings.")},
    // The "128" row has a tab where the others have a blank, as designed.
    {"popRadioMinBitrate", "InitialValue",
     Rows({"No Minimum", "-", "32 kbps", "64 kbps", "96 kbps", "128\tkbps", "192 kbps", "256 kbps", "320 kbps"})},
    {"popRadioMinBitrate", "ListIndex", -1},
    {"popRadioMinBitrate", "toolTip", Text("Select a minimum bitrate for radio listings")},
};

// For the array member the 3 goes only into the row's control name, which becomes
// "cGroupHeader(3)" and must be spelt as in the geometry table; the method is plain
// cGroupHeader_Open or cGroupHeader_Paint, which can tell the members apart by the control it
// receives first. Wire has two forms: a signal gets a further connection each time it is wired,
// while an event held as a std::function is overwritten, so a second row for the same one would
// replace the first. Load keeps bLoading true while it fills a pane, so a handler can tell that
// from a user's change.
const WiringRow kWiring[] = {
    WINPREFS_WIRE(PushButton, btnOpenTTS, Action),
    WINPREFS_WIRE_MEMBER(prefs::cGroupHeader, cGroupHeader, 3, Open),
    WINPREFS_WIRE_MEMBER(prefs::cGroupHeader, cGroupHeader, 3, Paint),
    WINPREFS_WIRE(PopupMenu, popTransitionDuration, Change),
    WINPREFS_WIRE(PushButton, btnPreview, Action),
    WINPREFS_WIRE(Label, stTransMessage1, MouseDown),
    WINPREFS_WIRE(Listbox, listTransition, CellTextPaint),
    WINPREFS_WIRE(Listbox, listTransition, CellClick),
    WINPREFS_WIRE(Listbox, listTransition, Change),
    WINPREFS_WIRE(Listbox, listTransition, KeyDown),
    WINPREFS_WIRE(PopupMenu, popFont, Change),
};

}  // namespace

namespace winPreferencesGroups {

// Gives the second step's tables, among them the rows for listTransition, which view_Change
// focuses, and for the General check boxes that LoadGeneral and SaveGeneral use together with
// those of Step0.
const ControlDesign::Group& Step1() {
  using namespace ControlDesign;
  // The table names are the same in each of the Step files; the unnamed namespace keeps them
  // apart, so this group takes the three defined above. Two such files joined into one source
  // would clash. The order of the braces decides which table is which: geometry comes second,
  // properties fourth and wiring last.
  static const Group group{winPreferencesObjects::Step1(), kGeometry, {}, kProperties, {}, {}, kWiring};
  return group;
}

}  // namespace winPreferencesGroups
