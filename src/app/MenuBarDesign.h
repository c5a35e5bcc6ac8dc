#pragma once
#include <QString>
#include <span>

// The fixed design of the application's menu bar: every menu and item with its name, caption,
// shortcut, kind and initial state, in display order. MenuBar1 builds the bar from this table alone.
namespace MenuBarDesign {

// Where an item shows. Linux has no application menu, so the three special kinds stay in the menu
// that holds them; the kind still tells Qt's menu roles what each item is.
enum class Kind { Plain, AppMenu, Preferences, Quit };

struct Entry {
  const char* parent;    // the menu or submenu that holds the item; nullptr for a top-level menu
  const char* name;      // the key by which the program finds the item
  const char* caption;   // UTF-8; "-" makes a separator; "&" marks the access key
  const char* shortcut;  // "Cmd+Option+N" form, "" for none
  Kind kind = Kind::Plain;
  bool autoEnable = true;  // false: disabled unless the menu-enabling step enables it
  bool visible = true;
  int index = -1;          // member number within an item array; -1 when not a member
  bool checkable = false;  // the program shows a check mark on it at times
};

// Top-level menus first (parent nullptr), then items; a submenu's items follow its head.
std::span<const Entry> Entries();

// Whether some entry names `name` as its parent, that is whether the item is a menu or submenu.
bool IsMenu(const QString& name);

}  // namespace MenuBarDesign
