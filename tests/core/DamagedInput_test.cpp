// Random, cut and damaged bytes fed to the readers of stored files: nothing may crash, hang or
// allocate without bound, and a walk over a repeated key must always end.
#include <gtest/gtest.h>

#include <random>

#include "core/KeyList.h"
#include "core/TrackInfo.h"
#include "core/ZlibModule.h"
#include "support/TestEnvironment.h"

namespace {

// The buffer starts uninitialised because each byte is overwritten at once with the low eight bits
// of a random number. A length of zero gives an empty array.
QByteArray RandomBytes(std::mt19937& random, qsizetype n) {
  QByteArray out(n, Qt::Uninitialized);
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

// Builds a well-formed list for the tests to cut and damage. The key "item" occurs twenty times,
// which gives the walk in ReadLikeTheProgram something to step through, and each value is itself a
// small encoded list. The 300-byte value is too long for its length to fit in one byte.
QByteArray SampleList(std::mt19937& random) {
  KeyList child;
  child.BinaryFormat = true;
  child.OptimizeBinaryLengthData = true;
  child.AddItem("id", 7);
  child.AddItem("data", RandomBytes(random, 40));
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  for (int i = 0; i < 20; ++i) list.AddItem("item", child.GetData());
  list.AddItem("big", QByteArray(300, 'b'));
  return list.GetData();
}

// Reads `data` the way the program's readers do, in `pieces` calls of AddData.
void ReadLikeTheProgram(const QByteArray& data, int pieces, std::mt19937& random) {
  KeyList list;
  // The two low bits are both zero in about one call of four; in the others the binary form is set
  // beforehand.
  list.BinaryFormat = (random() & 3) != 0;  // now and then let the form test decide
  qsizetype at = 0;
  // Makes up to pieces - 1 random cuts and leaves the rest to the final AddData. A cut may be
  // empty or take all that remains; in the latter case the loop stops and the final piece is
  // empty, which sliced allows when the position equals the size.
  for (int p = 1; p < pieces && at < data.size(); ++p) {
    const qsizetype len = static_cast<qsizetype>(random() % static_cast<unsigned>(data.size() - at + 1));
    list.AddData(QByteArrayView(data).sliced(at, len));
    at += len;
  }
  list.AddData(QByteArrayView(data).sliced(at));

  const int before = list.ItemCount();
  QByteArray value;
  int steps = 0;
  while (list.NextItem("item", value)) {
    // Bounds the walk by the input size, so a reader that finds the same item again and again
    // fails here instead of hanging. ASSERT leaves this function only, which is why the caller
    // checks HasFatalFailure.
    ASSERT_LE(++steps, data.size() + 1) << "walk does not end";
    KeyList child;
    child.BinaryFormat = true;
    child.AddData(value);
    child.GetItem("id");
  }
  // Walking may use items up but must not make the count grow.
  EXPECT_LE(list.ItemCount(), before);
  // The results from here on are ignored on purpose: the calls just have to return. TrackInfo gets
  // the raw bytes, not the list read from them.
  list.HasItem("big");
  list.GetItem("big");
  list.ReduceBuffer();
  list.GetData();
  TrackInfo track;
  track.FromString(data);
}

TEST(DamagedInput, KeyListReadersSurviveRandomAndCutBytes) {
  // A fixed seed gives the same sequence of numbers on every run, so a failing round can be
  // repeated.
  std::mt19937 random(20240611);
  const QByteArray sample = SampleList(random);
  for (int round = 0; round < 3000; ++round) {
    QByteArray data;
    switch (round % 4) {
      case 0:
        data = RandomBytes(random, random() % 300);
        break;
      case 1:
        // The + 1 lets the cut keep anything from no bytes at all to the whole sample.
        data = sample.left(random() % (sample.size() + 1));
        break;
      case 2: {  // a few damaged bytes anywhere, widths and lengths included
        // The copy shares its bytes with sample until the first write through data[], which
        // detaches it, so sample stays intact for later rounds.
        data = sample;
        for (int k = random() % 4 + 1; k > 0; --k) data[random() % data.size()] = static_cast<char>(random());
        break;
      }
      default:
        // Begins with 01, 02 or 04, the same first bytes as the inputs of the next test, then adds
        // 0 to 63 random bytes. Purely random data would begin with one of these in just 3 of 256
        // cases. The % 3 keeps the index off the literal's terminator.
        data = QByteArray(1, static_cast<char>("\x01\x02\x04"[random() % 3])) + RandomBytes(random, random() % 64);
    }
    ReadLikeTheProgram(data, 1 + static_cast<int>(random() % 4), random);
    if (HasFatalFailure()) return;
  }
  TestEnvironment::ClearRecordedDialogs();
}

// Lengths near the top of each width must read as "incomplete", never wrap or move backwards.
TEST(DamagedInput, HugeStatedLengthsReadAsIncomplete) {
  const QByteArray inputs[] = {
      QByteArray::fromHex("0401"
                          "6b"
                          "ffffffff"
                          "76"),
      QByteArray::fromHex("0401"
                          "6b"
                          "80000000"
                          "76"),
      QByteArray::fromHex("0201"
                          "6b"
                          "ffff"
                          "76"),
      QByteArray::fromHex("01ff"
                          "6b"),
  };
  for (const QByteArray& input : inputs) {
    KeyList list;
    list.BinaryFormat = true;
    list.AddData(input);
    // An incomplete item is not counted, and NextItem reports the end at once, so a loop over such
    // a list finishes without a step.
    EXPECT_EQ(list.ItemCount(), 0) << input.toHex().toStdString();
    QByteArray value;
    EXPECT_FALSE(list.NextItem("k", value));
  }
}

// Each round takes one of three inputs in turn: random bytes, a cut copy of a good file, or a copy
// with one to three bytes overwritten.
TEST(DamagedInput, CompressedFilesSurviveRandomAndCutBytes) {
  std::mt19937 random(77);
  const QByteArray good = zlib::zlibCompressWithHeader(SampleList(random));
  for (int round = 0; round < 1500; ++round) {
    QByteArray data;
    switch (round % 3) {
      case 0:
        data = RandomBytes(random, random() % 200);
        break;
      case 1:
        data = good.left(random() % (good.size() + 1));
        break;
      default: {
        data = good;
        for (int k = random() % 3 + 1; k > 0; --k) data[random() % data.size()] = static_cast<char>(random());
      }
    }
    const QByteArray plain = zlib::zlibUncompressWithHeader(data);
    // Damaged data may still unpack to something, but not beyond the limit. Whatever comes out
    // then goes to the list reader, as the contents of a stored file would.
    EXPECT_LE(plain.size(), zlib::kMaxUncompressedSize);
    KeyList list;
    list.BinaryFormat = true;
    list.AddData(plain);
  }
  TestEnvironment::ClearRecordedDialogs();
}

}  // namespace
