// A binary key list read as it arrives, in parts of any size.
#include <gtest/gtest.h>

#include <QByteArray>
#include <utility>
#include <vector>

#include "core/KeyList.h"
#include "core/KeyListStream.h"
#include "support/QtPrinters.h"

namespace {

struct Seen {
  std::vector<std::pair<QByteArray, QByteArray>> records;  // key and value of each record that ended
  QByteArray pendingKey, pendingValue;
  qsizetype longestPart = 0;
};

// Feeds `list` in parts of `partSize` bytes and notes what the stream hands on.
Seen ReadInParts(const QByteArray& list, qsizetype partSize) {
  Seen seen;
  KeyListStream stream({[&](QByteArrayView key, qsizetype length) {
                          seen.pendingKey = key.toByteArray();
                          seen.pendingValue.clear();
                          seen.pendingValue.reserve(length);
                        },
                        [&](QByteArrayView part) {
                          seen.pendingValue += part;
                          seen.longestPart = std::max(seen.longestPart, part.size());
                        },
                        [&] { seen.records.emplace_back(seen.pendingKey, seen.pendingValue); }});
  for (qsizetype at = 0; at < list.size(); at += partSize)
    stream.Add(QByteArrayView(list).sliced(at).first(std::min(partSize, list.size() - at)));
  return seen;
}

// Whatever the parts' sizes, the stream hands on the records KeyList reads from the whole list, in
// order, each value in parts no longer than the parts fed, at every width the form has.
TEST(KeyListStream, HandsOnTheRecordsKeyListReadsInPartsOfAnySize) {
  for (const qsizetype longValue : {qsizetype(200), qsizetype(70000), qsizetype(300)}) {
    KeyList writer = KeyList::BinaryWriter();
    writer.AddItem("key", "plsLibrary");
    writer.AddItem("", "an empty key");
    writer.AddItem("empty", QByteArray());
    writer.AddItem("data", QByteArray(longValue, 'd') + QByteArray("\0end", 4));
    writer.AddItem(QByteArray(255, 'k'), "longest key");
    const QByteArray list = writer.GetData();
    KeyList reader;
    reader.BinaryFormat = true;
    reader.AddData(list);
    for (const qsizetype partSize : {qsizetype(1), qsizetype(7), qsizetype(4096), list.size()}) {
      const Seen seen = ReadInParts(list, partSize);
      ASSERT_EQ(int(seen.records.size()), reader.ItemCount()) << partSize;
      for (int i = 0; i < reader.ItemCount(); ++i) {
        EXPECT_EQ(seen.records[i].first, reader.GetItemKey(i)) << partSize;
        EXPECT_TRUE(seen.records[i].second == reader.GetItem(i)) << partSize;
      }
      EXPECT_LE(seen.longestPart, partSize);
    }
  }
}

// A list cut inside a record, in its head or in its value, ends inside it; one cut between two
// records does not. A width byte the form does not know stops the reading there.
TEST(KeyListStream, TellsOfAListCutShortOrOfUnknownForm) {
  KeyList writer = KeyList::BinaryWriter();
  writer.AddItem("one", "first");
  writer.AddItem("two", "second");
  const QByteArray list = writer.GetData();
  const struct {
    QByteArray bytes;
    int records;
    bool inside;
    bool unknown;
  } cases[] = {
      {list, 2, false, false},
      {list.left(list.size() - 1), 1, true, false},
      {list.left(list.size() - 8), 1, true, false},    // cut in the second record's key
      {list.left(list.size() - 11), 1, false, false},  // cut between the two records
      {QByteArray("\x07") + list.mid(1), 0, false, true},
      {QByteArray(), 0, false, false},
  };
  for (const auto& c : cases) {
    int records = 0;
    KeyListStream stream({[](QByteArrayView, qsizetype) {}, [](QByteArrayView) {}, [&] { ++records; }});
    stream.Add(c.bytes);
    EXPECT_EQ(records, c.records) << c.bytes.toHex().toStdString();
    EXPECT_EQ(stream.InsideRecord(), c.inside) << c.bytes.toHex().toStdString();
    EXPECT_EQ(stream.FormUnknown(), c.unknown) << c.bytes.toHex().toStdString();
  }
}

}  // namespace
