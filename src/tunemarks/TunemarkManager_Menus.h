#pragma once
#include "platform/Hook.h"

class QMenu;

// The Tunemarks and Last 10 menus, rebuilt from the lists (the menu is emptied first). A Tunemarks
// menu that still holds what the same lists and options build is left as it is: with thousands of
// tunemarks a rebuild takes seconds.
namespace TunemarkManager {

inline HookGroup& MenuHooks() {
  static HookGroup group("TunemarkManager (menus)");
  return group;
}

// `addAtEnd` puts "Add Tunemark" after the entries; `withRemove` offers the remove commands.
void RenderTunemarksMenu(QMenu* menu, bool addAtEnd, bool withRemove);
void RenderRecentMenu(QMenu* menu, bool withRemove);

// The menu bar's Tunemarks menu, the only one that offers "Remove all Tunemarks..."; set by the
// application.
inline Hook<QMenu*()> MenuBarTunemarksMenu{MenuHooks(), "MenuBarTunemarksMenu"};

}  // namespace TunemarkManager
