#include "core/GlobalModule_Menus.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace GlobalModule {

namespace {

// The object that holds the item for its menu: a submenu's own menu, or the action itself.
QObject* ItemHolder(QAction* item) { return item->menu() ? static_cast<QObject*>(item->menu()) : item; }

}  // namespace

void DemolishMenu(QMenu* menu, bool close) {
  if (!menu) return;
  const QList<QAction*> items = menu->actions();
  for (qsizetype i = items.size() - 1; i >= 0; --i) {
    QAction* item = items[i];
    QObject* holder = ItemHolder(item);
    menu->removeAction(item);
    if (holder->parent() != menu) continue;  // shared with other menus or owned elsewhere: leave it be
    if (QMenu* submenu = item->menu()) DemolishMenu(submenu, false);
    item->setData(QVariant());
    item->setIcon(QIcon());
    holder->deleteLater();
  }
  if (close) menu->deleteLater();
}

void AddDivider(QMenu* menu) {
  if (!menu) return;
  const QList<QAction*> items = menu->actions();
  if (items.isEmpty()) return;
  if (items.last()->isSeparator() || items.last()->text() == QLatin1String("-")) return;
  menu->addSeparator();
}

bool WithinRect(const QRect& bounds, int x, int y, int w, int h) {
  // Strict comparisons: rectangles that touch overlap.
  if (bounds.x() + bounds.width() < x) return false;
  if (bounds.y() + bounds.height() < y) return false;
  if (x + w < bounds.x()) return false;
  if (y + h < bounds.y()) return false;
  return true;
}

bool WithinRect(const QWidget* control, int x, int y, int w, int h) {
  return control && WithinRect(control->geometry(), x, y, w, h);
}

}  // namespace GlobalModule
