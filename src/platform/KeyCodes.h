#pragma once
#include <QString>

// The keys that type nothing, as the control characters that stand for them in a key text
// (KeyText gives them; every key handler compares them).
namespace KeyCodes {

enum : char16_t {
  kHome = 1,
  kEnter = 3,
  kEnd = 4,
  kBackspace = 8,
  kTab = 9,
  kPageUp = 11,
  kPageDown = 12,
  kReturn = 13,
  kEscape = 27,
  kLeft = 28,
  kRight = 29,
  kUp = 30,
  kDown = 31,
  kDelete = 127,
};

// The key text of a code.
inline QString Key(char16_t code) { return QString(QChar(code)); }
// The one character of a key text; 0 for an empty or longer text.
inline char16_t Code(const QString& key) { return key.size() == 1 ? key.at(0).unicode() : 0; }

}  // namespace KeyCodes
