// The Browser pane: the idle time rows, the radio bit rate, the keyboard layout's case, the
// playlist popups, the parked boxes carried, and which marks the changes set.
#include "core/BrowserPreferences.h"
#include "platform/CheckBox.h"
#include "platform/PopupMenu.h"
#include "prefs/PrefsPaneFixture.h"
#include "support/QtPrinters.h"

namespace {

using BrowserPane = PrefsPaneTest;
namespace B = BrowserPreferences;

// Finds a row by its text, so that a test need not know where separators shift the positions.
int RowOf(PopupMenu* menu, const QString& text) { return menu->findText(text); }

TEST_F(BrowserPane, IdleTimeRowsSelectTheStoredTimeOrNeverAndAChangeResetsTheTimerFirst) {
  // A change is judged against the stored value, not against the row first shown. A stored 45 has
  // no row, shows as "Never" and is saved as 0, so the timer is reset although the user chose
  // nothing. A stored 120 left alone is saved as 120 and resets nothing.
  struct Case {
    qint64 stored;
    QString shown;
    QString chosen;  // "" leaves the row shown
    qint64 saved;
    bool reset;
  } cases[] = {
      {45, "Never", "", 0, true}, {120, "2 minutes", "10 minutes", 600, true}, {120, "2 minutes", "", 120, false},
      {0, "Never", "", 0, false}, {30, "30 seconds", "", 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    B::IdleTimeout = c.stored;
    Open(4);
    PopupMenu* menu = window->popBrowserTimeout();
    EXPECT_EQ(menu->count(), 7);
    EXPECT_TRUE(menu->IsSeparator(5));
    EXPECT_EQ(menu->currentText(), c.shown);
    if (!c.chosen.isEmpty()) menu->SetListIndex(RowOf(menu, c.chosen));
    const QStringList calls = PressOK();
    EXPECT_EQ(B::IdleTimeout, c.saved);
    // The reset has to come before every other call that OK causes. The check for an empty list
    // comes first because first() must not be called on one.
    EXPECT_EQ(!calls.isEmpty() && calls.first() == "ResetBrowserIdleTimer", c.reset) << calls.join(", ").toStdString();
    EXPECT_EQ(calls.count("ResetBrowserIdleTimer"), c.reset ? 1 : 0);
  }
}

TEST_F(BrowserPane, RadioMinimumFallsBackToNoMinimumAndIsStoredWithAReload) {
  // 100 matches no row, so "No Minimum" is shown and OK writes 0; as 0 differs from 100, the list
  // is reloaded without any choice by the user. The 128 row holds a tab and must still be
  // recognised, or its value would be lost on OK.
  struct Case {
    qint64 stored;
    QString shown;
    qint64 saved;
    bool reload;
  } cases[] = {{0, "No Minimum", 0, false},
               {100, "No Minimum", 0, true},
               {128, "128\tkbps", 128, false},
               {320, "320 kbps", 320, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    B::RadioMinBitrate = c.stored;
    B::RadioMultipleBitrates = true;
    Open(4);
    EXPECT_EQ(window->popRadioMinBitrate()->currentText(), c.shown);
    EXPECT_EQ(PressOK().contains("ReloadBrowserList"), c.reload);
    EXPECT_EQ(B::RadioMinBitrate, c.saved);
    EXPECT_TRUE(B::RadioMultipleBitrates) << "carried by its parked box";
  }
}

TEST_F(BrowserPane, KeyboardLayoutIsComparedIgnoringCase) {
  // When the stored name equals the row's apart from case, it is kept as written: "qwerty" isn't
  // turned into "QWERTY" and nothing is refreshed. An unknown name such as "Dvorak" shows as row
  // 1, so OK stores "QWERTY" and refreshes, even with no choice made.
  struct Case {
    QString stored;
    int row;
    QString choose;  // "" leaves the row
    QString saved;
    bool refresh;
  } cases[] = {
      {"qwerty", 1, "", "qwerty", false},   {"abc", 0, "", "abc", false},      {"Dvorak", 1, "", "QWERTY", true},
      {"ABC", 0, "QWERTY", "QWERTY", true}, {"QWERTY", 1, "ABC", "ABC", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    B::VirtualKeyboardLayout = c.stored;
    Open(4);
    EXPECT_EQ(window->popLayout()->ListIndex(), c.row);
    if (!c.choose.isEmpty()) window->popLayout()->SetListIndex(RowOf(window->popLayout(), c.choose));
    EXPECT_EQ(PressOK().contains("InitKeyboardLayout"), c.refresh);
    EXPECT_EQ(B::VirtualKeyboardLayout, c.saved);
  }
}

// The fade is the weakest mark: it's set when the checkboxes change alone and gives way as soon as
// another change asks for a reload or a refresh, since those take its place.
TEST_F(BrowserPane, TheMarksOfEachChange) {
  struct Case {
    const char* what;
    // Runs between loading and OK. Each edit inverts the box's current value, so it's a change
    // whatever the default is.
    std::function<void(winPreferences*)> edit;
    bool reload, refresh, fade;
  } cases[] = {
      {"nothing", [](winPreferences*) {}, false, false, false},
      {"checkboxes alone fade the list",
       [](winPreferences* w) { w->chkBrowserCheckboxes()->SetValue(!w->chkBrowserCheckboxes()->Value()); }, false,
       false, true},
      {"checkboxes with folders reload instead",
       [](winPreferences* w) {
         w->chkBrowserCheckboxes()->SetValue(!w->chkBrowserCheckboxes()->Value());
         w->chkPlaylistsFlatListing()->SetValue(!w->chkPlaylistsFlatListing()->Value());
       },
       true, false, false},
      {"checkboxes with the keyboard refresh instead",
       [](winPreferences* w) {
         w->chkBrowserCheckboxes()->SetValue(!w->chkBrowserCheckboxes()->Value());
         w->chkVirtualKeyboardAlwaysOn()->SetValue(!w->chkVirtualKeyboardAlwaysOn()->Value());
       },
       false, true, false},
      {"maximize titles reloads",
       [](winPreferences* w) { w->chkListItemInfoUnderTitle()->SetValue(!w->chkListItemInfoUnderTitle()->Value()); },
       true, false, false},
      {"touch and covers are written without a mark",
       [](winPreferences* w) {
         w->chkBrowserTouch()->SetValue(!w->chkBrowserTouch()->Value());
         w->chkBrowserArt()->SetValue(!w->chkBrowserArt()->Value());
       },
       false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before has saved its edits; without this they would be the starting point of the
    // next one.
    TestEnvironment::ResetSettingsToDefaults();
    host.listVisible = true;
    Open(4);
    c.edit(window);
    const QStringList calls = PressOK();
    EXPECT_EQ(calls.contains("ReloadBrowserList"), c.reload);
    // InitKeyboardLayout is the first of the calls made for the main window's refresh, and stands
    // for all of them here.
    EXPECT_EQ(calls.contains("InitKeyboardLayout"), c.refresh);
    EXPECT_EQ(calls.contains("CrossFadeList"), c.fade);
  }
}

TEST_F(BrowserPane, MaximizeTitlesIsTheInverseOfInfoUnderTitle) {
  B::ListItemInfoUnderTitle = false;
  Open(4);
  // The box shows the opposite of the setting, on loading and on saving alike: false ticks it, and
  // clearing it stores true. Turning the value round in only one of the two steps would flip the
  // setting with each OK.
  EXPECT_TRUE(window->chkListItemInfoUnderTitle()->Value());
  window->chkListItemInfoUnderTitle()->SetValue(false);
  PressOK();
  EXPECT_TRUE(B::ListItemInfoUnderTitle);
}

TEST_F(BrowserPane, ParkedBoxesCarryTheirSettingsWithoutAReload) {
  // Mixed values, so a save step that wrote the same state for all four would be noticed. OK
  // writes each one back from its box, and writing an unchanged value must not count as a change
  // that reloads the list.
  B::ScrollLongText = false;
  B::IncludeVideoSources = true;
  B::FrontiTunesForVideo = false;
  B::RadioMultipleBitrates = true;
  Open(4);
  EXPECT_FALSE(PressOK().contains("ReloadBrowserList"));
  EXPECT_FALSE(B::ScrollLongText);
  EXPECT_TRUE(B::IncludeVideoSources);
  EXPECT_FALSE(B::FrontiTunesForVideo);
  EXPECT_TRUE(B::RadioMultipleBitrates);
}

TEST_F(BrowserPane, PlaylistPopupsWithoutASelectionKeepTheirIds) {
  // The host offers no playlists here, so neither popup has a selected row to take an ID from.
  // Saving must then keep the stored IDs instead of writing empty ones.
  B::SourcePlaylistID = "SRC";
  B::TargetPlaylistID = "[default]";
  Open(4);
  // The first argument tells the two menus apart: false fills the source menu, true the target
  // menu. The second is the stored ID to be selected.
  EXPECT_TRUE(host.calls.contains("PopulatePlaylistPopupMenu(false,SRC)"));
  EXPECT_TRUE(host.calls.contains("PopulatePlaylistPopupMenu(true,[default])"));
  EXPECT_FALSE(PressOK().contains("ReloadBrowserList"));
  EXPECT_EQ(B::SourcePlaylistID, "SRC");
  EXPECT_EQ(B::TargetPlaylistID, "[default]");
}

TEST_F(BrowserPane, AChosenPlaylistIsStoredWithAReload) {
  // Pairs of name and ID. The stored "P1" selects "Party" in row 1, and row 2 then gives "P2".
  host.playlists = {{"Current Playlist", ""}, {"Party", "P1"}, {"Jazz", "P2"}};
  B::SourcePlaylistID = "P1";
  B::TargetPlaylistID = "[default]";  // names no playlist: the menu selects its first row
  Open(4);
  EXPECT_EQ(window->popBrowserSearch()->currentText(), "Party");
  window->popBrowserSearch()->SetListIndex(2);
  EXPECT_TRUE(PressOK().contains("ReloadBrowserList"));
  EXPECT_EQ(B::SourcePlaylistID, "P2");
  // Unlike a popup without a selection, this one has its first row selected, so that row's empty
  // ID replaces "[default]" although the user never touched the menu.
  EXPECT_EQ(B::TargetPlaylistID, "");
}

}  // namespace
