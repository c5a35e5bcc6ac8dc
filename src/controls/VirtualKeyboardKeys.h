#pragma once
#include <QString>
#include <functional>
#include <vector>

// The on-screen keyboard's keys as plain values: the two layouts, the geometry a paint gives the
// keys, the movement of the selection among them and the matching of a press or a typed key. The
// control holds one of these and only gathers inputs and paints; every rule lives here, so that
// tables of cases can pin it.
namespace VirtualKeyboardKeys {

// One entry of a layout: a key, or a row break (empty `key`) that opens every row after the first.
struct Key {
  QString key;     // the value the key produces: the character, " " for Space, code 8 for Del, "CLEAR"
  QString d_name;  // the label drawn on it
  qint64 row = 0;  // 1-based
  qint64 idx = 0;  // its own index
  qint64 x = 0, y = 0, w = 0, h = 0;  // set by each layout pass; row breaks keep zeros
};

struct Keyboard {
  std::vector<Key> keyDict;
  qint64 iSelected = 0;
  qint64 keyHeight = 0;
  qint64 rowCount = 0;
  QString currentLayout;
};

// Rebuilds the keys for the layout setting ("QWERTY" in any letter case, else alphabetical) and
// selects Clear; an unchanged setting keeps keys and selection.
void InitLayout(Keyboard& k, const QString& setting);
// Selects the last key of the bottom row; nothing on an empty keyboard.
void SelectBottomRow(Keyboard& k);

// How wide a text is and how tall a line of it, at the text size being tried.
struct TextMeasure {
  std::function<double(const QString& text, double size)> width;
  std::function<double(double size)> lineHeight;
};
// The text-size cache of the last fit.
struct SizeCache {
  qint64 lastWidth = 0, lastHeight = 0, lastSize = 0;
};
// Fits the labels' text size to a control `W` x `H` (reusing the cached size while the control
// stays within 16 pixels of it), gives every key its rectangle and returns the size used.
double LayOut(Keyboard& k, SizeCache& cache, int W, int H, const TextMeasure& measure);
// The space between keys at a text size.
qint64 Gap(double textSize);

enum class Move { None, Moved, ExitTop, ExitBottom };
// Moves the selection one step ("up", "down", "left", "right", any letter case) over the key
// rectangles of the last layout in a control `controlWidth` wide.
Move SelectionMove(Keyboard& k, const QString& direction, int controlWidth);

// The index of the key whose rectangle holds the point (edges outside), or -1.
qint64 KeyAt(const Keyboard& k, int px, int py);
// The index of the first key whose value equals the typed text (letter case aside), or -1.
qint64 KeyTyped(const Keyboard& k, const QString& typed);

}  // namespace VirtualKeyboardKeys
