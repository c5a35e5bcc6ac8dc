/*
 * Builds one of two key tables, gives the keys their rectangles and moves a selected index over
 * them. InitLayout fills keyDict as one flat list in which an entry with an empty value opens a
 * new row, and LayOut then sizes and centres the rows. SelectionMove and KeyAt read those
 * rectangles, so LayOut has to run after a rebuild, which leaves them at zero. Row breaks keep
 * their zero rectangle and therefore match no point.
 */
#include "controls/VirtualKeyboardKeys.h"

#include <algorithm>
#include <cmath>

#include "platform/KeyCodes.h"

namespace VirtualKeyboardKeys {

namespace {

// A break belongs to the row it opens, because rowCount goes up before the row is stored. idx
// equals the position in keyDict, so KeyAt and KeyTyped can return it as a selection.
void AddKey(Keyboard& k, const QString& value, const QString& displayName) {
  if (value.isEmpty()) ++k.rowCount;
  Key key;
  key.key = value;
  key.d_name = displayName.isEmpty() ? value : displayName;
  key.row = k.rowCount;
  key.idx = qint64(k.keyDict.size());
  k.keyDict.push_back(key);
}

bool Inside(const Key& key, qint64 px, qint64 py) {
  return key.x < px && px < key.x + key.w && key.y < py && py < key.y + key.h;
}

bool Spans(const Key& key, qint64 py) { return key.y < py && py < key.y + key.h; }

qint64 KeyHeightAt(double size, const TextMeasure& m) { return qint64(m.lineHeight(size) * 1.1); }

// Each row takes a key height and the gap below it; the last term is the gap above the first row.
bool Fits(const Keyboard& k, int H, double size, const TextMeasure& m) {
  return H >= k.rowCount * (KeyHeightAt(size, m) + Gap(size)) + Gap(size);
}

// The left search of a move: the nearest key left of the selected key's left edge in the band at
// `cy`, else one index back (over a row break).
bool MoveLeft(Keyboard& k, qint64 cy) {
  const qint64 refX = k.keyDict[size_t(k.iSelected)].x;
  // Within a row x rises with the index, so the first hit from the end is the nearest key to the
  // left. SelectionMove also passes a `cy` in the row above or below.
  for (qint64 i = qint64(k.keyDict.size()) - 1; i >= 0; --i) {
    const Key& key = k.keyDict[size_t(i)];
    if (Spans(key, cy) && key.x < refX) {
      k.iSelected = i;
      return true;
    }
  }
  if (k.iSelected <= 0) return false;
  --k.iSelected;
  // In QWERTY, left from Q (index 11) meets the break at 10 and goes on to the key 0 at index 9.
  if (k.keyDict[size_t(k.iSelected)].key.isEmpty() && k.iSelected > 0) --k.iSelected;
  return true;
}

// Measured from the selected key's centre, so the key, whose left edge lies before it, does not
// find itself.
bool MoveRight(Keyboard& k, qint64 cx, qint64 cy) {
  for (qint64 i = 0; i < qint64(k.keyDict.size()); ++i) {
    const Key& key = k.keyDict[size_t(i)];
    if (Spans(key, cy) && key.x > cx) {
      k.iSelected = i;
      return true;
    }
  }
  const qint64 last = qint64(k.keyDict.size()) - 1;
  if (k.iSelected >= last) return false;
  ++k.iSelected;
  if (k.keyDict[size_t(k.iSelected)].key.isEmpty() && k.iSelected < last) ++k.iSelected;
  return true;
}

}  // namespace

void InitLayout(Keyboard& k, const QString& setting) {
  if (k.currentLayout.compare(setting, Qt::CaseInsensitive) == 0 && !k.keyDict.empty()) return;
  k.currentLayout = setting;
  k.rowCount = 1;
  k.keyDict.clear();
  const QString text = setting.compare(QLatin1String("QWERTY"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("1234567890 QWERTYUIOP ASDFGHJKL ZXCVBNM")
                           : QStringLiteral("0123456789 ABCDEFGHI JKLMNOPQR STUVWXYZ");
  for (const QChar c : text) AddKey(k, c == u' ' ? QString() : QString(c), QString());
  // The fourth break, after the three in the text, opens row 5; Clear ends up at index 42 in both
  // layouts.
  AddKey(k, QString(), QString());
  AddKey(k, QStringLiteral(" "), QStringLiteral("Space"));
  AddKey(k, KeyCodes::Key(KeyCodes::kBackspace), QStringLiteral("Del"));
  AddKey(k, QStringLiteral("CLEAR"), QStringLiteral("Clear"));
  k.iSelected = qint64(k.keyDict.size()) - 1;
}

void SelectBottomRow(Keyboard& k) {
  for (qint64 i = qint64(k.keyDict.size()) - 1; i >= 0; --i) {
    if (k.keyDict[size_t(i)].row == k.rowCount) {
      k.iSelected = i;
      return;
    }
  }
}

qint64 Gap(double textSize) { return qint64(std::max(1.0, textSize * 0.1)); }

double LayOut(Keyboard& k, SizeCache& cache, int W, int H, const TextMeasure& m) {
  // At least one row, so a keyboard laid out before its keys divides by nothing.
  const qint64 rows = std::max<qint64>(1, k.rowCount);
  bool recomputed = false;
  double size = cache.lastSize;
  // Compared with the control's size at the last recomputation, not the last pass, so a slow
  // resize still adds up to 16 pixels.
  if (std::abs(W - cache.lastWidth) >= 16 || std::abs(H - cache.lastHeight) >= 16) {
    size = std::max(11.0, double(H) / rows);
    recomputed = true;
  }
  // Lowered one unit at a time until the rows fit the height, never below 9.
  while (!Fits(k, H, size, m)) {
    // With a line height of 1.2 times the text size, 5 rows in a height of 200 start at 40 and
    // stop at 28: 5 * (36 + 2) + 2 = 192.
    size -= 1;
    recomputed = true;
    if (size < 9) {
      size = 9;
      break;
    }
  }
  const qint64 gap = Gap(size);
  k.keyHeight = KeyHeightAt(size, m);
  qint64 top = gap;
  for (qint64 r = 1; r <= rows; ++r) {
    std::vector<Key*> row;
    for (Key& key : k.keyDict) {
      if (key.row == r && !key.key.isEmpty()) row.push_back(&key);
    }
    double sum = 0;
    for (Key* key : row) {
      key->w = key->d_name.size() == 1
                   ? k.keyHeight
                   : qint64(std::max({double(k.keyHeight), m.width(QStringLiteral(" "), size),
                                      m.width(QStringLiteral(" ") + key->d_name + QStringLiteral(" "), size)}));
      key->h = k.keyHeight;
      sum += double(key->w + gap);
    }
    // The sum counts a gap after the last key too: ten keys 22 wide with gaps of 2 make 240, so in
    // a width of 300 the row starts at 30.
    qint64 x = qint64(W / 2.0 - sum / 2.0);
    for (Key* key : row) {
      key->x = x;
      key->y = top;
      x += key->w + gap;
    }
    top += k.keyHeight + gap;
  }
  if (recomputed) {
    cache.lastSize = qint64(size);
    cache.lastWidth = W;
    cache.lastHeight = H;
  }
  return size;
}

Move SelectionMove(Keyboard& k, const QString& direction, int controlWidth) {
  if (k.keyDict.empty()) return Move::None;
  const qint64 last = qint64(k.keyDict.size()) - 1;
  if (k.iSelected < 0 || k.iSelected > last) k.iSelected = 0;
  const Key& selected = k.keyDict[size_t(k.iSelected)];
  const qint64 cx = qint64(selected.x + selected.w / 2.0);
  qint64 cy = qint64(selected.y + selected.h / 2.0);
  const QString d = direction.toLower();
  if (d == QLatin1String("left")) return MoveLeft(k, cy) ? Move::Moved : Move::None;
  if (d == QLatin1String("right")) return MoveRight(k, cx, cy) ? Move::Moved : Move::None;
  if (d == QLatin1String("up")) {
    if (selected.row < 2) return Move::ExitTop;
    // One key height without the gap still lands inside the next row, a gap short of its centre.
    cy -= k.keyHeight;
    for (qint64 i = 0; i <= last; ++i) {
      if (Inside(k.keyDict[size_t(i)], cx, cy)) {
        k.iSelected = i;
        return Move::Moved;
      }
    }
  } else if (d == QLatin1String("down")) {
    if (selected.row == k.rowCount) return Move::ExitBottom;
    cy += k.keyHeight;
    for (qint64 i = last; i >= 0; --i) {
      if (Inside(k.keyDict[size_t(i)], cx, cy)) {
        k.iSelected = i;
        return Move::Moved;
      }
    }
  } else {
    return Move::None;
  }
  // Beside a shorter row or between two keys: towards the keyboard's middle.
  const bool moved = double(cx) > double(controlWidth) / 2 ? MoveLeft(k, cy) : MoveRight(k, cx, cy);
  // With keys of 22, gaps of 2 and a width of 300, down from P (centre 257) misses L, which ends
  // at 256; being right of 150, it searches left and takes L.
  return moved ? Move::Moved : Move::None;
}

qint64 KeyAt(const Keyboard& k, int px, int py) {
  for (const Key& key : k.keyDict) {
    if (Inside(key, px, py)) return key.idx;
  }
  return -1;
}

qint64 KeyTyped(const Keyboard& k, const QString& typed) {
  for (const Key& key : k.keyDict) {
    // Without the empty check, an empty typed text would select a row break.
    if (!key.key.isEmpty() && key.key.compare(typed, Qt::CaseInsensitive) == 0) return key.idx;
  }
  return -1;
}

}  // namespace VirtualKeyboardKeys
