/*
 * Lets other parts query and steer the transitions without holding the transitions part itself.
 * Each call is forwarded at once through the shared record, whose transitions pointer must already
 * be set.
 */
#include "mainwindow/winMainTransitionsForPeers.h"

#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMainParts.h"

bool winMainTransitionsForPeers::IsDoingAnimation() const { return parts.transitions->isDoingAnimation(); }

// Read straight from the state, while changes go through the setter below and not through the
// field.
qint64 winMainTransitionsForPeers::TransitionOverride() const { return parts.transitions->state().iTransitionOverride; }

void winMainTransitionsForPeers::SetTransitionOverride(qint64 transition) {
  parts.transitions->SetTransitionOverride(transition);
}

void winMainTransitionsForPeers::SetSpeakOnFlip(bool speak) { parts.transitions->SetSpeakOnFlip(speak); }

void winMainTransitionsForPeers::StartAnimation_WithPreload() { parts.transitions->StartAnimation_WithPreload(); }

void winMainTransitionsForPeers::SetAutoFlipPeriod(int milliseconds) {
  parts.transitions->SetAutoFlipPeriod(milliseconds);
}

void winMainTransitionsForPeers::RestartAutoFlip() { parts.transitions->RestartAutoFlip(); }
