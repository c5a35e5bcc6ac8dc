#pragma once
#include <QString>

class QKeyEvent;

// The key of a key press as the program's key handlers compare it: the typed text, or for the
// keys that type nothing the control character that stands for them (Return 13, Enter 3, Tab 9,
// Escape 27, Backspace 8, Delete 127, arrows 28 left, 29 right, 30 up, 31 down, Home 1, End 4,
// Page Up 11, Page Down 12). Empty for keys the program does not handle (modifiers alone).
QString KeyText(const QKeyEvent& event);
