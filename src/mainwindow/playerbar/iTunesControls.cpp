/*
 * Turns a key into a player action code and sends it through the caller's bar.
 */
#include "mainwindow/playerbar/iTunesControls.h"

#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "mainwindow/playerbar/WindowKeys.h"
#include "platform/KeyCodes.h"
#include "platform/PointerKeys.h"

namespace iTunesControls {

int ActionForKey(const QString& key, bool shift) {
  using namespace PlayerBarLogic;
  if (key == QLatin1String(" ")) return kPlayPause;
  switch (KeyCodes::Code(key)) {
    case KeyCodes::kUp:
      return kVolumeUp;
    case KeyCodes::kDown:
      return kVolumeDown;
    case KeyCodes::kRight:
      // Shift matters for right and left only; Space, up and down act the same with it.
      return shift ? kSkipForward : kNext;
    case KeyCodes::kLeft:
      return shift ? kSkipBack : kPrevious;
    default:
      return -1;
  }
}

bool HandleKey(const QString& key, PlayerBar& bar) {
  const bool shift = PointerKeys::HeldModifiers().testFlag(Qt::ShiftModifier);
  const int code = ActionForKey(key, shift);
  // Any negative code means no action, so a real action code must be zero or above, or its key
  // would be reported as not handled.
  if (code < 0) return false;
  bar.SendAction(code);
  return true;
}

}  // namespace iTunesControls
