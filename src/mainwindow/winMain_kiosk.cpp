// The main window's part in kiosk mode: the answer of the confirmation before kiosk mode starts.
#include "mainwindow/winMain.h"

void winMain::dKioskDialog_Action(SuicideDialog* control, SuicideDialogButton* button) {}
