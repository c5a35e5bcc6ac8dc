// Work of the browser that its other parts bring: the highlights of the playing track, the library
// search, opening and playing rows, and the list's transitions. Until they come these do the least
// that keeps the browser working: the list is drawn again where a transition would run.
#include "browser/Browser.h"
#include "controls/LargeList.h"

namespace Browser {

void ListAnimationStart() {}

void ListAnimationFinish(bool) {
  if (list) list->Redraw();
}

}  // namespace Browser
