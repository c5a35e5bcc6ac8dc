// Reading directory levels: the title clean-up, Windows Latin-1 bytes, and records cut at tags.
#include <gtest/gtest.h>

#include "radio/RadioListing.h"

namespace {

using RadioListing::CleanStationTitle;

TEST(RadioListingTest, CleanStationTitle) {
  // The strings are UTF-16 literals so that the curly quotes do not depend on the source character
  // set. In the &amp;#45; case the rule for &#45; has had its turn before &amp; becomes &, so the
  // new &#45; stays as text instead of turning into a hyphen.
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"Rock &amp; Roll", u"Rock & Roll"},
      {u"Hip&#45;Hop", u"Hip-Hop"},
      {u"Word  ### more text", u"Word "},  // cut, then blanks made one: the blank before the cut stays
      {u"A   B", u"A B"},
      {u"Rock`n roll \u2018live", u"Rock'n roll 'live"},
      {u"&lt;b&gt;", u"<b>"},
      {u" lead and trail ", u" lead and trail "},
      {u"&amp;#45;", u"&#45;"},  // one pass per rule, in order
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CleanStationTitle(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
        << QString::fromUtf16(c.in).toStdString();
  }
}

TEST(RadioListingTest, WindowsLatin1HasItsOwnCharactersFrom0x80To0x9F) {
  using namespace RadioListing;
  // 0x80, 0x93, 0x94 and 0x99 become the euro sign, the curly quotes and the trademark sign; 0xE9
  // keeps its Latin-1 meaning. 0x81 has no character in the code page and passes through as
  // U+0081. The q also ends the \x93 escape: a letter from a to f there would be read as part of
  // it.
  EXPECT_EQ(DecodeCp1252("\x80\x93q\x94\x99\xe9\x81"), QString::fromUtf16(u"\u20AC\u201Cq\u201D\u2122\u00E9\u0081"));
}

TEST(RadioListingTest, RecordsAreCutAtTheirTagsInOrder) {
  using namespace RadioListing;
  const QString text = QStringLiteral(
      "head<kb:station_record><kb:station>A</kb:station></kb:station_record>between"
      "<KB:STATION_RECORD><kb:station>B</kb:station>no closing tag"
      "<kb:station_record></kb:station_record>");
  const QStringList records = Records(text, u"kb:station_record");
  ASSERT_EQ(records.size(), 3);
  // Text outside the records, here "head" and "between", is dropped.
  EXPECT_EQ(records[0], QStringLiteral("<kb:station>A</kb:station>"));
  // A record without a closing tag ends where the next one opens, so a damaged record does not
  // swallow its neighbour. Its opening tag is in capitals, which makes no difference.
  EXPECT_EQ(records[1], QStringLiteral("<kb:station>B</kb:station>no closing tag"));
  // An empty record keeps its place in the list, so the count follows the tags and not the
  // contents.
  EXPECT_EQ(records[2], QString());
  EXPECT_EQ(Field(records[0], u"kb:station"), QStringLiteral("A"));
  EXPECT_EQ(Field(QStringLiteral("<KB:Station>C</kb:STATION>"), u"kb:station"), QStringLiteral("C"));
  // Field is stricter than Records: a missing or cut closing tag gives an empty string, not the
  // rest of the text. An opening tag with attributes does not match either.
  EXPECT_EQ(Field(QStringLiteral("<kb:station>open"), u"kb:station"), QString());
  EXPECT_EQ(Field(QStringLiteral("<kb:station>cut</kb:stat"), u"kb:station"), QString());
  EXPECT_EQ(Field(QStringLiteral("<kb:station id=\"1\">x</kb:station>"), u"kb:station"), QString());
}

TEST(RadioListingTest, AStationRecordIsDecodedBeforeItsFieldsAreRead) {
  using namespace RadioListing;
  const RadioListing::Level level = ParseLevel(
      "<kb:station_record><kb:esid>9</kb:esid><kb:station>Caf\xe9 &amp; Bar</kb:station>"
      "<kb:station_url_record><kb:bandwidth_kbps>64.9</kb:bandwidth_kbps><kb:url>http://s.example.net/a?x=1&amp;y=2</"
      "kb:url>"
      "</kb:station_url_record><kb:station_url_record><kb:bandwidth_kbps>fast</kb:bandwidth_kbps></"
      "kb:station_url_record>"
      "</kb:station_record>");
  EXPECT_FALSE(level.hasCategories);
  ASSERT_EQ(level.stations.size(), 1u);
  const Station& s = level.stations[0];
  EXPECT_EQ(s.title, QString::fromUtf16(u"Caf\u00e9 & Bar"));
  EXPECT_EQ(s.esid, QStringLiteral("9"));
  // The second stream has no address but is still listed, so code that picks a stream must check
  // the address as well as the bit rate.
  ASSERT_EQ(s.streams.size(), 2u);
  EXPECT_EQ(s.streams[0].url, QStringLiteral("http://s.example.net/a?x=1&y=2"));
  // A fraction is cut off, not rounded: 64.9 gives 64. Text that is no number gives 0, which the
  // row builder treats as not playable.
  EXPECT_EQ(s.streams[0].Bitrate(), 64);
  EXPECT_EQ(s.streams[1].Bitrate(), 0);
  // The stored record is the decoded text, the same text the fields were read from.
  EXPECT_FALSE(s.record.contains(QStringLiteral("&amp;")));
}

TEST(RadioListingTest, CountTexts) {
  using namespace RadioListing;
  // A part whose count is zero is left out together with the slash, so two zeros give an empty
  // text.
  const struct {
    qint64 categories, stations;
    const char* text;
  } cases[] = {{1, 0, "1 category"}, {0, 2, "2 stations"}, {3, 1, "3 categories / 1 station"}, {0, 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(CountText(c.categories, c.stations), QString::fromLatin1(c.text));
}

}  // namespace
