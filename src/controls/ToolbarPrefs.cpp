/*
 * Keeps the pane buttons in items_ in the order the toolbar shows them, and lets an exclusive
 * QActionGroup unpush the others when one is pushed. Clicks come through the toolbar's own signal
 * and are passed on only for buttons in items_.
 */
#include "controls/ToolbarPrefs.h"

#include <QActionGroup>

ToolbarPrefs::ToolbarPrefs(QWidget* parent) : QToolBar(parent), group_(new QActionGroup(this)) {
  group_->setExclusive(true);
  setMovable(false);
  setFloatable(false);
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setIconSize(QSize(32, 32));
  connect(this, &QToolBar::actionTriggered, this, [this](QAction* a) {
    if (auto* item = qobject_cast<ToolButton*>(a); item && items_.contains(item)) Q_EMIT Action(item);
  });
}

void ToolbarPrefs::Append(ToolButton* item) { Insert(Count(), item); }

void ToolbarPrefs::Insert(int index, ToolButton* item) {
  if (!item || items_.contains(item)) return;
  index = qBound(0, index, Count());
  // A button without a parent is adopted, and so deleted with the toolbar.
  if (!item->parent()) item->setParent(this);
  QAction* before = index < Count() ? items_[index] : nullptr;
  insertAction(before, item);
  items_.insert(index, item);
  group_->addAction(item);  // only checkable buttons take part in the exclusion
}

// Takes the button out without deleting it; its parent stays as it was.
void ToolbarPrefs::Remove(int index) {
  ToolButton* item = Item(index);
  if (!item) return;
  items_.removeAt(index);
  group_->removeAction(item);
  removeAction(item);
}

ToolButton* ToolbarPrefs::Item(int index) const { return index >= 0 && index < Count() ? items_[index] : nullptr; }
