/*
 * Checks the zlib wrappers in both forms: the bare stream, and the stream behind an eight-byte
 * length. Compressed data must come back unchanged, the stated length serves only as a hint, and
 * damaged input gives an empty result. Since empty data is also a valid result, pLastErrorCode is
 * what tells failure from success.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "core/ZlibModule.h"
#include "support/QtPrinters.h"

namespace {

// The seed fixes the bytes, so a failure can be repeated; random bytes barely compress, which
// makes the stream about as long as the data.
QByteArray RandomBytes(qsizetype n, unsigned seed) {
  std::mt19937 random(seed);
  QByteArray out(n, Qt::Uninitialized);
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

TEST(ZlibModule, RoundTripsAnyBytes) {
  const QByteArray cases[] = {
      QByteArray(),           QByteArray("a"),           QByteArray(300, 'x'),
      RandomBytes(100000, 1), QByteArray(4 << 20, '\0'), QByteArray("\x00\xff\x01", 3),
  };
  for (const QByteArray& data : cases) {
    const QByteArray stored = zlib::zlibCompressWithHeader(data);
    EXPECT_EQ(zlib::zlibUncompressWithHeader(stored), data) << data.size();
    EXPECT_EQ(zlib::pLastErrorCode, 0);
    EXPECT_EQ(zlib::zlibUncompress(zlib::zlibCompress(data), data.size()), data) << data.size();
  }
}

TEST(ZlibModule, HeaderIsTheLengthInEightLittleEndianBytes) {
  const QByteArray empty = zlib::zlibCompressWithHeader("");
  // The zlib stream of no data at the default level.
  EXPECT_EQ(empty, QByteArray(8, '\0') + QByteArray::fromHex("789c030000000001"));
  // 300 is 0x012C, so with the low byte first the header starts 2c 01.
  EXPECT_EQ(zlib::zlibCompressWithHeader(QByteArray(300, 'x')).left(8), QByteArray::fromHex("2c01000000000000"));
  const QByteArray stream = zlib::zlibCompressWithHeader(QByteArray(300, 'x')).mid(8);
  EXPECT_EQ(stream, zlib::zlibCompress(QByteArray(300, 'x')));
  EXPECT_EQ(stream.left(2), QByteArray::fromHex("789c"));
}

// The stated length is a hint: too small or missing costs retries, too large is not believed.
TEST(ZlibModule, UncompressDoesNotTrustTheStatedSize) {
  const QByteArray data = RandomBytes(5000, 2) + QByteArray(50000, 'z');
  const QByteArray stream = zlib::zlibCompress(data);
  // The data is 55000 bytes long, so the first three sizes are too small, the fourth is exact, and
  // the last would ask for a terabyte if it were believed.
  for (qint64 size : {qint64(0), qint64(1), qint64(100), qint64(data.size()), qint64(1) << 40}) {
    EXPECT_EQ(zlib::zlibUncompress(stream, size), data) << size;
  }
  QByteArray hugeHeader = QByteArray::fromHex("ffffffffffffff7f") + stream;
  EXPECT_EQ(zlib::zlibUncompressWithHeader(hugeHeader), data);
}

TEST(ZlibModule, DamagedInputGivesNothing) {
  const QByteArray stored = zlib::zlibCompressWithHeader(RandomBytes(2000, 3));
  QByteArray flipped = stored;
  // Skipping the eight header bytes puts the change inside the stream; a changed length would
  // still uncompress.
  flipped[8 + 10] = static_cast<char>(flipped[8 + 10] ^ 0x55);
  QByteArray badChecksum = stored;
  // A zlib stream ends with its checksum, so here the data itself is intact and must still be
  // refused.
  badChecksum[badChecksum.size() - 1] = static_cast<char>(badChecksum.back() ^ 1);
  struct Case {
    const char* name;
    QByteArray input;
  } cases[] = {
      {"cut short", stored.left(stored.size() / 2)},
      {"one byte changed", flipped},
      {"checksum changed", badChecksum},
      {"header only", stored.left(8)},
      {"shorter than the header", stored.left(5)},
      {"empty", QByteArray()},
      {"not zlib at all", QByteArray(8, '\x10') + "plain text, not a zlib stream"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zlib::zlibUncompressWithHeader(c.input), QByteArray()) << c.name;
    EXPECT_EQ(zlib::pLastErrorCode, Z_DATA_ERROR) << c.name;
  }
}

}  // namespace
