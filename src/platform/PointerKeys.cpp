#include "platform/PointerKeys.h"

#include <QGuiApplication>

namespace PointerKeys {

namespace {
std::optional<Qt::KeyboardModifiers>& HeldForTest() {
  static std::optional<Qt::KeyboardModifiers> held;
  return held;
}
}  // namespace

bool IsContextualClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  return button == Qt::RightButton || (button == Qt::LeftButton && modifiers.testFlag(Qt::MetaModifier));
}

bool IsContextualKey(int qtKey) { return qtKey == Qt::Key_Menu; }

Qt::KeyboardModifiers HeldModifiers() {
  if (HeldForTest()) return *HeldForTest();
  // Without a QGuiApplication there is no keyboard to query, so no modifier counts as held.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return Qt::NoModifier;
  return QGuiApplication::queryKeyboardModifiers();
}

bool CommandKeyDown() { return HeldModifiers().testFlag(Qt::ControlModifier); }

bool OptionKeyDown() { return HeldModifiers().testFlag(Qt::AltModifier); }

void SetHeldModifiersForTest(std::optional<Qt::KeyboardModifiers> modifiers) { HeldForTest() = modifiers; }

}  // namespace PointerKeys
