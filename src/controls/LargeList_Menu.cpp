// The contextual menu of a row: built from the row each time it opens, popped up under the pointer,
// and the choice carried out through the list's delegate or raised to the owner.
#include <QContextMenuEvent>
#include <QMenu>

#include "controls/EventBoundary.h"
#include "controls/LargeList.h"
#include "controls/LargeListRowMenu.h"
#include "core/ShellState.h"
#include "core/StoredText.h"

void LargeList::contextMenuEvent(QContextMenuEvent* e) {
  // A contextual press has opened the row's menu already (or worked the scroll bar); taking the
  // event keeps the window from adding its own menu. The keyboard's menu key opens the selected
  // row's menu.
  e->accept();
  if (e->reason() != QContextMenuEvent::Keyboard || ListIndex() < 0) return;
  EventBoundary::Run("LargeList.ContextMenu", [&] { ShowRowMenu(ListIndex(), e->globalPos() + QPoint(0, 2)); });
}

void LargeList::ShowRowMenu(int row, const QPoint& at) {
  if (!rows.Contains(row)) return;
  const QVariant& kindValue = rows.Kind[row];
  const QString kind = kindValue.typeId() == QMetaType::QString
                           ? kindValue.toString()
                           : StoredText::FromBytes(LargeListRows::KindText(kindValue));
  LargeListRowMenu::Row menuRow;
  menuRow.kind = kind;
  menuRow.tag = rows.Tag[row];
  menuRow.buttonPlay = rows.ButtonPlay[row];
  menuRow.buttonAdd = rows.ButtonAdd[row];
  menuRow.kiosk = ShellState::KioskMode;
  if (delegate_) menuRow.targetPlaylistID = delegate_->TargetPlaylistID();
  if (!menuRow.targetPlaylistID.isEmpty()) menuRow.targetPlaylistName = delegate_->TargetPlaylistName();
  const std::vector<LargeListRowMenu::Item> items = LargeListRowMenu::Build(menuRow);
  // The new selection shows behind the menu.
  Refresh();
  if (items.empty()) return;
  QMenu menu(this);
  for (const LargeListRowMenu::Item& item : items) {
    if (item.IsSeparator()) {
      menu.addSeparator();
    } else if (item.playlistSubmenu) {
      QMenu* playlists = menu.addMenu(item.caption);
      playlists->menuAction()->setData(item.tag);
      if (delegate_) delegate_->FillPlaylistMenu(playlists, menuRow.targetPlaylistID);
    } else {
      menu.addAction(item.caption)->setData(item.tag);
    }
  }
  const quint64 generation = RowsGeneration();
  QAction* chosen = ExecMenu(menu, at);
  // Timers run while the menu is open: a list filled anew meanwhile has other rows.
  if (chosen && generation == RowsGeneration()) DispatchRowMenuChoice(row, kind, chosen);
}

QAction* LargeList::ExecMenu(QMenu& menu, const QPoint& at) { return menu.exec(at); }

void LargeList::DispatchRowMenuChoice(int row, const QString& kind, QAction* chosen) {
  const QString trackID = rows.Tag[row];
  if (const std::optional<QString> playlist = LargeListRowMenu::PlaylistItemID(chosen->data())) {
    if (delegate_) delegate_->AddTrackToPlaylist(trackID, *playlist);
    return;
  }
  const QString tag = chosen->data().toString();
  if (tag == QLatin1String("open")) {
    if (delegate_) delegate_->FireListAction();
  } else if (tag == QLatin1String("itunes")) {
    if (!delegate_) return;
    if (kind == QLatin1String("pls")) {
      delegate_->RevealTrack(trackID, QString(), false);
    } else {
      delegate_->RevealTrack(delegate_->HistoryPullTarget(), trackID, false);
    }
  } else if (tag == QLatin1String("finder")) {
    if (delegate_) delegate_->RevealTrack(QString(), trackID, true);
  } else {
    Q_EMIT ButtonAction(row, tag);
  }
}
