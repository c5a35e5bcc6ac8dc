/*
 * Checks the HTMLFieldText helpers, which turn attribute text into colours, sizes and numbers,
 * against tables of inputs and expected results. The checks are non-fatal and print the input, so
 * one failing row does not hide the rest. Malformed text is expected to give a value, often 0,
 * instead of an error.
 */
#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "update/HTMLFieldValues.h"

// Red is read from the second and third characters, green from the next two and blue from the last
// two, whatever the length. So "#F80" gives F8 = 248, a lone 0, and 80 = 128.
TEST(HTMLFieldValues, ColorFromHexReadsByPosition) {
  using namespace HTMLFieldText;
  struct Case {
    const char* value;
    int red, green, blue;
  } cases[] = {
      {"#FF8000", 255, 128, 0},
      {"#ff8000", 255, 128, 0},
      {"FF8000", 248, 0, 0},  // no leading character to spare
      {"#F80", 248, 0, 128},
      {"#FF800080", 255, 128, 128},  // blue from the last two
      {"", 0, 0, 0},
      {"#", 0, 0, 0},
      {"#GG8000", 0, 128, 0},  // not hex reads 0
      {"red", 237, 0, 237},    // "ed" is hexadecimal; names are not known           {"#0000FF", 0, 0, 255},
  };
  for (const Case& c : cases) {
    const QColor color = ColorFromHex(QString::fromLatin1(c.value));
    EXPECT_EQ(color.red(), c.red) << c.value;
    EXPECT_EQ(color.green(), c.green) << c.value;
    EXPECT_EQ(color.blue(), c.blue) << c.value;
    EXPECT_EQ(color.alpha(), 255) << c.value;
  }
}

TEST(HTMLFieldValues, HexFromColorRoundTrips) {
  using namespace HTMLFieldText;
  EXPECT_EQ(HexFromColor(QColor(255, 128, 0)), "#FF8000");
  EXPECT_EQ(HexFromColor(QColor(0, 0, 0)), "#000000");
  EXPECT_EQ(HexFromColor(QColor(1, 2, 3, 10)), "#010203");  // alpha ignored
  // Components below 16 need a leading zero: 7 must be written 07, or the digits after it shift
  // and read back as another colour.
  for (const QColor& c : {QColor(7, 200, 16), QColor(255, 255, 255), QColor(15, 16, 17)})
    EXPECT_EQ(ColorFromHex(HexFromColor(c)), c);
}

TEST(HTMLFieldValues, GetSizeFromParamIsRelativeToTheFieldSize) {
  using namespace HTMLFieldText;
  // A sign adds the number to textSize and the sum loses its fraction: "-0.5" at 12 is 11.5, so
  // 11.
  struct Case {
    const char* value;
    double textSize;
    qint64 expected;
  } cases[] = {
      {"-2", 12, 10},
      {"+3", 12, 15},
      {"5", 12, 5},
      {"+1.7", 12, 13},
      {"-0.5", 12, 11},
      {"+", 12, 12},
      {"x", 12, 0},
      {"+2", 0, 2},
      {"", 12, 0},
      {"7pt", 12, 7},
      {"-20", 12, -8},                                     // no bounds here; the field clamps what it applies
      {"99999999999999999999999999", 12, qint64(9.2e18)},  // held inside 64 bits
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetSizeFromParam(QString::fromLatin1(c.value), c.textSize), c.expected) << c.value << " @" << c.textSize;
}

TEST(HTMLFieldValues, LenientNumberTakesTheLeadingNumber) {
  using namespace HTMLFieldText;
  struct Case {
    const char* text;
    double expected;
  } cases[] = {{"12", 12}, {"12abc", 12}, {" 3.5x", 3.5}, {"-4", -4}, {"abc", 0},
               {"", 0},    {"&hFF", 255}, {"&hff", 255},  {"&hG", 0}, {".5", 0.5}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LenientNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
  // The fraction is dropped towards zero; rounding down would give -8.
  EXPECT_EQ(LenientWholeNumber(u"-7.9"), -7);
}
