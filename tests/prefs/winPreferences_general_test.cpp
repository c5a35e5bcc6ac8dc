// The General pane: the inverted "Toolbar" box, and which changes reach the main window at once
// or set the refresh mark on OK.
#include "platform/CheckBox.h"
#include "prefs/PrefsPaneFixture.h"
#include "support/QtPrinters.h"

namespace {

using GeneralPane = PrefsPaneTest;

// The box reads the opposite of the stored value: ShowPosition true must show it unticked. Saving
// has to invert it again, so the setting is compared after OK as well. Running both values catches
// an inversion missing on one side.
TEST_F(GeneralPane, ToolbarShowsTheInverseOfShowPositionAndOkWithoutChangesCallsNothing) {
  for (const bool showPosition : {true, false}) {
    SCOPED_TRACE(showPosition);
    Preferences::ShowPosition = showPosition;
    Preferences::AskToOpeniTunes = true;
    Preferences::AlertiTunesUnresponsive = false;
    Open(0);
    EXPECT_EQ(window->chkShowPosition()->Value(), !showPosition);
    EXPECT_TRUE(window->chkAskToOpeniTunes()->Value());
    EXPECT_FALSE(window->chkAlertiTunesUnresponsive()->Value());
    EXPECT_EQ(PressOK(), QStringList{"SaveSettings"}) << "no host call and no mark";
    EXPECT_EQ(Preferences::ShowPosition, showPosition);
    EXPECT_TRUE(Preferences::AskToOpeniTunes);
    EXPECT_FALSE(Preferences::AlertiTunesUnresponsive);
  }
}

TEST_F(GeneralPane, EachChangeStoresItsSettingAndActsAsItsRuleSays) {
  struct Case {
    const char* what;
    // A pointer to the accessor, not to a box, because the window is only opened inside the loop.
    CheckBox* (winPreferences::*box)() const;
    QStringList atOnce;  // calls before the settings are stored
    bool refresh;
    // True once the setting holds its new value, so settings that start on are negated. The last
    // case also checks that ShowPosition kept its value.
    std::function<bool()> stored;
  } cases[] = {
      {"ask before starting",
       &winPreferences::chkAskToOpeniTunes,
       {},
       false,
       [] { return Preferences::AskToOpeniTunes; }},
      {"clean tags", &winPreferences::chkCleanTagDisplay, {}, true, [] { return Preferences::CleanTags; }},
      {"rating", &winPreferences::chkAutoHideRating, {}, true, [] { return !Preferences::AutoHideRating; }},
      {"links show the website line again",
       &winPreferences::chkAutoHideLinks,
       {"ShowWebsiteLine"},
       true,
       [] { return !Preferences::AutoHideLinks; }},
      {"toolbar re-lays out at once",
       &winPreferences::chkShowPosition,
       {"AlignControls", "UpdatePlayer(false)"},
       true,
       [] { return !Preferences::ShowPosition; }},
      {"track time alone also re-lays out at once",
       &winPreferences::chkAlwaysShowTime,
       {"AlignControls", "UpdatePlayer(false)"},
       true,
       [] { return !Preferences::AlwaysShowTime && Preferences::ShowPosition; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a change stored by one case would carry over and turn the next toggle the
    // other way round.
    TestEnvironment::ResetSettingsToDefaults();  // ShowPosition, AlwaysShowTime, links, rating on
    Open(0);
    CheckBox* box = (window->*c.box)();
    box->SetValue(!box->Value());
    // The order counts: the toolbar case expects AlignControls, UpdatePlayer(false), SaveSettings
    // and then the refresh mark.
    QStringList expected = c.atOnce;
    expected << "SaveSettings";
    if (c.refresh) expected << kMainRefresh;
    EXPECT_EQ(PressOK(), expected);
    EXPECT_TRUE(c.stored());
  }
}

TEST_F(GeneralPane, APaneNeverShownIsNotSaved) {
  Preferences::CleanTags = true;
  // Pane 5 is opened instead of pane 0. CleanTags was set to true so that saving a General box
  // left unticked would show as a change.
  Open(5);
  PressOK();
  EXPECT_TRUE(Preferences::CleanTags);
}

}  // namespace
