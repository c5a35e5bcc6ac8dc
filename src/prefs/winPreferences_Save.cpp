// Ending an opening of the preferences window: OK writes the filled panes back and brings the
// program in line with them; Cancel, and any other close, puts back what the window previewed.
#include "core/Preferences.h"
#include "prefs/PrefsHost.h"
#include "prefs/winPreferences.h"

void winPreferences::btnOK_Action(PushButton*) {
  Save();
  closingByButton_ = true;
  closingByOK_ = true;
  close();
}

void winPreferences::btnCancel_Action(PushButton*) {
  RevertPreviews();
  closingByButton_ = true;
  close();
}

void winPreferences::Save() {
  PrefsSaveMarks marks;
  PrefsHost& host = PrefsHost::Current();
  // The steps change what the list draws: its cross-fade, if one follows, starts from this look.
  const QImage listLook = host.ListVisible() ? host.ListLook() : QImage();
  // In the order the panes were first filled; a code without steps saves nothing.
  for (int code : iLoadedList) {
    if (const PrefsPaneSteps* steps = PrefsPaneTable::Find(code); steps && steps->save) steps->save(*this, marks);
  }
  host.SaveSettings();
  ApplySaveMarks(marks, listLook);
}

void winPreferences::ApplySaveMarks(PrefsSaveMarks marks, const QImage& listLook) {
  PrefsHost& host = PrefsHost::Current();
  if (marks.browserReload) {
    marks.listFade = false;
    host.ReloadBrowserList();
  }
  if (marks.artworkReload) {
    host.ForgetGenericArt();
    host.ClearDisplayCache();
    host.LoadArtworkWithFade();
  }
  if (marks.mainRefresh || marks.artworkReload) {
    host.InitKeyboardLayout();
    marks.listFade = false;
    host.ShowAutoHideItems();
    host.LoadFromQue(false);
    host.AlignControls();
    host.RedrawMainWindow();
    host.ResetIdleTimer();
  }
  // A reload or a refresh has already drawn the list anew; a fade on top would show nothing.
  if (marks.listFade && host.ListVisible()) host.CrossFadeList(listLook);
  // Last, so that the track shown anew is shown with everything above already in place.
  if (marks.trackCheck) host.CheckID(true);
}

void winPreferences::RevertPreviews() {
  PrefsHost& host = PrefsHost::Current();
  bool redraw = false;
  bool reloadScheme = false;
  if (host.DisplayFont() != Preferences::DisplayFont) {
    host.SetDisplayFont(Preferences::DisplayFont);
    redraw = true;
  }
  if (Preferences::Theme != iThemeBackup) {
    Preferences::Theme = iThemeBackup;
    reloadScheme = true;
  }
  if (Preferences::SolidTags != bSolidTagsbackup) {
    Preferences::SolidTags = bSolidTagsbackup;
    redraw = true;
  }
  if (reloadScheme) {
    host.ClearSourceCache();
    host.LoadCurrentScheme();
    host.UpdateToColorScheme();
    redraw = true;
  }
  if (redraw) {
    host.DisplayBufferNeedsUpdate();
    host.RedrawMainWindow();
  }
}
