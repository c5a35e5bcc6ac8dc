#pragma once
#include <QtCore/qnamespace.h>
#include <optional>

// The platform's choices for pointer and modifier input, made in one place. The program's keys are
// named after the Mac's: Command is Ctrl here, Option is Alt, and the Mac's Control is Super.
namespace PointerKeys {

// A press that asks for a contextual menu: the right button, or the left one with Super held.
bool IsContextualClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
// The key that opens a contextual menu from the keyboard.
bool IsContextualKey(int qtKey);

// The modifiers held at this moment, read from the keyboard rather than from an event, since the
// program asks while handling another event.
Qt::KeyboardModifiers HeldModifiers();
bool CommandKeyDown();
bool OptionKeyDown();

// Tests stand in for the keyboard: while set, HeldModifiers answers these.
void SetHeldModifiersForTest(std::optional<Qt::KeyboardModifiers> modifiers);

}  // namespace PointerKeys
