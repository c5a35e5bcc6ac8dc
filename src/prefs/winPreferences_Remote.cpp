// The infrared remote's group of controls. The program has no infrared remote, so the group never
// shows; its links lead nowhere, and refuse in kiosk mode as every link of the window does.
#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Dialogs.h"
#include "platform/Label.h"
#include "prefs/PrefsHost.h"
#include "prefs/winPreferences.h"
#include "remote/RemoteSupport.h"

namespace {

// True (after the beep and the message) when kiosk mode forbids opening a link.
bool RefuseLinkInKiosk() {
  if (!PrefsHost::Current().KioskMode()) return false;
  Dialogs::Beep();
  Dialogs::MsgBox(QStringLiteral("Can't launch URLs while in Kiosk Mode."));
  return true;
}

}  // namespace

void winPreferences::chkAppleRemotecapture_Open(CheckBox* box) { box->setEnabled(RemoteSupport::isRemoteAvailable()); }
void winPreferences::Label7_Open(Label* label) { label->setVisible(!RemoteSupport::isRemoteAvailable()); }
void winPreferences::StaticText57_Open(Label* label) { label->setCursor(Qt::PointingHandCursor); }
bool winPreferences::StaticText57_MouseDown(Label*, int, int) { return true; }
void winPreferences::StaticText57_MouseUp(Label*, int, int) { RefuseLinkInKiosk(); }
void winPreferences::StaticText57_MouseEnter(Label*) {}
void winPreferences::StaticText57_MouseExit(Label*) {}
void winPreferences::cRemoteInfo_Paint(HoverCanvas*, Graphics&, const QList<QRect>&) {}
void winPreferences::cRemoteInfo_MouseExit(HoverCanvas*) {}
void winPreferences::cRemoteImage_Paint(Canvas*, Graphics&, const QList<QRect>&) {}
void winPreferences::cRemoteImage_Open(Canvas* canvas) { canvas->setCursor(Qt::PointingHandCursor); }
bool winPreferences::cRemoteImage_MouseDown(Canvas*, int, int) { return true; }
void winPreferences::cRemoteImage_MouseUp(Canvas*, int, int) { RefuseLinkInKiosk(); }
void winPreferences::cRemoteImage1_Paint(Canvas*, Graphics&, const QList<QRect>&) {}
void winPreferences::cRemoteImage1_Open(Canvas* canvas) { canvas->setCursor(Qt::PointingHandCursor); }
bool winPreferences::cRemoteImage1_MouseDown(Canvas*, int, int) { return true; }
void winPreferences::cRemoteImage1_MouseUp(Canvas*, int, int) { RefuseLinkInKiosk(); }
void winPreferences::cRemoteInfoHover_Paint(HoverCanvas*, Graphics&, const QList<QRect>&) {}
void winPreferences::cRemoteInfoHover_Open(HoverCanvas*) {}
void winPreferences::cRemoteInfoHover_MouseEnter(HoverCanvas*) {}
void winPreferences::cRemoteInfoHover_MouseExit(HoverCanvas*) {}
