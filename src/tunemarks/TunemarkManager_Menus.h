#pragma once
#include "platform/Hook.h"

class QMenu;

// The Tunemarks and Last 10 menus, rebuilt from the lists (the menu is emptied first). A Tunemarks
// menu that still holds what the same lists and options build is left as it is, with the groups of
// older tunemarks a user has opened; the menus that stay built are built ahead, a slice per turn of
// the event loop, whenever the tunemarks change, so an opening finds them made.
namespace TunemarkManager {

inline HookGroup& MenuHooks() {
  static HookGroup group("TunemarkManager (menus)");
  return group;
}

// `addAtEnd` puts "Add Tunemark" after the entries; `withRemove` offers the remove commands.
// The menu is whole and up to date on return: what a build under way has left is built now.
void RenderTunemarksMenu(QMenu* menu, bool addAtEnd, bool withRemove);
// Starts building the menu ahead in slices, unless it is open, up to date or being built so.
void ReadyTunemarksMenu(QMenu* menu, bool addAtEnd, bool withRemove);
// Keeps the menu built ahead from now on: it is readied soon, and again after every change of the
// tunemarks (`TunemarksChanged`), for as long as it exists.
void KeepTunemarksMenuReady(QMenu* menu, bool addAtEnd, bool withRemove);
// Called by whatever changes the tunemark list: the kept menus are readied at the next turn of the
// event loop.
void TunemarksChanged();
// Whether the menu's build ahead is still under way (or about to start).
bool TunemarksMenuBeingReadied(QMenu* menu);
void RenderRecentMenu(QMenu* menu, bool withRemove);

// The menu bar's Tunemarks menu, the only one that offers "Remove all Tunemarks..."; set by the
// application.
inline Hook<QMenu*()> MenuBarTunemarksMenu{MenuHooks(), "MenuBarTunemarksMenu"};

}  // namespace TunemarkManager
