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
  return event.text();
}
