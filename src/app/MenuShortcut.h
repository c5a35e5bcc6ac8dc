#pragma once
#include <QKeyCombination>
#include <QKeySequence>
#include <QString>

// Keyboard shortcuts are written the way the menu design gives them ("Cmd+Option+N",
// "Cmd+Shift+H", "Cmd+Control+F"). On Linux the command key is Ctrl, Option is Alt and Control is
// the Meta (Super) key, so every shortcut keeps a modifier that the desktop passes through.
namespace MenuShortcut {

// An empty sequence for an empty or unreadable text.
QKeySequence FromText(const QString& text);

// The combination a key press stands for, in the form shortcuts are stored in (no keypad flag).
QKeyCombination FromKeyPress(int key, Qt::KeyboardModifiers modifiers);

}  // namespace MenuShortcut
