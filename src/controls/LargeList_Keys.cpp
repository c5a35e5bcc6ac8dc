// The list control's keys: scrolling, moving and acting on the selection, the player's keys, the
// keys its owner interprets, and type-ahead.
#include <QKeyEvent>

#include "controls/EventBoundary.h"
#include "controls/LargeList.h"
#include "controls/LargeListScrolling.h"
#include "core/SoundEffectsSupport.h"
#include "platform/Clock.h"
#include "platform/KeyText.h"
#include "platform/PointerKeys.h"

namespace {

// The keys as KeyText codes them.
enum : char16_t {
  kHome = 1,
  kEnter = 3,
  kEnd = 4,
  kTab = 9,
  kPageUp = 11,
  kPageDown = 12,
  kReturn = 13,
  kEscape = 27,
  kLeft = 28,
  kRight = 29,
  kUp = 30,
  kDown = 31,
};

char16_t Code(const QString& key) { return key.size() == 1 ? key.at(0).unicode() : 0; }

bool IsOwnersKey(char16_t code) { return code == kTab || code == kEscape || code == kLeft || code == kRight; }

}  // namespace

void LargeList::keyPressEvent(QKeyEvent* e) {
  const QString key = KeyText(*e);
  if (key.isEmpty()) return e->ignore();
  EventBoundary::Run("LargeList.KeyDown", [&] { HandleKeyDown(key); });
  e->accept();
}

bool LargeList::HandleKeyDown(const QString& key) {
  if (services.ResetIdleTimer) services.ResetIdleTimer();
  const bool command = PointerKeys::CommandKeyDown();
  if (command && services.HandlePlayerKey && services.HandlePlayerKey(key)) return true;
  const char16_t code = Code(key);
  const LargeListMetrics& m = metrics;
  bool navigation = true;
  switch (code) {
    case kHome:
      ScrollWithAnimation(0);
      break;
    case kEnd:
      ScrollWithAnimation(1);
      break;
    case kPageUp:
    case kPageDown:
      if (const auto target = LargeListScrolling::AfterPage(ScrollPosition(), code == kPageUp ? -1 : 1, height(),
                                                            m.itemHeight, m.iScrollMax)) {
        ScrollWithAnimation(*target);
      }
      break;
    case kDown:
      SelectItemDown(false);
      break;
    case kUp:
      SelectItemUp(false);
      break;
    case kReturn:
    case kEnter:
      if (ListIndex() < 0) break;
      if (PointerKeys::OptionKeyDown() && rows.ButtonPlay[ListIndex()]) {
        Q_EMIT ButtonAction(ListIndex(), QStringLiteral("play"));
      } else {
        Q_EMIT Action();
      }
      break;
    default:
      navigation = false;
  }
  if (command || (!navigation && IsOwnersKey(code))) {
    if (KeyDown) KeyDown(key);
    return true;
  }
  if (navigation) return true;
  const int row = LargeListTypeAhead::FindRow(rows, input.typeAhead.Type(key, Ticks()));
  if (row != -1) SetListIndex(row, true, true);
  return true;
}

// ---- keyboard movement of the selection ----

// The grid's moves by tile line and column come with the grid's painter, which lays the tiles out;
// until then the grid moves through its tiles in order as the list does.
void LargeList::SelectItemDown(bool withSound) {
  int row = ListIndex() + 1;
  while (row <= ListUbound() && !rows.RowVisible[row]) ++row;
  if (row > ListUbound()) {
    Q_EMIT SelectionExitBottom();
    return;
  }
  MoveSelectionTo(row, withSound);
}

void LargeList::SelectItemUp(bool withSound) {
  int row = ListIndex() - 1;
  while (row >= 0 && !rows.RowVisible[row]) --row;
  if (row < 0) {
    Q_EMIT SelectionExitTop();
    return;
  }
  MoveSelectionTo(row, withSound);
}

void LargeList::MoveSelectionTo(int row, bool withSound) {
  SetListIndex(row, true, true);
  if (withSound) SoundEffectsSupport::Play(QStringLiteral("sel_change"));
}
