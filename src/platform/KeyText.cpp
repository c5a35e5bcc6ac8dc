#include "platform/KeyText.h"

#include <QKeyEvent>

#include "platform/KeyCodes.h"

QString KeyText(const QKeyEvent& event) {
  struct Special {
    int key;
    char16_t code;
  };
  using namespace KeyCodes;
  static constexpr Special kSpecial[] = {
      {Qt::Key_Return, kReturn}, {Qt::Key_Enter, kEnter},   {Qt::Key_Tab, kTab},
      {Qt::Key_Backtab, kTab},   {Qt::Key_Escape, kEscape}, {Qt::Key_Backspace, kBackspace},
      {Qt::Key_Delete, kDelete}, {Qt::Key_Left, kLeft},     {Qt::Key_Right, kRight},
      {Qt::Key_Up, kUp},         {Qt::Key_Down, kDown},     {Qt::Key_Home, kHome},
      {Qt::Key_End, kEnd},       {Qt::Key_PageUp, kPageUp}, {Qt::Key_PageDown, kPageDown},
  };
  for (const Special& s : kSpecial) {
    if (event.key() == s.key) return Key(s.code);
  }
  // Held with Control, a letter or Space types a control character (Ctrl+C is 3, the code of Enter;
  // Ctrl+Space is 0): the handlers, which read Control as the Command key, get the key itself, a
  // letter in lower case unless Shift is held, as a Command combination gives it.
  const int key = event.key();
  if (event.modifiers().testFlag(Qt::ControlModifier) && key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
    const QChar c(key);
    return QString(event.modifiers().testFlag(Qt::ShiftModifier) ? c : c.toLower());
  }
  return event.text();
}
