// The General pane: how the program deals with iTunes, the tag clean-up, and which parts of the
// main window's display hide themselves. Nothing acts before OK.
#include "core/Preferences.h"
#include "platform/CheckBox.h"
#include "prefs/PrefsHost.h"
#include "prefs/PrefsPaneValues.h"
#include "prefs/winPreferences.h"

void winPreferences::LoadGeneral() {
  chkAskToOpeniTunes()->SetValue(Preferences::AskToOpeniTunes);
  chkAlertiTunesUnresponsive()->SetValue(Preferences::AlertiTunesUnresponsive);
  chkCleanTagDisplay()->SetValue(Preferences::CleanTags);
  // Under "Auto Hide", a ticked "Toolbar" means the position bar is not kept showing.
  chkShowPosition()->SetValue(!Preferences::ShowPosition);
  chkAlwaysShowTime()->SetValue(Preferences::AlwaysShowTime);
  chkAutoHideLinks()->SetValue(Preferences::AutoHideLinks);
  chkAutoHideRating()->SetValue(Preferences::AutoHideRating);
}

void winPreferences::SaveGeneral(PrefsSaveMarks& marks) {
  PrefsHost& host = PrefsHost::Current();
  Preferences::AskToOpeniTunes = chkAskToOpeniTunes()->Value();
  Preferences::AlertiTunesUnresponsive = chkAlertiTunesUnresponsive()->Value();
  if (PrefsPaneValues::StoreIfChanged(chkCleanTagDisplay()->Value(), Preferences::CleanTags)) marks.mainRefresh = true;
  if (chkAutoHideLinks()->Value() != Preferences::AutoHideLinks) {
    // A website line the display hid comes back with the links' new rule.
    host.ShowWebsiteLine();
    Preferences::AutoHideLinks = chkAutoHideLinks()->Value();
    marks.mainRefresh = true;
  }
  const bool showPosition = !chkShowPosition()->Value();
  if (showPosition != Preferences::ShowPosition || chkAlwaysShowTime()->Value() != Preferences::AlwaysShowTime) {
    // The two settings decide the player bar's layout together, so both are written and the
    // window is laid out at once, before the next pane is saved.
    Preferences::AlwaysShowTime = chkAlwaysShowTime()->Value();
    Preferences::ShowPosition = showPosition;
    host.AlignControls();
    host.UpdatePlayer(false);
    marks.mainRefresh = true;
  }
  if (PrefsPaneValues::StoreIfChanged(chkAutoHideRating()->Value(), Preferences::AutoHideRating))
    marks.mainRefresh = true;
}
