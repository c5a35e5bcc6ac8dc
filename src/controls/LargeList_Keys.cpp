// The list control's keys: scrolling, moving and acting on the selection, the player's keys, the
// keys its owner interprets, and type-ahead.
#include <QKeyEvent>

#include "controls/EventBoundary.h"
#include "controls/LargeList.h"
#include "controls/LargeListMoves.h"
#include "controls/LargeListScrolling.h"
#include "core/SoundEffectsSupport.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/KeyText.h"
#include "platform/PointerKeys.h"

namespace {

// Turns key presses into scrolling, selection moves and signals to the owner. A key passes through
// HandleKeyDown in a fixed order: the delegate's player keys when Command is down, the list's own
// navigation, the owner's KeyDown, and last type-ahead. The arrow moves look up a target row, and
// MoveSelectionTo selects it; a negative target leaves the selection alone.
bool IsOwnersKey(char16_t code) {
  using namespace KeyCodes;
  return code == kTab || code == kEscape || code == kLeft || code == kRight;
}

}  // namespace

void LargeList::keyPressEvent(QKeyEvent* e) {
  const QString key = KeyText(*e);
  // Ignored keys travel on to the parent widget; a key with text is accepted whatever
  // HandleKeyDown returns.
  if (key.isEmpty()) return e->ignore();
  EventBoundary::Run("LargeList.KeyDown", [&] { HandleKeyDown(key); });
  e->accept();
}

bool LargeList::HandleKeyDown(const QString& key) {
  using namespace KeyCodes;
  if (delegate_) delegate_->ResetIdleTimer();
  const bool command = PointerKeys::CommandKeyDown();
  if (command && delegate_ && delegate_->HandlePlayerKey(key)) return true;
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
      // No target means nothing to scroll, yet the key still counts as navigation and does not
      // reach type-ahead.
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
      // Also guards the row lookup below against index -1.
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
  // Command with a navigation key does both: Command-Down moves the selection and is then passed
  // to KeyDown. Command with a letter goes to KeyDown and skips type-ahead.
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

void LargeList::SelectNextItem(bool playSound) {
  const int row = LargeListMoves::NextShown(rows.RowVisible, ListIndex());
  if (row >= 0) MoveSelectionTo(row, playSound);
}

void LargeList::SelectPreviousItem(bool playSound) {
  // Leaves at once for row 0 (0 - 1 = -1) and for no selection (-1 - 1 = -2).
  if (ListIndex() - 1 < 0) return;
  const int row = LargeListMoves::PreviousShown(rows.RowVisible, ListIndex());
  if (row >= 0) MoveSelectionTo(row, playSound);
}

// Left and right step in list order, even in the grid, and raise no exit signal.
void LargeList::SelectItemLeft(bool playSound) { SelectPreviousItem(playSound); }

void LargeList::SelectItemRight(bool playSound) { SelectNextItem(playSound); }

// In the grid a vertical move keeps the column, by the tile codes of the last grid paint. Without a
// shown selection it takes the first shown tile. The owner hears of a move that cannot go further.
void LargeList::SelectItemDown(bool playSound) {
  const int before = ListIndex();
  if (!GridView()) {
    SelectNextItem(playSound);
  } else if (ListIndexAsDisplayed() < 0) {
    if (ListCount() > 0) {
      // The index may still name a hidden row, so it is cleared first; the search then starts from
      // the top of the list.
      SetListIndex(-1, false, true);
      SelectNextItem(playSound);
    }
  } else if (const int row = LargeListMoves::GridDown(rows.ColumnRow, rows.RowVisible, ListIndex()); row >= 0) {
    MoveSelectionTo(row, playSound);
  }
  // An unchanged index is how a failed move is recognised, so the moves above need not report one.
  if (ListIndex() == before) Q_EMIT SelectionExitBottom();
}

// In a grid without a shown selection, up also takes the first shown tile. In a plain list with
// nothing selected it cannot move, so SelectionExitTop is raised.
void LargeList::SelectItemUp(bool playSound) {
  const int before = ListIndex();
  if (!GridView()) {
    SelectPreviousItem(playSound);
  } else if (ListIndexAsDisplayed() < 0) {
    if (ListCount() > 0) {
      SetListIndex(-1, false, true);
      SelectNextItem(playSound);
    }
  } else if (const int row = LargeListMoves::GridUp(rows.ColumnRow, ListIndex()); row >= 0) {
    MoveSelectionTo(row, playSound);
  }
  if (ListIndex() == before) Q_EMIT SelectionExitTop();
}

// Callers check that row is not negative, because -1 would clear the selection and still play the
// sound.
void LargeList::MoveSelectionTo(int row, bool withSound) {
  SetListIndex(row, true, true);
  if (withSound) SoundEffectsSupport::Play(QStringLiteral("sel_change"));
}
