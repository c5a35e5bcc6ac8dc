// The on-screen keyboard's keys: both layouts, the fitted geometry, the selection's movement and
// the matching of presses and typed keys, on a text measure with round numbers.
#include <gtest/gtest.h>

#include "controls/VirtualKeyboardKeys.h"
#include "support/QtPrinters.h"

namespace {

// Each character 0.6 of the size wide, a line 1.2 of it high.
const VirtualKeyboardKeys::TextMeasure kKeyMeasure{
    [](const QString& text, double size) { return text.size() * size * 0.6; }, [](double size) { return size * 1.2; }};

// Starts from an empty keyboard, so InitLayout has to build the keys whatever the setting is. The
// keys have their rows but no places until LayOut runs.
VirtualKeyboardKeys::Keyboard Built(const QString& setting) {
  using namespace VirtualKeyboardKeys;
  VirtualKeyboardKeys::Keyboard k;
  InitLayout(k, setting);
  return k;
}

// The size cache is new on each call, so the text size is fitted afresh and the geometry depends
// on W and H alone, not on an earlier test.
VirtualKeyboardKeys::Keyboard LaidOut(int W = 600, int H = 200) {
  using namespace VirtualKeyboardKeys;
  VirtualKeyboardKeys::Keyboard k = Built(QStringLiteral("ABC"));
  SizeCache cache;
  LayOut(k, cache, W, H, kKeyMeasure);
  return k;
}

// Writes the records as one string, with "|" for a record whose key is empty, which marks a row
// break, and the first letter of the label for the others. The bottom row, Space, Del and Clear,
// thus reads "SDC".
QString Values(const VirtualKeyboardKeys::Keyboard& k) {
  using namespace VirtualKeyboardKeys;
  QString out;
  for (const Key& key : k.keyDict) out += key.key.isEmpty() ? QStringLiteral("|") : key.d_name.left(1);
  return out;
}

// An empty or unknown setting falls back to the alphabetical layout, and letter case makes no
// difference. Both layouts come to 43 records, 39 keys and 4 row breaks, so the bottom row is at
// 40 to 42 in either and Clear, the last, starts out selected.
TEST(VirtualKeyboardKeys, BuildsEitherLayoutWithTheBottomRowAndSelectsClear) {
  struct Case {
    const char* setting;
    const char* keys;
  } cases[] = {
      {"ABC", "0123456789|ABCDEFGHI|JKLMNOPQR|STUVWXYZ|SDC"},
      {"", "0123456789|ABCDEFGHI|JKLMNOPQR|STUVWXYZ|SDC"},
      {"Dvorak", "0123456789|ABCDEFGHI|JKLMNOPQR|STUVWXYZ|SDC"},
      {"QWERTY", "1234567890|QWERTYUIOP|ASDFGHJKL|ZXCVBNM|SDC"},
      {"qwerty", "1234567890|QWERTYUIOP|ASDFGHJKL|ZXCVBNM|SDC"},
  };
  for (const Case& c : cases) {
    const VirtualKeyboardKeys::Keyboard k = Built(QString::fromLatin1(c.setting));
    EXPECT_EQ(Values(k), QString::fromLatin1(c.keys)) << c.setting;
    EXPECT_EQ(k.keyDict.size(), 43u);
    EXPECT_EQ(k.rowCount, 5);
    EXPECT_EQ(k.iSelected, 42);
    // A key's idx is its place in keyDict; the other tests use the two interchangeably.
    for (size_t i = 0; i < k.keyDict.size(); ++i) EXPECT_EQ(k.keyDict[i].idx, qint64(i));
    // Record 39 is the break before the bottom row: a break carries the number of the row it
    // opens, not of the one it ends.
    EXPECT_EQ(k.keyDict[39].row, 5);
    EXPECT_EQ(k.keyDict[40].key, " ");
    EXPECT_EQ(k.keyDict[41].key, QString(QChar(8)));
    EXPECT_EQ(k.keyDict[41].d_name, "Del");
    EXPECT_EQ(k.keyDict[42].key, "CLEAR");
    EXPECT_EQ(k.keyDict[42].d_name, "Clear");
  }
}

TEST(VirtualKeyboardKeys, AnUnchangedSettingKeepsKeysAndSelection) {
  using namespace VirtualKeyboardKeys;
  VirtualKeyboardKeys::Keyboard k = Built(QStringLiteral("ABC"));
  // Any value but 42 would do here: a rebuild resets the selection to 42, so an 11 that stays
  // shows that nothing was rebuilt.
  k.iSelected = 11;
  InitLayout(k, QStringLiteral("abc"));
  EXPECT_EQ(k.iSelected, 11);
  InitLayout(k, QStringLiteral("QWERTY"));
  EXPECT_EQ(k.keyDict[11].key, "Q");
  EXPECT_EQ(k.iSelected, 42);
  k.iSelected = 3;
  SelectBottomRow(k);
  EXPECT_EQ(k.iSelected, 42);
  // Without keys there is no bottom row to select, and the old value is left as it was.
  VirtualKeyboardKeys::Keyboard empty;
  empty.iSelected = 7;
  SelectBottomRow(empty);
  EXPECT_EQ(empty.iSelected, 7);
}

TEST(VirtualKeyboardKeys, RowsAreCentredBandsOfKeysAGapApart) {
  using namespace VirtualKeyboardKeys;
  const VirtualKeyboardKeys::Keyboard k = LaidOut(600, 200);
  const qint64 kh = k.keyHeight;
  ASSERT_GT(kh, 0);
  double size = 0;
  // Repeats the fit independently of LayOut: five rows, each a key height and a gap, plus one more
  // gap, must go into 200. If no size did, the loop would end with 9, the smallest.
  for (double s = 40; s >= 9; s -= 1) {  // the first size from max(11, 200 / 5) down that fits
    size = s;
    if (200 >= 5 * (qint64(s * 1.2 * 1.1) + Gap(s)) + Gap(s)) break;
  }
  EXPECT_EQ(kh, qint64(size * 1.2 * 1.1));
  const qint64 gap = Gap(size);
  for (qint64 r = 1; r <= 5; ++r) {
    std::vector<const Key*> row;
    for (const Key& key : k.keyDict) {
      if (key.row == r && !key.key.isEmpty()) row.push_back(&key);
    }
    // Each key brings a gap with it, the last one too, so the centred width holds one gap more
    // than is visible and the row sits half a gap left of the true middle.
    double sum = 0;
    for (const Key* key : row) sum += double(key->w + gap);
    EXPECT_EQ(row.front()->x, qint64(600 / 2.0 - sum / 2.0)) << r;
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i]->y, gap + (r - 1) * (kh + gap));
      EXPECT_EQ(row[i]->h, kh);
      // A single character is narrower than the key is high (0.6 against 1.32 of the size), so the
      // height sets the width and the key is square.
      if (row[i]->d_name.size() == 1) {
        EXPECT_EQ(row[i]->w, kh);
      }
      if (i > 0) {
        EXPECT_EQ(row[i]->x, row[i - 1]->x + row[i - 1]->w + gap);
      }
    }
  }
  // A long label widens its key: at size 20 the text takes 84 against a height of 26.
  EXPECT_EQ(k.keyDict[40].w, std::max(kh, qint64(7 * size * 0.6)));  // " Space "
  // The row breaks take up no room.
  for (qint64 i : {10, 20, 30, 39})
    EXPECT_EQ(k.keyDict[size_t(i)].w + k.keyDict[size_t(i)].x + k.keyDict[size_t(i)].h, 0);
}

TEST(VirtualKeyboardKeys, TheTextSizeIsKeptWithinSixteenPixelsAndNeverBelowNine) {
  using namespace VirtualKeyboardKeys;
  VirtualKeyboardKeys::Keyboard k = Built(QStringLiteral("ABC"));
  SizeCache cache;
  const double first = LayOut(k, cache, 600, 200, kKeyMeasure);
  EXPECT_EQ(cache.lastSize, qint64(first));
  EXPECT_EQ(cache.lastWidth, 600);
  // The cache holds the width of the last real fit, not of the last call. 615 is 15 away from 600
  // and changes nothing, so 616 is then compared with 600, not 615, and its difference of 16
  // brings a new fit. Small steps therefore add up.
  const SizeCache kept = cache;
  LayOut(k, cache, 615, 215, kKeyMeasure);
  EXPECT_EQ(cache.lastWidth, kept.lastWidth);
  EXPECT_EQ(cache.lastSize, kept.lastSize);
  LayOut(k, cache, 616, 200, kKeyMeasure);
  EXPECT_EQ(cache.lastWidth, 616);
  // Too low for any size: 9, the rows running past the bottom.
  EXPECT_EQ(LayOut(k, cache, 600, 20, kKeyMeasure), 9);
  // 11.88, cut to 11; five such rows need 55 of the 20 pixels there are.
  EXPECT_EQ(k.keyHeight, qint64(9 * 1.2 * 1.1));
  // No rows yet: laid out without dividing by zero.
  VirtualKeyboardKeys::Keyboard none;
  SizeCache fresh;
  EXPECT_GE(LayOut(none, fresh, 100, 100, kKeyMeasure), 9);
}

TEST(VirtualKeyboardKeys, TheSelectionMovesOverTheKeysAndLeavesAtTopAndBottom) {
  using namespace VirtualKeyboardKeys;
  struct Case {
    qint64 from;
    const char* direction;
    qint64 to;
    Move result;
  } cases[] = {
      // Row 2 sits half a key right of row 1: straight up from B is the gap between 1 and 2,
      // and left of the middle the move goes right, to 2.
      {3, "up", 3, Move::ExitTop},   {41, "down", 41, Move::ExitBottom}, {11, "left", 9, Move::Moved},
      {9, "right", 11, Move::Moved}, {42, "right", 42, Move::None},      {0, "left", 0, Move::None},
      {12, "Up", 2, Move::Moved},    {12, "UP", 2, Move::Moved},         {12, "north", 12, Move::None},
      {-1, "left", 0, Move::None},   {0, "down", 11, Move::Moved},       {9, "down", 19, Move::Moved},
      {12, "left", 11, Move::Moved}, {12, "right", 13, Move::Moved},
  };
  for (const Case& c : cases) {
    // A new keyboard for each case, as a move changes the selection. Left and right pass over the
    // row breaks (9 to 11 and back), and an invalid -1 becomes 0 but still counts as no move.
    VirtualKeyboardKeys::Keyboard k = LaidOut();
    k.iSelected = c.from;
    EXPECT_EQ(SelectionMove(k, QString::fromLatin1(c.direction), 600), c.result) << c.from << c.direction;
    EXPECT_EQ(k.iSelected, c.to) << c.from << c.direction;
  }
  VirtualKeyboardKeys::Keyboard empty;
  EXPECT_EQ(SelectionMove(empty, QStringLiteral("up"), 600), Move::None);
}

// With no places to compare, up and down both go to the next record, 15 to 16. Left and right
// still skip the break at 20, and the last key stays put.
TEST(VirtualKeyboardKeys, BeforeTheFirstLayoutMovesStepThroughTheRecords) {
  using namespace VirtualKeyboardKeys;
  struct Case {
    qint64 from;
    const char* direction;
    qint64 to;
  } cases[] = {{15, "up", 16}, {15, "down", 16}, {19, "right", 21}, {21, "left", 19}, {42, "right", 42}};
  for (const Case& c : cases) {
    VirtualKeyboardKeys::Keyboard k = Built(QStringLiteral("ABC"));
    k.iSelected = c.from;
    SelectionMove(k, QString::fromLatin1(c.direction), 600);
    EXPECT_EQ(k.iSelected, c.to) << c.from << c.direction;
  }
}

TEST(VirtualKeyboardKeys, PressesAndTypedKeysFindTheirKeys) {
  using namespace VirtualKeyboardKeys;
  const VirtualKeyboardKeys::Keyboard k = LaidOut();
  const Key& a = k.keyDict[11];
  EXPECT_EQ(KeyAt(k, int(a.x + a.w / 2), int(a.y + a.h / 2)), 11);
  // A press must lie strictly inside the key; its left edge belongs to no key.
  EXPECT_EQ(KeyAt(k, int(a.x), int(a.y + 1)), -1);            // on the edge
  EXPECT_EQ(KeyAt(k, int(a.x + a.w + 1), int(a.y + 1)), -1);  // in the gap
  EXPECT_EQ(KeyAt(k, 0, 0), -1);
  // Typed letters match in either case. An empty string must find nothing, although the row breaks
  // have an empty key too.
  struct Case {
    QString typed;
    qint64 idx;
  } cases[] = {{"a", 11}, {"A", 11}, {QString(QChar(8)), 41}, {" ", 40}, {"-", -1}, {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(KeyTyped(k, c.typed), c.idx) << c.typed.toStdString();
}

}  // namespace
