// The playlist pickers: the rows come from PlaylistMenuRows, these only put them on the widgets.
#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include "browser/Browser.h"
#include "browser/BrowserGlobal.h"
#include "browser/PlaylistManager.h"
#include "browser/PlaylistMenuRows.h"
#include "browser/SourceManager.h"
#include "controls/PopupMenuExtension.h"

namespace BrowserGlobal {

namespace {

// The playlist list as it stands after a load.
PlaylistManager::PlaylistList CurrentList() {
  PlaylistManager::LoadList();
  PlaylistManager::PlaylistList list;
  for (int i = 0; i <= PlaylistManager::PlayListUbound(); ++i) {
    list.sPlaylistID.append(PlaylistManager::PlaylistID(i));
    list.sPlaylistName.append(PlaylistManager::PlaylistName(i));
    list.sPlaylistParentID.append(PlaylistManager::PlaylistParentID(i));
    list.iPlaylistKind.push_back(PlaylistManager::PlaylistKind(i));
    list.iPlaylistLevel.push_back(PlaylistManager::PlaylistLevel(i));
  }
  return list;
}

// Menus show their icons in black whatever the theme.
PicturePtr Icon(const PlaylistMenuRows::Row& row, int size) {
  if (row.kind == 0) return nullptr;
  return SourceManager::GetSourceImage(int(row.kind), size, int(row.level), false, Color::Rgb(0, 0, 0));
}

}  // namespace

void PopulatePlaylistPopupMenu(QComboBox* popup, bool targetOnly, const QString& selectedID) {
  if (!popup) return;
  const PlaylistMenuRows::Popup rows = PlaylistMenuRows::BuildPopup(CurrentList(), targetOnly, selectedID);
  for (const PlaylistMenuRows::Row& row : rows.rows) {
    if (row.IsSeparator()) {
      popup->insertSeparator(popup->count());
    } else {
      PopupMenuExtension::AddRowWithTagAndPicture(popup, row.text, row.tag, Icon(row, 32));
    }
  }
  if (rows.selected >= 0) popup->setCurrentIndex(rows.selected);
  // Only ever disabled here: whether the pop-up may be used is its pane's decision.
  if (!rows.enabled) popup->setEnabled(false);
}

void PopulatePlaylistMenu(QMenu* menu, bool targetOnly, const QString& checkedID, bool withCurrent) {
  if (!menu) return;
  const PlaylistManager::PlaylistList list = CurrentList();
  const QString checked = (targetOnly && !withCurrent && checkedID.isEmpty()) ? GetTargetPlaylistID() : checkedID;
  for (const PlaylistMenuRows::Row& row : PlaylistMenuRows::BuildMenu(list, targetOnly, checked, withCurrent)) {
    if (row.IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(PlaylistMenuRows::MenuText(row.text));
    if (const PicturePtr icon = Icon(row, 16)) action->setIcon(QIcon(QPixmap::fromImage(icon->Composite())));
    action->setCheckable(true);
    action->setChecked(row.checked);
    // The same shape as the list control's own submenu items: the mark, then the playlist id.
    action->setData(QVariantList{row.mark, row.tag});
  }
}

// Resolved as the add itself resolves it, so that a menu names and checks the playlist the song
// really goes to.
QString GetTargetPlaylistID() {
  const QString filled = Browser::FilledPlaylistID();
  return PlaylistManager::LookupPlaylistByID(filled) == -1 ? QString() : filled;
}

}  // namespace BrowserGlobal
