#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/KeyList.h"
#include "core/ZlibModule.h"
#include "windows/FavoritesExchangeFile.h"

namespace {

using FavoritesExchangeFile::Parts;
using FavoritesExchangeFile::Read;

QByteArray List(std::initializer_list<std::pair<const char*, QByteArray>> items) {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  for (const auto& [key, value] : items) list.AddItem(key, value);
  return list.GetData();
}

QByteArray Station(const char* id) { return List({{"id", id}, {"data", List({{"t", "A station"}})}}); }

QByteArray EnvelopeWithLength(quint64 length, const QByteArray& stream) {
  QByteArray out;
  for (int i = 0; i < 8; ++i) out.append(char((length >> (8 * i)) & 0xFF));
  return out + stream;
}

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
  QByteArray bytes = "left over";
  bool tooLarge = false;
  EXPECT_TRUE(FavoritesExchangeFile::ReadWhole(big, bytes, &tooLarge));
  EXPECT_TRUE(bytes.isEmpty());
  EXPECT_TRUE(tooLarge);
  EXPECT_FALSE(FavoritesExchangeFile::ReadWhole(dir.filePath(QStringLiteral("missing.dbz")), bytes));
  EXPECT_FALSE(FavoritesExchangeFile::ReadWhole(dir.path(), bytes));  // a folder is no file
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
