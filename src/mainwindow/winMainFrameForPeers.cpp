/*
 * Passes questions about the layout and requests for drags, fast resizes and the message overlay
 * to the frame, which must be set in parts before the first call.
 */
#include "mainwindow/winMainFrameForPeers.h"

#include "mainwindow/frame/Frame.h"
#include "mainwindow/winMainParts.h"

const FrameState& winMainFrameForPeers::Layout() const { return parts.frame->state(); }

bool winMainFrameForPeers::MouseDragging() const { return parts.frame->MouseDragging(); }

void winMainFrameForPeers::StopMouseDrag() { parts.frame->StopMouseDrag(); }

void winMainFrameForPeers::InitFastResize(const QString& name) { parts.frame->InitFastResize(name); }

void winMainFrameForPeers::ToggleMessageOverlay() { parts.frame->ToggleMessageOverlay(); }
