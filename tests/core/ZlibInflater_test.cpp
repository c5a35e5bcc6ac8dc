#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "core/ZlibInflater.h"
#include "core/ZlibModule.h"
#include "support/QtPrinters.h"

namespace {

QByteArray NoiseBytes(qsizetype n, unsigned seed) {
  std::mt19937 random(seed);
  QByteArray out(n, Qt::Uninitialized);
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

// What an inflater gives of `stream` fed in pieces of `pieceSize`, and the pieces it gave it in.
struct Inflated {
  QByteArray data;
  qsizetype largestPiece = 0;
  bool ended = false;
  bool failed = false;
};

Inflated InflateInPieces(QByteArrayView stream, qsizetype pieceSize, qint64 maxOutput = zlib::kMaxUncompressedSize) {
  Inflated result;
  ZlibInflater inflater(maxOutput, [&](QByteArrayView data) {
    result.data.append(data);
    result.largestPiece = std::max(result.largestPiece, data.size());
  });
  for (qsizetype at = 0; at < stream.size(); at += pieceSize)
    inflater.Add(stream.sliced(at).first(std::min(pieceSize, stream.size() - at)));
  result.ended = inflater.Ended();
  result.failed = inflater.Failed();
  return result;
}

// Whatever the pieces the stream comes in, the data comes out whole and in pieces of a bounded
// size, also from a small stream of much data.
TEST(ZlibInflater, GivesTheDataWholeWhateverThePieces) {
  const QByteArray cases[] = {QByteArray(), QByteArray("a"), NoiseBytes(300000, 3), QByteArray(5 << 20, 'z')};
  for (const QByteArray& data : cases) {
    const QByteArray stream = zlib::zlibCompress(data);
    for (const qsizetype pieceSize : {qsizetype(1), qsizetype(7), qsizetype(4096), stream.size()}) {
      if (data.size() > 1000 && pieceSize == 1) continue;  // a byte at a time only for the small ones
      const Inflated out = InflateInPieces(stream, pieceSize);
      EXPECT_EQ(out.data, data) << data.size() << " in pieces of " << pieceSize;
      EXPECT_TRUE(out.ended && !out.failed) << data.size() << " in pieces of " << pieceSize;
      EXPECT_LE(out.largestPiece, 64 * 1024);
    }
  }
  // What follows the stream's end is not looked at, as zlibUncompress does not.
  const QByteArray stream = zlib::zlibCompress("some data");
  const Inflated out = InflateInPieces(stream + "trailing bytes", 5);
  EXPECT_EQ(out.data, "some data");
  EXPECT_TRUE(out.ended);
}

// A stream holding more than the most allowed fails once that has come out: no more is inflated,
// so a small file that claims gigabytes costs only the cap's worth of work.
TEST(ZlibInflater, StopsAtTheMostAllowed) {
  constexpr qint64 cap = 1 << 20;
  const QByteArray exact = zlib::zlibCompress(QByteArray(cap, 'a'));
  const Inflated fits = InflateInPieces(exact, exact.size(), cap);
  EXPECT_TRUE(fits.ended);
  EXPECT_EQ(fits.data.size(), cap);

  const QByteArray bomb = zlib::zlibCompress(QByteArray(16 * cap, 'a'));
  ASSERT_LT(bomb.size(), 64 * 1024);
  for (const qint64 most : {cap - 1, cap}) {
    const Inflated over = InflateInPieces(bomb, bomb.size(), most);
    EXPECT_TRUE(over.failed && !over.ended) << most;
    EXPECT_LE(over.data.size(), most) << most;
  }
}

TEST(ZlibInflater, DamagedCutShortOrStoppedStreamsNeverEnd) {
  const QByteArray data = NoiseBytes(200000, 9);
  const QByteArray stream = zlib::zlibCompress(data);
  QByteArray flipped = stream;
  flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x55);
  QByteArray badChecksum = stream;
  badChecksum[badChecksum.size() - 1] = char(badChecksum[badChecksum.size() - 1] ^ 1);
  struct Case {
    const char* what;
    QByteArray stream;
    bool failed;  // a cut stream has not failed: more may come
  } cases[] = {
      {"damaged", flipped, true},
      {"wrong checksum", badChecksum, true},
      {"not a stream", "plain text, no stream", true},
      {"cut short", stream.first(stream.size() - 3), false},
      {"nothing", QByteArray(), false},
  };
  for (const Case& c : cases) {
    const Inflated out = InflateInPieces(c.stream, 1000);
    EXPECT_FALSE(out.ended) << c.what;
    EXPECT_EQ(out.failed, c.failed) << c.what;
  }
  // A sink that wants no more stops it at once.
  qsizetype given = 0;
  std::unique_ptr<ZlibInflater> stopping;
  stopping = std::make_unique<ZlibInflater>(zlib::kMaxUncompressedSize, [&](QByteArrayView piece) {
    given += piece.size();
    stopping->Stop();
  });
  stopping->Add(zlib::zlibCompress(QByteArray(1 << 20, 'b')));
  EXPECT_TRUE(stopping->Failed());
  EXPECT_EQ(given, 64 * 1024);
}

}  // namespace
