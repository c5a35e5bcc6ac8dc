// The main window's player bar, bezel, rating and volume: the handlers of their events.
#include "mainwindow/playerbar/PlayerBar.h"

#include "controls/MessageOverlay.h"
#include "controls/RateControl.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "mainwindow/playerbar/RatingRelease.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Graphics.h"

void PlayerBar::Open() {
  iBezelKind = 5;
  iBezelKindPrevious = 0;
  // The stars do not take a press, so their release is watched here.
  new RatingRelease(cRating(), [this](int x, int y) { cRating_Released(x, y); });
}

void PlayerBar::ResetIdleTimer() { w.ResetIdleTimer(); }

bool PlayerBar::IsDoingAnimation() const { return transitions.IsDoingAnimation(); }

// ---- Rating.

void PlayerBar::cRating_PaintBackground(RateControl* control, Graphics& g) {}

// ---- Message strip.

void PlayerBar::cMessage_Open(MessageOverlay* control) {
  control->Message = QStringLiteral("iTunes needs your attention.");
  control->ActionText = QStringLiteral("Switch to iTunes");
  control->ActionTextShort = QStringLiteral("iTunes");
}

void PlayerBar::cMessage_PaintBackground(MessageOverlay* control, Graphics& g) {}

void PlayerBar::ToggleMessageOverlay() { framePart.ToggleMessageOverlay(); }
