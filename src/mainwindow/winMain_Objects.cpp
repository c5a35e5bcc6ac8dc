// The main window's object rows, one per entry of the list in winMainControls.h.
#include "mainwindow/winMainBase.h"
#include "mainwindow/winMain_Groups.h"
#include "platform/ControlDesignObjectRow.h"

// Owner and placement are dropped here; they matter only where controls are handed to the window's
// parts. The trailing comma lets a list expand straight into an array initializer.
#define WINMAIN_OBJECT_ROW(kind, Type, name, designClass, parent, owner, placement) \
  CONTROLDESIGN_OBJECT_ROW(winMainBase, kind, Type, name, designClass, parent),

std::span<const ControlDesign::ObjectRow> winMainObjects::First() {
  // Static storage keeps the rows alive after the return, so the span stays valid.
  static const ControlDesign::ObjectRow rows[] = {WINMAIN_CONTROLS_FIRST(WINMAIN_OBJECT_ROW)};
  return rows;
}

std::span<const ControlDesign::ObjectRow> winMainObjects::SecondA() {
  static const ControlDesign::ObjectRow rows[] = {WINMAIN_CONTROLS_SECOND_A(WINMAIN_OBJECT_ROW)};
  return rows;
}

std::span<const ControlDesign::ObjectRow> winMainObjects::SecondB() {
  // The span takes its length from the array, so a new list entry needs no change here.
  static const ControlDesign::ObjectRow rows[] = {WINMAIN_CONTROLS_SECOND_B(WINMAIN_OBJECT_ROW)};
  return rows;
}
