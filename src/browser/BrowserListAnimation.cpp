// The list's transition around a change of level: the look before as the start frame, then the
// slide (deeper: to the left; back: to the right) or the fade to the new look, which the list
// chooses from what it showed (an empty list fades). A list that is not on the screen (the panel
// closed) changes at once: there is nothing to watch, and the transition's wait would only hold
// the caller up.
#include "browser/Browser.h"
#include "controls/LargeList.h"

namespace Browser {

void ListAnimationStart() {
  if (list && list->isVisible()) list->AnimationSetStartFrame();
}

void ListAnimationFinish(bool slideLeft) {
  if (!list) return;
  if (list->isVisible()) {
    list->AnimationDoAnimation(slideLeft);
  } else if (list->isAnimating()) {
    list->AnimationCleanup();
  }
  // The list may have been left alone (its redraws held): it shows its rows now.
  if (list) list->Redraw();
}

}  // namespace Browser
