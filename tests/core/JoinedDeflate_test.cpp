// One ".dbz" form written from plain pieces and from joinable forms copied as they are.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "core/JoinedDeflate.h"
#include "core/ZlibModule.h"
#include "support/QtPrinters.h"

namespace {

QByteArray RandomBytes(qsizetype n, unsigned seed) {
  std::mt19937 random(seed);
  QByteArray out(n, Qt::Uninitialized);
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

// Text that repeats itself, as replies and record heads do, so that a compressor refers back a lot.
QByteArray Repetitive(int rows) {
  QByteArray text;
  for (int i = 0; i < rows; ++i) text += "<sng>Song " + QByteArray::number(i % 97) + " of the Library</sng>";
  return text;
}

// What any reader of the form gets: the length header and the data of the one zlib stream after it
// (read with zlib's own one-shot call, which also checks the stream's checksum).
struct Read {
  quint64 stated = 0;
  QByteArray data;
  bool ok = false;
};
Read ReadForm(const QByteArray& form, qsizetype expected) {
  Read read;
  if (form.size() < 8) return read;
  for (int i = 7; i >= 0; --i) read.stated = (read.stated << 8) | static_cast<unsigned char>(form[i]);
  read.data = QByteArray(std::max<qsizetype>(expected, 1), Qt::Uninitialized);
  uLongf produced = uLongf(read.data.size());
  read.ok = uncompress(reinterpret_cast<Bytef*>(read.data.data()), &produced,
                       reinterpret_cast<const Bytef*>(form.constData() + 8), uLong(form.size() - 8)) == Z_OK;
  read.data.truncate(qsizetype(produced));
  return read;
}

struct Piece {
  QByteArray data;
  bool joined;
};

// Plain bytes after a copied form repeat bytes from before it: were the history not cut at each
// join, they would be written as references to the wrong place and read back damaged.
TEST(JoinedDeflate, PlainAndCopiedPiecesReadBackAsOneStream) {
  const QByteArray text = Repetitive(3000), noise = RandomBytes(70000, 7), head = "\x04\x04item\x00\x01\x00\x00";
  const std::vector<std::vector<Piece>> cases = {
      {},
      {{text, false}},
      {{text, true}},
      {{head, false}, {text, true}, {head, false}},
      {{text, false}, {text, true}, {text, false}, {text, true}, {text, true}},
      {{QByteArray(), true}, {head, false}, {QByteArray(), false}, {noise, true}, {text, false}},
      {{noise, true}, {QByteArray(300000, 'x'), false}, {QByteArray(300000, 'x'), true}},
  };
  for (size_t c = 0; c < cases.size() * 2; ++c) {
    // Each case at the default level, then at the fastest.
    JoinedDeflate joined(c < cases.size() ? -1 : 1);
    QByteArray expected;
    for (const Piece& piece : cases[c % cases.size()]) {
      if (piece.joined) {
        EXPECT_TRUE(joined.AddJoinable(zlib::zlibCompressJoinable(piece.data), piece.data.size())) << c;
      } else {
        joined.AddPlain(piece.data);
      }
      expected += piece.data;
    }
    const QByteArray form = joined.Finish();
    const Read read = ReadForm(form, expected.size());
    EXPECT_TRUE(read.ok) << c;
    EXPECT_TRUE(read.data == expected) << c;
    EXPECT_EQ(read.stated, quint64(expected.size())) << c;
    EXPECT_TRUE(zlib::zlibUncompressWithHeader(form) == expected) << c;
    // The result is itself a joinable form: written into a larger one, it reads back again.
    ASSERT_TRUE(JoinedDeflate::IsJoinable(form, expected.size())) << c;
    JoinedDeflate outer;
    outer.AddPlain(head);
    EXPECT_TRUE(outer.AddJoinable(form, expected.size())) << c;
    outer.AddPlain(head);
    EXPECT_TRUE(zlib::zlibUncompressWithHeader(outer.Finish()) == head + expected + head) << c;
  }
}

// Only a form made to be joined is copied; anything else is refused whole, and the caller adds its
// data as plain bytes instead.
TEST(JoinedDeflate, RefusesFormsThatCannotBeCopied) {
  const QByteArray text = Repetitive(2000);
  const QByteArray joinable = zlib::zlibCompressJoinable(text);
  const struct {
    const char* what;
    QByteArray form;
    qint64 length;
  } cases[] = {
      {"the usual form", zlib::zlibCompressWithHeader(text), text.size()},
      {"another length", joinable, text.size() - 1},
      {"cut short", joinable.left(joinable.size() - 1), text.size()},
      {"cut in the middle", joinable.left(joinable.size() / 2), text.size()},
      {"only a header", joinable.left(8), text.size()},
      {"nothing", QByteArray(), 0},
  };
  for (const auto& c : cases) {
    JoinedDeflate joined;
    joined.AddPlain("before");
    EXPECT_FALSE(JoinedDeflate::IsJoinable(c.form, c.length)) << c.what;
    EXPECT_FALSE(joined.AddJoinable(c.form, c.length)) << c.what;
    joined.AddPlain("after");
    EXPECT_EQ(zlib::zlibUncompressWithHeader(joined.Finish()), QByteArray("beforeafter")) << c.what;
  }
}

// A writer with a sink hands on the very form a writer in memory makes, in buffers that never grow
// with the data (a long copied form goes on as it is); a sink that refuses bytes, or data of
// another length than told, makes the writing fail.
TEST(JoinedDeflate, AWriterWithASinkHandsOnTheSameFormInBoundedParts) {
  const QByteArray text = Repetitive(3000), noise = RandomBytes(3000000, 9), head = "\x04\x04item\x00\x01\x00\x00";
  const QByteArray noiseForm = zlib::zlibCompressJoinable(noise);
  const std::vector<Piece> pieces = {{head, false}, {text, true},  {noise, false},      {text, false},
                                     {noise, true}, {head, false}, {QByteArray(), true}};
  qint64 length = 0;
  for (const Piece& piece : pieces) length += piece.data.size();
  const auto add = [&](JoinedDeflate& joined) {
    for (const Piece& piece : pieces) {
      if (piece.joined) {
        const QByteArray form = piece.data == noise ? noiseForm : zlib::zlibCompressJoinable(piece.data);
        EXPECT_TRUE(joined.AddJoinable(form, piece.data.size()));
      } else {
        joined.AddPlain(piece.data);
      }
    }
  };
  JoinedDeflate inMemory(1);
  add(inMemory);
  const QByteArray expected = inMemory.Finish();

  QByteArray handed;
  qsizetype largestPart = 0;
  JoinedDeflate streamed(1, quint64(length), [&](QByteArrayView bytes) {
    if (bytes.size() != noiseForm.size() - 16) largestPart = std::max(largestPart, bytes.size());
    handed += bytes;
    return true;
  });
  add(streamed);
  EXPECT_TRUE(streamed.Finish().isEmpty());
  EXPECT_FALSE(streamed.Failed());
  EXPECT_TRUE(handed == expected);
  EXPECT_LE(largestPart, 512 * 1024);

  const struct {
    const char* what;
    qint64 told;
    int acceptedCalls;
  } failing[] = {{"told less", length - 1, 1000}, {"told more", length + 1, 1000}, {"the sink refuses", length, 1}};
  for (const auto& c : failing) {
    int calls = 0;
    JoinedDeflate joined(1, quint64(c.told), [&](QByteArrayView) { return ++calls <= c.acceptedCalls; });
    add(joined);
    joined.Finish();
    EXPECT_TRUE(joined.Failed()) << c.what;
  }
}

}  // namespace
