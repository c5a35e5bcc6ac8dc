// A list field read straight from a reply's UTF-8 bytes gives the items the text reader gives from
// the converted reply, whatever the bytes: the browser's large lists are read the first way, the
// rest of the program reads replies the second.
#include <gtest/gtest.h>

#include <QStringDecoder>
#include <vector>

#include "bridge/ReplyFields.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserReplyField.h"

namespace {

QStringList ReadAll(BrowserReplyField field) {
  QStringList items;
  for (qsizetype left = field.Count(); left > 0; --left) items << field.NextText();
  EXPECT_EQ(field.Count(), 0);
  EXPECT_TRUE(field.Next().isEmpty());  // past the end: empty values, as a short column is padded
  return items;
}

TEST(BrowserReplyField, GivesTheItemsTheTextReaderGives) {
  struct Case {
    const char* name;
    QByteArray reply;
    const char* tag;
  };
  const Case cases[] = {
      {"plain", "<sng>a</>b</>c</sng><id>1</>2</>3</id>", "sng"},
      {"a later field", "<sng>a</>b</>c</sng><id>1</>2</>3</id>", "id"},
      {"empty items at the ends and between", "<sng></>b</></></sng>", "sng"},
      {"only a separator", "<sng></></sng>", "sng"},
      {"empty field", "<sng></sng><id>1</id>", "sng"},
      {"missing field", "<id>1</>2</id>", "sng"},
      {"empty reply", "", "sng"},
      {"error reply", "err", "sng"},
      {"unclosed field", "<sng>a</>b</>c", "sng"},
      {"unclosed field, other fields after", "<sng>a</>b<id>1</id>", "sng"},
      {"cut inside the closing tag", "<sng>a</>b</sn", "sng"},
      {"letter case of the tags", "<SNG>a</>b</Sng>", "sng"},
      {"the first of two fields", "<sng>a</sng><sng>b</>c</sng>", "sng"},
      {"a name that ends with the tag", "<trackid>1</>2</trackid><id>7</id>", "id"},
      {"a name that begins with the tag", "<sngs>x</sngs><sng>y</sng>", "sng"},
      {"an opening tag with attributes", "<sng kind=x>no</sng><sng>yes</sng>", "sng"},
      {"markup-like text in an item", "<sng>a<//>b</>c < d</>e<f</sng>", "sng"},
      {"non-ASCII", "<sng>Caf\xC3\xA9</>\xE6\x9D\xB1\xE4\xBA\xAC</>\xF0\x9F\x8E\xB5 x</>\xEF\xBC\x9Csng></sng>", "sng"},
      {"a byte order mark ahead", "\xEF\xBB\xBF<sng>a</>b</sng>", "sng"},
      {"a character cut before a separator", "<sng>a\xC3</>\xE2\x82</>\xF0\x9F\x8E</>b</sng>", "sng"},
      {"a character cut before the closing tag", "<sng>a</>b\xE2\x82</sng>", "sng"},
      {"stray and invalid bytes", "<sng>\x80</>\xFF\xFE</>\xC0\xAF</>\xED\xA0\x80</>ok\xBF</sng>", "sng"},
      {"a cut character ahead of the field", "<id>\xE2</id><sng>a</>b</sng>", "sng"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString tag = QString::fromLatin1(c.tag);
    const QStringList expected = BrowserKinds::ReplyList(QString::fromUtf8(c.reply), tag);
    const BrowserReplyField field(c.reply, QLatin1StringView(c.tag));
    EXPECT_EQ(ReadAll(field), expected);
    // The texts' length, told before they are made, sizes their buffer once.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString whole = decoder(c.reply);
    if (!decoder.hasError()) {
      EXPECT_EQ(field.TextUnits(), expected.join(QString()).size());
    }
  }
}

// What a reader gives, step by step: before each item the count left, then the item's bytes, and
// whether it is no item at all (past the end) rather than an empty one.
struct Reading {
  qsizetype units = 0;
  std::vector<qsizetype> counts;
  std::vector<QByteArray> items;
  std::vector<bool> nulls;
  bool operator==(const Reading&) const = default;
};
Reading ReadEachStep(BrowserReplyField field) {
  Reading reading;
  reading.units = field.TextUnits();
  for (int i = 0, n = int(field.Count()) + 1; i < n; ++i) {
    reading.counts.push_back(field.Count());
    const QByteArrayView item = field.Next();
    reading.items.push_back(item.toByteArray());
    reading.nulls.push_back(item.isNull());
  }
  return reading;
}

PiecedBytes CutAt(const QByteArray& whole, const std::vector<qsizetype>& cuts) {
  std::vector<QByteArray> pieces;
  qsizetype from = 0;
  for (const qsizetype cut : cuts) {
    pieces.push_back(whole.sliced(from, cut - from));
    from = cut;
  }
  pieces.push_back(whole.sliced(from));
  return PiecedBytes(std::move(pieces));
}

// A long reply is read in the pieces it came in. Wherever they are cut (inside a tag, an item, a
// separator, a character of several bytes), a field reads as in the reply in one piece.
TEST(BrowserReplyField, ReadsTheSameItemsWhereverTheReplyIsCut) {
  const QByteArray reply =
      "<trackid>7</trackid><id>1</>22</id><SNG>a</>Caf\xC3\xA9</></>x<y</>\xF0\x9F\x8E\xB5</></SNG><sng>no</sng>"
      "<sub></sub><new>true</></new>";
  for (const char* tag : {"sng", "id", "trackid", "sub", "new", "missing"}) {
    const Reading whole = ReadEachStep(BrowserReplyField(QByteArrayView(reply), QLatin1StringView(tag)));
    for (qsizetype first = 1; first < reply.size(); ++first) {
      for (qsizetype second = first; second < reply.size(); ++second) {
        const Reading cut = ReadEachStep(BrowserReplyField(CutAt(reply, {first, second}), QLatin1StringView(tag)));
        ASSERT_TRUE(cut == whole) << tag << " cut at " << first << ", " << second;
      }
    }
    std::vector<qsizetype> everyByte(size_t(reply.size() - 1));
    for (size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = qsizetype(i + 1);
    EXPECT_TRUE(ReadEachStep(BrowserReplyField(CutAt(reply, everyByte), QLatin1StringView(tag))) == whole) << tag;
  }
}

TEST(BrowserReplyField, CountsWhatIsLeftAndReadsFlags) {
  BrowserReplyField field(QByteArrayView("<new>true</>TRUE</>false</></>True </new>"), QLatin1StringView("new"));
  ASSERT_EQ(field.Count(), 5);
  EXPECT_TRUE(BrowserKinds::IsFlagSetUtf8(field.Next()));
  EXPECT_TRUE(BrowserKinds::IsFlagSetUtf8(field.Next()));
  EXPECT_EQ(field.Count(), 3);
  EXPECT_FALSE(BrowserKinds::IsFlagSetUtf8(field.Next()));
  EXPECT_FALSE(BrowserKinds::IsFlagSetUtf8(field.Next()));
  EXPECT_FALSE(BrowserKinds::IsFlagSetUtf8(field.Next()));  // only "true" sets a flag, spaces and all
  EXPECT_EQ(field.Count(), 0);
  EXPECT_FALSE(BrowserKinds::IsFlagSetUtf8(field.Next()));
}

}  // namespace

// A broken player may name a song by megabytes of text; the list shapes and scrolls each row's
// line at every redraw, so an item past a line's bound is cut there, at a whole character, in one
// piece or across pieces, and the items around it are read as they are.
TEST(BrowserReplyField, CutsAnItemPastALineAtAWholeCharacter) {
  const qsizetype bound = ReplyFields::kLineLimit;
  const QByteArray name = QByteArray(bound - 1, 'a') + "\xC3\xA9" + QByteArray(3 * bound, 'b');
  const QByteArray reply = "<sng>before</>" + name + "</>" + QByteArray(bound, 'c') + "</>after</sng>";
  const QStringList expected = {QStringLiteral("before"), QString(bound - 1, QLatin1Char('a')),
                                QString(bound, QLatin1Char('c')), QStringLiteral("after")};
  EXPECT_EQ(ReadAll(BrowserReplyField(QByteArrayView(reply), QLatin1StringView("sng"))), expected);
  EXPECT_EQ(ReadAll(BrowserReplyField(CutAt(reply, {20, bound, 2 * bound + 5}), QLatin1StringView("sng"))), expected);
}
