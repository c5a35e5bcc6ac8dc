#pragma once

class QWidget;

// The main window while it is open: null before it is built and once it has closed. The window
// notes itself here; what only closes it (the shell of a window on its own) reads it without
// knowing the window's class, and winMain::Instance() answers it typed.
namespace OpenMainWindow {

QWidget* Get();
void Set(QWidget* window);

}  // namespace OpenMainWindow
