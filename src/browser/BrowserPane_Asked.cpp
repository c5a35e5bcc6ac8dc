// What the window's other parts ask of the pane's list, navigation bar and search field, since only
// the pane writes its controls: its drawing held during a transition, fast drawing while the window
// changes size, the interface scale, new colours, and the keyboard.
#include <QApplication>

#include "browser/BrowserPane.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"

bool BrowserPane::ListIsDrawing() const { return list()->IsDrawing(); }

bool BrowserPane::ListIsScrolling() const { return list()->IsScrolling(); }

void BrowserPane::HoldListDrawing() { list()->SurpressDrawEvents = true; }

// What changed while the list drew nothing shows now, not at its next repaint.
void BrowserPane::ReleaseListDrawing() { list()->EndDrawSuppression(); }

void BrowserPane::SetFastResize(bool fast) { list()->FastResize = fast; }

void BrowserPane::SetScaleMultiplier(double multiplier) {
  if (list()->ScaleMultiplier != multiplier) list()->ScaleMultiplier = multiplier;
}

void BrowserPane::ClearPictureCaches() {
  nav()->ClearCaches();
  list()->ClearCache();
}

bool BrowserPane::ListHasFocus() const { return QApplication::focusWidget() == list() && list()->isVisible(); }

void BrowserPane::FocusList(Qt::FocusReason reason) { list()->setFocus(reason); }
