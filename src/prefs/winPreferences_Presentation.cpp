// The Presentation pane's top part: the sections' switch, the display font with its preview and
// the dark-mode box, and what the pane fills and saves for its collapsed code.
#include <QFontDatabase>
#include <QFontInfo>

#include "browser/BrowserGlobal.h"
#include "core/Preferences.h"
#include "platform/PointerKeys.h"
#include "prefs/PrefsFrameRules.h"
#include "prefs/PrefsHost.h"
#include "prefs/PresentationFonts.h"
#include "prefs/winPreferences.h"

void winPreferences::TogglePresentationMoreVisible() {
  const bool expanding = cGroupHeader(1)->isHidden();
  bvlTogglePresentationMore()->SetValue(expanding);
  stTransMessage()->SetText(expanding ? QStringLiteral("Show Less") : QStringLiteral("Show More..."));
  if (expanding) Load(PrefsFrameRules::kPresentationPage);
  {
    // The sections come and go in one repaint.
    BrowserGlobal::ScreenUpdatesPause pause;
    cGroupHeader(1)->setVisible(expanding);
    cGroupHeader(2)->setVisible(expanding);
    // The transitions section is for those who ask for it: Option (Alt) or Shift held right now.
    const bool asked = PointerKeys::HeldModifiers() & (Qt::AltModifier | Qt::ShiftModifier);
    cGroupHeader(3)->setVisible(expanding && asked);
  }
  UpdateHeight(PrefsFrameRules::kPresentationPage);
  chase()->hide();
}

void winPreferences::bvlTogglePresentationMore_Action(BevelButton*) { TogglePresentationMoreVisible(); }

bool winPreferences::stTransMessage_MouseDown(Label*, int, int) {
  TogglePresentationMoreVisible();
  return false;
}

void winPreferences::LoadFonts() {
  // A stored font that is not installed is drawn in the family the system puts in its place.
  const QString drawnInstead =
      Preferences::DisplayFont.isEmpty() ? QString() : QFontInfo(QFont(Preferences::DisplayFont)).family();
  const PresentationFonts::FontRows fonts =
      PresentationFonts::Rows(QFontDatabase::families(), Preferences::DisplayFont, drawnInstead);
  for (qsizetype i = 0; i < fonts.rows.size(); ++i) {
    if (fonts.rows[i] == QLatin1String("-"))
      popFont()->AddRow(fonts.rows[i]);
    else
      popFont()->addItem(fonts.rows[i], fonts.families[i]);
  }
  popFont()->SetListIndex(fonts.selected);
}

void winPreferences::popFont_Change(PopupMenu* menu) {
  const int row = menu->ListIndex();
  sSelectedFont = row <= 0 ? QString() : menu->itemData(row).toString();
  // Filling the list only shows what is stored; a stored font that is not installed must not
  // change the display, nor be replaced by "System Default" when the user did not choose it.
  if (bLoading) return;
  bFontChosen = true;
  PrefsHost& host = PrefsHost::Current();
  // The rows name families without their foundry: the display showing one foundry's cut of the
  // chosen family already shows it.
  const QString shown = PresentationFonts::WithoutFoundry(host.DisplayFont());
  if (shown.compare(sSelectedFont, Qt::CaseInsensitive) != 0) {
    host.SetDisplayFont(sSelectedFont);
    host.RedrawDisplay();
  }
}

void winPreferences::chkDarkMode_Action(CheckBox* box) {
  if (bLoading) return;
  const int theme = box->Value() ? 0 : 1;
  if (Preferences::Theme == theme) return;
  Preferences::Theme = theme;
  PrefsHost& host = PrefsHost::Current();
  host.ClearSourceCache();
  host.LoadCurrentScheme();
  host.UpdateToColorScheme();
  host.RedrawMainWindow();
}

void winPreferences::LoadPresentationBasics() {
  LoadFonts();
  chkDarkMode()->SetValue(Preferences::Theme == 0);
}

void winPreferences::SavePresentationBasics(PrefsSaveMarks&) {
  if (bFontChosen && Preferences::DisplayFont != sSelectedFont) Preferences::DisplayFont = sSelectedFont;
}
