// The navigation bar's action menu: built afresh at every opening from the path and the kiosk
// state, shown as a pop-up, its choice carried out after it closes.
#include <QCursor>
#include <QMenu>

#include "controls/PathNavigator.h"
#include "core/Preferences.h"
#include "core/ShellState.h"

using PathNavigatorGeometry::MenuItem;

namespace {

// Shows the pop-up and waits until it closes, returning the chosen position in `items`, or -1 when
// it is dismissed.
int ShowMenu(const std::vector<MenuItem>& items, QPoint at) {
  QMenu menu;
  std::vector<QAction*> actions;
  for (const MenuItem& item : items) {
    if (item.kind == MenuItem::Separator) {
      // Separators are kept in the list too, so that a position in `actions` is the same position
      // in `items`.
      actions.push_back(menu.addSeparator());
      continue;
    }
    QAction* action = menu.addAction(item.text);
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    actions.push_back(action);
  }
  QAction* chosen = menu.exec(at);
  for (size_t i = 0; i < actions.size(); ++i) {
    if (chosen && actions[i] == chosen) return int(i);
  }
  return -1;
}

}  // namespace

void PathNavigator::OpenMenu(int x, int y) {
  using namespace PathNavigatorGeometry;
  const QPoint pointer = QCursor::pos();
  // Each coordinate given as -1 is replaced by the pointer's on its own; both are screen
  // positions.
  const QPoint at(x == -1 ? pointer.x() : x, y == -1 ? pointer.y() : y);
  MenuState state;
  state.titles = sPathList;
  state.selected = iSelected;
  state.kiosk = ShellState::KioskMode;
  state.kioskShowsPlaylists = Preferences::KioskBrowserShowPlaylists;
  // The delegate is asked about the playlist only in kiosk mode; without a delegate nothing is
  // banned.
  state.playlistBanned = state.kiosk && delegate_ && delegate_->CurrentPlaylistBanned();
  if (delegate_) state.view = delegate_->CurrentView();
  const std::vector<MenuItem> items = ActionMenuItems(state);
  // ChooseMenuItem, when set, answers in place of the pop-up, so the range check below covers its
  // result as well.
  const int chosen = ChooseMenuItem ? ChooseMenuItem(items, at) : ShowMenu(items, at);
  // Comes before the check, so closing the menu without a choice also counts as activity.
  ResetIdle();
  if (chosen < 0 || size_t(chosen) >= items.size()) return;
  const MenuItem& item = items[size_t(chosen)];
  switch (item.kind) {
    case MenuItem::Locate:
      if (delegate_) delegate_->LocateCurrentSong();
      break;
    case MenuItem::ViewList:
    case MenuItem::ViewGrid:
      if (delegate_) delegate_->SetGridView(item.kind == MenuItem::ViewGrid);
      break;
    case MenuItem::Level:
      Q_EMIT ActionPath(item.index);
      break;
    case MenuItem::Separator:
      break;
  }
}
