// The panes' control events that have nothing to do: the kiosk check boxes are read when the
// settings are saved (winPreferences_Kiosk.cpp), and nothing acts on the group header's opening or
// the custom colour pickers. The window's own events and the frame's controls are in
// winPreferences_Frame.cpp and winPreferences_Save.cpp.
#include "prefs/winPreferences.h"

void winPreferences::cGroupHeader_Open(prefs::cGroupHeader*) {}
void winPreferences::chkKioskAllowPlayControl_Action(CheckBox*) {}
void winPreferences::chkKioskAllowInfo_Action(CheckBox*) {}
void winPreferences::cCustomBack_Changed(ColorsPicker*) {}
void winPreferences::cCustomBack_Open(ColorsPicker*) {}
void winPreferences::cCustomTitle_Changed(ColorsPicker*) {}
void winPreferences::cCustomTitle_Open(ColorsPicker*) {}
