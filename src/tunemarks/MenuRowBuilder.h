#pragma once
#include <QIcon>
#include <unordered_map>
#include <utility>

#include "platform/Picture.h"
#include "tunemarks/MenuRow.h"

class QMenu;

// The icons made while one menu is filled, by picture: the songs without artwork share one picture,
// and a copy of its pixels per entry held megabytes in a menu of thousands of tunemarks. A menu filled
// in several calls passes the same one to each.
struct MenuIconsMade {
  // The picture is held with its icon, so its address names no other picture meanwhile.
  std::unordered_map<const Picture*, std::pair<PicturePtr, QIcon>> byPicture;
};

// Appends menu items for `rows` to `menu`: link rows become unarmed `LinkMenuItem`s, command rows
// `TunemarkMenuItem`s, a row with a submenu an item holding that submenu (whose link items are armed
// with the row's song). A submenu of a song's links is filled the first time it is about to show.
// Every item and submenu is a child of the menu it hangs in, so taking the menu apart releases them all.
void AppendMenuRows(QMenu* menu, const MenuRows& rows);
void AppendMenuRows(QMenu* menu, const MenuRows& rows, MenuIconsMade& icons);
// The same for rows the caller gives up: their submenus' rows are moved, not copied.
void AppendMenuRows(QMenu* menu, MenuRows&& rows, MenuIconsMade& icons);
