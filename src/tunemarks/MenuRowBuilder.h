#pragma once
#include "tunemarks/MenuRow.h"

class QMenu;

// Appends menu items for `rows` to `menu`: link rows become unarmed `LinkMenuItem`s, command rows
// `TunemarkMenuItem`s, a row with a submenu an item holding that submenu (whose link items are armed
// with the row's song). A submenu of a song's links is filled the first time it is about to show.
// Every item and submenu is a child of the menu it hangs in, so taking the menu apart releases them all.
void AppendMenuRows(QMenu* menu, const MenuRows& rows);
