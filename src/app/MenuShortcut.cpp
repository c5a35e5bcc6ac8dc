#include "app/MenuShortcut.h"

#include <QStringList>

namespace MenuShortcut {

namespace {

// The key itself, the last word of the text. Built by hand rather than parsed by QKeySequence,
// whose text form reads "," as a separator between sequences.
int KeyFromWord(const QString& word) {
  if (word.size() != 1) return 0;
  const QChar c = word.at(0).toUpper();
  if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return Qt::Key_A + (c.unicode() - 'A');
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return Qt::Key_0 + (c.unicode() - '0');
  switch (c.unicode()) {
    case '=':
      return Qt::Key_Equal;
    case '-':
      return Qt::Key_Minus;
    case ',':
      return Qt::Key_Comma;
    case '.':
      return Qt::Key_Period;
    case '[':
      return Qt::Key_BracketLeft;
    case ']':
      return Qt::Key_BracketRight;
    case '/':
      return Qt::Key_Slash;
    case ';':
      return Qt::Key_Semicolon;
    default:
      return 0;
  }
}

Qt::KeyboardModifiers ModifierFromWord(const QString& word, bool* ok) {
  *ok = true;
  if (word == QLatin1String("Cmd")) return Qt::ControlModifier;
  if (word == QLatin1String("Option")) return Qt::AltModifier;
  if (word == QLatin1String("Shift")) return Qt::ShiftModifier;
  if (word == QLatin1String("Control")) return Qt::MetaModifier;
  *ok = false;
  return Qt::NoModifier;
}

}  // namespace

QKeySequence FromText(const QString& text) {
  if (text.isEmpty()) return {};
  // The key may itself be "-" or "=", so split off the modifiers in front of the last "+".
  const int lastPlus = text.lastIndexOf(QLatin1Char('+'), text.size() - 2);
  const QString keyWord = lastPlus < 0 ? text : text.mid(lastPlus + 1);
  const int key = KeyFromWord(keyWord);
  if (key == 0) return {};
  Qt::KeyboardModifiers modifiers;
  if (lastPlus > 0) {
    for (const QString& word : text.left(lastPlus).split(QLatin1Char('+'))) {
      bool ok = false;
      modifiers |= ModifierFromWord(word, &ok);
      if (!ok) return {};
    }
  }
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

QKeyCombination FromKeyPress(int key, Qt::KeyboardModifiers modifiers) {
  modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  return QKeyCombination(modifiers, static_cast<Qt::Key>(key));
}

}  // namespace MenuShortcut
