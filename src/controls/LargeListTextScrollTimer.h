#pragma once
#include <QPointer>

#include "controls/LargeListTextScroll.h"
#include "platform/Timer.h"

class LargeList;

// The timer behind one marquee slot of a list: every 200 ms it moves the cut lines of its row one
// character on and asks the list to repaint that one row. The list creates it into a slot and owns
// it; the movement itself is LargeListTextScroll's.
class LargeListTextScrollTimer : public Timer, public LargeListTextScrollState {
  Q_OBJECT
 public:
  explicit LargeListTextScrollTimer(LargeList* list);

  // The list the timer serves, null once the list has cleared its slot. (The name hides
  // QObject::parent(); the list is also the timer's owner as long as both exist.)
  QPointer<LargeList> parent;

  // Starts the timer over from the beginning for the row in ItemIndex.
  void Restart();
  // One step: moves the lines, or gives up the slot when the list is gone or not shown.
  void HandleAction();
  // Stops and leaves the slot for good; the timer is released once the event loop comes back.
  void SelfKill();
};
