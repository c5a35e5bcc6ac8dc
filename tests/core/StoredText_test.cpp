#include <gtest/gtest.h>

#include <random>

#include "core/StoredText.h"
#include "support/QtPrinters.h"

namespace {

// Whatever bytes were stored come back unchanged after a trip through QString.
TEST(StoredText, AnyBytesRoundTrip) {
  const QByteArray cases[] = {
      {},
      "plain ASCII",
      "D\xc3\xa9j\xc3\xa0 vu \xf0\x9f\x8e\xb5",  // valid UTF-8, with a character outside the BMP
      QByteArray::fromHex("e901ff"),            // a stored kiosk password that is no UTF-8
      QByteArray::fromHex("c080"),              // overlong
      QByteArray::fromHex("eda080edb080"),      // encoded surrogates
      QByteArray::fromHex("f4908080"),          // beyond U+10FFFF
      QByteArray::fromHex("f09f8e"),            // cut short at the end
      QByteArray::fromHex("f09f8eb580"),        // a valid pair, then a stray continuation byte
      QByteArray("a\0b", 3),
  };
  for (const QByteArray& bytes : cases) {
    EXPECT_EQ(StoredText::ToBytes(StoredText::FromBytes(bytes)), bytes) << bytes.toHex().constData();
  }
  std::mt19937 random(16);
  for (int round = 0; round < 2000; ++round) {
    QByteArray bytes(static_cast<qsizetype>(random() % 24), Qt::Uninitialized);
    for (char& c : bytes) c = static_cast<char>(random());
    ASSERT_EQ(StoredText::ToBytes(StoredText::FromBytes(bytes)), bytes) << bytes.toHex().constData();
  }
}

// Valid UTF-8 reads as the text it spells, so the rest of the program sees ordinary text.
TEST(StoredText, ValidTextIsOrdinaryText) {
  EXPECT_EQ(StoredText::FromBytes("D\xc3\xa9j\xc3\xa0 vu"), QStringLiteral("Déjà vu"));
  EXPECT_EQ(StoredText::ToBytes(QStringLiteral("Déjà vu")), QByteArray("D\xc3\xa9j\xc3\xa0 vu"));
  // Only the undecodable byte is marked; the text around it stays readable.
  EXPECT_EQ(StoredText::FromBytes("ab\xff" "cd").left(2), QStringLiteral("ab"));
  EXPECT_EQ(StoredText::FromBytes("ab\xff" "cd").mid(3), QStringLiteral("cd"));
}

}  // namespace
