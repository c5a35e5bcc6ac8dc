/*
 * Checks that a TrackInfo survives the trip through its stored text: AsString writes the fields as
 * a binary KeyList and FromString reads them back. The tests either inspect the written items
 * through KeysAndValues, or read a text into a second record and compare the two with
 * ExpectSameRecord. Reading replaces the whole record, so a key absent from the text resets its
 * field. The order of the keys matters too, since some tests compare the text byte for byte.
 */
#include <gtest/gtest.h>

#include "core/KeyList.h"
#include "core/TrackInfo.h"
#include "support/QtPrinters.h"

namespace {

// Lists the items in stored order as key=value, so one comparison covers names, values and order.
// The list must be set to the binary format before AddData parses the text.
QByteArrayList KeysAndValues(const QByteArray& text) {
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(text);
  QByteArrayList out;
  for (int i = 0; i < list.ItemCount(); ++i) out << list.GetItemKey(i) + "=" + list.GetItem(i);
  return out;
}

// Every field differs from a new record's, so a field that is lost in a copy, or left over after a
// read, shows up. A field added to TrackInfo belongs here and in ExpectSameRecord.
TrackInfo FullRecord() {
  TrackInfo t;
  t.Title = QStringLiteral("Déjà Vu");
  t.Artist = QStringLiteral("Artist");
  t.Album = QStringLiteral("Album");
  t.AmazonURL = QStringLiteral("http://shop.example/p/1");
  t.StreamURL = QStringLiteral("http://radio.example:8000/live");
  t.TrackID = QStringLiteral("4F2A");
  t.PlaylistID = QStringLiteral("77");
  t.TrackIndex = QStringLiteral("12");
  t.RefID = 9007199254740992;  // 2^53: the largest whole number that passes through a double unchanged
  t.Favorite = QStringLiteral("true");
  t.iTunesURL = QStringLiteral("itms://store.example/x");
  t.FromStream(true);
  return t;
}

void ExpectSameRecord(const TrackInfo& a, const TrackInfo& b) {
  EXPECT_EQ(a.Title, b.Title);
  EXPECT_EQ(a.Artist, b.Artist);
  EXPECT_EQ(a.Album, b.Album);
  EXPECT_EQ(a.AmazonURL, b.AmazonURL);
  EXPECT_EQ(a.StreamURL, b.StreamURL);
  EXPECT_EQ(a.TrackID, b.TrackID);
  EXPECT_EQ(a.PlaylistID, b.PlaylistID);
  EXPECT_EQ(a.TrackIndex, b.TrackIndex);
  EXPECT_EQ(a.RefID, b.RefID);
  EXPECT_EQ(a.Favorite, b.Favorite);
  EXPECT_EQ(a.iTunesURL, b.iTunesURL);
  // With a StreamURL set, FromStream() is true whatever the flag holds, so this line alone would
  // miss a lost flag.
  EXPECT_EQ(a.FromStream(), b.FromStream());
  EXPECT_EQ(a.AsString(), b.AsString());  // also compares the stored flag itself
}

TEST(TrackInfo, NewRecordWritesEveryKeyButRInOrder) {
  const TrackInfo t;
  EXPECT_EQ(KeysAndValues(t.AsString()),
            (QByteArrayList{"id=", "t=", "a=", "m=", "z=", "itms=", "u=", "k=", "n=", "p=", "w=False"}));
}

TEST(TrackInfo, FavoriteMarkerFollowsTheId) {
  TrackInfo t;
  t.RefID = 42;
  t.Favorite = QStringLiteral("true");
  const QByteArrayList items = KeysAndValues(t.AsString());
  ASSERT_GE(items.size(), 2);
  EXPECT_EQ(items[0], "id=42");
  EXPECT_EQ(items[1], "r=true");
}

TEST(TrackInfo, CopiesThroughItsTextForm) {
  const TrackInfo original = FullRecord();
  TrackInfo copy;
  copy.FromString(original.AsString());
  ExpectSameRecord(copy, original);

  TrackInfo negative;
  negative.RefID = -17;
  // The copy still holds the full record here, so this also checks that nothing of it remains.
  copy.FromString(negative.AsString());
  ExpectSameRecord(copy, negative);
}

// Earlier versions stored a library track's file path as its stream page; read back, that page is
// dropped (the song is no stream song) and a real page is kept.
TEST(TrackInfo, AFilePathStoredAsStreamPageIsDropped) {
  const struct {
    const char* stored;
    const char* read;
  } cases[] = {
      {"http:///home/music/Band/Song.m4a", ""},
      {"http://radio.example/page", "http://radio.example/page"},
      {"www.station.example/now", "www.station.example/now"},
  };
  for (const auto& c : cases) {
    TrackInfo t = FullRecord();
    t.StreamURL = QString::fromUtf8(c.stored);
    // FullRecord sets the flag, which would make FromStream() true even after the page is dropped;
    // cleared, the answer depends on the page alone.
    t.FromStream(false);
    TrackInfo copy;
    copy.FromString(t.AsString());
    EXPECT_EQ(copy.StreamURL, QString::fromUtf8(c.read)) << c.stored;
    EXPECT_EQ(copy.FromStream(), *c.read != 0) << c.stored;
  }
}

// A record written by another program, or damaged on disk, may hold bytes that are not UTF-8; read
// and written again (as every copy of a record is) it keeps them exactly.
TEST(TrackInfo, FieldsKeepTheirBytes) {
  const QByteArray odd = QByteArray::fromHex("e901ff");
  KeyList stored;
  stored.BinaryFormat = true;
  stored.OptimizeBinaryLengthData = true;
  stored.AddItem("id", "3");
  // The keys stand in the order AsString writes them, without r as no favorite is set, because the
  // texts are compared whole. Starting each value with its key makes swapped fields differ.
  for (const char* key : {"t", "a", "m", "z", "itms", "u", "k", "n", "p"}) {
    stored.AddItem(key, QByteArray(key) + odd + "\xc3\xa9\xf0\x9f\x8e\xb5\xed\xa0\x80" + odd);
  }
  stored.AddItem("w", "False");
  const QByteArray text = stored.GetData();

  TrackInfo t;
  t.FromString(text);
  EXPECT_EQ(t.AsString(), text);
  TrackInfo copy;
  copy.FromString(t.AsString());
  ExpectSameRecord(copy, t);
}

TEST(TrackInfo, StreamAddressCountsAsFromStreamButIsNotStoredAsTheFlag) {
  TrackInfo t;
  EXPECT_FALSE(t.FromStream());
  t.StreamURL = QStringLiteral("http://radio.example/");
  EXPECT_TRUE(t.FromStream());
  EXPECT_TRUE(KeysAndValues(t.AsString()).contains("w=False"));
  t.StreamURL.clear();
  t.FromStream(true);
  EXPECT_TRUE(t.FromStream());
  EXPECT_TRUE(KeysAndValues(t.AsString()).contains("w=True"));
}

TEST(TrackInfo, ReadingReplacesEveryField) {
  TrackInfo t = FullRecord();
  t.FromString(QByteArray());
  ExpectSameRecord(t, TrackInfo());

  t = FullRecord();
  KeyList partial;
  partial.BinaryFormat = true;
  partial.OptimizeBinaryLengthData = true;
  partial.AddItem("t", "Only a title");
  // A fraction is cut off, not rounded: 12.9 reads as 12.
  partial.AddItem("id", "12.9");
  t.FromString(partial.GetData());
  TrackInfo expected;
  expected.Title = QStringLiteral("Only a title");
  expected.RefID = 12;
  ExpectSameRecord(t, expected);
}

}  // namespace
