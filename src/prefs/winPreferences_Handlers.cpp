// The controls' events of the panes. The panes' behaviour (filling them from the settings,
// previews) builds on these; until it does, each one does nothing, and those that answer their
// control answer False: the press, click, key or cell is left to the control. The window's own
// events and the frame's controls are in winPreferences_Frame.cpp and winPreferences_Save.cpp.
#include "prefs/winPreferences.h"

void winPreferences::cGroupHeader_Open(prefs::cGroupHeader*) {}
void winPreferences::chkKioskAllowPlayControl_Action(CheckBox*) {}
void winPreferences::chkKioskAllowInfo_Action(CheckBox*) {}
void winPreferences::cCustomBack_Changed(ColorsPicker*) {}
void winPreferences::cCustomBack_Open(ColorsPicker*) {}
void winPreferences::cCustomTitle_Changed(ColorsPicker*) {}
void winPreferences::cCustomTitle_Open(ColorsPicker*) {}
