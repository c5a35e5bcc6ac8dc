// The browser's one key dispatcher: the player's keys first while Command is held, then the
// decision of BrowserKeys carried out.
#include "browser/Browser.h"
#include "browser/BrowserKeys.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"
#include "controls/LargeList.h"
#include "core/SoundEffectsSupport.h"
#include "platform/PointerKeys.h"

namespace Browser {

namespace {

// Only the three back answers of HandleKey come here, so the default stands for HistoryBack.
void GoBackAction(BrowserKeys::Action action) {
  switch (action) {
    case BrowserKeys::Action::CloseBrowser:
      if (BrowserPane* pane = Pane()) pane->CloseBrowser();
      break;
    case BrowserKeys::Action::LeaveFilter:
      ClearSearch();
      // The empty text runs once more, which filters nothing.
      if (BrowserPane* pane = Pane()) pane->StartSearchDelay();
      if (list) list->setFocus(Qt::OtherFocusReason);
      break;
    default:
      HistoryBack();
      break;
  }
}

// Without a list, grid and selectedPlayable stay false: Left then goes back, Right opens, and
// Shift+Return is decided as a plain Return.
BrowserKeys::State CurrentState() {
  BrowserKeys::State s;
  s.grid = list && list->GridView();
  s.shift = PointerKeys::HeldModifiers().testFlag(Qt::ShiftModifier);
  // The index is tested before it is used: with nothing selected, -1 cast to size_t would read far
  // outside ButtonPlay.
  s.selectedPlayable = list && list->ListIndex() >= 0 && list->rows.Contains(list->ListIndex()) &&
                       list->rows.ButtonPlay[size_t(list->ListIndex())];
  s.position = iHistoryPosition;
  s.typingFilters = SearchShouldFilter();
  s.fieldHasText = SearchHasUserText();
  return s;
}

}  // namespace

// True means the key is used up, even when there is no list to act on; a key that Decide answers
// with None is handed back.
bool HandleKey(const QString& key, bool remote) {
  using BrowserKeys::Action;
  BrowserPane* pane = Pane();
  // Done before any decision, so even a key the browser does not take restarts the timer.
  if (pane) pane->ResetBrowserIdleTimer();
  // A key the player refuses goes on to Decide, which is not told that Command is held.
  if (pane && PointerKeys::CommandKeyDown() && pane->Window().PlayerKey(key)) return true;
  const Action action = BrowserKeys::Decide(key, CurrentState());
  switch (action) {
    case Action::None:
      return false;
    case Action::TileLeft:
      if (list) list->SelectItemLeft(remote);
      return true;
    case Action::TileRight:
      if (list) list->SelectItemRight(remote);
      return true;
    case Action::MoveUp:
      if (list) list->SelectItemUp(remote);
      return true;
    case Action::MoveDown:
      if (list) list->SelectItemDown(remote);
      return true;
    case Action::Open:
      if (remote) SoundEffectsSupport::Play(QStringLiteral("sel_made"));
      FireListAction();
      return true;
    case Action::BlinkOpen:
    case Action::BlinkPlay:
      if (list) list->BlinkItem(-1);
      if (remote) SoundEffectsSupport::Play(QStringLiteral("sel_made"));
      if (action == Action::BlinkPlay) {
        PlayFromList(-1);
      } else {
        FireListAction();
      }
      return true;
    case Action::CloseBrowser:
    case Action::LeaveFilter:
    case Action::HistoryBack:
      if (remote) SoundEffectsSupport::Play(QStringLiteral("go_back"));
      GoBackAction(action);
      return true;
  }
  // Each case above returns and there is no default, so a compiler that checks enum switches can
  // point out an Action added without a case.
  return false;
}

}  // namespace Browser
