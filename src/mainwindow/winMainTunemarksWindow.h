#pragma once
#include "tunemarks/TunemarksPane.h"

class winMain;

// The main window's answer to its tunemarks pane, and through it to the tunemarks and links: the
// window itself, its two menu buttons, and the song its now-playing part shows.
TunemarksPane::Window TunemarksWindowFor(winMain& window);
