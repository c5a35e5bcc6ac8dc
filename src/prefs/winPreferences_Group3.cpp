// The fourth creation step: the remaining pane controls (three track-line popups inside the
// "Track Tags" group, the more/less toggle, the kiosk playlist list and options, the browser's
// list and keyboard options and playlist popups, the volume slider, dark mode, the web remote
// block), then the OK and Cancel buttons, the drag timer and the bottom line.
#include "prefs/winPreferences_Design.h"

namespace {

using ControlDesign::GeometryRow;
using ControlDesign::LockLeft;
using ControlDesign::LockRight;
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
using winPreferencesDesign::Rows;
using winPreferencesDesign::Text;

// The arguments after the name are left, top, width, height and a number that counts within a
// parent, since chkRevealOnStart and btnOK both have 2. Rectangles of different panes may overlap:
// chkWebRemote covers 170 to 190 downwards and the kiosk pane's chkKioskBrowserShowPlaylists
// starts at 183. The track-line popups follow their index, not their row order: popTrackInfo(n)
// has its top at 144 + 24n and number 6 + n, so popTrackInfo(2) is at 192 with 8. btnCancel runs
// from 120 to 200 and btnOK from 212 to 292, which leaves 120 on each side of a 412 wide window.
const GeometryRow kGeometry[] = {
    Focus("popTrackInfo(1)", 227, 168, 140, 18, 7),
    Focus("popTrackInfo(2)", 227, 192, 140, 18, 8),
    Focus("popTrackInfo(0)", 227, 144, 140, 18, 6),
    Focus("bvlTogglePresentationMore", 35, 67, 22, 22, 2),
    Focus("listKioskPlaylists", 181, 208, 185, 93, 6, true, false),
    Focus("chkKioskBrowserShowPlaylists", 169, 183, 120, 20, 5),
    Focus("chkKioskAllowInfo", 169, 118, 113, 20, 3),
    Plain("StaticText21", 41, 100, 333, 32, 10),
    Focus("chkKioskSwitchPlaylistOnStart", 181, 394, 159, 20, 10),
    Focus("chkListItemInfoUnderTitle", 175, 85, 126, 20, 4),
    Focus("chkPlaylistsFlatListing", 175, 37, 170, 20, 2),
    Focus("chkRevealOnStart", 186, 41, 174, 20, 2),
    Focus("chkVirtualKeyboardAlwaysOn", 175, 142, 133, 20, 7),
    Focus("popLayout", 215, 165, 99, 18, 8),
    Plain("Label8", 163, 166, 48, 16, 11),
    Plain("StaticText381", 35, 37, 130, 20, 17),
    Focus("chkBrowserCheckboxes", 175, 61, 139, 20, 3),
    Focus("popBrowserSearch", 175, 233, 185, 20, 9),
    Focus("popBrowserTarget", 175, 266, 185, 20, 10),
    Focus("sldVirtualDJvolume", 173, 196, 174, 23, 5, true, false),
    Focus("chkDarkMode", 173, 10, 187, 20, 0),
    Plain("Separator11", 54, 144, 303, 7, 11),
    Plain("Label01", 54, 170, 91, 20, 12),
    Focus("chkWebRemote", 150, 170, 147, 20, 4),
    Plain("Label9", 68, 197, 77, 15, 13, false),
    Plain("lblWebRemoteAddress", 150, 197, 207, 15, 5),
    Focus("btnOK", 212, 509, 80, 20, 2),
    Focus("btnCancel", 120, 509, 80, 20, 1),
    // Across the window's whole width, locked to both sides.
    {"spBottom", 0, 495, 412, 4, true, true, LockLeft | LockRight, 3, false, false, true, true},
};

// One list serves the three track-line popups, so a change here reaches each of them. Rows count
// from 0 and the "-" entries take a place too: Title is 0, Artist 1, Album 2, Album Artist 4 and
// "(Empty)" 10. The ListIndex rows below rely on the first three places; an entry put in front of
// them would change what each popup starts with. It has to stay above kProperties, which uses its
// value.
const QVariant kTrackTags = Rows(
    {"Title", "Artist", "Album", "-", "Album Artist", "Composer", "Comments", "Track Number", "Year", "-", "(Empty)"});

// Controls and properties are named by strings, so the compiler does not catch a misspelt one.
// listKioskPlaylists starts with one column, but LoadPlaylistList sets two and hides the second,
// which holds the playlist ids. Its multiple selection matters to listKioskPlaylists_CellAction,
// which hands the selected rows to SpreadTick. popBrowserSearch and popBrowserTarget get a
// ListIndex but no rows in this table. In StaticText21 the space after each bullet also ends the
// hex escape: a letter from A to F directly behind it would be read as another hex digit.
const PropertyRow kProperties[] = {
    {"popTrackInfo(1)", "InitialValue", kTrackTags},
    {"popTrackInfo(1)", "ListIndex", 1},
    {"popTrackInfo(1)", "TextSize", kSmall},
    {"popTrackInfo(2)", "InitialValue", kTrackTags},
    {"popTrackInfo(2)", "ListIndex", 2},
    {"popTrackInfo(2)", "TextSize", kSmall},
    {"popTrackInfo(0)", "InitialValue", kTrackTags},
    {"popTrackInfo(0)", "ListIndex", 0},
    {"popTrackInfo(0)", "TextSize", kSmall},
    {"bvlTogglePresentationMore", "Disclosure", true},
    {"bvlTogglePresentationMore", "Value", false},
    {"listKioskPlaylists", "ColumnCount", 1},
    {"listKioskPlaylists", "HasHeading", false},
    {"listKioskPlaylists", "DefaultRowHeight", 18},
    {"listKioskPlaylists", "SelectionType", Listbox::SelectionMultiple},
    {"listKioskPlaylists", "TextSize", 12.0f},
    {"chkKioskBrowserShowPlaylists", "Caption", Text("Show Playlists:")},
    {"chkKioskAllowInfo", "Caption", Text("Lyrics Display")},
    {"chkKioskAllowInfo", "toolTip", Text("Display lyrics pane")},
    // Two lines joined by a carriage return; the doubled ampersand shows as one.
    {"StaticText21", "Text",
     Text("\xE2\x80\xA2 Downloaded art provided by Amazon\xC2\xAE && iTunes Store\xC2\xAE\r"
          "\xE2\x80\xA2 Your music library is never modified")},
    {"StaticText21", "Multiline", true},
    {"StaticText21", "TextSize", kSmall},
    {"StaticText21", "TextAlign", kCentre},
    {"StaticText21", "TextColor", Colour(kGrey)},
    {"chkKioskSwitchPlaylistOnStart", "Caption", Text("Switch to this Playlist")},
    {"chkKioskSwitchPlaylistOnStart", "toolTip",
     Text("Automatically switch to this playlist when entering Kiosk Mode")},
    {"chkListItemInfoUnderTitle", "Caption", Text("Maximize Titles")},
    {"chkListItemInfoUnderTitle", "toolTip",
     Text("In list view always maximize the size of titles, even at larger view scales.")},
    {"chkPlaylistsFlatListing", "Caption", Text("Expand Playlist Folders")},
    {"chkPlaylistsFlatListing", "toolTip",
     Text("Expand all playlist folders instead of requiring drill-down to see the playlists in each folder.")},
    {"chkRevealOnStart", "Caption", Text("Locate Track in Browser")},
    {"chkRevealOnStart", "toolTip",
     Text("On startup, if the Browser is open and iTunes is playing, automatically locate the current track in the "
          "Browser")},
    {"chkVirtualKeyboardAlwaysOn", "Caption", Text("Virtual Keyboard")},
    {"chkVirtualKeyboardAlwaysOn", "toolTip",
     Text("Display virtual keyboard when Search field has focus. Useful for users with touch screens. Automatically "
          "displayed when using Apple IR Remote.")},
    {"popLayout", "InitialValue", Rows({"ABC", "QWERTY"})},
    {"popLayout", "ListIndex", 0},
    {"popLayout", "TextSize", kSmall},
    {"popLayout", "toolTip", Text("Select your prefered layout for the virtual keyboard.")},
    {"Label8", "Text", Text("Layout")},
    {"Label8", "TextSize", kSmall},
    {"Label8", "TextAlign", kRight},
    {"StaticText381", "Text", Text("List View Options")},
    {"StaticText381", "TextAlign", kRight},
    {"chkBrowserCheckboxes", "Caption", Text("Show Checkboxes")},
    {"chkBrowserCheckboxes", "toolTip", Text("When in list view, display checkboxes")},
    {"popBrowserSearch", "ListIndex", 0},
    {"popBrowserTarget", "ListIndex", 0},
    {"sldVirtualDJvolume", "toolTip", Text("Set a manual volume")},
    {"sldVirtualDJvolume", "Minimum", 1},
    {"sldVirtualDJvolume", "Maximum", 100},
    {"sldVirtualDJvolume", "LineStep", 1},
    {"sldVirtualDJvolume", "PageStep", 20},
    // Below the minimum: the slider shows its minimum until the pane loads the stored volume.
    {"sldVirtualDJvolume", "Value", 0},
    {"chkDarkMode", "Caption", Text("Use Dark Mode in Window")},
    {"chkDarkMode", "toolTip", Text("Dark mode is always used in fullscreen, check here to also use it in the window")},
    {"Label01", "Text", Text("Web Remote")},
    {"Label01", "TextAlign", kRight},
    {"chkWebRemote", "Caption", Text("Allow Web Remote")},
    {"Label9", "Text", Text("Accessible at:")},
    {"Label9", "TextSize", kSmall},
    {"Label9", "TextAlign", kLeft},
    {"Label9", "TextColor", Colour(kGrey)},
    // A stand-in until the pane shows the web remote's real address.
    {"lblWebRemoteAddress", "Text", Text("http://192.168.1.2:24523/")},
    {"lblWebRemoteAddress", "TextSize", kSmall},
    {"lblWebRemoteAddress", "Underline", true},
    {"lblWebRemoteAddress", "TextAlign", kLeft},
    {"lblWebRemoteAddress", "TextColor", Colour(kLinkBlue)},
    {"lblWebRemoteAddress", "Selectable", true},
    {"btnOK", "Caption", Text("OK")},
    {"btnOK", "Default", true},
    {"btnCancel", "Caption", Text("Cancel")},
    {"btnCancel", "Cancel", true},
};

// The drag timer is created switched off, so it stays idle until other code gives it a mode.
const TimerRow kTimers[] = {WINPREFS_TIMER(tmrMouseDrag, 100, ModeOff)};

// Class, control and event of a row match a handler of the window: the chkKioskAllowInfo row goes
// with winPreferences::chkKioskAllowInfo_Action(CheckBox*). A control that needs two events needs
// two rows, as listKioskPlaylists has for drawing its cells and for spreading a tick. A missing
// row is not always an omission: chkKioskSwitchPlaylistOnStart has none because SaveKiosk simply
// reads its value, and the handler of chkKioskAllowInfo is empty for the same reason. The popups
// and the slider have no rows here either.
const WiringRow kWiring[] = {
    WINPREFS_WIRE(BevelButton, bvlTogglePresentationMore, Action),
    WINPREFS_WIRE(Listbox, listKioskPlaylists, CellTextPaint),
    WINPREFS_WIRE(Listbox, listKioskPlaylists, CellAction),
    WINPREFS_WIRE(CheckBox, chkKioskBrowserShowPlaylists, Action),
    WINPREFS_WIRE(CheckBox, chkKioskAllowInfo, Action),
    WINPREFS_WIRE(CheckBox, chkDarkMode, Action),
    WINPREFS_WIRE(CheckBox, chkWebRemote, Action),
    WINPREFS_WIRE(Label, Label9, Open),
    WINPREFS_WIRE(Label, lblWebRemoteAddress, MouseDown),
    WINPREFS_WIRE(Label, lblWebRemoteAddress, MouseUp),
    WINPREFS_WIRE(Label, lblWebRemoteAddress, Open),
    WINPREFS_WIRE(Label, lblWebRemoteAddress, MouseEnter),
    WINPREFS_WIRE(Label, lblWebRemoteAddress, MouseExit),
    WINPREFS_WIRE(PushButton, btnOK, Action),
    WINPREFS_WIRE(PushButton, btnCancel, Action),
};

}  // namespace

namespace winPreferencesGroups {

// Steps count from 0, so this is the fourth one. The group is put together on the first call, and
// later calls return the same object. The tables above hold QVariant values that are built while
// the program starts, so this must not be called from the initialiser of a global object in
// another source file, where they might still be empty.
const ControlDesign::Group& Step3() {
  using namespace ControlDesign;
  // The tables are told apart by position, so an empty pair of braces must stay where a step has
  // nothing to give; dropping one would shift the tables behind it. The objects come from
  // winPreferencesObjects, whose rows also store each new control in the window's typed member.
  static const Group group{winPreferencesObjects::Step3(), kGeometry, {}, kProperties, kTimers, {}, kWiring};
  // The reference stays valid after the return because the group is static.
  return group;
}

}  // namespace winPreferencesGroups
