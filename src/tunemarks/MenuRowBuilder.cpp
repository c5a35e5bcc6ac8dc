#include "tunemarks/MenuRowBuilder.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <memory>

#include "tunemarks/LinkManager_Menus.h"
#include "tunemarks/LinkMenuItem.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarkMenuItem.h"

namespace {

QIcon SongIcon(const TrackInfo& song, MenuIconsMade& made) {
  const PicturePtr icon = TunemarkManager::GetIconCache(song.Title, song.Artist, song.Album, song.TrackID);
  if (!icon) return QIcon();
  auto found = made.byPicture.find(icon.get());
  if (found == made.byPicture.end())
    found = made.byPicture.emplace(icon.get(), std::pair(icon, QIcon(QPixmap::fromImage(icon->Composite())))).first;
  return found->second.second;
}

// The item itself; `owner` becomes its parent.
QAction* MakeItem(const MenuRow& row, QObject* owner) {
  switch (row.kind) {
    case MenuRow::Kind::Link:
      return new LinkMenuItem(row.caption, row.tag, owner);
    case MenuRow::Kind::Command:
      return new TunemarkMenuItem(row.caption, row.tag, row.id, owner);
    case MenuRow::Kind::Separator: {
      auto* separator = new QAction(owner);
      separator->setSeparator(true);
      return separator;
    }
    case MenuRow::Kind::Plain:
      break;
  }
  return new QAction(row.caption, owner);
}

// A song's links submenu is filled when it first opens, with its rows as laid out now: the menus
// are rebuilt before every menu opening and key combination, and most of their items sit in the
// songs' submenus, of which a user opens one at most.
void FillWhenOpened(QMenu* submenu, MenuRow& row) {
  auto rows = std::make_shared<const MenuRows>(std::move(row.submenu));
  std::shared_ptr<const TrackInfo> song = row.linkSong;
  QObject::connect(
      submenu, &QMenu::aboutToShow, submenu,
      [submenu, rows, song] {
        AppendMenuRows(submenu, *rows);
        LinkManager::ApplyTrackInfo(submenu, song);
      },
      Qt::SingleShotConnection);
}

// A group's rows are made when it first opens.
void FillLaterWhenOpened(QMenu* submenu, const std::function<MenuRows()>& laterRows) {
  QObject::connect(
      submenu, &QMenu::aboutToShow, submenu, [submenu, laterRows] { AppendMenuRows(submenu, laterRows()); },
      Qt::SingleShotConnection);
}

// The row is the caller's to give up: its submenu rows move into the submenu.
void AppendRow(QMenu* menu, MenuRow&& row, MenuIconsMade& icons) {
  QMenu* submenu = row.submenu.empty() && !row.laterRows ? nullptr : new QMenu(menu);
  // An item with a submenu lives in that submenu's care, which the menu holds.
  QAction* item = MakeItem(row, submenu ? static_cast<QObject*>(submenu) : menu);
  item->setEnabled(row.enabled);
  if (!row.shortcut.isEmpty()) {
    // Shown beside the item and working while the menu is open; the key itself belongs to the menu
    // bar's designed item, which answers it in every window.
    item->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + row.shortcut));
    item->setShortcutContext(Qt::WidgetShortcut);
  }
  if (row.iconSong) item->setIcon(SongIcon(*row.iconSong, icons));
  if (submenu) {
    if (row.laterRows) {
      FillLaterWhenOpened(submenu, row.laterRows);
    } else if (row.linkSong) {
      FillWhenOpened(submenu, row);
    } else {
      AppendMenuRows(submenu, row.submenu);
    }
    item->setMenu(submenu);
  }
  menu->addAction(item);
}

}  // namespace

void AppendMenuRows(QMenu* menu, const MenuRows& rows) {
  MenuIconsMade icons;
  AppendMenuRows(menu, rows, icons);
}

void AppendMenuRows(QMenu* menu, const MenuRows& rows, MenuIconsMade& icons) {
  if (!menu) return;
  for (const MenuRow& row : rows) AppendRow(menu, MenuRow(row), icons);
}

void AppendMenuRows(QMenu* menu, MenuRows&& rows, MenuIconsMade& icons) {
  if (!menu) return;
  for (MenuRow& row : rows) AppendRow(menu, std::move(row), icons);
}
