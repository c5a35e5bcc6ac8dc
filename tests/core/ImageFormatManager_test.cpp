/*
 * Checks that an image's format is told from its leading bytes alone, with an empty string for
 * data it does not know. Tables of short byte sequences are passed to one function that keeps no
 * state.
 */
#include <gtest/gtest.h>

#include "core/ImageFormatManager.h"

namespace {

// Builds the data value by value, so zeros and bytes above 127 are kept. A plain string literal
// would end at its first zero.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(char(v));
  return out;
}

TEST(ImageFormatManager, TellsTheFormatFromTheFirstBytes) {
  // The start FF D8 FF is not enough for a JPEG: the letters JFIF must also stand at bytes 6 to 9,
  // so the Exif variant below gives an empty type.
  const QByteArray jfif = Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0});
  struct Case {
    const char* what;
    QByteArray data;
    const char* type;
  } cases[] = {
      {"png", Bytes({137, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}), "png"},
      {"gif87a", QByteArray("GIF87a\x01\x00"), "gif"},
      {"gif89a", QByteArray("GIF89a"), "gif"},
      {"jfif jpeg", jfif, "jpg"},
      {"exif jpeg", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x10, 'E', 'x', 'i', 'f', 0}), ""},
      {"tiff little-endian", Bytes({0x49, 0x49, 0x2A, 0x00}), "tiff"},
      {"tiff big-endian", Bytes({0x4D, 0x4D, 0x00, 0x2A}), "tiff"},
      {"bmp", QByteArray("BM\x36\x00"), "bmp"},
      {"two bytes BM", QByteArray("BM"), "bmp"},
      {"empty", QByteArray(), ""},
      {"jpeg start cut short", Bytes({0xFF, 0xD8, 0xFF}), ""},
      {"png signature damaged", Bytes({137, 'P', 'N', 'G', 13, 10, 26, 11}), ""},
      {"nothing known", QByteArray("hello, world, this is text"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageFormatManager::DetermineType(c.data), QLatin1String(c.type)) << c.what;
}

TEST(ImageFormatManager, OnlyTheFirstSixteenBytesCount) {
  // The 16 filler bytes push a valid GIF signature just out of reach.
  QByteArray data(16, 'x');
  EXPECT_EQ(ImageFormatManager::DetermineType(data + QByteArray("GIF89a")), QString());
  // A JFIF marker pushed past byte 9 by a longer first segment is not seen either.
  EXPECT_EQ(ImageFormatManager::DetermineType(QByteArray::fromHex("ffd8ff") + QByteArray(20, 0) + "JFIF"), QString());
}

}  // namespace
