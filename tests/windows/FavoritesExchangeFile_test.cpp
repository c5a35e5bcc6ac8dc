#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <tuple>

#include "core/KeyList.h"
#include "core/ZlibModule.h"
#include "support/QtPrinters.h"
#include "windows/FavoritesExchangeFile.h"
#include "windows/FavoritesExchangeReader.h"

#include "FavoritesLists.h"

namespace {

using FavoritesExchangeFile::Parts;
using FavoritesExchangeFile::Read;

QByteArray EnvelopeWithLength(quint64 length, const QByteArray& stream) {
  QByteArray out;
  for (int i = 0; i < 8; ++i) out.append(char((length >> (8 * i)) & 0xFF));
  return out + stream;
}

Parts ReadInPieces(QByteArrayView bytes, bool withoutEnvelope, qsizetype pieceSize) {
  FavoritesExchangeReader reader(withoutEnvelope);
  for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
    reader.Add(bytes.sliced(at, std::min(pieceSize, bytes.size() - at)));
  return reader.Finish();
}

auto Fields(const Parts& parts) { return std::tuple(parts.radio, parts.tunemark, parts.refused, parts.damaged); }

TEST(FavoritesExchangeFile, WritesOnlyTheTickedPartsAndReadsThemBack) {
  const QByteArray radio = List({{"item", Station("7")}, {"item", Station("9")}});
  const QByteArray marks = List({{"item", List({{"id", "1"}, {"t", "Song"}})}});
  const QByteArray emptyList = List({});
  ASSERT_EQ(emptyList, QByteArray(1, '\x01'));  // an empty list is still a value
  struct Case {
    std::optional<QByteArray> radio, tunemark;
  } cases[] = {{radio, marks}, {radio, std::nullopt}, {std::nullopt, marks}, {emptyList, emptyList}};
  for (const Case& c : cases) {
    const QByteArray file = FavoritesExchangeFile::Build(c.radio, c.tunemark);
    const Parts parts = Read(file, false);
    EXPECT_EQ(parts.radio, c.radio.value_or(QByteArray()));
    EXPECT_EQ(parts.tunemark, c.tunemark.value_or(QByteArray()));
    // The envelope's length is the content's, which holds only what was ticked, in this order.
    const QByteArray content = zlib::zlibUncompressWithHeader(file);
    EXPECT_EQ(KeyList::CompleteRecordsLength(content), content.size());
    KeyList back;
    back.BinaryFormat = true;
    back.AddData(content);
    EXPECT_EQ(back.ItemCount(), int(c.radio.has_value()) + int(c.tunemark.has_value()));
    if (c.radio && c.tunemark) {
      EXPECT_EQ(back.GetItemKey(0), "radio");
    }
  }
}

// Each list gives at most the limit's count of entries, the first ones, and says how many it left.
TEST(FavoritesExchangeFile, EachListIsTakenUpToTheLimitAndTheRestCounted) {
  const qsizetype limit = FavoritesExchangeFile::kMaxImportEntries;
  struct Case {
    qsizetype stations, songs, refused;
  } cases[] = {{limit, limit, 0}, {limit + 1, 0, 1}, {3, 100000, 100000 - limit}, {limit + 5, limit + 7, 12}};
  for (const Case& c : cases) {
    KeyList radio = KeyList::BinaryWriter(), marks = KeyList::BinaryWriter();
    for (qsizetype i = 0; i < c.stations; ++i) radio.AddItem("item", Station(QByteArray::number(i).constData()));
    for (qsizetype i = 0; i < c.songs; ++i) marks.AddItem("item", List({{"id", QByteArray::number(i)}}));
    const Parts parts = Read(FavoritesExchangeFile::Build(radio.GetData(), marks.GetData()), false);
    EXPECT_EQ(parts.refused, c.refused) << c.stations << " " << c.songs;
    for (const auto& [part, count] : {std::pair{parts.radio, c.stations}, std::pair{parts.tunemark, c.songs}}) {
      KeyList back = KeyList::BinaryWriter();
      back.AddData(part);
      EXPECT_EQ(back.ItemCount(), std::min(count, limit));
      if (count > 0) {
        EXPECT_EQ(KeyList::CompleteRecordsLength(part), part.size());
      }
    }
  }
  // Records of other keys stay where they were, also past the limit: the part is what a list
  // writer gives for the records kept.
  KeyList marks = KeyList::BinaryWriter(), kept = KeyList::BinaryWriter();
  for (qsizetype i = 0; i < limit + 2; ++i) {
    const QByteArray song = List({{"id", QByteArray::number(i)}});
    marks.AddItem("item", song);
    if (i < limit) kept.AddItem("item", song);
    if (i == 1 || i == limit + 1) {
      marks.AddItem("note", "after " + QByteArray::number(i));
      kept.AddItem("note", "after " + QByteArray::number(i));
    }
  }
  const Parts parts = Read(FavoritesExchangeFile::Build(std::nullopt, marks.GetData()), false);
  EXPECT_EQ(parts.refused, 2);
  EXPECT_EQ(parts.tunemark, kept.GetData());
  EXPECT_EQ(FavoritesExchangeFile::ResultMessage({"Tunemarks"}, 1),
            "Tunemarks were imported. 1 entry beyond the first 10,000 of a list was not imported.");
}

// A file reads the same in pieces of any size as whole: a piece may end inside the envelope's header,
// a record's head, an entry or its length, and the bytes of the file read from the disk come in
// pieces as well.
TEST(FavoritesExchangeFile, ReadInPiecesGivesWhatTheWholeFileGives) {
  const qsizetype limit = FavoritesExchangeFile::kMaxImportEntries;
  // Past the limit, and with the one long entry among those refused: the kept entries are written
  // with one-byte lengths, as a list writer writes them.
  KeyList many = KeyList::BinaryWriter(), kept = KeyList::BinaryWriter();
  for (qsizetype i = 0; i < limit + 3; ++i) {
    const QByteArray song = List({{"id", QByteArray::number(i)}});
    many.AddItem("item", song);
    if (i < limit) kept.AddItem("item", song);
  }
  many.AddItem("Item", List({{"t", QByteArray(300, 's')}}));
  many.AddItem("note", "kept past the limit");
  kept.AddItem("note", "kept past the limit");
  const QByteArray manyData = many.GetData(), keptData = kept.GetData();
  ASSERT_EQ(manyData[0], '\x02');
  ASSERT_EQ(keptData[0], '\x01');
  // A list within the limit is kept as it came, also with lengths wider than they need.
  KeyList wide;
  wide.BinaryFormat = true;
  wide.AddItem("item", Station("1"));
  const QByteArray wideData = wide.GetData();
  ASSERT_EQ(wideData[0], '\x04');
  const QByteArray radio = List({{"item", Station("7")}, {"item", Station("9")}});
  const QByteArray content = List({{"radio", radio}, {"tunemark", manyData}});
  QByteArray damagedPastTheLimit = manyData;  // its last entry, refused, is no whole list
  KeyList::AppendRecordHead(damagedPastTheLimit, "item", 4, 2);
  damagedPastTheLimit.append("\x01\x05id");

  struct Case {
    const char* what;
    QByteArray bytes;
    bool raw;
    Parts expected;
  } cases[] = {
      {"an export", FavoritesExchangeFile::Build(radio, manyData), false, {radio, keptData, 4}},
      {"the same without the envelope", content, true, {radio, keptData, 4}},
      {"wide lengths", FavoritesExchangeFile::Build(wideData, std::nullopt), false, {wideData, {}, 0}},
      {"the first of each key, in any letter case",
       List({{"RADIO", radio}, {"radio", Station("2")}, {"other", "x"}, {"tunemark", {}}, {"tunemark", radio}}),
       true,
       {radio, {}, 0}},
      {"a damaged entry past the limit", List({{"tunemark", damagedPastTheLimit}}), true, {{}, {}, 0, true}},
      {"cut short", content.chopped(1), true, {{}, {}, 0, true}},
      {"a byte after the list", content + "x", true, {{}, {}, 0, true}},
      {"a length one short",
       EnvelopeWithLength(content.size() - 1, zlib::zlibCompress(content)),
       false,
       {{}, {}, 0, true}},
      {"a length of 0", EnvelopeWithLength(0, zlib::zlibCompress(content)), false, {radio, keptData, 4}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    EXPECT_EQ(Fields(Read(c.bytes, c.raw)), Fields(c.expected)) << c.what;
    for (const qsizetype pieceSize : {1, 2, 3, 5, 64, 1000, 65537}) {
      EXPECT_EQ(Fields(ReadInPieces(c.bytes, c.raw, pieceSize)), Fields(c.expected)) << c.what << ", " << pieceSize;
    }
    const QString path = dir.filePath(QStringLiteral("case") + (c.raw ? ".db" : ".dbz"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    file.close();
    Parts fromDisk;
    ASSERT_TRUE(FavoritesExchangeFile::ReadFile(path, fromDisk));
    EXPECT_EQ(Fields(fromDisk), Fields(c.expected)) << c.what << " from the disk";
  }
}

TEST(FavoritesExchangeFile, ANameEndingInDbIsReadWithoutTheEnvelope) {
  for (const char* name : {"x.db", "x.DB", "Favorites.Db", "/a/b.dbz.db"}) {
    EXPECT_TRUE(FavoritesExchangeFile::IsWithoutEnvelope(QString::fromLatin1(name))) << name;
  }
  for (const char* name : {"x.dbz", "x.bd", "db", "x.db.txt", "Varnolite Favorites.dbz"}) {
    EXPECT_FALSE(FavoritesExchangeFile::IsWithoutEnvelope(QString::fromLatin1(name))) << name;
  }
  const QByteArray content = List({{"radio", List({{"item", Station("3")}})}});
  EXPECT_FALSE(Read(content, true).radio.isEmpty());
  EXPECT_TRUE(Read(content, false).radio.isEmpty());  // a ".dbz" name must carry the envelope
  // An empty ".db" file is an empty list, not a damaged file.
  EXPECT_TRUE(Read("", true).radio.isEmpty());
  EXPECT_FALSE(Read("", true).damaged);
  EXPECT_FALSE(Read(content, true).damaged);
}

// Whatever is wrong with a file, it reads as holding nothing: never part of it, never a crash, and
// never a buffer the size that a lying header announces.
TEST(FavoritesExchangeFile, DamagedAndForeignFilesHoldNothing) {
  const QByteArray good = List({{"radio", List({{"item", Station("3")}})}, {"tunemark", List({})}});
  const QByteArray stream = zlib::zlibCompress(good);
  QByteArray cutRecord = good;
  cutRecord.chop(1);
  QByteArray badInnerLength = good;
  badInnerLength[good.indexOf("radio") + 5] = '\x7f';  // the radio value claims more than it has
  const QByteArray badItem = List({{"radio", List({{"item", "\x01\x05id"}})}});
  QByteArray flipped = EnvelopeWithLength(good.size(), stream);
  flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x55);
  struct Case {
    const char* what;
    QByteArray bytes;
    bool raw;
  } cases[] = {
      {"7-byte file", QByteArray(7, '\0'), false},
      {"header only", EnvelopeWithLength(good.size(), {}), false},
      {"not a zlib stream", EnvelopeWithLength(good.size(), "plain text, no stream"), false},
      {"damaged stream", flipped, false},
      {"huge length header", EnvelopeWithLength(quint64(1) << 62, stream), false},
      {"length above the cap", EnvelopeWithLength(FavoritesExchangeFile::kMaxContentBytes + 1, stream), false},
      {"length that is not the content's", EnvelopeWithLength(good.size() + 1, stream), false},
      {"record cut short", zlib::zlibCompressWithHeader(cutRecord), false},
      {"a value length past the end", badInnerLength, true},
      {"item that is not a whole list", badItem, true},
      {"unknown width byte", QByteArray::fromHex("0305") + "radio" + QByteArray::fromHex("00000001") + "x", true},
      {"a part claiming 4 GiB", QByteArray::fromHex("0405") + "radio" + QByteArray::fromHex("ffffffff") + "\x01", true},
      {"tagged text", "<radio>x</radio>", true},
  };
  for (const Case& c : cases) {
    const Parts parts = Read(c.bytes, c.raw);
    EXPECT_TRUE(parts.radio.isEmpty() && parts.tunemark.isEmpty()) << c.what;
    EXPECT_TRUE(parts.damaged) << c.what;
  }
  // The sound file, for contrast; and a length of 0 (unknown) is still read.
  EXPECT_FALSE(Read(EnvelopeWithLength(good.size(), stream), false).radio.isEmpty());
  EXPECT_FALSE(Read(EnvelopeWithLength(0, stream), false).radio.isEmpty());
}

// A small file whose stream inflates past the cap is refused as damaged, whatever its header says
// (the true length, none, or a smaller one); the same content just under the cap is read.
TEST(FavoritesExchangeFile, AStreamInflatingPastTheCapHoldsNothing) {
  const auto fileOf = [](qint64 stationBytes) {
    return List({{"radio", List({{"item", List({{"id", "1"}, {"t", QByteArray(stationBytes, 'a')}})}})}});
  };
  const QByteArray huge = fileOf(FavoritesExchangeFile::kMaxContentBytes);
  ASSERT_GT(huge.size(), FavoritesExchangeFile::kMaxContentBytes);
  const QByteArray stream = zlib::zlibCompress(huge);
  ASSERT_LT(stream.size(), 64 * 1024);  // a file of kilobytes
  for (const quint64 announced : {quint64(huge.size()), quint64(0), quint64(1000)}) {
    const Parts parts = Read(EnvelopeWithLength(announced, stream), false);
    EXPECT_TRUE(parts.radio.isEmpty() && parts.tunemark.isEmpty()) << announced;
  }
  const QByteArray fits = fileOf(FavoritesExchangeFile::kMaxContentBytes - 1024);
  ASSERT_LE(fits.size(), FavoritesExchangeFile::kMaxContentBytes);
  EXPECT_FALSE(Read(zlib::zlibCompressWithHeader(fits), false).radio.isEmpty());
}

TEST(FavoritesExchangeFile, AFileOverTheLimitOpensButGivesNothing) {
  QTemporaryDir dir;
  const QString big = dir.filePath(QStringLiteral("big.dbz"));
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(FavoritesExchangeFile::kMaxFileBytes + 1));  // sparse: no disk used
  }
  Parts parts;
  parts.radio = "left over";
  EXPECT_TRUE(FavoritesExchangeFile::ReadFile(big, parts));
  EXPECT_TRUE(parts.radio.isEmpty() && parts.tunemark.isEmpty());
  EXPECT_TRUE(parts.damaged);
  EXPECT_FALSE(FavoritesExchangeFile::ReadFile(dir.filePath(QStringLiteral("missing.dbz")), parts));
  EXPECT_FALSE(FavoritesExchangeFile::ReadFile(dir.path(), parts));  // a folder is no file
}

TEST(FavoritesExchangeFile, Messages) {
  EXPECT_EQ(FavoritesExchangeFile::ResultMessage({}),
            "Nothing was imported. The file may contain items which you did not wish to import.");
  EXPECT_EQ(FavoritesExchangeFile::ResultMessage({"Radio Favorites"}), "Radio Favorites were imported.");
  EXPECT_EQ(FavoritesExchangeFile::ResultMessage({"Radio Favorites", "Tunemarks"}),
            "Radio Favorites and Tunemarks were imported.");
  EXPECT_EQ(FavoritesExchangeFile::ConfirmBatchMessage(7), "Are you sure you'd like to import all 7 files?");
  // A damaged file is said to be one, not blamed on the boxes the user ticked.
  EXPECT_EQ(FavoritesExchangeFile::ResultMessage({}, 0, true),
            "Nothing was imported. The file is damaged or is not an export of favorites.");
  EXPECT_EQ(FavoritesExchangeFile::DamagedFilesMessage(0), "");
  EXPECT_EQ(FavoritesExchangeFile::DamagedFilesMessage(2),
            "2 files were damaged or not exports of favorites, and nothing of them was imported.");
}

}  // namespace
