// The controls' events of the panes. The panes' behaviour (filling them from the settings,
// previews) builds on these; until it does, each one does nothing, and those that answer their
// control answer False: the press, click, key or cell is left to the control. The window's own
// events and the frame's controls are in winPreferences_Frame.cpp and winPreferences_Save.cpp.
#include "prefs/winPreferences.h"

void winPreferences::chkVirtualDJmedia_Action(CheckBox*) {}
void winPreferences::btnSpeakTest_Action(PushButton*) {}
void winPreferences::chkVirtualDJstream_Action(CheckBox*) {}
void winPreferences::chkVirtualDJvolumerelative_Action(CheckBox*) {}
void winPreferences::btnOpenTTS_Action(PushButton*) {}
void winPreferences::cGroupHeader_Open(prefs::cGroupHeader*) {}
void winPreferences::chkKioskAllowPlayControl_Action(CheckBox*) {}
void winPreferences::btnWarnReset_Action(PushButton*) {}
void winPreferences::btnViewReset_Action(PushButton*) {}
void winPreferences::btnClearCaches_Action(PushButton*) {}
void winPreferences::chkKioskAllowInfo_Action(CheckBox*) {}
void winPreferences::chkWebRemote_Action(CheckBox*) {}
void winPreferences::Label9_Open(Label*) {}
bool winPreferences::lblWebRemoteAddress_MouseDown(Label*, int, int) { return false; }
void winPreferences::lblWebRemoteAddress_MouseUp(Label*, int, int) {}
void winPreferences::lblWebRemoteAddress_Open(Label*) {}
void winPreferences::lblWebRemoteAddress_MouseEnter(Label*) {}
void winPreferences::lblWebRemoteAddress_MouseExit(Label*) {}
void winPreferences::tmrSpeechStop_Action(Timer*) {}
void winPreferences::cCustomBack_Changed(ColorsPicker*) {}
void winPreferences::cCustomBack_Open(ColorsPicker*) {}
void winPreferences::cCustomTitle_Changed(ColorsPicker*) {}
void winPreferences::cCustomTitle_Open(ColorsPicker*) {}
void winPreferences::cRemoteInfo_Paint(HoverCanvas*, Graphics&, const QList<QRect>&) {}
void winPreferences::cRemoteInfo_MouseExit(HoverCanvas*) {}
void winPreferences::cRemoteImage_Paint(Canvas*, Graphics&, const QList<QRect>&) {}
void winPreferences::cRemoteImage_Open(Canvas*) {}
bool winPreferences::cRemoteImage_MouseDown(Canvas*, int, int) { return false; }
void winPreferences::cRemoteImage_MouseUp(Canvas*, int, int) {}
void winPreferences::cRemoteImage1_Paint(Canvas*, Graphics&, const QList<QRect>&) {}
void winPreferences::cRemoteImage1_Open(Canvas*) {}
bool winPreferences::cRemoteImage1_MouseDown(Canvas*, int, int) { return false; }
void winPreferences::cRemoteImage1_MouseUp(Canvas*, int, int) {}
void winPreferences::cRemoteInfoHover_Paint(HoverCanvas*, Graphics&, const QList<QRect>&) {}
void winPreferences::cRemoteInfoHover_Open(HoverCanvas*) {}
void winPreferences::cRemoteInfoHover_MouseEnter(HoverCanvas*) {}
void winPreferences::cRemoteInfoHover_MouseExit(HoverCanvas*) {}
void winPreferences::chkAllSpaces_Open(CheckBox*) {}
void winPreferences::chkAppleRemotecapture_Open(CheckBox*) {}
void winPreferences::Label7_Open(Label*) {}
bool winPreferences::StaticText57_MouseDown(Label*, int, int) { return false; }
void winPreferences::StaticText57_MouseUp(Label*, int, int) {}
void winPreferences::StaticText57_Open(Label*) {}
void winPreferences::StaticText57_MouseEnter(Label*) {}
void winPreferences::StaticText57_MouseExit(Label*) {}
