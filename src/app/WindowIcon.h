#pragma once
#include <QIcon>

// The program's window icon at the sizes the desktop draws it (16 to 256 pixels), from the files
// the build scales from the logo; when one of them is missing (a Resources folder from an older
// build), from the logo scaled here, the same pictures at a higher price. Every size given is
// converted and sent to the display with each window made, so the 512-pixel logo itself is left out.
QIcon MakeWindowIcon();
