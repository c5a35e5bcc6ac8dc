/*
 * Choosing an item hands it to HandleLinkMenus, which reads its tag and song; before
 * ApplyTrackInfo arms it, nothing runs.
 */
#include "tunemarks/LinkMenuItem.h"

#include "tunemarks/LinkManager_Menus.h"

LinkMenuItem::LinkMenuItem(const QString& caption, const QString& tag, QObject* parent)
    : QAction(caption, parent), Tag(tag) {
  connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool LinkMenuItem::Event_Action() {
  if (!HandleAction) return false;
  LinkManager::HandleLinkMenus(this);
  return true;
}
