// The Presentation pane's top part: switching its sections, the font list and its preview, and
// the dark-mode box, with the pane's own steps against a recording host.
#include <QFontDatabase>
#include <QTest>

#include "platform/PointerKeys.h"
#include "prefs/PresentationFonts.h"
#include "prefs/PrefsFrameFixture.h"
#include "support/QtPrinters.h"

namespace {

class Presentation : public PrefsFrameTest {
 protected:
  void SetUp() override {
    PrefsFrameTest::SetUp();
    panes.reset();  // the panes' own steps
  }
  void TearDown() override {
    PointerKeys::SetHeldModifiersForTest(std::nullopt);
    PrefsFrameTest::TearDown();
  }
  QList<bool> HeadersShown() const {
    return {!window->cGroupHeader(1)->isHidden(), !window->cGroupHeader(2)->isHidden(),
            !window->cGroupHeader(3)->isHidden()};
  }
  int RowOf(const QString& text) const { return window->popFont()->findText(text); }
};

TEST_F(Presentation, SectionsOpenWithTransitionsOnlyWhenOptionOrShiftIsHeld) {
  struct Case {
    const char* name;
    Qt::KeyboardModifiers held;
    QList<bool> shown;
  } cases[] = {
      {"plain", Qt::NoModifier, {true, true, false}},
      {"shift", Qt::ShiftModifier, {true, true, true}},
      {"option", Qt::AltModifier, {true, true, true}},
      {"command only", Qt::ControlModifier, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(1);
    const int collapsed = window->Content()->height();
    PointerKeys::SetHeldModifiersForTest(c.held);
    window->bvlTogglePresentationMore()->click();
    EXPECT_EQ(HeadersShown(), c.shown);
    EXPECT_TRUE(window->bvlTogglePresentationMore()->Value());
    EXPECT_EQ(window->stTransMessage()->Text(), "Show Less");
    EXPECT_GT(window->Content()->height(), collapsed);
    EXPECT_TRUE(window->chase()->isHidden());

    // Collapsing hides all three, whatever is held.
    PointerKeys::SetHeldModifiersForTest(Qt::ShiftModifier);
    window->bvlTogglePresentationMore()->click();
    EXPECT_EQ(HeadersShown(), (QList<bool>{false, false, false}));
    EXPECT_FALSE(window->bvlTogglePresentationMore()->Value());
    EXPECT_EQ(window->stTransMessage()->Text(), "Show More...");
    EXPECT_EQ(window->Content()->height(), collapsed);
    winPreferences::DestroyInstance();
  }
}

TEST_F(Presentation, TheLabelActsAsTheButtonAndTheSectionsAreFilledOnce) {
  Open(1);
  winPreferences::Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  for (int i = 0; i < 4; ++i) QTest::mouseClick(window->stTransMessage(), Qt::LeftButton);
  EXPECT_EQ(window->iLoadedList, (QList<int>{21, 31}));
  EXPECT_EQ(HeadersShown(), (QList<bool>{false, false, false}));
  QTest::mouseClick(window->stTransMessage(), Qt::LeftButton);
  EXPECT_EQ(HeadersShown(), (QList<bool>{true, true, false}));
  EXPECT_EQ(window->iLoadedList, (QList<int>{21, 31}));
}

TEST_F(Presentation, FontRowsPreferredFirstWithoutRegionalCuts) {
  const QStringList families = {"DejaVu Sans", "times", "Foo CE", "Bar CY", "Trebuchet MS", "Mono"};
  struct Case {
    const char* stored;
    int selected;
  } cases[] = {{"Times", 2}, {"Trebuchet ms", 3}, {"Mono", 8}, {"DejaVu Sans", 5}, {"Foo CE", 0}, {"", 0},
               {"Missing", 0}};
  for (const Case& c : cases) {
    const auto fonts = PresentationFonts::Rows(families, QString::fromLatin1(c.stored));
    EXPECT_EQ(fonts.rows, (QStringList{"System Default", "-", "times", "Trebuchet MS", "-", "DejaVu Sans", "times",
                                       "Trebuchet MS", "Mono"}));
    EXPECT_EQ(fonts.selected, c.selected) << c.stored;
  }
  // No preferred font installed: one separator under "System Default", not two.
  const auto none = PresentationFonts::Rows({"DejaVu Sans", "Mono"}, QStringLiteral("Mono"));
  EXPECT_EQ(none.rows, (QStringList{"System Default", "-", "DejaVu Sans", "Mono"}));
  EXPECT_EQ(none.selected, 3);
}

TEST_F(Presentation, AFontNotInstalledLoadsAsSystemDefaultAndStaysStoredUntilChosen) {
  Preferences::DisplayFont = "No Such Family 7";
  host.displayFont = "No Such Family 7";
  Open(1);
  EXPECT_EQ(window->popFont()->ListIndex(), 0);
  EXPECT_TRUE(window->popFont()->IsSeparator(1));
  EXPECT_EQ(host.Count("RedrawDisplay"), 0);
  EXPECT_EQ(host.displayFont, "No Such Family 7");
  window->btnOK()->click();
  EXPECT_EQ(Preferences::DisplayFont, "No Such Family 7");
}

TEST_F(Presentation, ChoosingAFontPreviewsItAndOkStoresIt) {
  const QString family = QFontDatabase::families().value(0);
  ASSERT_FALSE(family.isEmpty());
  Preferences::DisplayFont = "";
  host.displayFont = family;
  Open(1);
  EXPECT_EQ(window->popFont()->ListIndex(), 0);
  // The font the display already shows: nothing to preview.
  window->popFont()->SetListIndex(RowOf(family));
  EXPECT_EQ(host.calls.filter("Display"), QStringList{});
  // "System Default" previews the empty name, and OK stores it.
  window->popFont()->SetListIndex(0);
  EXPECT_EQ(host.calls.filter("Display"), (QStringList{"SetDisplayFont()", "RedrawDisplay"}));
  window->btnOK()->click();
  EXPECT_EQ(Preferences::DisplayFont, "");
  EXPECT_EQ(host.displayFont, "");
}

TEST_F(Presentation, DarkModeAppliesAtOnceButNotWhileLoading) {
  for (int theme : {0, 1}) {
    Preferences::Theme = theme;
    Open(1);
    EXPECT_EQ(window->chkDarkMode()->Value(), theme == 0);
    EXPECT_EQ(host.Count("LoadCurrentScheme"), 0);
    winPreferences::DestroyInstance();
  }
  Preferences::Theme = 0;
  Open(1);
  const QStringList retheme = {"ClearSourceCache", "LoadCurrentScheme", "UpdateToColorScheme", "RedrawMainWindow"};
  host.calls.clear();
  window->chkDarkMode()->SetValue(false);
  EXPECT_EQ(Preferences::Theme, 1);
  EXPECT_EQ(host.calls, retheme);
  window->chkDarkMode()->SetValue(true);
  EXPECT_EQ(Preferences::Theme, 0);
  EXPECT_EQ(host.calls, retheme + retheme);
}

}  // namespace
