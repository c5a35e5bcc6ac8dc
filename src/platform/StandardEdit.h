#pragma once

class QWidget;

// The Edit menu's standard commands, run on a text control through the control's own editing
// functions: a key press sent to the control instead would be matched against the menu's shortcuts
// again and come back as the same command. A control that is not a text control has nothing to
// edit and is left alone.
namespace StandardEdit {

enum class Command { Undo, Cut, Copy, Paste, Delete, SelectAll };

// Runs `command` on `target` when it is a one-line or multi-line text control; answers whether it
// was one. A read-only control copies and selects but never changes; Delete removes the selection
// only, as the menu's Delete does (the Delete key's next-character erase is the key's own).
bool Run(QWidget* target, Command command);

}  // namespace StandardEdit
