#include "platform/KeyText.h"

#include <QKeyEvent>

QString KeyText(const QKeyEvent& event) {
  struct Special {
    int key;
    char16_t code;
  };
  static constexpr Special kSpecial[] = {
      {Qt::Key_Return, 13}, {Qt::Key_Enter, 3},     {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},
      {Qt::Key_Escape, 27}, {Qt::Key_Backspace, 8}, {Qt::Key_Delete, 127},  {Qt::Key_Left, 28},
      {Qt::Key_Right, 29},  {Qt::Key_Up, 30},       {Qt::Key_Down, 31},     {Qt::Key_Home, 1},
      {Qt::Key_End, 4},     {Qt::Key_PageUp, 11},   {Qt::Key_PageDown, 12},
  };
  for (const Special& s : kSpecial) {
    if (event.key() == s.key) return QString(QChar(s.code));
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
