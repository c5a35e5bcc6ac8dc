// The Presentation pane's top part: switching its sections, the font list and its preview, and
// the dark-mode box, with the pane's own steps against a recording host.
#include <QFontDatabase>
#include <QFontInfo>
#include <QSet>
#include <QTest>

#include "platform/PointerKeys.h"
#include "prefs/PrefsFrameFixture.h"
#include "prefs/PresentationFonts.h"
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

TEST_F(Presentation, FontRowsPreferredFirstWithoutRegionalCutsOrFoundries) {
  const QStringList families = {
      "DejaVu Sans", "times", "Foo CE", "Bar CY", "Trebuchet MS", "Mono", "Nimbus Roman [urw]", "Nimbus Roman [UKWN]"};
  const QStringList offered = {"-",     "times",        "Trebuchet MS", "-",           "DejaVu Sans",
                               "times", "Trebuchet MS", "Mono",         "Nimbus Roman"};
  struct Case {
    const char* stored;
    const char* drawnInstead;
    const char* ownRow;  // the row a stored font that no other row names gets; "" for none
    int selected;
  } cases[] = {
      {"Times", "", "", 2},
      {"Trebuchet ms", "", "", 3},
      {"Mono", "", "", 8},
      {"DejaVu Sans", "", "", 5},
      {"", "", "", 0},
      {"Nimbus Roman [UKWN]", "", "", 9},  // one row for both foundries
      {"nimbus roman", "", "", 9},
      {"Foo CE", "Foo CE", "Foo CE", 1},  // installed, not offered: named as it is
      {"Missing", "DejaVu Serif", "Missing (not installed, shown in DejaVu Serif)", 1},
      {"Missing", "Nimbus Roman [urw]", "Missing (not installed, shown in Nimbus Roman)", 1},
      {"Missing", "", "Missing (not installed)", 1},
      {"Missing", "missing", "Missing (not installed)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const QString stored = QString::fromLatin1(c.stored);
    const auto fonts = PresentationFonts::Rows(families, stored, QString::fromLatin1(c.drawnInstead));
    QStringList rows = {"System Default"};
    if (*c.ownRow) rows << c.ownRow;
    EXPECT_EQ(fonts.rows, rows + offered);
    EXPECT_EQ(fonts.selected, c.selected);
    ASSERT_EQ(fonts.families.size(), fonts.rows.size());
    // What choosing the selected row stores: the stored font itself when it has its own row.
    if (*c.ownRow) {
      EXPECT_EQ(fonts.families[1], stored);
    }
    for (qsizetype row = int(rows.size()); row < fonts.rows.size(); ++row) {
      EXPECT_EQ(fonts.families[row], fonts.rows[row] == "-" ? QString() : fonts.rows[row]);
    }
  }
  // No preferred font installed: one separator under "System Default", not two.
  const auto none = PresentationFonts::Rows({"DejaVu Sans", "Mono"}, QStringLiteral("Mono"));
  EXPECT_EQ(none.rows, (QStringList{"System Default", "-", "DejaVu Sans", "Mono"}));
  EXPECT_EQ(none.selected, 3);
}

// The installed families as the window lists them: each once, without the foundry tags the system
// adds where a family comes from two foundries.
TEST_F(Presentation, TheInstalledFamiliesAreListedOnceEach) {
  Preferences::DisplayFont = "";
  Open(1);
  QStringList listed;
  for (int row = 1; row < window->popFont()->count(); ++row) {
    if (!window->popFont()->IsSeparator(row)) listed << window->popFont()->itemText(row);
  }
  for (const QString& preferred : PresentationFonts::PreferredFonts()) listed.removeOne(preferred);
  EXPECT_EQ(listed.size(), QSet<QString>(listed.begin(), listed.end()).size()) << listed.join(", ").toStdString();
  EXPECT_TRUE(listed.filter(" [").isEmpty()) << listed.join(", ").toStdString();
}

// The default "Times" is missing on many desktops, where the display draws in the family the
// system substitutes: the popup says so instead of claiming "System Default".
TEST_F(Presentation, AFontNotInstalledIsNamedAsMissingAndStaysStoredUntilChosen) {
  Preferences::DisplayFont = "No Such Family 7";
  host.displayFont = "No Such Family 7";
  Open(1);
  const QString drawnIn = QFontInfo(QFont("No Such Family 7")).family();
  EXPECT_EQ(window->popFont()->ListIndex(), 1);
  EXPECT_EQ(window->popFont()->currentText(), "No Such Family 7 (not installed, shown in " + drawnIn + ")");
  EXPECT_TRUE(window->popFont()->IsSeparator(2));
  EXPECT_EQ(host.Count("RedrawDisplay"), 0);
  EXPECT_EQ(host.displayFont, "No Such Family 7");
  // Away and back again: the row stands for the stored name.
  window->popFont()->SetListIndex(0);
  window->popFont()->SetListIndex(1);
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
  // The font the display already shows, whichever foundry's cut it names: nothing to preview.
  const int shown = RowOf(PresentationFonts::WithoutFoundry(family));
  ASSERT_GT(shown, 0) << family.toStdString();
  window->popFont()->SetListIndex(shown);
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
