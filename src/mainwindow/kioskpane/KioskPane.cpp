// The main window's part in kiosk mode: the answer of the confirmation before kiosk mode starts.
#include "mainwindow/kioskpane/KioskPane.h"

#include "mainwindow/winMain.h"

void KioskPane::dKioskDialog_Action(SuicideDialog* control, SuicideDialogButton* button) {}
