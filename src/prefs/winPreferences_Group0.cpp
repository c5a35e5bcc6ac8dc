// The first creation step: the page panel `view`, then the first controls of the panes. Design
// positions are window coordinates (the content area below the toolbar).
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
using winPreferencesDesign::kLeft;
using winPreferencesDesign::kRight;
using winPreferencesDesign::kSmall;
using winPreferencesDesign::Plain;
using winPreferencesDesign::Rows;
using winPreferencesDesign::Text;

// Rows follow the creation step, not the pane, so rectangles of different panes may overlap:
// StaticText2 and StaticText27 both start at top 10 and share part of their width. The number
// after the size is a place in the focus order of the control's own parent, so it can recur, as 3
// does for chkDownloadArt, chkAutoHideLinks and popDJcount. A closing true, false makes a control
// visible but disabled. Sizes reach beyond this table: UpdateHeight takes top plus height of each
// unhidden control directly on a page, which for btnSpeakTest would be 240 + 20 = 260.
const GeometryRow kGeometry[] = {
    Focus("view", 28, 0, 357, 488, 0),
    Plain("StaticText2", 70, 10, 97, 20, 6),
    Focus("popAmazonCountry", 150, 19, 177, 20, 2),
    Focus("chkShowPosition", 146, 168, 80, 20, 5),
    Plain("stTransMessage", 62, 67, 85, 20, 7),
    Focus("chkDownloadArt", 150, 72, 147, 20, 3),
    Focus("chkPreventSleep", 186, 132, 162, 20, 5),
    Plain("StaticText6", 206, 153, 170, 29, 14, true, false),
    Plain("StaticText8", 48, 83, 91, 20, 8),
    Plain("StaticText10", 61, 132, 119, 20, 16),
    Focus("chkAutoHideLinks", 146, 117, 63, 20, 3),
    Plain("StaticText12", 54, 72, 91, 20, 6),
    Focus("chkVirtualDJmedia", 173, 43, 138, 20, 0),
    Focus("btnSpeakTest", 120, 240, 80, 20, 6),
    Plain("StaticText13", 90, 43, 71, 20, 8),
    Focus("popDJcount", 173, 130, 174, 20, 3, true, false),
    Plain("StaticText16", 66, 234, 99, 20, 0),
    Plain("StaticText17", 54, 262, 111, 20, 13),
    Plain("StaticText23", 48, 117, 91, 20, 9),
    Focus("chkCleanTagDisplay", 146, 83, 151, 20, 2),
    Plain("StaticText27", 44, 10, 137, 20, 18),
    Focus("popStatusDelay", 186, 9, 128, 20, 1),
    Plain("Separator3", 53, 117, 303, 7, 19),
    Plain("StaticText32", 54, 20, 91, 20, 7),
    Focus("chkVirtualDJstream", 173, 69, 115, 20, 1),
    Plain("StaticText14", 53, 131, 108, 20, 9),
    Plain("StaticText35", 53, 173, 108, 20, 10),
    Focus("chkVirtualDJvolumerelative", 173, 173, 138, 20, 4),
    Plain("StaticText36", 42, 11, 329, 20, 11),
    Plain("StaticText37", 35, 201, 130, 20, 14),
};

// Controls and properties are named by plain strings, so the compiler does not notice a misspelt
// one. The place of a popup row is its ListIndex, counted from 0: in popDJcount "Last Two Songs"
// is 2, and a row inserted before it would shift that; -1 names no row. These are starting values:
// Event_Open moves view to the stored pane, and LoadGeneral sets the ticks of the General pane's
// check boxes. Long help texts are adjacent literals that join with nothing between them, so the
// blank at the end of a piece keeps two words apart.
const PropertyRow kProperties[] = {
    // Eight pages; the panes take pages 0 to 6 and page 7 stays empty.
    {"view", "PanelCount", 8},
    {"view", "Value", 0},
    {"StaticText2", "Text", Text("Appearance")},
    {"StaticText2", "TextAlign", kRight},
    {"popAmazonCountry", "ListIndex", 0},
    {"popAmazonCountry", "toolTip", Text("Select your prefered country for the Amazon Store")},
    {"chkShowPosition", "Caption", Text("Toolbar")},
    {"chkShowPosition", "toolTip", Text("Playback and other controls displayed at the bottom of the Varnolite window")},
    {"stTransMessage", "Text", Text("Show More...")},
    {"stTransMessage", "TextAlign", kLeft},
    {"stTransMessage", "TextSize", kSmall},
    {"stTransMessage", "TextColor", Colour(kDarkGrey)},
    {"chkDownloadArt", "Caption", Text("Download If Missing")},
    {"chkDownloadArt", "toolTip",
     Text("When listening to Radio Streams, CDs, or iTunes Shares. Varnolite will attempt to download the correct art "
          "if none is provided by iTunes.")},
    {"chkPreventSleep", "Caption", Text("Prevent Display Sleep")},
    {"chkPreventSleep", "toolTip",
     Text("Prevent displays from sleeping while iTunes is playing and Varnolite is visible")},
    {"StaticText6", "Text", Text("Only while iTunes is playing and Varnolite is fullscreen")},
    {"StaticText6", "TextAlign", kLeft},
    {"StaticText6", "Multiline", true},
    {"StaticText6", "TextSize", kSmall},
    {"StaticText6", "TextColor", Colour(kGrey)},
    {"StaticText8", "Text", Text("Display")},
    {"StaticText8", "TextAlign", kRight},
    {"StaticText10", "Text", Text("Power Manager")},
    {"StaticText10", "TextAlign", kRight},
    {"chkAutoHideLinks", "Caption", Text("Links")},
    // The help ends with a blank, as designed.
    {"chkAutoHideLinks", "toolTip",
     Text("Links to quickly search the iTunes or Amazon Store, and easily share favorite tracks on various social "
          "networks. Additionally, when listening to a radio stream, a link to the website is displayed if one is "
          "available. ")},
    {"StaticText12", "Text", Text("Cover Art")},
    {"StaticText12", "TextAlign", kRight},
    {"chkVirtualDJmedia", "Caption", Text("Songs and Videos")},
    {"chkVirtualDJmedia", "toolTip", Text("Announce track changes for locally stored media, or iTunes Shares")},
    {"btnSpeakTest", "Caption", Text("Test")},
    {"btnSpeakTest", "toolTip", Text("Test the VirtualDJ volume setting")},
    {"StaticText13", "Text", Text("Announce")},
    {"StaticText13", "TextAlign", kRight},
    {"popDJcount", "InitialValue", Rows({"Every Song", "Every Other Song", "Last Two Songs", "Last Three Songs"})},
    {"popDJcount", "ListIndex", -1},
    {"popDJcount", "toolTip",
     Text("Select the frequency with which to announce song changes. You must have at least one of the above track "
          "types checked in order to hear song changes.")},
    {"StaticText16", "Text", Text("Only Search in")},
    {"StaticText16", "TextAlign", kRight},
    {"StaticText17", "Text", Text("\"Add To\" Playlist")},
    {"StaticText17", "TextAlign", kRight},
    {"StaticText23", "Text", Text("Auto Hide")},
    {"StaticText23", "TextAlign", kRight},
    {"chkCleanTagDisplay", "Caption", Text("Cleanup Track Tags")},
    {"chkCleanTagDisplay", "toolTip",
     Text("Remove parenthetic text and other noise in track tags. Also fixes capitalization for radio streams.")},
    {"StaticText27", "Text", Text("Check iTunes Status")},
    {"StaticText27", "TextAlign", kRight},
    {"popStatusDelay", "InitialValue", Rows({"1-2 seconds", "3-6 seconds", "5-10 seconds"})},
    {"popStatusDelay", "ListIndex", -1},
    {"popStatusDelay", "toolTip",
     Text("How often to check iTunes for track changes. The delay is higher when iTunes is paused, busy, or closed.")},
    {"StaticText32", "Text", Text("Amazon Store")},
    {"StaticText32", "TextAlign", kRight},
    {"chkVirtualDJstream", "Caption", Text("Radio Streams")},
    {"chkVirtualDJstream", "toolTip", Text("Announce track changes when listening to radio streams.")},
    {"StaticText14", "Text", Text("Frequency")},
    {"StaticText14", "TextAlign", kRight},
    {"StaticText35", "Text", Text("Volume")},
    {"StaticText35", "TextAlign", kRight},
    {"chkVirtualDJvolumerelative", "Caption", Text("Relative to iTunes")},
    {"chkVirtualDJvolumerelative", "toolTip",
     Text("Announcement volume will be automatically set relative to the iTunes volume")},
    {"StaticText36", "Text", Text("Virtual DJ announces song changes using Text-to-Speech")},
    {"StaticText36", "TextAlign", kCentre},
    {"StaticText36", "Multiline", true},
    {"StaticText36", "TextSize", kSmall},
    {"StaticText36", "TextColor", Colour(kGrey)},
    {"StaticText37", "Text", Text("Radio Quality")},
    {"StaticText37", "TextAlign", kRight},
};

// Each row needs a window method named control_Event whose arguments after the control match the
// event's exactly, or the templates in Wire do not compile. The class name is used in an unchecked
// static_cast, so it must be the type the control really has. view_Change gives the focus to
// listTransition on the Presentation page, and that list belongs to the second creation step, so
// it must exist by then. chkShowPosition, chkAutoHideLinks and chkCleanTagDisplay have no row
// because SaveGeneral reads their values when the pane is saved.
const WiringRow kWiring[] = {
    WINPREFS_WIRE(PagePanel, view, Change),
    WINPREFS_WIRE(Label, stTransMessage, MouseDown),
    WINPREFS_WIRE(CheckBox, chkVirtualDJmedia, Action),
    WINPREFS_WIRE(PushButton, btnSpeakTest, Action),
    WINPREFS_WIRE(CheckBox, chkVirtualDJstream, Action),
    WINPREFS_WIRE(CheckBox, chkVirtualDJvolumerelative, Action),
};

}  // namespace

namespace winPreferencesGroups {

// Hands out this step's tables as one object. Callers get a reference to the same group at each
// call, and it stays valid until the program ends, so there is nothing to free.
const ControlDesign::Group& Step0() {
  using namespace ControlDesign;
  // Being a local static, the group is built at the first call, which is also when
  // winPreferencesObjects::Step0() runs. The property rows hold QVariants filled during the
  // program's static initialisation, so a static object in another file must not call this
  // function from its constructor: the rows might not be built yet. The braces are positional, and
  // the empty pairs keep the later tables in their places.
  static const Group group{winPreferencesObjects::Step0(), kGeometry, {}, kProperties, {}, {}, kWiring};
  return group;
}

}  // namespace winPreferencesGroups
