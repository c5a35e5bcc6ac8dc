#include "controls/LargeListTextScrollTimer.h"

#include "controls/EventBoundary.h"
#include "controls/LargeList.h"
#include "platform/Clock.h"

LargeListTextScrollTimer::LargeListTextScrollTimer(LargeList* list) : Timer(list), parent(list) {
  connect(this, &Timer::Action, this,
          [this] { EventBoundary::Run("LargeListTextScrollTimer.Action", [this] { HandleAction(); }); });
}

void LargeListTextScrollTimer::Restart() {
  SetMode(ModeOff);
  SetPeriod(LargeListTextScroll::kPeriodMs);
  SetMode(ModeMultiple);
}

void LargeListTextScrollTimer::HandleAction() {
  // Shown means placed in a window and visible there; a list that is its own window is not placed.
  const bool shown = parent && parent->parentWidget() && parent->isVisible();
  // While the window holds the list's drawing (its own transition runs) the moves are owed a
  // paint, which the list makes when the hold ends: they are not unseen.
  if (shown && parent->SurpressDrawEvents) LargeListTextScroll::Drawn(*this);
  const LargeListTextScroll::StepResult step =
      LargeListTextScroll::Step(*this, Ticks(), shown, shown && parent->isAnimating());
  if (step.release) {
    SelfKill();
    return;
  }
  if (step.changed) parent->RequestDrawItem(ItemIndex);
  // A stopped timer stays in its slot, so the row keeps drawing unmoved until it leaves the slot.
  if (step.done) SetMode(ModeOff);
}

void LargeListTextScrollTimer::SelfKill() {
  SetMode(ModeOff);
  if (parent && LargeListTextScroll::IsSlot(Type) && parent->tmrTextScroller[size_t(Type)] == this) {
    parent->ClearTextScrollerTimer(Type);  // releases this timer too
  } else {
    deleteLater();
  }
  parent = nullptr;
}
