// Reading the web shop's reply: which item is chosen and which picture it gives.
#include <gtest/gtest.h>

#include "artwork/WebShopFixture.h"
#include "artwork/WebShopReply.h"

namespace {

using WebShopFixture::Item;
using WebShopFixture::Reply;

Item Song(const char* creator, const char* title, const char* large = "http://img.test/l.jpg") {
  Item item;
  item.creator = QString::fromUtf8(creator);
  item.title = QString::fromUtf8(title);
  item.large = QString::fromUtf8(large);
  item.runningTime = QStringLiteral("245");
  return item;
}

TEST(WebShopReply, TheWantedArtistAndTitleMatchTheWaysTheShopWritesThem) {
  struct Case {
    const char* creator;
    const char* itemTitle;
    const char* artist;
    const char* title;
    bool chosen;
  } cases[] = {
      {"Blue Sky Trio", "Night Drive", "Blue Sky Trio", "Night Drive", true},
      {"BLUE SKY TRIO", "night drive (remastered)", "blue sky trio", "Night Drive", true},  // case; title contained
      {"The Harbour Lights", "Slow Tide", "Harbour Lights", "Slow Tide", true},             // a leading "the "
      {"Harbour Lights", "Slow Tide", "the Harbour Lights", "Slow Tide", true},
      {"Simon & Garfield", "Cold Rain", "Simon and Garfield", "Cold Rain", true},  // " and " against " & "
      {"R.E.M.", "Drive", "REM", "Drive", true},                                   // dots ignored on both sides
      {"Peter, Paul, Mary", "Don't Stop", "Peter Paul Mary", "Dont Stop", true},   // commas and quote marks
      {"Blue Sky Trio", "Night Drive", "Blue Sky", "Night Drive", false},  // part of an artist is not the artist
      {"Blue Sky Trio", "Night", "Blue Sky Trio", "Night Drive", false},   // the item title must hold the title
      {"Theatre Band", "Song", "atre Band", "Song", false},                // "the" only as a word of its own
      {"", "Night Drive", "Blue Sky Trio", "Night Drive", false},          // no creator
  };
  for (const Case& c : cases) {
    const auto pick = WebShopReply::Read(Reply({Song(c.creator, c.itemTitle)}), QString::fromUtf8(c.artist),
                                         QString::fromUtf8(c.title));
    EXPECT_EQ(!pick.pictureURL.isEmpty(), c.chosen) << c.creator << " / " << c.itemTitle << " for " << c.artist;
  }
}

TEST(WebShopReply, OnlyMusicItemsCountAndAMatchWithoutPictureEndsTheReply) {
  Item book = Song("Blue Sky Trio", "Night Drive", "http://img.test/book.jpg");
  book.group = QStringLiteral("Book");
  Item download = Song("Blue Sky Trio", "Night Drive", "http://img.test/mp3.jpg");
  download.group = QStringLiteral("Digital MUSIC Track");  // "music" anywhere, any case
  auto pick =
      WebShopReply::Read(Reply({book, download}), QStringLiteral("Blue Sky Trio"), QStringLiteral("Night Drive"));
  EXPECT_EQ(pick.pictureURL, QStringLiteral("http://img.test/mp3.jpg"));

  Item bare = Song("Blue Sky Trio", "Night Drive", "");
  bare.detail = QStringLiteral("http://shop.test/dp/bare");
  pick = WebShopReply::Read(Reply({bare, Song("Blue Sky Trio", "Night Drive")}), QStringLiteral("Blue Sky Trio"),
                            QStringLiteral("Night Drive"));
  EXPECT_TRUE(pick.pictureURL.isEmpty());  // the later item with a picture is not looked at
  EXPECT_TRUE(pick.runningTime.isEmpty());
  EXPECT_EQ(pick.productURL, QStringLiteral("http://shop.test/dp/bare"));

  pick = WebShopReply::Read(Reply({book}), QStringLiteral("Blue Sky Trio"), QStringLiteral("Night Drive"));
  EXPECT_TRUE(pick.pictureURL.isEmpty());
  EXPECT_TRUE(pick.productURL.isEmpty());  // no item chosen at all
}

TEST(WebShopReply, TheLargestPictureWinsAndTheTimeAndPageComeWithIt) {
  Item all = Song("A", "T", "http://img.test/large.jpg");
  all.medium = QStringLiteral("http://img.test/medium.jpg");
  all.small = QStringLiteral("http://img.test/small.jpg");  // written first in the reply
  all.detail = QStringLiteral("http://shop.test/dp/9?tag=x&amp=1");
  auto pick = WebShopReply::Read(Reply({all}), QStringLiteral("A"), QStringLiteral("T"));
  EXPECT_EQ(pick.pictureURL, QStringLiteral("http://img.test/large.jpg"));
  EXPECT_EQ(pick.runningTime, QStringLiteral("245"));                               // from "<RunningTime Units=...>"
  EXPECT_EQ(pick.productURL, QStringLiteral("http://shop.test/dp/9?tag=x&amp=1"));  // XML-decoded once

  Item small = Song("A", "T", "");
  small.small = QStringLiteral("http://img.test/s.jpg?a=1&b=2");
  pick = WebShopReply::Read(Reply({small}), QStringLiteral("A"), QStringLiteral("T"));
  EXPECT_EQ(pick.pictureURL, QStringLiteral("http://img.test/s.jpg?a=1&b=2"));
}

TEST(WebShopReply, AnEmptyArtistTakesTheFirstMusicItem) {
  Item first = Song("Anyone", "Anything", "http://img.test/first.jpg");
  const auto pick = WebShopReply::Read(Reply({first, Song("B", "T")}), QString(), QStringLiteral("T"));
  EXPECT_EQ(pick.pictureURL, QStringLiteral("http://img.test/first.jpg"));
}

TEST(WebShopReply, ElementsAreFoundByTheirWholeNameInAnyCase) {
  const QString xml = QStringLiteral(
      "<Items><ITEM kind=\"x\"><title>One</title></ITEM><item><Title>Two &amp; Three</Title></item></Items>");
  EXPECT_EQ(WebShopReply::NthElement(xml, QStringLiteral("item"), 1), QStringLiteral("<title>One</title>"));
  EXPECT_EQ(WebShopReply::Element(WebShopReply::NthElement(xml, QStringLiteral("item"), 2), QStringLiteral("title")),
            QStringLiteral("Two & Three"));
  EXPECT_TRUE(WebShopReply::NthElement(xml, QStringLiteral("item"), 3).isEmpty());
  EXPECT_TRUE(WebShopReply::Element(QStringLiteral("<Title>open"), QStringLiteral("Title")).isEmpty());
  EXPECT_EQ(WebShopReply::DecodeXmlText(QStringLiteral("&lt;a&gt; &#233;&#x41; &bogus; & &#0;")),
            QStringLiteral("<a> \u00e9A &bogus; & &#0;"));
  // Garbage, an error page or nothing at all give no picture.
  for (const char* reply : {"", "not xml", "<html><body>503</body></html>", "<Item><ItemAttributes>"}) {
    EXPECT_TRUE(
        WebShopReply::Read(QString::fromUtf8(reply), QStringLiteral("A"), QStringLiteral("T")).pictureURL.isEmpty());
  }
}

// Hostile or oversized replies are read once from front to back: each case would take minutes if
// every item or entity sent the reader back to the start or to the end of the text.
TEST(WebShopReply, LargeRepliesAreReadOnceAndOnlyTheFirstPageCounts) {
  QList<Item> many(20'000, Song("Someone Else", "Other Song"));
  many[2] = Song("Blue Sky Trio", "Night Drive", "http://img.test/third.jpg");
  const QString early = QString::fromUtf8(Reply(many));
  EXPECT_EQ(WebShopReply::Read(early, QStringLiteral("Blue Sky Trio"), QStringLiteral("Night Drive")).pictureURL,
            QStringLiteral("http://img.test/third.jpg"));
  // The shop answers a search with a page of ten items: a match at the tenth is taken, one past
  // the page or at the end of 20,000 is not a real reply's and is not looked for.
  for (const int at : {9, 10, 19'999}) {
    QList<Item> items(20'000, Song("Someone Else", "Other Song"));
    items[at] = Song("Blue Sky Trio", "Night Drive", "http://img.test/late.jpg");
    const auto pick = WebShopReply::Read(QString::fromUtf8(Reply(items)), QStringLiteral("Blue Sky Trio"),
                                         QStringLiteral("Night Drive"));
    EXPECT_EQ(pick.pictureURL.isEmpty(), at >= 10) << "match at item " << at + 1;
  }
  // Items that never close share the one closing tag that follows them.
  const QString open = QStringLiteral("<item>").repeated(20'000) + QStringLiteral("x</item>");
  EXPECT_EQ(WebShopReply::NthElement(open, QStringLiteral("item"), 20'000), QStringLiteral("x"));
  EXPECT_EQ(WebShopReply::NthElement(open, QStringLiteral("item"), 19'999), QStringLiteral("<item>x"));
  // A million '&' with the only ';' at the very end, then the same after an entity.
  const QString ampersands = QString(1'000'000, u'&') + QStringLiteral("amp;");
  EXPECT_EQ(WebShopReply::DecodeXmlText(ampersands), QString(1'000'000, u'&'));
  const QString bare = QStringLiteral("&lt;") + QString(1'000'000, u'&');
  EXPECT_EQ(WebShopReply::DecodeXmlText(bare), QStringLiteral("<") + QString(1'000'000, u'&'));
}

}  // namespace
