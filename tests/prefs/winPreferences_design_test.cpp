// What the preferences window is made of: every instance in creation order with its class, page,
// rectangle (window coordinates), visibility, enabled state and text, then the values of each
// kind of control that the table cannot show.
#include <QSet>

#include "platform/ControlDesign.h"
#include "prefs/PrefsWindowFixture.h"
#include "support/QtPrinters.h"

namespace {

// Checks the freshly opened preferences window against a hand-written roster and a few value
// tables. The fixture opens the window with an empty pane table, so the tests see the state left
// by creation alone, and each test then reads it through the list of controls, a lookup by name or
// the typed accessors. The roster drives the tests for order, class, place and text, while totals
// per class and per page are stated separately as a cross-check. Adding or moving a control
// therefore means changing the roster, its step size and the matching totals together.
struct DesignCase {
  // Doubles as the object name and as the lookup key for Control(), so a member of a control array
  // is written with its index, as in popTrackInfo(3).
  const char* name;
  // Handed to QObject::inherits(), which compares the class name as the meta-object holds it. The
  // two subclasses in a namespace therefore need their prefix, as in prefs::cGroupHeader, and the
  // name of a base class would pass as well.
  const char* className;
  int page = -1;  // -1: on the window itself
  // Left out for the timers, the socket and the toolbar. A default QRect is null, and that is the
  // mark by which the placement test skips everything after the class check.
  QRect rect;
  // The control's own hidden flag, not whether it can be seen on screen. The popTrackInfo rows say
  // true although their parent, cGroupHeader(2), says false.
  bool visible = true;
  // Takes in the parents below the content area as well, so a control inside a disabled parent
  // would count as disabled here even if it was never disabled itself.
  bool enabled = true;
  const char16_t* text = u"";  // a label's text, a check box's or push button's caption
};

// The roster of the five creation steps (30, 30, 30, 30 and 29 instances), in creation order.
const DesignCase kDesign[] = {
    // Step 1.
    {"view", "PagePanel", -1, {28, 0, 357, 488}, true, true, u""},
    {"StaticText2", "Label", 1, {70, 10, 97, 20}, true, true, u"Appearance"},
    {"popAmazonCountry", "PopupMenu", 6, {150, 19, 177, 20}, true, true, u""},
    {"chkShowPosition", "CheckBox", 0, {146, 168, 80, 20}, true, true, u"Toolbar"},
    {"stTransMessage", "Label", 1, {62, 67, 85, 20}, true, true, u"Show More..."},
    {"chkDownloadArt", "CheckBox", 6, {150, 72, 147, 20}, true, true, u"Download If Missing"},
    {"chkPreventSleep", "CheckBox", 5, {186, 132, 162, 20}, true, true, u"Prevent Display Sleep"},
    {"StaticText6",
     "Label",
     5,
     {206, 153, 170, 29},
     true,
     false,
     u"Only while iTunes is playing and Varnolite is fullscreen"},
    {"StaticText8", "Label", 0, {48, 83, 91, 20}, true, true, u"Display"},
    {"StaticText10", "Label", 5, {61, 132, 119, 20}, true, true, u"Power Manager"},
    {"chkAutoHideLinks", "CheckBox", 0, {146, 117, 63, 20}, true, true, u"Links"},
    {"StaticText12", "Label", 6, {54, 72, 91, 20}, true, true, u"Cover Art"},
    {"chkVirtualDJmedia", "CheckBox", 2, {173, 43, 138, 20}, true, true, u"Songs and Videos"},
    {"btnSpeakTest", "PushButton", 2, {120, 240, 80, 20}, true, true, u"Test"},
    {"StaticText13", "Label", 2, {90, 43, 71, 20}, true, true, u"Announce"},
    {"popDJcount", "PopupMenu", 2, {173, 130, 174, 20}, true, false, u""},
    {"StaticText16", "Label", 4, {66, 234, 99, 20}, true, true, u"Only Search in"},
    {"StaticText17", "Label", 4, {54, 262, 111, 20}, true, true, u"\"Add To\" Playlist"},
    {"StaticText23", "Label", 0, {48, 117, 91, 20}, true, true, u"Auto Hide"},
    {"chkCleanTagDisplay", "CheckBox", 0, {146, 83, 151, 20}, true, true, u"Cleanup Track Tags"},
    {"StaticText27", "Label", 5, {44, 10, 137, 20}, true, true, u"Check iTunes Status"},
    {"popStatusDelay", "PopupMenu", 5, {186, 9, 128, 20}, true, true, u""},
    {"Separator3", "Separator", 5, {53, 117, 303, 7}, true, true, u""},
    {"StaticText32", "Label", 6, {54, 20, 91, 20}, true, true, u"Amazon Store"},
    {"chkVirtualDJstream", "CheckBox", 2, {173, 69, 115, 20}, true, true, u"Radio Streams"},
    {"StaticText14", "Label", 2, {53, 131, 108, 20}, true, true, u"Frequency"},
    {"StaticText35", "Label", 2, {53, 173, 108, 20}, true, true, u"Volume"},
    {"chkVirtualDJvolumerelative", "CheckBox", 2, {173, 173, 138, 20}, true, true, u"Relative to iTunes"},
    {"StaticText36",
     "Label",
     2,
     {42, 11, 329, 20},
     true,
     true,
     u"Virtual DJ announces song changes using Text-to-Speech"},
    {"StaticText37", "Label", 4, {35, 201, 130, 20}, true, true, u"Radio Quality"},
    // Step 2.
    {"StaticText38", "Label", 4, {93, 8, 72, 20}, true, true, u"Display"},
    {"StaticText39", "Label", 4, {35, 298, 130, 20}, true, true, u"Fullscreen Autohide"},
    {"popBrowserTimeout", "PopupMenu", 4, {175, 298, 185, 20}, true, true, u""},
    {"btnOpenTTS", "PushButton", 2, {212, 240, 138, 20}, true, true, u"Voice Settings..."},
    {"chkHideiTunes", "CheckBox", 5, {186, 66, 170, 20}, true, true, u"Hide iTunes on Launch"},
    {"cGroupHeader(3)", "prefs::cGroupHeader", 1, {34, 258, 342, 220}, false, true, u""},
    {"StaticText22", "Label", 1, {115, 308, 60, 20}, true, true, u"Duration"},
    {"popTransitionDuration", "PopupMenu", 1, {181, 308, 115, 20}, true, true, u""},
    {"StaticText5", "Label", 1, {111, 281, 64, 20}, true, false, u"Flip Every"},
    {"popFlip", "PopupMenu", 1, {181, 281, 115, 20}, true, false, u""},
    {"btnPreview", "PushButton", 1, {165, 449, 80, 20}, true, false, u"Preview"},
    {"stTransMessage1", "Label", 1, {73, 430, 264, 20}, true, true, u"Higher Rated Items Are Used More"},
    {"listTransition", "Listbox", 1, {104, 347, 202, 82}, true, true, u""},
    {"StaticText40", "Label", 5, {46, 41, 134, 20}, true, true, u"Startup/Shutdown"},
    {"chkVirtualDJignoreads", "CheckBox", 2, {187, 91, 173, 20}, true, true, u"Ignore Ads/Station IDs"},
    {"StaticText43", "Label", 0, {48, 20, 91, 20}, true, true, u"iTunes"},
    {"chkAskToOpeniTunes", "CheckBox", 0, {146, 21, 147, 20}, true, true, u"Ask Before Starting"},
    {"chkQuitWithiTunes", "CheckBox", 5, {186, 91, 170, 20}, true, true, u"Quit when iTunes Quits"},
    {"Separator8", "Separator", 0, {48, 72, 303, 5}, true, true, u""},
    {"StaticText15",
     "Label",
     3,
     {71, 9, 275, 45},
     true,
     true,
     u"Kiosk mode blanks out other screens, disables rating changes, and requires administrator authorization in order "
     u"to exit Varnolite."},
    {"chkAlertiTunesUnresponsive", "CheckBox", 0, {146, 45, 197, 20}, true, true, u"Alert when Action Required"},
    {"Separator10", "Separator", 6, {54, 53, 303, 7}, true, true, u""},
    {"sepUpdateCheck", "Separator", 6, {54, 224, 303, 7}, true, true, u""},
    {"chkAutoCheckSoftwareUpdate",
     "CheckBox",
     6,
     {63, 243, 287, 20},
     true,
     true,
     u"Automatically check for software updates"},
    {"popFont", "PopupMenu", 1, {173, 38, 183, 20}, true, true, u""},
    {"chkAutoHideRating", "CheckBox", 0, {146, 143, 108, 20}, true, true, u"Rating / Likes"},
    {"chkAlwaysShowTime", "CheckBox", 0, {158, 191, 178, 20}, true, true, u"Always Show Track Time"},
    {"StaticText44", "Label", 1, {70, 39, 97, 20}, true, true, u"Font"},
    {"chkBrowserArt", "CheckBox", 4, {175, 8, 180, 20}, true, true, u"Load Covers and Genres"},
    {"popRadioMinBitrate", "PopupMenu", 4, {175, 200, 185, 20}, true, true, u""},
    // Step 3.
    {"chkKioskMode", "CheckBox", 3, {169, 61, 203, 20}, true, true, u"Enter Kiosk Mode at Startup"},
    {"chkKioskHasBrowser", "CheckBox", 3, {169, 143, 78, 20}, true, true, u"Browser"},
    {"StaticText20", "Label", 3, {44, 183, 118, 20}, true, true, u"Browser Settings"},
    {"chkKioskBrowserCanChangePlaylist", "CheckBox", 3, {181, 307, 178, 20}, true, true, u"Allow Switching Playlists"},
    {"StaticText30", "Label", 3, {44, 93, 118, 20}, true, true, u"Allow"},
    {"chkKioskAllowPlayControl", "CheckBox", 3, {169, 93, 135, 20}, true, true, u"Playback Control"},
    {"StaticText31", "Label", 3, {44, 61, 118, 20}, true, true, u"Unattended Setup"},
    {"StaticText33", "Label", 3, {37, 335, 125, 20}, true, true, u"Only Search in"},
    {"StaticText18", "Label", 3, {37, 369, 125, 20}, true, true, u"\"Add To\" Playlist"},
    {"Separator6", "Separator", 3, {52, 167, 320, 6}, true, true, u""},
    {"popKioskBrowserSearch", "PopupMenu", 3, {169, 335, 185, 22}, true, false, u""},
    {"popKioskBrowserTarget", "PopupMenu", 3, {169, 367, 185, 22}, true, false, u""},
    {"Separator7", "Separator", 3, {52, 423, 320, 6}, true, true, u""},
    {"btnKioskPassword", "PushButton", 3, {120, 441, 172, 18}, true, true, u"Change Kiosk Password..."},
    {"btnWarnReset", "PushButton", 5, {140, 209, 146, 18}, true, true, u"Reset Warnings"},
    {"Separator12", "Separator", 5, {53, 194, 303, 7}, true, true, u""},
    {"StaticText47", "Label", 4, {86, 118, 79, 20}, true, true, u"Interaction"},
    {"chkBrowserTouch", "CheckBox", 4, {175, 118, 155, 20}, true, true, u"Single-Click to Open"},
    {"btnViewReset", "PushButton", 5, {140, 239, 146, 18}, true, true, u"Reset Browser Views..."},
    {"btnClearCaches", "PushButton", 5, {140, 269, 146, 18}, true, true, u"Clear Caches..."},
    {"cGroupHeader(1)", "prefs::cGroupHeader", 1, {34, 95, 164, 151}, false, true, u""},
    {"popBlankArt", "PopupMenu", 1, {45, 120, 140, 18}, true, true, u""},
    {"cBlankArtDisplay", "Canvas", 1, {45, 145, 140, 91}, true, true, u""},
    {"cGroupHeader(2)", "prefs::cGroupHeader", 1, {204, 95, 172, 151}, false, true, u""},
    {"popTrackInfo(3)", "prefs::popTrackInfo", 1, {227, 216, 140, 18}, true, true, u""},
    {"stTag1", "Label", 1, {208, 145, 14, 18}, true, true, u"1."},
    {"stTag2", "Label", 1, {208, 168, 14, 18}, true, true, u"2."},
    {"stTag3", "Label", 1, {208, 192, 14, 18}, true, true, u"3."},
    {"stTag4", "Label", 1, {208, 217, 14, 18}, true, true, u"4."},
    {"chkSolidTags", "CheckBox", 1, {227, 119, 90, 20}, true, true, u"Solid Tags"},
    // Step 4.
    {"popTrackInfo(1)", "prefs::popTrackInfo", 1, {227, 168, 140, 18}, true, true, u""},
    {"popTrackInfo(2)", "prefs::popTrackInfo", 1, {227, 192, 140, 18}, true, true, u""},
    {"popTrackInfo(0)", "prefs::popTrackInfo", 1, {227, 144, 140, 18}, true, true, u""},
    {"bvlTogglePresentationMore", "BevelButton", 1, {35, 67, 22, 22}, true, true, u""},
    {"listKioskPlaylists", "Listbox", 3, {181, 208, 185, 93}, true, false, u""},
    {"chkKioskBrowserShowPlaylists", "CheckBox", 3, {169, 183, 120, 20}, true, true, u"Show Playlists:"},
    {"chkKioskAllowInfo", "CheckBox", 3, {169, 118, 113, 20}, true, true, u"Lyrics Display"},
    {"StaticText21",
     "Label",
     6,
     {41, 100, 333, 32},
     true,
     true,
     u"\u2022 Downloaded art provided by Amazon\u00AE && iTunes Store\u00AE\r\u2022 Your music library is never "
     u"modified"},
    {"chkKioskSwitchPlaylistOnStart", "CheckBox", 3, {181, 394, 159, 20}, true, true, u"Switch to this Playlist"},
    {"chkListItemInfoUnderTitle", "CheckBox", 4, {175, 85, 126, 20}, true, true, u"Maximize Titles"},
    {"chkPlaylistsFlatListing", "CheckBox", 4, {175, 37, 170, 20}, true, true, u"Expand Playlist Folders"},
    {"chkRevealOnStart", "CheckBox", 5, {186, 41, 174, 20}, true, true, u"Locate Track in Browser"},
    {"chkVirtualKeyboardAlwaysOn", "CheckBox", 4, {175, 142, 133, 20}, true, true, u"Virtual Keyboard"},
    {"popLayout", "PopupMenu", 4, {215, 165, 99, 18}, true, true, u""},
    {"Label8", "Label", 4, {163, 166, 48, 16}, true, true, u"Layout"},
    {"StaticText381", "Label", 4, {35, 37, 130, 20}, true, true, u"List View Options"},
    {"chkBrowserCheckboxes", "CheckBox", 4, {175, 61, 139, 20}, true, true, u"Show Checkboxes"},
    {"popBrowserSearch", "PopupMenu", 4, {175, 233, 185, 20}, true, true, u""},
    {"popBrowserTarget", "PopupMenu", 4, {175, 266, 185, 20}, true, true, u""},
    {"sldVirtualDJvolume", "Slider", 2, {173, 196, 174, 23}, true, false, u""},
    {"chkDarkMode", "CheckBox", 1, {173, 10, 187, 20}, true, true, u"Use Dark Mode in Window"},
    {"Separator11", "Separator", 6, {54, 144, 303, 7}, true, true, u""},
    {"Label01", "Label", 6, {54, 170, 91, 20}, true, true, u"Web Remote"},
    {"chkWebRemote", "CheckBox", 6, {150, 170, 147, 20}, true, true, u"Allow Web Remote"},
    // Made hidden; its Open shows it, since no infrared remote is ever available.
    {"Label9", "Label", 6, {68, 197, 77, 15}, true, true, u"Accessible at:"},
    {"lblWebRemoteAddress", "Label", 6, {150, 197, 207, 15}, true, true, u"http://192.168.1.2:24523/"},
    {"btnOK", "PushButton", -1, {212, 509, 80, 20}, true, true, u"OK"},
    {"btnCancel", "PushButton", -1, {120, 509, 80, 20}, true, true, u"Cancel"},
    {"tmrMouseDrag", "Timer"},
    {"spBottom", "Separator", -1, {0, 495, 412, 4}, true, true, u""},
    // Step 5.
    {"chase", "ProgressWheel", -1, {383, 513, 16, 16}, false, true, u""},
    {"tmrSpeechStop", "Timer"},
    {"tmrKioskPlaylist", "Timer"},
    {"cCustomBack", "ColorsPicker", -1, {436, 17, 26, 20}, false, false, u""},
    {"cCustomTitle", "ColorsPicker", -1, {470, 17, 26, 20}, false, false, u""},
    {"cRemoteInfo", "Canvas", -1, {28, 607, 371, 72}, false, true, u""},
    {"Label4", "Label", -1, {81, 615, 106, 15}, true, true, u"Browser Open"},
    {"Label5", "Label", -1, {81, 635, 106, 15}, true, true, u"Browser Closed"},
    {"Label2", "Label", -1, {193, 615, 201, 15}, true, true, u"Remote Controls Browser Navigation"},
    {"Label3", "Label", -1, {193, 635, 201, 15}, true, true, u"Remote Controls Playback"},
    {"cRemoteImage", "Canvas", -1, {38, 611, 27, 64}, true, true, u""},
    {"cRemoteImage1", "Canvas", -1, {67, 611, 25, 64}, true, true, u""},
    {"Label6", "Label", -1, {81, 655, 106, 15}, true, true, u"Menu Button"},
    {"Label1", "Label", -1, {193, 655, 164, 15}, true, true, u"Toggles Browser"},
    {"cRemoteInfoHover", "Canvas", -1, {-19, 635, 22, 22}, false, true, u""},
    {"chkRemoteSoundEffects", "CheckBox", -1, {538, 330, 114, 20}, false, false, u"Sound Effects"},
    {"SharingSocket1", "SharingSocket"},
    {"ToolbarPrefs1", "ToolbarPrefs"},
    {"StaticText9", "Label", -1, {474, 193, 58, 20}, false, false, u"Visibility"},
    {"chkNoHide", "CheckBox", -1, {538, 217, 97, 20}, false, false, u"Don't Hide"},
    // Made disabled; its Open enables it on every system this runs on.
    {"chkAllSpaces", "CheckBox", -1, {538, 193, 143, 20}, false, true, u"Show in all Spaces"},
    {"chkAppleRemotecapture", "CheckBox", -1, {555, 641, 128, 20}, false, false, u"Capture Remote"},
    // Its Open sets it visible (the remote is never available); it still lies outside the frame.
    {"Label7", "Label", -1, {436, 664, 343, 15}, true, false, u"Apple IR Remote not supported by this machine."},
    {"StaticText57", "Label", -1, {436, 641, 112, 20}, false, false, u"Apple IR Remote"},
    {"chkListVideoPlaylists", "CheckBox", -1, {533, 443, 115, 20}, false, false, u"Include in List"},
    {"chkVideoFront", "CheckBox", -1, {533, 468, 158, 20}, false, false, u"Bring iTunes to Front"},
    {"StaticText41", "Label", -1, {436, 443, 87, 20}, false, true, u"TV && Movies"},
    {"chkRadioMultipleBitrates", "CheckBox", -1, {533, 411, 180, 20}, false, false, u"Include Multiple Bitrates"},
    {"chkBrowserScrollLongText", "CheckBox", -1, {538, 139, 129, 20}, false, false, u"Scroll Long Text"},
};

// One entry for each creation step, in step order. The sum, 4 x 30 + 29 = 149, has to equal the
// number of rows in kDesign and the total expected in ClassesFollowTheNames.
constexpr int kStepSizes[] = {30, 30, 30, 30, 29};

// The design values as the tables and the controls' Open handlers leave them: no pane is filled
// from the settings.
class Design : public PrefsWindowTest {
 protected:
  // The empty table has to be in force before the base SetUp makes the window ready. Installed
  // afterwards, it would come too late for the pane shown at opening, whose load steps would
  // already have replaced design values such as popup rows.
  void SetUp() override {
    noPanes = std::make_unique<PrefsPaneTable::Override>(PrefsPaneTable::Table{});
    PrefsWindowTest::SetUp();
  }
  // Runs in the reverse order of SetUp: the base class finishes with the window while the empty
  // table still applies, and only then does the reset bring back the panes' own steps for tests
  // that follow.
  void TearDown() override {
    PrefsWindowTest::TearDown();
    noPanes.reset();
  }
  // Held by pointer so that the override starts and ends at chosen points in SetUp and TearDown
  // instead of living exactly as long as the fixture object.
  std::unique_ptr<PrefsPaneTable::Override> noPanes;
};

TEST_F(Design, CreationOrderIsTheRosterOfTheFiveSteps) {
  QStringList built;
  for (QObject* o : window->Controls()) built << o->objectName();
  QStringList roster;
  for (const DesignCase& c : kDesign) roster << QString::fromLatin1(c.name);
  // Compares whole lists, so an instance that is missing, extra, renamed or swapped with its
  // neighbour fails here. The other tests look controls up by name or count them and would not
  // notice a changed order.
  EXPECT_EQ(built, roster);
  const auto groups = winPreferences::DesignGroups();
  // Has to be an ASSERT: the loop below indexes kStepSizes by group number, and a sixth group
  // would read past the end of the array.
  ASSERT_EQ(groups.size(), std::size(kStepSizes));
  for (size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i].objects.size(), size_t(kStepSizes[i])) << "step " << i;
}

TEST_F(Design, EveryInstanceHasItsClassPlaceAndText) {
  for (const DesignCase& c : kDesign) {
    SCOPED_TRACE(c.name);
    QObject* o = window->Control(c.name);
    // A missing control ends the whole test, not just this row, because the lines below
    // dereference the pointer. Rows after it stay unchecked until the name is found again.
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->inherits(c.className)) << o->metaObject()->className();
    // Null for the timers, which are not widgets. That is why the null rectangle is tested first
    // and the pointer is asserted only after it: any row that gives a rectangle must be a widget.
    auto* w = qobject_cast<QWidget*>(o);
    if (c.rect.isNull()) continue;  // timers, the socket and the toolbar have no design place
    ASSERT_NE(w, nullptr);
    // Controls that lie on the window itself and not on a page of the view are expected to give
    // -1, the default of the page field.
    EXPECT_EQ(PageOf(w), c.page);
    // The opening moves the bottom controls up to the bottom edge of the pane it shows.
    const QRect rect = ControlDesign::WindowRect(w, window->Content());
    // Only the top of these four depends on the pane. On page 0 the lowest visible control,
    // chkAlwaysShowTime, ends at 191 + 20 = 211, so the content is 211 + 75 = 286 high and the OK
    // button sits at 286 - 40 = 246 instead of its design top of 509. Left edge and size stay as
    // designed and are still compared.
    if (QStringList{"spBottom", "btnOK", "btnCancel", "chase"}.contains(QLatin1String(c.name))) {
      EXPECT_EQ(rect.left(), c.rect.left());
      EXPECT_EQ(rect.size(), c.rect.size());
    } else {
      EXPECT_EQ(rect, c.rect);
    }
    // isHidden() and not isVisible(): the latter is also false for a control whose page or group
    // is not on view, which would make nearly the whole roster depend on the page shown.
    EXPECT_EQ(!w->isHidden(), c.visible);
    // Asks whether the control would be enabled if the content area were, so the state of the
    // window above that area cannot change the result.
    EXPECT_EQ(w->isEnabledTo(window->Content()), c.enabled);
    const QString text = QString::fromUtf16(c.text);
    // Text() gives back the text as it was set, with doubled ampersands and carriage returns
    // intact, so the roster spells them that way. The form prepared for display is checked through
    // text() in ValuesOfTheOtherKinds.
    if (auto* label = qobject_cast<Label*>(o)) {
      EXPECT_EQ(label->Text(), text);
    }
    if (auto* box = qobject_cast<CheckBox*>(o)) {
      EXPECT_EQ(box->Caption(), text);
    }
    if (auto* button = qobject_cast<PushButton*>(o)) {
      EXPECT_EQ(button->Caption(), text);
    }
  }
}

TEST_F(Design, ClassesFollowTheNames) {
  QHash<QString, int> byClass;
  for (QObject* o : window->Controls()) {
    for (const char* cls :
         {"Label", "CheckBox", "PopupMenu", "PushButton", "Separator", "Timer", "Listbox", "ColorsPicker", "PagePanel",
          "BevelButton", "Slider", "ProgressWheel", "ToolbarPrefs", "SharingSocket"}) {
      // There is no break after a match, because inherits() also accepts subclasses and each name
      // is tried. The four popTrackInfo members are counted as PopupMenu this way: 14 plain popups
      // + 4 = 18.
      if (o->inherits(cls)) ++byClass[QString::fromLatin1(cls)];
    }
    // Canvas is counted apart from the list above so that the two colour pickers are not counted a
    // second time under it. The eight that remain are five plain canvases and the three
    // cGroupHeader members.
    if (o->inherits("Canvas") && !o->inherits("ColorsPicker")) ++byClass[QStringLiteral("Canvas")];
  }
  // The counts add up to 149, the size of the whole roster, so each instance falls into exactly
  // one class. An instance of a class not listed would leave the hash equal but break the total
  // checked below. A class without instances has no key at all, not a zero.
  const QHash<QString, int> expected = {
      {"Label", 51},      {"CheckBox", 41}, {"PopupMenu", 18},    {"PushButton", 9},   {"Separator", 9},
      {"Canvas", 8},      {"Timer", 3},     {"Listbox", 2},       {"ColorsPicker", 2}, {"PagePanel", 1},
      {"BevelButton", 1}, {"Slider", 1},    {"ProgressWheel", 1}, {"ToolbarPrefs", 1}, {"SharingSocket", 1}};
  EXPECT_EQ(byClass, expected);
  EXPECT_EQ(window->Controls().size(), 149);
}

TEST_F(Design, InstancesPerPage) {
  // Asserted because perPage has eight entries and is indexed by page number; a ninth page with
  // controls on it would run past the end of the list.
  ASSERT_EQ(window->view()->PanelCount(), 8);
  QList<int> perPage(8, 0);
  for (QObject* o : window->Controls()) {
    auto* w = qobject_cast<QWidget*>(o);
    // Objects that are not widgets, and widgets lying outside the pages, are left out. The seven
    // filled pages hold 11 + 27 + 12 + 19 + 19 + 14 + 13 = 115 instances, and the other 34 of the
    // 149 are the rows with page -1.
    if (w && PageOf(w) >= 0) ++perPage[PageOf(w)];
  }
  EXPECT_EQ(perPage, QList<int>({11, 27, 12, 19, 19, 14, 13, 0}));
  EXPECT_EQ(window->view()->Value(), 0);
}

TEST_F(Design, ArraysHaveOnlyTheirMembers) {
  // The two arrays start at different indexes: the group headers run from 1 to 3, the track popups
  // from 0 to 3. Index 0 is therefore a miss for the first and a member of the second, and a miss
  // has to give null instead of a neighbouring member.
  for (int i : {-1, 0, 4}) EXPECT_EQ(window->cGroupHeader(i), nullptr) << i;
  for (int i : {-1, 4}) EXPECT_EQ(window->popTrackInfo(i), nullptr) << i;
  for (int i = 1; i <= 3; ++i) {
    ASSERT_NE(window->cGroupHeader(i), nullptr);
    EXPECT_EQ(window->cGroupHeader(i)->Index(), i);
    // The indexed accessor and the lookup by name have to lead to the same object, which ties the
    // number in the brackets of the name to Index().
    EXPECT_EQ(window->Control(QStringLiteral("cGroupHeader(%1)").arg(i).toStdString()), window->cGroupHeader(i));
  }
  for (int i = 0; i <= 3; ++i) {
    ASSERT_NE(window->popTrackInfo(i), nullptr);
    EXPECT_EQ(window->popTrackInfo(i)->Index(), i);
    // Every track-line popup sits in the "Track Tags" group.
    EXPECT_EQ(window->popTrackInfo(i)->parentWidget(), window->cGroupHeader(2));
  }
  // Finds array members by the bracket in their names, so an unexpected fourth header or a new
  // array shows up here even though no accessor is called for it. A set is enough, since creation
  // order is covered by the roster.
  QSet<QString> arrayNames;
  for (QObject* o : window->Controls()) {
    if (o->objectName().contains(QLatin1Char('('))) arrayNames << o->objectName();
  }
  EXPECT_EQ(arrayNames, QSet<QString>({"cGroupHeader(1)", "cGroupHeader(2)", "cGroupHeader(3)", "popTrackInfo(0)",
                                       "popTrackInfo(1)", "popTrackInfo(2)", "popTrackInfo(3)"}));
}

TEST_F(Design, PopupRowsAndSelections) {
  // Shared by the first three track popups, which differ only in the row selected. A lone hyphen
  // stands for a separator and takes up a row number like any other entry, so Album Artist is row
  // 4.
  const QStringList trackTags = {"Title",    "Artist",       "Album", "-", "Album Artist", "Composer",
                                 "Comments", "Track Number", "Year",  "-", "(Empty)"};
  // The table has 18 cases, one for each popup counted in ClassesFollowTheNames, so a new popup
  // needs a case here too.
  struct Case {
    PopupMenu* menu;
    QStringList rows;
    // Counted from 0 with separators included, and -1 when nothing is selected. For
    // popTrackInfo(3) the separators are rows 4 and 8, which is how its expected selection comes
    // to be 8.
    int selected;
    bool enabled;
  } cases[] = {
      {window->popTrackInfo(0), trackTags, 0, true},
      {window->popTrackInfo(1), trackTags, 1, true},
      {window->popTrackInfo(2), trackTags, 2, true},
      // Its design selects the second separator; loading the pane replaces rows and selection.
      {window->popTrackInfo(3),
       {"Title", "Artist", "Album", "Year", "-", "Album Artist", "Composer", "Comments", "-", "(Empty)"},
       8,
       true},
      {window->popLayout(), {"ABC", "QWERTY"}, 0, true},
      {window->popDJcount(), {"Every Song", "Every Other Song", "Last Two Songs", "Last Three Songs"}, -1, false},
      {window->popStatusDelay(), {"1-2 seconds", "3-6 seconds", "5-10 seconds"}, -1, true},
      {window->popTransitionDuration(), {"1/4 second", "1/3 second", "1/2 second", "1 second", "2 seconds"}, 0, true},
      {window->popBlankArt(), {"Default", "-", "Choose..."}, 0, true},
      {window->popRadioMinBitrate(),
       {"No Minimum", "-", "32 kbps", "64 kbps", "96 kbps", "128\tkbps", "192 kbps", "256 kbps", "320 kbps"},
       -1,
       true},
      // Popups filled only when their pane loads: nothing to select yet.
      {window->popAmazonCountry(), {}, -1, true},
      {window->popFont(), {}, -1, true},
      {window->popFlip(), {}, -1, false},
      {window->popBrowserTimeout(), {}, -1, true},
      {window->popKioskBrowserSearch(), {}, -1, false},
      {window->popKioskBrowserTarget(), {}, -1, false},
      {window->popBrowserSearch(), {}, -1, true},
      {window->popBrowserTarget(), {}, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu->objectName().toStdString());
    EXPECT_EQ(c.menu->InitialValue(), c.rows);
    EXPECT_EQ(c.menu->ListIndex(), c.selected);
    EXPECT_EQ(c.menu->isEnabled(), c.enabled);
    // Works in both directions: a hyphen must have become a separator, and an ordinary row must
    // not have. In popBlankArt only row 1 may answer true. Popups with no rows skip the loop.
    for (int row = 0; row < c.rows.size(); ++row) EXPECT_EQ(c.menu->IsSeparator(row), c.rows[row] == "-") << row;
  }
  // The selected index alone would not show that the widget displays the matching row, so the text
  // on view is compared as well: indexes 0, 1 and 2 have to read as the first three entries of
  // trackTags.
  EXPECT_EQ(window->popTrackInfo(0)->currentText(), "Title");
  EXPECT_EQ(window->popTrackInfo(1)->currentText(), "Artist");
  EXPECT_EQ(window->popTrackInfo(2)->currentText(), "Album");
  EXPECT_EQ(window->popLayout()->currentText(), "ABC");
}

TEST_F(Design, ValuesOfTheOtherKinds) {
  // Ticked at creation: these three only.
  QStringList ticked;
  // Names are gathered in creation order and compared as a list, so the expected names have to
  // stay in that order too: chkAlwaysShowTime comes from step 2 and the others from step 3.
  for (QObject* o : window->Controls()) {
    if (auto* box = qobject_cast<CheckBox*>(o); box && box->Value()) ticked << box->objectName();
  }
  EXPECT_EQ(ticked,
            QStringList({"chkAlwaysShowTime", "chkKioskHasBrowser", "chkKioskAllowPlayControl", "chkSolidTags"}));

  // The range starts at 1, so the slider itself cannot be set to zero. It is disabled by design,
  // as its roster row also states.
  Slider* volume = window->sldVirtualDJvolume();
  EXPECT_EQ(volume->minimum(), 1);
  EXPECT_EQ(volume->maximum(), 100);
  EXPECT_EQ(volume->singleStep(), 1);
  EXPECT_EQ(volume->pageStep(), 20);
  EXPECT_FALSE(volume->isEnabled());
  EXPECT_EQ(volume->toolTip(), "Set a manual volume");

  Listbox* playlists = window->listKioskPlaylists();
  EXPECT_EQ(playlists->SelectionType(), Listbox::SelectionMultiple);
  EXPECT_EQ(playlists->DefaultRowHeight(), 18);
  EXPECT_EQ(playlists->columnCount(), 1);
  EXPECT_FALSE(playlists->HasHeading());
  EXPECT_FALSE(playlists->isEnabled());
  // The width specification is checked both as the text that was set and as the resulting width of
  // column 0, so a string that is stored but never applied would fail. The list has no rows
  // because nothing has loaded the Presentation pane.
  Listbox* transitions = window->listTransition();
  EXPECT_EQ(transitions->columnCount(), 2);
  EXPECT_EQ(transitions->ColumnWidths(), "70,*");
  EXPECT_EQ(transitions->columnWidth(0), 70);
  EXPECT_EQ(transitions->DefaultRowHeight(), 20);
  EXPECT_EQ(transitions->SelectionType(), Listbox::SelectionSingle);
  EXPECT_EQ(transitions->rowCount(), 0);

  // A disclosure button that starts closed, which agrees with the three group headers being hidden
  // in the roster. Its value also picks the load step of the Presentation pane: code 21 while
  // closed, 31 once open.
  EXPECT_TRUE(window->bvlTogglePresentationMore()->Disclosure());
  EXPECT_FALSE(window->bvlTogglePresentationMore()->Value());
  // Both flags are checked on both buttons, so setting the two on one button, or exchanging them,
  // fails.
  EXPECT_TRUE(window->btnOK()->Default());
  EXPECT_FALSE(window->btnOK()->Cancel());
  EXPECT_TRUE(window->btnCancel()->Cancel());
  EXPECT_FALSE(window->btnCancel()->Default());

  // A doubled ampersand shows as one; the carriage return breaks the line.
  EXPECT_EQ(window->StaticText21()->text().count(QLatin1Char('&')), 1);
  // Reads text(), the display form, where the roster compares Text(). The same label is stored
  // with two ampersands and a carriage return and shown with one ampersand and a line feed.
  EXPECT_TRUE(window->StaticText21()->text().contains(QStringLiteral("Amazon\u00AE & iTunes Store\u00AE\n")));
  EXPECT_EQ(window->StaticText41()->text(), "TV & Movies");
  EXPECT_FALSE(window->Label9()->isHidden()) << "shown by its Open";

  // Help tags keep their trailing blanks.
  EXPECT_TRUE(window->chkAskToOpeniTunes()->toolTip().endsWith(QLatin1String("launching  ")));
  EXPECT_TRUE(window->chkAutoHideLinks()->toolTip().endsWith(QLatin1String("available. ")));
  EXPECT_EQ(window->cGroupHeader(2)->toolTip(), "Note: Some tags don't apply to radio streams.");

  // Sizes, weights and colours of labels.
  struct LabelCase {
    Label* label;
    // In points, with 0 meaning the standard size. The exact float comparison below is sound
    // because 0 and 11 are both represented without rounding.
    float size;
    bool bold, underline;
    quint32 colour;
    int align;
    bool multiline;
  } labels[] = {
      {window->stTransMessage(), 11, false, false, 0x6E6E6E, Label::AlignLeft, false},
      {window->StaticText36(), 11, false, false, 0x7F7F7F, Label::AlignCenter, true},
      {window->StaticText6(), 11, false, false, 0x7F7F7F, Label::AlignLeft, true},
      {window->StaticText2(), 0, false, false, 0x000000, Label::AlignRight, false},
      {window->Label4(), 11, true, false, 0x000000, Label::AlignRight, false},
      {window->StaticText57(), 0, false, true, 0x0000FF, Label::AlignRight, false},
      {window->lblWebRemoteAddress(), 11, false, true, 0x0000FF, Label::AlignLeft, false},
  };
  // The cases are samples, picked to cover left, right and centred text, bold, underlined, grey
  // and blue labels, and single and multiple lines; the remaining labels are not checked for
  // style.
  for (const LabelCase& c : labels) {
    SCOPED_TRACE(c.label->objectName().toStdString());
    EXPECT_EQ(c.label->TextSize(), c.size);
    // Bold and underline are read from the widget's actual font and not from a stored property, so
    // a style that is recorded but never applied is caught.
    EXPECT_EQ(c.label->font().bold(), c.bold);
    EXPECT_EQ(c.label->font().underline(), c.underline);
    EXPECT_EQ(c.label->TextColor(), Color::FromHex(c.colour));
    EXPECT_EQ(c.label->TextAlign(), c.align);
    // A multiline label has to wrap its words. StaticText6, for example, is 170 wide and 29 high,
    // and its sentence is meant to run over more than one line.
    EXPECT_EQ(c.label->wordWrap(), c.multiline);
  }
  // An 11-point text is smaller than the standard one.
  EXPECT_LT(window->stTransMessage()->font().pointSizeF(), window->StaticText2()->font().pointSizeF());
  EXPECT_TRUE(window->lblWebRemoteAddress()->Selectable());
}

}  // namespace
