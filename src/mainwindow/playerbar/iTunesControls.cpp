#include "mainwindow/playerbar/iTunesControls.h"

#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "mainwindow/playerbar/WindowKeys.h"
#include "mainwindow/winMain.h"
#include "platform/PointerKeys.h"

namespace iTunesControls {

int ActionForKey(const QString& key, bool shift) {
  using namespace PlayerBarLogic;
  if (key == QLatin1String(" ")) return kPlayPause;
  switch (WindowKeys::Code(key)) {
    case WindowKeys::kUp: return kVolumeUp;
    case WindowKeys::kDown: return kVolumeDown;
    case WindowKeys::kRight: return shift ? kSkipForward : kNext;
    case WindowKeys::kLeft: return shift ? kSkipBack : kPrevious;
    default: return -1;
  }
}

bool HandleKey(const QString& key) {
  const bool shift = PointerKeys::HeldModifiers().testFlag(Qt::ShiftModifier);
  const int code = ActionForKey(key, shift);
  if (code < 0) return false;
  winMain::Instance()->playerBar().SendAction(code);
  return true;
}

}  // namespace iTunesControls
