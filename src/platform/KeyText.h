#pragma once
#include <QString>

class QKeyEvent;

// The key of a key press as the program's key handlers compare it: the typed text, or for the
// keys that type nothing the control character that stands for them (KeyCodes). Empty for keys
// the program does not handle (modifiers alone).
QString KeyText(const QKeyEvent& event);
