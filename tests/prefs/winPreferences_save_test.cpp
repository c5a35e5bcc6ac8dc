// OK and Cancel against a recording host: the panes saved in the order first filled, the settings
// stored once, the marks acted on once each and in order; Cancel (and any close but OK) undoing
// the three previews with at most one scheme reload and one redraw.
#include "prefs/PrefsFrameFixture.h"
#include "support/QtPrinters.h"

namespace {

using Save = PrefsFrameTest;

const QStringList kRefresh = {"InitKeyboardLayout", "ShowAutoHideItems", "LoadFromQue(false)",
                              "AlignControls",      "RedrawMainWindow",  "ResetIdleTimer"};

TEST_F(Save, OkAtOnceSavesThePaneShownAndDoesNothingMore) {
  Open(4);
  host.calls.clear();
  window->btnOK()->click();
  EXPECT_EQ(host.calls, (QStringList{"save(4)", "SaveSettings"}));
  EXPECT_FALSE(winPreferences::HasInstance());
  EXPECT_FALSE(GlobalModule::bWinPrefsOpen);
}

TEST_F(Save, PanesAreSavedOnceInTheOrderFirstFilledThenTheSettingsStored) {
  Open(3);
  Press(0);
  Press(3);
  Press(1);
  window->bvlTogglePresentationMore()->SetValue(true);
  window->Load(1);
  Press(0);
  host.calls.clear();
  window->btnOK()->click();
  EXPECT_EQ(host.calls, (QStringList{"save(3)", "save(0)", "save(21)", "save(31)", "SaveSettings"}));
  EXPECT_EQ(Preferences::PrefPane, 0);
}

TEST_F(Save, MarksAreActedOnOnceEachInOrder) {
  auto with = [](QStringList head, const QStringList& tail) { return head << tail; };
  struct Case {
    const char* name;
    const char* general;  // marks set by the General pane's step (code 0)
    const char* kiosk;    // and by the Kiosk pane's (code 3)
    bool listVisible;
    QStringList after;  // the calls after the settings are stored
  } cases[] = {
      {"nothing", "", "", true, {}},
      {"fade, list shown", "f", "", true, {"CrossFadeList"}},
      {"fade, list hidden", "f", "", false, {}},
      {"fade and reload", "f", "b", true, {"ReloadBrowserList"}},
      {"fade and refresh", "fr", "", true, kRefresh},
      {"refresh asked twice", "r", "r", true, kRefresh},
      {"artwork", "", "a", false, with({"ForgetGenericArt", "ClearDisplayCache", "LoadArtworkWithFade"}, kRefresh)},
      {"artwork and refresh", "r", "a", false,
       with({"ForgetGenericArt", "ClearDisplayCache", "LoadArtworkWithFade"}, kRefresh)},
      {"track check last", "t", "rbt", true, with(with({"ReloadBrowserList"}, kRefresh), {"CheckID(true)"})},
      {"everything", "fbr", "at", true,
       with(with({"ReloadBrowserList", "ForgetGenericArt", "ClearDisplayCache", "LoadArtworkWithFade"}, kRefresh),
            {"CheckID(true)"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    marksByCode = {{0, QString::fromLatin1(c.general)}, {3, QString::fromLatin1(c.kiosk)}};
    host.listVisible = c.listVisible;
    Open(0);
    Press(3);
    host.calls.clear();
    window->btnOK()->click();
    // A visible list's look is taken before any pane writes a setting it draws from.
    const QStringList look = c.listVisible ? QStringList{"ListLook"} : QStringList{};
    EXPECT_EQ(host.calls, with(look + QStringList{"save(0)", "save(3)", "SaveSettings"}, c.after));
  }
}

TEST_F(Save, CancelPutsBackOnlyThePreviewsThatDiffer) {
  struct Case {
    const char* name;
    std::function<void()> preview;  // what the user previewed while the window was open
    QStringList calls;
  } cases[] = {
      {"nothing", [] {}, {}},
      {"dark mode on and off again",
       [] {
         Preferences::Theme = 1;
         Preferences::Theme = 0;
       },
       {}},
      {"dark mode once",
       [] { Preferences::Theme = 1; },
       {"ClearSourceCache", "LoadCurrentScheme", "UpdateToColorScheme", "DisplayBufferNeedsUpdate",
        "RedrawMainWindow"}},
      {"another font",
       [this] { host.displayFont = "Courier"; },
       {"SetDisplayFont(Times)", "DisplayBufferNeedsUpdate", "RedrawMainWindow"}},
      {"solid tags", [] { Preferences::SolidTags = true; }, {"DisplayBufferNeedsUpdate", "RedrawMainWindow"}},
      {"all three",
       [this] {
         host.displayFont = "Courier";
         Preferences::Theme = 1;
         Preferences::SolidTags = true;
       },
       {"SetDisplayFont(Times)", "ClearSourceCache", "LoadCurrentScheme", "UpdateToColorScheme",
        "DisplayBufferNeedsUpdate", "RedrawMainWindow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences::DisplayFont = "Times";
    host.displayFont = "Times";
    Open(0);
    c.preview();
    host.calls.clear();
    window->btnCancel()->click();
    // Last, the web remote is brought back in line with its stored setting.
    EXPECT_EQ(host.calls, c.calls + QStringList{"WebRemoteCheckRunState"});
    EXPECT_EQ(Preferences::Theme, 0);
    EXPECT_FALSE(Preferences::SolidTags);
    EXPECT_EQ(Preferences::DisplayFont, "Times");
    EXPECT_EQ(host.displayFont, "Times");
    EXPECT_FALSE(winPreferences::HasInstance());
  }
}

TEST_F(Save, CancelRestoresTheThemeTheWindowOpenedWith) {
  Preferences::Theme = 1;
  Open(0);
  Preferences::Theme = 0;
  window->btnCancel()->click();
  EXPECT_EQ(Preferences::Theme, 1);
  EXPECT_EQ(host.Count("LoadCurrentScheme"), 1);
}

TEST_F(Save, AWindowManagerCloseActsAsCancel) {
  Open(0);
  Press(3);
  Preferences::Theme = 1;
  Preferences::SolidTags = true;
  host.calls.clear();
  window->close();
  EXPECT_EQ(Preferences::Theme, 0);
  EXPECT_FALSE(Preferences::SolidTags);
  EXPECT_EQ(host.Count("LoadCurrentScheme"), 1);
  EXPECT_EQ(host.Count("RedrawMainWindow"), 1);
  // Nothing is saved.
  EXPECT_FALSE(host.calls.contains("SaveSettings"));
  EXPECT_FALSE(host.calls.contains("save(0)"));
  EXPECT_FALSE(GlobalModule::bWinPrefsOpen);
}

TEST_F(Save, OkKeepsThePreviews) {
  Open(0);
  Preferences::Theme = 1;
  Preferences::SolidTags = true;
  window->btnOK()->click();
  EXPECT_EQ(Preferences::Theme, 1);
  EXPECT_TRUE(Preferences::SolidTags);
  EXPECT_EQ(host.Count("LoadCurrentScheme"), 0);
}

}  // namespace
