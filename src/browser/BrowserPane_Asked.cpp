// What the window's other parts ask of the pane's list, navigation bar and search field, since only
// the pane writes its controls: its drawing held during a transition, fast drawing while the window
// changes size, the interface scale, new colours, and the keyboard.
#include <QApplication>

#include "browser/BrowserPane.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "controls/VirtualKeyboard.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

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

// Leaving an empty search field being edited gives the unfiltered list back; a search with text
// in it stays.
void BrowserPane::LeaveSearchOnClose() {
  if (nav()->SearchField != 2) return;
  if (editSearch()->Text().isEmpty()) ClearSearch();
  nav()->SearchField = 1;
}

void BrowserPane::SetBorderLeft(bool border) {
  list()->BorderLeft = border;
  nav()->BorderLeft = border;
}

// The selection starts on the bottom row only when the keyboard appears.
void BrowserPane::ShowVirtualKeyboard() {
  if (!vKeyboard()->isHidden()) return;
  vKeyboard()->SelectBottomRow();
  vKeyboard()->setVisible(true);
}

// The browser's first opening runs once the pane shows (its timer repeats until it has run).
void BrowserPane::ArmFirstOpening() {
  controls_.tmrBrowserOpenDelay->SetPeriod(100);
  controls_.tmrBrowserOpenDelay->SetMode(Timer::ModeMultiple);
}

void BrowserPane::StopFirstOpening() { controls_.tmrBrowserOpenDelay->SetMode(Timer::ModeOff); }
