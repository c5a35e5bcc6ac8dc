// The list's marquee slots: the selected row, a highlighted row and the row under the pointer
// each get a timer that scrolls their cut texts sideways. The painters hand every drawn row's
// texts through Draw_ScrollTitle and Draw_ScrollSubTitle, then start the row's timer when a text
// was cut or clear its slot when everything fitted.
#include "controls/LargeList.h"
#include "controls/LargeListTextScrollTimer.h"
#include "platform/Clock.h"

void LargeList::ClearTextScrollerTimer(int slot) {
  if (!LargeListTextScroll::IsSlot(slot)) return;
  LargeListTextScrollTimer* timer = tmrTextScroller[size_t(slot)];
  if (!timer) return;
  timer->SetMode(Timer::ModeOff);
  timer->parent = nullptr;
  tmrTextScroller[size_t(slot)] = nullptr;
  // Later, not now: the timer may be the one asking, from inside its own step.
  timer->deleteLater();
}

void LargeList::ClearTextScrollerTimerAll() {
  for (int slot = 0; slot < LargeListTextScroll::kSlots; ++slot) ClearTextScrollerTimer(slot);
}

void LargeList::CreateTextScrollerTimer(int slot, int row, bool scrollTitle, bool scrollSubTitle) {
  if (!LargeListTextScroll::IsSlot(slot)) return;
  QPointer<LargeListTextScrollTimer>& held = tmrTextScroller[size_t(slot)];
  const bool isNew = !held;
  if (isNew) {
    held = new LargeListTextScrollTimer(this);
    held->Type = slot;
  }
  if (LargeListTextScroll::Prepare(*held, isNew, row, scrollTitle, scrollSubTitle, width(), Ticks())) {
    held->parent = this;
    held->Restart();
  }
}

void LargeList::Draw_ScrollTitle(QString& text, int /*width*/, int slot) {
  if (!LargeListTextScroll::IsSlot(slot) || !tmrTextScroller[size_t(slot)]) return;
  LargeListTextScroll::Drawn(*tmrTextScroller[size_t(slot)]);
  LargeListTextScroll::Apply(LargeListTextScroll::TitleLine(*tmrTextScroller[size_t(slot)]), text, Ticks());
}

void LargeList::Draw_ScrollSubTitle(QString& text, int /*width*/, int slot) {
  if (!LargeListTextScroll::IsSlot(slot) || !tmrTextScroller[size_t(slot)]) return;
  LargeListTextScroll::Drawn(*tmrTextScroller[size_t(slot)]);
  LargeListTextScroll::Apply(LargeListTextScroll::SubTitleLine(*tmrTextScroller[size_t(slot)]), text, Ticks());
}
