/*
 * Derives the window height from the measured text, then places OK and Cancel from the bottom and
 * right edges.
 */
#include "kiosk/SuicideDialogLayout.h"

#include <algorithm>

namespace SuicideDialogLayout {

namespace {
constexpr int kButtonHeight = 20;
constexpr int kBelowButtons = kDesignHeight - 260;  // the buttons' distance from the bottom edge
constexpr int kGap = 10;                            // between Cancel and OK
}  // namespace

Result Compute(const Input& in) {
  Result r;
  const int messageHeight = std::max(in.textHeight, kLogoHeight);
  // Everything but the message area takes 66 pixels: text 16 high counts as 64, so the window is
  // 130 high and the buttons start at 90.
  r.windowHeight = messageHeight + (kDesignHeight - kDesignMessage.height());
  r.message = QRect(kDesignMessage.left(), kDesignMessage.top(), kDesignMessage.width(), messageHeight);
  const int top = r.windowHeight - kBelowButtons;
  const int right = kDesignMessage.left() + kDesignMessage.width();

  const int okWidth = in.ok.captionWidth + 40;
  r.ok = QRect(right - okWidth, top, okWidth, kButtonHeight);
  const int cancelWidth = in.cancel.captionWidth + 40;
  // With captions 20 and 40 wide, OK starts at 394 and Cancel at 304, or at 374 when OK is hidden.
  const int cancelLeft = in.ok.visible ? r.ok.left() - cancelWidth - kGap : right - cancelWidth;
  r.cancel = QRect(cancelLeft, top, cancelWidth, kButtonHeight);
  r.alternate = QRect(kDesignMessage.left(), top, in.alternate.captionWidth + 40, kButtonHeight);
  r.countDown = QRect(7, top, 89, kButtonHeight);
  return r;
}

}  // namespace SuicideDialogLayout
