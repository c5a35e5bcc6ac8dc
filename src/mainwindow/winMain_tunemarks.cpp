// The main window's menus of links, tunemarks and recent tracks.
#include "mainwindow/winMain.h"

void winMain::cLinkMenu_Action(cImageButton* control) {}

void winMain::cTunemarkMenu_Action(cImageButton* control) {}

void winMain::cRecentMenu_Action(cImageButton* control) {}
