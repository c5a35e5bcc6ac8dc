// The Browser pane: artwork, the list view, clicks, the on-screen keyboard, radio quality, the
// playlists searches and additions use, and the full-screen browser's idle time. Four parked
// boxes that stand on no pane are loaded and saved with it, so their settings pass through.
#include "core/BrowserPreferences.h"
#include "platform/CheckBox.h"
#include "platform/PopupMenu.h"
#include "prefs/PrefsHost.h"
#include "prefs/PrefsPaneValues.h"
#include "prefs/winPreferences.h"

namespace {

// A popup's selected playlist id replaces the setting when it differs; no selection (no
// playlists known) keeps it. True when it changed.
bool StorePlaylistId(const PopupMenu* menu, QString& setting) {
  if (menu->ListIndex() < 0) return false;
  const QString id = menu->itemData(menu->ListIndex()).toString();
  if (id == setting) return false;
  setting = id;
  return true;
}

}  // namespace

void winPreferences::PopBrowserIdleAdd(const QString& text, int seconds) {
  PopupMenu* menu = popBrowserTimeout();
  const int before = menu->ListIndex();
  menu->addItem(text, seconds);
  if (seconds == BrowserPreferences::IdleTimeout) menu->SetListIndex(menu->count() - 1);
  // The first row added to an empty popup selects itself; only a matching row may be selected.
  else if (before < 0)
    menu->SetListIndex(-1);
}

void winPreferences::LoadBrowser() {
  namespace B = BrowserPreferences;
  PopBrowserIdleAdd(QStringLiteral("30 seconds"), 30);
  PopBrowserIdleAdd(QStringLiteral("1 minute"), 60);
  PopBrowserIdleAdd(QStringLiteral("2 minutes"), 120);
  PopBrowserIdleAdd(QStringLiteral("5 minutes"), 300);
  PopBrowserIdleAdd(QStringLiteral("10 minutes"), 600);
  popBrowserTimeout()->AddRow(QStringLiteral("-"));
  PopBrowserIdleAdd(QStringLiteral("Never"), 0);
  if (popBrowserTimeout()->ListIndex() < 0) popBrowserTimeout()->SetListIndex(popBrowserTimeout()->count() - 1);

  chkPlaylistsFlatListing()->SetValue(B::PlaylistsFlatListing);
  chkListItemInfoUnderTitle()->SetValue(!B::ListItemInfoUnderTitle);  // "Maximize Titles"
  chkBrowserTouch()->SetValue(B::TouchMode);
  chkVirtualKeyboardAlwaysOn()->SetValue(B::VirtualKeyboardAlwaysOn);
  popLayout()->SetListIndex(B::VirtualKeyboardLayout.compare(QLatin1String("ABC"), Qt::CaseInsensitive) == 0 ? 0 : 1);
  chkBrowserArt()->SetValue(B::GetCoverArt);
  chkBrowserScrollLongText()->SetValue(B::ScrollLongText);
  chkBrowserCheckboxes()->SetValue(B::DisplayCheckboxes);
  chkListVideoPlaylists()->SetValue(B::IncludeVideoSources);
  chkVideoFront()->SetValue(B::FrontiTunesForVideo);

  PrefsHost& host = PrefsHost::Current();
  host.PopulatePlaylistPopupMenu(popBrowserSearch(), false, B::SourcePlaylistID);
  host.PopulatePlaylistPopupMenu(popBrowserTarget(), true, B::TargetPlaylistID);

  popRadioMinBitrate()->SetListIndex(
      PrefsPaneValues::BitrateRow(popRadioMinBitrate()->InitialValue(), B::RadioMinBitrate));
  chkRadioMultipleBitrates()->SetValue(B::RadioMultipleBitrates);
}

void winPreferences::SaveBrowser(PrefsSaveMarks& marks) {
  namespace B = BrowserPreferences;
  PrefsHost& host = PrefsHost::Current();
  const int timeoutRow = popBrowserTimeout()->ListIndex();
  const qint64 timeout = timeoutRow >= 0 ? popBrowserTimeout()->itemData(timeoutRow).toLongLong() : 0;
  if (timeout != B::IdleTimeout) {
    B::IdleTimeout = timeout;
    host.ResetBrowserIdleTimer();
  }
  if (PrefsPaneValues::StoreIfChanged(chkPlaylistsFlatListing()->Value(), B::PlaylistsFlatListing))
    marks.browserReload = true;
  if (PrefsPaneValues::StoreIfChanged(!chkListItemInfoUnderTitle()->Value(), B::ListItemInfoUnderTitle))
    marks.browserReload = true;
  if (PrefsPaneValues::StoreIfChanged(chkBrowserCheckboxes()->Value(), B::DisplayCheckboxes)) marks.listFade = true;
  B::ScrollLongText = chkBrowserScrollLongText()->Value();
  B::TouchMode = chkBrowserTouch()->Value();
  if (PrefsPaneValues::StoreIfChanged(chkVirtualKeyboardAlwaysOn()->Value(), B::VirtualKeyboardAlwaysOn))
    marks.mainRefresh = true;
  // A stored layout that differs only in letter case is the same layout and is left as written.
  if (popLayout()->currentText().compare(B::VirtualKeyboardLayout, Qt::CaseInsensitive) != 0) {
    B::VirtualKeyboardLayout = popLayout()->ListIndex() == 0 ? QStringLiteral("ABC") : QStringLiteral("QWERTY");
    marks.mainRefresh = true;
  }
  B::GetCoverArt = chkBrowserArt()->Value();
  if (PrefsPaneValues::StoreIfChanged(chkListVideoPlaylists()->Value(), B::IncludeVideoSources))
    marks.browserReload = true;
  B::FrontiTunesForVideo = chkVideoFront()->Value();
  if (StorePlaylistId(popBrowserSearch(), B::SourcePlaylistID)) marks.browserReload = true;
  if (StorePlaylistId(popBrowserTarget(), B::TargetPlaylistID)) marks.browserReload = true;

  const int rateRow = popRadioMinBitrate()->ListIndex();
  const qint64 rate = rateRow >= 0 ? PrefsPaneValues::LeadingNumber(popRadioMinBitrate()->itemText(rateRow)) : 0;
  if (rate != B::RadioMinBitrate || chkRadioMultipleBitrates()->Value() != B::RadioMultipleBitrates) {
    B::RadioMinBitrate = rate;
    B::RadioMultipleBitrates = chkRadioMultipleBitrates()->Value();
    marks.browserReload = true;
  }
}
