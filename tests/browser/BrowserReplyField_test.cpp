// A list field read straight from a reply's UTF-8 bytes gives the items the text reader gives from
// the converted reply, whatever the bytes: the browser's large lists are read the first way, the
// rest of the program reads replies the second.
#include <gtest/gtest.h>

#include <QStringDecoder>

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
