// The Presentation pane's Track Tags section: what the display writes on its first four lines
// (taking effect on OK) and Solid Tags, previewed on the display at once.
#include "core/Preferences.h"
#include "core/TrackDisplayModule.h"
#include "prefs/PrefsHost.h"
#include "prefs/TrackTagLines.h"
#include "prefs/winPreferences.h"

namespace {

QString* LineSetting(int line) {
  QString* settings[] = {&TrackDisplayModule::sTrackLine1, &TrackDisplayModule::sTrackLine2,
                         &TrackDisplayModule::sTrackLine3, &TrackDisplayModule::sTrackLine4};
  return settings[line - 1];
}

}  // namespace

void winPreferences::PopulateTrackPopup(PopupMenu* menu, const QString& current, const QStringList& codes) {
  menu->clear();
  int selected = -1;
  for (int i = 0; i < codes.size(); ++i) {
    const QString text = TrackTagLines::ItemText(codes[i]);
    if (text.isEmpty()) {
      menu->AddRow(QStringLiteral("-"));
    } else {
      menu->AddRow(text);
      menu->setItemData(i, codes[i]);
    }
    // A later row of the same code wins.
    if (codes[i].compare(current, Qt::CaseInsensitive) == 0) selected = i;
  }
  menu->SetListIndex(selected);
}

void winPreferences::chkSolidTags_Action(CheckBox* box) {
  const bool solid = box->Value();
  // The labels show how bright each line will be; they follow the box while loading too.
  const Color black = Color::FromHex(0x000000);
  stTag1()->SetTextColor(black);
  stTag2()->SetTextColor(solid ? black : Color::FromHex(0x7F7F7F));
  stTag3()->SetTextColor(solid ? black : Color::FromHex(0x7F7F7F));
  stTag4()->SetTextColor(solid ? black : Color::FromHex(0xBFBFBF));
  if (bLoading) return;
  Preferences::SolidTags = solid;
  PrefsHost& host = PrefsHost::Current();
  host.DisplayBufferNeedsUpdate();
  host.RedrawDisplay();
}

void winPreferences::LoadTrackTags() {
  chkSolidTags()->SetValue(Preferences::SolidTags);
  for (int line = 1; line <= 4; ++line) {
    PopulateTrackPopup(popTrackInfo(line - 1), *LineSetting(line), TrackTagLines::LineCodes(line));
  }
}

void winPreferences::SaveTrackTags(PrefsSaveMarks& marks) {
  Preferences::SolidTags = chkSolidTags()->Value();
  for (int line = 1; line <= 4; ++line) {
    PopupMenu* menu = popTrackInfo(line - 1);
    // A stored code this line does not offer leaves no row selected: the line keeps its code.
    if (menu->ListIndex() < 0) continue;
    const QString code = menu->itemData(menu->ListIndex()).toString();
    if (LineSetting(line)->compare(code, Qt::CaseInsensitive) != 0) {
      *LineSetting(line) = code;
      marks.trackCheck = true;
    }
  }
}
