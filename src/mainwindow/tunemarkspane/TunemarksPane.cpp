// The main window's menus of links, tunemarks and recent tracks.
#include "mainwindow/tunemarkspane/TunemarksPane.h"

#include "mainwindow/winMain.h"

void TunemarksPane::cLinkMenu_Action(cImageButton* control) {}

void TunemarksPane::cTunemarkMenu_Action(cImageButton* control) {}

void TunemarksPane::cRecentMenu_Action(cImageButton* control) {}
