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
      QByteArray::fromHex("e901ff"),             // a stored kiosk password that is no UTF-8
      QByteArray::fromHex("c080"),               // overlong
      QByteArray::fromHex("eda080edb080"),       // encoded surrogates
      QByteArray::fromHex("f4908080"),           // beyond U+10FFFF
      QByteArray::fromHex("f09f8e"),             // cut short at the end
      QByteArray::fromHex("f09f8eb580"),         // a valid pair, then a stray continuation byte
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
  EXPECT_EQ(StoredText::FromBytes("ab\xff"
                                  "cd")
                .left(2),
            QStringLiteral("ab"));
  EXPECT_EQ(StoredText::FromBytes("ab\xff"
                                  "cd")
                .mid(3),
            QStringLiteral("cd"));
}

// Written in place or as a byte array of its own, a text stores as the same bytes, after whatever
// the buffer already holds.
TEST(StoredText, AppendedBytesAreTheTextsStoredBytes) {
  const QString cases[] = {
      {},
      QStringLiteral(""),
      QStringLiteral("plain ASCII"),
      QStringLiteral("Déjà vu — 東京"),
      QString::fromUcs4(U"\U0001F3B5 beyond the BMP"),
      QString(QChar(0)) + QStringLiteral("after NUL"),
      QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xFDD0),    // noncharacters encode like any other
      StoredText::FromBytes(QByteArray::fromHex("61e901ff62")),  // escaped bytes among text
      QString(QChar(0xD800)) + QStringLiteral("a lone high surrogate"),
      QStringLiteral("a lone low one ") + QChar(0xDC00),
      QString(300, QChar(u'é')),
  };
  for (const QString& text : cases) {
    QByteArray out("before");
    StoredText::AppendBytes(out, text);
    EXPECT_EQ(out.toHex(), (QByteArray("before") + StoredText::ToBytes(text)).toHex()) << text.size();
  }
  std::mt19937 random(74);
  const char16_t units[] = {u'a',   u'\0',  0x7F,   0x80,   0x7FF,  0x800,  0xD7FF, 0xD800,
                            0xDBFF, 0xDC00, 0xDC80, 0xDCFF, 0xDFFF, 0xE000, 0xFFFF};
  for (int round = 0; round < 2000; ++round) {
    QString text(static_cast<qsizetype>(random() % 12), Qt::Uninitialized);
    for (QChar& c : text) c = QChar(units[random() % std::size(units)]);
    QByteArray out;
    StoredText::AppendBytes(out, text);
    ASSERT_EQ(out.toHex(), StoredText::ToBytes(text).toHex()) << round;
  }
}

}  // namespace
