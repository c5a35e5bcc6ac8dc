/*
 * Pins down KeyList, a list of key and value pairs with a binary and a tagged text form, from both
 * sides: the exact bytes it writes, and what it takes from whole, split, cut or unknown input.
 * Bytes spells out raw data, BinaryReader feeds it to a list already declared binary, and ItemsOf
 * turns the list back into pairs to compare. The order in BinaryReader matters, because a list
 * whose form is not declared before AddData judges it from the data. Problems with the input form
 * are observed through the dialogs that the test environment records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>

#include "core/KeyList.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace {

// Builds data byte by byte so that zero bytes stay in it, where a plain string literal would end
// at the first one, and so that values above 127 can be written as numbers.
QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) out.append(static_cast<char>(b));
  return out;
}

// The defaulted comparison lets whole vectors of pairs be compared in one EXPECT_EQ, which checks
// order and repeated keys too.
struct Pair {
  QByteArray key, value;
  bool operator==(const Pair&) const = default;
};

// Reads by index up to and including BinUbound, which is -1 for an empty list, so the loop then
// does not run. Nothing is removed, so a test can call this again after feeding more data.
std::vector<Pair> ItemsOf(KeyList& list) {
  std::vector<Pair> out;
  for (int i = 0; i <= list.BinUbound(); ++i) {
    Pair p;
    list.BinGetItem(i, p.key, p.value);
    out.push_back(p);
  }
  return out;
}

KeyList BinaryReader(const QByteArray& data) {
  KeyList list;
  // Must come before AddData: left undeclared, binary data whose values look like tags would be
  // taken for text.
  list.BinaryFormat = true;
  list.AddData(data);
  return list;
}

// The recorded dialogs outlive a single test, so they are emptied before and after each one;
// otherwise the tests that compare recorded messages would count those of others.
class KeyListTest : public ::testing::Test {
 protected:
  void SetUp() override { TestEnvironment::ClearRecordedDialogs(); }
  void TearDown() override { TestEnvironment::ClearRecordedDialogs(); }
};

TEST_F(KeyListTest, NewListIsEmpty) {
  KeyList list;
  // Starts as true so that the check below proves the lookup set it to false.
  bool found = true;
  EXPECT_EQ(list.ItemCount(), 0);
  EXPECT_EQ(list.BinUbound(), -1);
  EXPECT_EQ(list.GetItem("x", found), QByteArray());
  EXPECT_FALSE(found);
  EXPECT_FALSE(list.HasItem("x"));
  EXPECT_THROW(list.GetItemKey(0), std::out_of_range);
  EXPECT_THROW(list.GetItem(0), std::out_of_range);
}

// Stored files written with this layout must stay readable: every byte of both forms is fixed.
TEST_F(KeyListTest, WritesBothFormsByteForByte) {
  // The binary form is a width byte, then for each record a key length byte, the key, the value's
  // length in as many bytes as the width says, highest byte first, and the value. So "12" under
  // "id" is 02 'i' 'd' 02 '1' '2' at width 1, while at width 4 its length becomes 00 00 00 02. The
  // text form puts the value between tags named after the key.
  struct Case {
    const char* name;
    std::vector<Pair> items;
    bool binary, automaticWidth;
    QByteArray expected;
  } cases[] = {
      {"empty, automatic width", {}, true, true, Bytes({0x01})},
      {"empty, fixed width", {}, true, false, Bytes({0x04})},
      {"empty, text", {}, false, false, ""},
      {"id=12, automatic width", {{"id", "12"}}, true, true, Bytes({0x01, 0x02, 'i', 'd', 0x02, '1', '2'})},
      {"id=12, fixed width", {{"id", "12"}}, true, false, Bytes({0x04, 0x02, 'i', 'd', 0, 0, 0, 0x02, '1', '2'})},
      {"id=12, text", {{"id", "12"}}, false, false, "<id>12</id>"},
      {"text lower-cases keys", {{"Name", "x"}}, false, false, "<name>x</name>"},
      {"binary keeps the key's capitals",
       {{"Name", "x"}},
       true,
       true,
       Bytes({0x01, 0x04, 'N', 'a', 'm', 'e', 0x01, 'x'})},
      {"repeated keys and an empty value",
       {{"a", ""}, {"a", "b"}},
       true,
       true,
       Bytes({0x01, 0x01, 'a', 0x00, 0x01, 'a', 0x01, 'b'})},
  };
  for (const Case& c : cases) {
    KeyList list;
    list.BinaryFormat = c.binary;
    list.OptimizeBinaryLengthData = c.automaticWidth;
    for (const Pair& p : c.items) list.AddItem(p.key, p.value);
    EXPECT_EQ(list.GetData(), c.expected) << c.name;
  }
}

// At fixed width the list remembers that its width byte has gone out, so results taken one after
// another can be joined: here they make 04, then 01 'k' 00 00 00 01 'v'. With automatic width each
// result starts with a width byte of its own.
TEST_F(KeyListTest, FixedWidthWritesItsWidthByteOnlyOnce) {
  KeyList list;
  list.BinaryFormat = true;
  EXPECT_EQ(list.GetData(), Bytes({0x04}));
  EXPECT_EQ(list.GetData(), QByteArray());
  list.AddItem("k", "v");
  EXPECT_EQ(list.GetData(), Bytes({0x01, 'k', 0, 0, 0, 0x01, 'v'}));

  KeyList automatic;
  automatic.BinaryFormat = true;
  automatic.OptimizeBinaryLengthData = true;
  EXPECT_EQ(automatic.GetData(), Bytes({0x01}));
  EXPECT_EQ(automatic.GetData(), Bytes({0x01}));
}

// One width serves the whole list and is the smallest of 1, 2 and 4 bytes that holds the longest
// value's length, so the cases sit on both sides of 255 and 65535.
TEST_F(KeyListTest, WidthFollowsTheLongestValue) {
  struct Case {
    qsizetype longest;
    QByteArray header;  // width byte, then the first record's key and length bytes
  } cases[] = {
      {255, Bytes({0x01, 0x01, 'v', 0xFF})},
      {256, Bytes({0x02, 0x01, 'v', 0x01, 0x00})},
      {65535, Bytes({0x02, 0x01, 'v', 0xFF, 0xFF})},
      {65536, Bytes({0x04, 0x01, 'v', 0x00, 0x01, 0x00, 0x00})},
  };
  for (const Case& c : cases) {
    KeyList list;
    list.BinaryFormat = true;
    list.OptimizeBinaryLengthData = true;
    const QByteArray value(c.longest, 'x');
    list.AddItem("v", value);
    // The short value has to use the wide length as well: after a 256-byte value its 5 is written
    // 00 05. A one-byte length here would put the reader out of step.
    list.AddItem("s", "short");
    const QByteArray data = list.GetData();
    EXPECT_EQ(data.left(c.header.size()), c.header) << c.longest;
    KeyList back = BinaryReader(data);
    EXPECT_EQ(ItemsOf(back), (std::vector<Pair>{{"v", value}, {"s", "short"}})) << c.longest;
  }
}

// The reader takes every complete record; a record cut at the end waits for the next AddData.
TEST_F(KeyListTest, IncompleteRecordsWaitForTheirRest) {
  // The record promises a value of two bytes, but only '1' has come.
  KeyList cut = BinaryReader(Bytes({0x01, 0x02, 'i', 'd', 0x02, '1'}));
  bool found = true;
  EXPECT_EQ(cut.ItemCount(), 0);
  EXPECT_TRUE(cut.HasItem("ID"));  // its key has arrived ...
  EXPECT_EQ(cut.GetItem("id", found), QByteArray());
  EXPECT_FALSE(found);  // ... its value has not
  cut.AddData("2");
  EXPECT_EQ(ItemsOf(cut), (std::vector<Pair>{{"id", "12"}}));

  KeyList widthOnly = BinaryReader(Bytes({0x01}));
  EXPECT_EQ(widthOnly.ItemCount(), 0);
  KeyList oneByte = BinaryReader(Bytes({0x01, 0x02}));
  EXPECT_EQ(oneByte.ItemCount(), 0);
  // The 02 held back from the first call becomes the key length, so "id", the length 01 and "x"
  // complete the record.
  oneByte.AddData(QByteArray("id") + Bytes({0x01}) + "x");
  EXPECT_EQ(ItemsOf(oneByte), (std::vector<Pair>{{"id", "x"}}));

  // One stray byte after the last complete record costs no record: it waits alone, and may yet
  // turn out to be the key length of a record that follows.
  KeyList stray = BinaryReader(Bytes({0x01, 0x02, 'i', 'd', 0x01, '1', 0x01, 'n', 0x01, '2', 0x7A}));
  // Read as a key length, 7A would ask for 122 more bytes, so it must neither spoil the two
  // records before it nor count as a third.
  EXPECT_EQ(ItemsOf(stray), (std::vector<Pair>{{"id", "1"}, {"n", "2"}}));
  KeyList strayThenMore = BinaryReader(Bytes({0x01, 0x02, 'i', 'd', 0x01, '1', 0x01}));
  EXPECT_EQ(ItemsOf(strayThenMore), (std::vector<Pair>{{"id", "1"}}));
  strayThenMore.AddData(Bytes({'n', 0x01, '2'}));
  EXPECT_EQ(ItemsOf(strayThenMore), (std::vector<Pair>{{"id", "1"}, {"n", "2"}}));
  // Waiting for more data is no error, so nothing may have been reported.
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
}

// What a reader of whole input takes, measured without reading: the width byte and the complete
// records; a file whose data is longer than that was not read whole.
TEST_F(KeyListTest, CompleteRecordsLengthStopsAtTheDamage) {
  // The width byte and the first record take 1 + 5 = 6 bytes and the second record 4, so the whole
  // is 10. Cutting the last byte loses the entire second record and leaves 6.
  const QByteArray two = Bytes({0x01, 0x02, 'i', 'd', 0x01, '1', 0x01, 'n', 0x01, '2'});
  struct Case {
    const char* name;
    QByteArray data;
    qsizetype expected;
  } cases[] = {
      {"nothing", {}, 0},
      {"width byte only", Bytes({0x02}), 1},
      {"whole", two, two.size()},
      {"one stray byte", two + Bytes({0x7A}), two.size()},
      {"last record cut", two.left(two.size() - 1), 6},
      {"length beyond the end", Bytes({0x01, 0x01, 'a', 0xFF, 'x'}), 1},
      {"unknown width", Bytes({0x03, 0x01, 'a', 0x01, 'x'}), 0},
      {"tagged text", "<a>x</a>", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyList::CompleteRecordsLength(c.data), c.expected) << c.name;
    // At 0 not even the width byte was accepted, so there is no readable prefix to compare.
    if (c.expected == 0) continue;
    // Those bytes hold exactly the records a reader takes from the whole.
    KeyList prefix = BinaryReader(c.data.left(c.expected));
    KeyList whole = BinaryReader(c.data);
    EXPECT_EQ(ItemsOf(prefix), ItemsOf(whole)) << c.name;
  }
}

TEST_F(KeyListTest, InputSplitAnywhereReadsTheSame) {
  KeyList writer;
  writer.BinaryFormat = true;
  writer.OptimizeBinaryLengthData = true;
  // The 300-byte value forces two-byte lengths, so some splits fall between the two bytes of a
  // length; the empty key and the empty value cover lengths of zero.
  const std::vector<Pair> items{
      {"title", "Blue in Green"}, {"", "empty key"}, {"n", ""}, {"item", QByteArray(300, 'q')}};
  for (const Pair& p : items) writer.AddItem(p.key, p.value);
  const QByteArray data = writer.GetData();

  // Both ends are included, so the first or the second part is also empty once.
  for (qsizetype split = 0; split <= data.size(); ++split) {
    KeyList list = BinaryReader(data.left(split));
    list.AddData(data.mid(split));
    ASSERT_EQ(ItemsOf(list), items) << "split at " << split;
  }
  // Here a record has to be held over many calls rather than just one.
  KeyList byteByByte;
  byteByByte.BinaryFormat = true;
  for (char c : data) byteByByte.AddData(QByteArray(1, c));
  EXPECT_EQ(ItemsOf(byteByByte), items);
}

TEST_F(KeyListTest, BinaryLookupIgnoresCaseAndCanTakeItemsInOrder) {
  KeyList writer;
  writer.BinaryFormat = true;
  writer.OptimizeBinaryLengthData = true;
  // The two keys differ only in case, so for a lookup they are the same key with two items.
  writer.AddItem("a", "1");
  writer.AddItem("A", "2");
  writer.AddItem("b", "3");
  const QByteArray data = writer.GetData();

  KeyList list = BinaryReader(data);
  EXPECT_EQ(list.GetItem("a"), "1");
  EXPECT_EQ(list.GetItem("A"), "1");
  EXPECT_EQ(list.GetItemV("B").toByteArray(), "3");
  QVariant v;
  EXPECT_FALSE(list.GetItem("c", v));
  EXPECT_EQ(v.toByteArray(), QByteArray());

  KeyList taking = BinaryReader(data);
  // Each successful lookup now takes its item out, so the next one finds the following item with
  // that key, and found turns false once they are used up.
  taking.RemoveItemsAsFound = true;
  bool found = false;
  EXPECT_EQ(taking.GetItem("a", found), "1");
  EXPECT_EQ(taking.GetItem("a", found), "2");
  EXPECT_EQ(taking.GetItem("a", found), QByteArray());
  EXPECT_FALSE(found);
  EXPECT_EQ(ItemsOf(taking), (std::vector<Pair>{{"b", "3"}}));

  KeyList removing = BinaryReader(data);
  // Unlike a lookup, this takes out both items at once, "a" as well as "A".
  removing.RemoveItem("a");
  EXPECT_EQ(ItemsOf(removing), (std::vector<Pair>{{"b", "3"}}));
  removing.RemoveAllItems();
  EXPECT_EQ(removing.ItemCount(), 0);
}

// Numbers are stored without an exponent and without a zero before the point, and zero becomes an
// empty value; 1e-26 is small enough to be written as zero too. The last case ends in 2 because
// 9007199254740993 has no exact double, and the literal itself already rounds to the even
// neighbour.
TEST_F(KeyListTest, NumbersAndBooleansAsStoredText) {
  struct Case {
    double number;
    const char* text;
  } cases[] = {
      {0, ""},
      {-0.0, ""},
      {3, "3"},
      {2.0, "2"},
      {0.5, ".5"},
      {-2.25, "-2.25"},
      {-0.125, "-.125"},
      {0.1, ".1"},
      {1e20, "100000000000000000000"},
      {123456.75, "123456.75"},
      {1e-26, ""},
      {2.5e-24, ".0000000000000000000000025"},
      {-9007199254740993.0, "-9007199254740992"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyList::StrLong(c.number), QByteArray(c.text)) << c.number;

  KeyList list;
  list.BinaryFormat = true;
  list.AddItem("zero", 0);
  list.AddItem("two", 2.0);
  list.AddItem("neg", -0.125);
  list.AddItem("yes", true);
  list.AddItem("no", false);
  // Above 2147483647, so a detour through a signed 32-bit integer would store a negative number.
  list.AddItem("u32", quint32(4000000000u));
  list.AddItem("text", QStringLiteral("Beyoncé"));
  EXPECT_EQ(list.GetItem("zero"), "");
  EXPECT_EQ(list.GetItem("two"), "2");
  EXPECT_EQ(list.GetItem("neg"), "-.125");
  EXPECT_EQ(list.GetItem("yes"), "True");
  EXPECT_EQ(list.GetItem("no"), "False");
  EXPECT_EQ(list.GetItem("u32"), "4000000000");
  EXPECT_EQ(list.GetItem("text"), QStringLiteral("Beyoncé").toUtf8());
}

TEST_F(KeyListTest, StoredNumbersReadBackExactly) {
  // The fixed seed makes the generator repeat its sequence, so a failure can be reproduced.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> magnitude(-8, 15);
  for (int i = 0; i < 2000; ++i) {
    // Drawing the exponent evenly spreads the sizes from 1e-8 to 1e15 instead of crowding them at
    // the top. The comparison below is exact, so StrLong must write enough digits to tell a double
    // from its neighbours.
    const double x = std::pow(10.0, magnitude(random)) * ((random() & 1) ? -1 : 1);
    ASSERT_EQ(KeyList::ToDouble(KeyList::StrLong(x)), x) << KeyList::StrLong(x).toStdString();
  }
}

// A number is read as far as the text makes sense, so "12abc" gives 12 and "1e" gives 1. Whole
// numbers drop the fraction towards zero, -2.75 to -2, and stop at the largest 64-bit value. A
// boolean is true for "True" in either spelling shown or for a number other than zero; ".5" is
// true although its whole part is 0, so the test cannot go through ToInt64.
TEST_F(KeyListTest, ReadersConvertTextLikeThePlatform) {
  struct Case {
    const char* text;
    double number;
    qint64 whole;
    bool boolean;
  } cases[] = {
      {"", 0, 0, false},        {"True", 0, 0, true},
      {"true", 0, 0, true},     {"False", 0, 0, false},
      {".5", 0.5, 0, true},     {"-2.75", -2.75, -2, true},
      {"45.7", 45.7, 45, true}, {"12abc", 12, 12, true},
      {" 7", 7, 7, true},       {"abc", 0, 0, false},
      {"-", 0, 0, false},       {"1e3", 1000, 1000, true},
      {"1e", 1, 1, true},       {"99999999999999999999", 1e20, INT64_MAX, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyList::ToDouble(c.text), c.number) << c.text;
    EXPECT_EQ(KeyList::ToInt64(c.text), c.whole) << c.text;
    EXPECT_EQ(KeyList::ToBoolean(c.text), c.boolean) << c.text;
  }
}

TEST_F(KeyListTest, TextFormFindsTheFirstElementUntilTheBufferIsReduced) {
  KeyList list;
  // The form is not declared here; the tags in the data make the list choose text. Unlike the
  // binary form, text lookups respect case.
  list.AddData("<x>1</x><x>2</x>");
  ASSERT_FALSE(list.BinaryFormat);
  bool found = false;
  EXPECT_EQ(list.GetItem("x"), "1");
  EXPECT_EQ(list.GetItem("x"), "1");
  EXPECT_FALSE(list.HasItem("X"));
  EXPECT_EQ(list.GetItem("X", found), QByteArray());
  EXPECT_FALSE(found);
  list.RemoveAllItems();  // items only; the text form answers from its buffer
  // Drops the buffer up to the end of the element found before, so the second <x> becomes the
  // first. Until then repeated lookups give the same answer.
  list.ReduceBuffer();
  EXPECT_EQ(list.GetItem("x"), "2");

  KeyList empty;
  empty.AddData("<k></k>");
  EXPECT_EQ(empty.GetItem("k", found), QByteArray());
  // Only found tells an empty element from a missing one, as the value is empty in both cases.
  EXPECT_TRUE(found);
  KeyList unclosed;
  unclosed.AddData("<k>value");
  // HasItem is content with the opening tag, while GetItem needs the closing one too, so the two
  // disagree on cut text.
  EXPECT_TRUE(unclosed.HasItem("k"));
  EXPECT_EQ(unclosed.GetItem("k", found), QByteArray());
  EXPECT_FALSE(found);
}

TEST_F(KeyListTest, FormTestTellsTaggedTextFromBinary) {
  KeyList binaryWithTags;
  binaryWithTags.BinaryFormat = true;
  binaryWithTags.OptimizeBinaryLengthData = true;
  binaryWithTags.AddItem("v", "<b>x</b>");
  // These bytes are 01 01 'v' 08 and then the value, so a "<" stands at index 4 and the data
  // passes for tagged text unless the reader declares its form.
  const QByteArray taggedLooking = binaryWithTags.GetData();

  // With 28 spaces the "<" is at index 28, the last place that counts; one more space makes the
  // data binary. In the case with 32 times 'k' the first ">" is at index 33, too far along for a
  // tag.
  struct Case {
    QByteArray input;
    bool binary;
  } cases[] = {
      {"<item>x</item>", false},
      {"<a>x", false},  // no closing tag, but the first ">" lies near the front
      {taggedLooking, false},
      {Bytes({0x01, 0x02, 'i', 'd', 0x02, '1', '2'}), true},
      {QByteArray(28, ' ') + "<a>x</a>", false},
      {QByteArray(29, ' ') + "<a>x</a>", true},  // the first "<" must lie within the first 29 bytes
      {"<" + QByteArray(32, 'k') + ">x</k>", true},
      {"", true},
  };
  for (const Case& c : cases) {
    KeyList list;
    list.AddData(c.input);
    EXPECT_EQ(list.BinaryFormat, c.binary) << c.input.toStdString();
  }
  // A reader that declares the binary form is never fooled by tag-like values.
  KeyList declared = BinaryReader(taggedLooking);
  EXPECT_EQ(declared.GetItem("v"), "<b>x</b>");
}

TEST_F(KeyListTest, UnknownWidthByteIsReportedAndReadsNothing) {
  // Declared binary, the list takes "<" as its width byte; its code is 60, the number in the
  // message, and the known widths are 1, 2 and 4.
  KeyList list = BinaryReader("<item>x</item>");
  EXPECT_EQ(list.ItemCount(), 0);
  EXPECT_FALSE(list.HasItem("item"));
  EXPECT_EQ(TestEnvironment::RecordedMessages(), QStringList{"Critical err: Input Format unknown: 60"});
  list.AddData("more");
  // Each further AddData reports again, and the new bytes give no items either.
  EXPECT_EQ(TestEnvironment::RecordedMessages().size(), 2);
  EXPECT_EQ(list.ItemCount(), 0);
}

TEST_F(KeyListTest, NestedListsTravelAsValues) {
  KeyList child;
  child.BinaryFormat = true;
  child.OptimizeBinaryLengthData = true;
  child.AddItem("i", 3);
  child.AddItem("r", 0.5);
  KeyList parent;
  parent.BinaryFormat = true;
  parent.OptimizeBinaryLengthData = true;
  parent.AddItem("t", child.GetData());
  // Asking the child twice works because automatic width starts each result with its width byte;
  // at fixed width the second copy would lack it and could not be read alone.
  parent.AddItem("t", child.GetData());
  parent.AddItem("name", "outer");

  KeyList reader = BinaryReader(parent.GetData());
  QByteArray value;
  int children = 0;
  // NextItem takes out the item it hands over, so the loop moves on through the repeated key and
  // leaves "name" for the lookup after it.
  while (reader.NextItem("t", value)) {
    EXPECT_EQ(value.at(0), 0x01);  // the child's own width byte
    KeyList back = BinaryReader(value);
    EXPECT_EQ(KeyList::ToInt64(back.GetItem("i")), 3);
    EXPECT_EQ(KeyList::ToDouble(back.GetItem("r")), 0.5);
    ++children;
  }
  EXPECT_EQ(children, 2);
  EXPECT_EQ(reader.GetItem("name"), "outer");
}

// A walk over a repeated key ends by itself even when the input was cut inside a record with that
// key (where HasItem keeps answering true).
TEST_F(KeyListTest, WalksEndOnCompleteAndOnCutInput) {
  KeyList writer;
  writer.BinaryFormat = true;
  writer.OptimizeBinaryLengthData = true;
  for (int i = 0; i < 5; ++i) {
    writer.AddItem("item", QByteArray::number(i));
    writer.AddItem("other", "x");
  }
  const QByteArray data = writer.GetData();

  int endedWithKeyStillWaiting = 0;
  // Tries the whole input first and then each shorter length down to the width byte alone.
  for (qsizetype cut = data.size(); cut > 0; --cut) {
    KeyList list = BinaryReader(data.left(cut));
    QByteArray value;
    QByteArrayList seen;
    while (list.NextItem("item", value)) {
      seen.append(value);
      // Stops a walk that would not end, so a failure shows up instead of hanging the test run.
      ASSERT_LE(seen.size(), 5);
    }
    // Whatever the cut, the values seen must be the first ones in writing order, with none skipped
    // or repeated.
    for (int i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], QByteArray::number(i)) << "cut " << cut;
    if (list.HasItem("item")) ++endedWithKeyStillWaiting;
    if (cut == data.size()) {
      EXPECT_EQ(seen.size(), 5);
      EXPECT_FALSE(list.HasItem("item"));
      EXPECT_EQ(ItemsOf(list).size(), 5u);  // the "other" items stay
    }
  }
  EXPECT_GT(endedWithKeyStillWaiting, 0);  // the cuts that would trap a HasItem/GetItem loop

  KeyList text;
  // The walk steps over <j>, and the last <i> has no closing tag, so it ends after "2".
  text.AddData("<i>1</i><j>x</j><i>2</i><i>3");
  QByteArray value;
  QByteArrayList seen;
  while (text.NextItem("i", value)) seen.append(value);
  EXPECT_EQ(seen, (QByteArrayList{"1", "2"}));
}

TEST_F(KeyListTest, IndexOperationsSeeOnlyRemainingItems) {
  KeyList writer;
  writer.BinaryFormat = true;
  writer.OptimizeBinaryLengthData = true;
  for (const char* k : {"a", "b", "c", "d"}) writer.AddItem(k, QByteArray(k).toUpper());
  KeyList list = BinaryReader(writer.GetData());
  list.RemoveItemsAsFound = true;
  // Taking "b" out closes the gap: "c" moves to index 1 and "d" to index 2, so index 3 is already
  // out of range.
  list.GetItem("b");
  EXPECT_EQ(list.ItemCount(), 3);
  EXPECT_EQ(list.GetItemKey(1), "c");
  EXPECT_EQ(list.GetItem(2), "D");
  EXPECT_THROW(list.GetItemKey(3), std::out_of_range);
  EXPECT_THROW(list.GetItem(-1), std::out_of_range);
  list.BinaryFormat = true;
  // A list filled by reading can be written again; the result starts with a new width byte and
  // holds only the items that remain.
  list.OptimizeBinaryLengthData = true;
  EXPECT_EQ(list.GetData(), Bytes({0x01, 0x01, 'a', 0x01, 'A', 0x01, 'c', 0x01, 'C', 0x01, 'd', 0x01, 'D'}));
}

TEST_F(KeyListTest, RefusesKeysTheBinaryFormCannotHold) {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  // The key length has one byte, so 255 is the longest that fits; 256 would be stored as 0 and the
  // key's bytes read as something else. The refused item leaves no trace in the data, as the read
  // back shows.
  EXPECT_TRUE(list.AddItem(QByteArray(255, 'k'), "ok"));
  EXPECT_FALSE(list.AddItem(QByteArray(256, 'k'), "refused"));
  KeyList back = BinaryReader(list.GetData());
  EXPECT_EQ(ItemsOf(back), (std::vector<Pair>{{QByteArray(255, 'k'), "ok"}}));
}

}  // namespace
