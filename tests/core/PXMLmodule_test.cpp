#include <gtest/gtest.h>

#include "core/PXMLmodule.h"

using PXMLmodule::GetPXML;
using PXMLmodule::PXML;

namespace {

// nullptr in `expected` stands for "no value".
struct FirstFieldCase {
  const char* text;
  const char* tag;
  const char* expected;
};

TEST(PXMLmodule, FirstFieldReader) {
  const FirstFieldCase cases[] = {
      {"<id>5</id>", "id", "5"},
      {"<id></id>", "id", ""},
      {"<id>5", "id", nullptr},         // no closing tag
      {"no tags here", "id", nullptr},  // no opening tag
      {"", "id", nullptr},
      {"<ids>1</ids><id>2</id>", "id", "2"},  // a longer tag is not the one asked for
      {"<a><b>1</b></a>", "a", "<b>1</b>"},   // the search ignores structure
      {"<a><b>1</b></a>", "b", "1"},
      {"<a>x<a>y</a>z</a>", "a", "x<a>y"},           // value holding its own opening tag
      {"<id>1</id><id>2</id>", "id", "1"},           // the first field wins
      {"</id><id>7</id>", "id", "7"},                // a closing tag before the opening one is not used
      {"<tid>1</>2</>3</tid>", "tid", "1</>2</>3"},  // the list separator does not end the field
      {"<ID>9</Id>", "id", "9"},                     // tags match without regard to letter case
      {"<DetailPageURL>u</DetailPageURL>", "detailpageurl", "u"},
      {"<kb:station_url_record>s</kb:station_url_record>", "kb:station_url_record", "s"},
      {"<tag kind=x>v</tag>", "tag", nullptr},  // an opening tag with attributes is not found
      {"<x>&amp;</x>", "x", "&amp;"},           // nothing is decoded
      {"<nam>\n  spaced \r\n</nam>", "nam", "\n  spaced \r\n"},
  };
  for (const FirstFieldCase& c : cases) {
    const QString got = GetPXML(QString::fromUtf8(c.text), QString::fromUtf8(c.tag));
    if (c.expected == nullptr) {
      EXPECT_TRUE(got.isNull()) << c.text << " / " << c.tag << " gave " << got;
    } else {
      EXPECT_FALSE(got.isNull()) << c.text << " / " << c.tag;
      EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.text << " / " << c.tag;
    }
  }
}

TEST(PXMLmodule, NumberedReader) {
  struct Case {
    const char* text;
    const char* tag;
    int n;
    const char* expected;
  } cases[] = {
      {"<a>x<a>y</a>z</a>", "a", 2, "x"},
      {"<a>x<a>y</a>z</a>", "a", 3, "y"},
      {"<a>x<a>y</a>z</a>", "a", 4, ""},
      {"pre</s>fix<s>1</s><s>2</s>", "s", 1, "pre"},  // piece 1 is the text before the first tag
      {"<s>1</s> <s>2</s> <s>3</s>", "s", 3, "2"},
      {"<s>1</s><s>2", "s", 3, "2"},  // no closing tag: the whole piece
      {"<S>1</s><s>2</S>", "s", 3, "2"},
      {"", "s", 1, ""},
      {"<s>1</s>", "s", 0, ""},
      {"<s>1</s>", "s", -3, ""},
      {"<s>1</s>", "s", 9, ""},
  };
  for (const auto& c : cases) {
    const QString got = GetPXML(QString::fromUtf8(c.text), QString::fromUtf8(c.tag), c.n);
    EXPECT_FALSE(got.isNull()) << c.text << " #" << c.n;
    EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.text << " #" << c.n;
  }
}

TEST(PXMLmodule, NumberedReaderWalksRepeatedRecords) {
  const QString xml = QStringLiteral(
      "<?xml version=\"1.0\"?><list><station><name>One</name></station>"
      "<station><name>Two &amp; Co</name></station><station><name>Three</name></station></list>");
  QStringList names;
  for (int n = 2; n <= 4; ++n) names << GetPXML(GetPXML(xml, QStringLiteral("station"), n), QStringLiteral("name"));
  EXPECT_EQ(names, (QStringList{QStringLiteral("One"), QStringLiteral("Two &amp; Co"), QStringLiteral("Three")}));
}

TEST(PXMLmodule, WriterRebuildsTheFieldTheReaderRead) {
  EXPECT_EQ(PXML(QStringLiteral("5"), QStringLiteral("state")), QStringLiteral("<state>5</state>"));
  EXPECT_EQ(PXML(QString(), QStringLiteral("state")), QStringLiteral("<state></state>"));
  EXPECT_EQ(PXML(QVariant(42), QStringLiteral("vol")), QStringLiteral("<vol>42</vol>"));
  EXPECT_EQ(PXML(QStringLiteral("a<b>&"), QStringLiteral("x")), QStringLiteral("<x>a<b>&</x>"));

  // The now-playing engine removes a written-back field from a reply to compare two replies.
  const QString reply = QStringLiteral("<trackid>7</trackid><state>play</state><posi>1,0,9</posi>");
  for (const char* tag : {"state", "posi", "trackid"}) {
    const QString field = PXML(GetPXML(reply, QString::fromUtf8(tag)), QString::fromUtf8(tag));
    EXPECT_TRUE(reply.contains(field)) << tag;
  }
}

}  // namespace

// The player's escaped values: any text, tags and entities included, comes back as it went in,
// and an escaped value never holds a "<" that a reader could take for a tag.
TEST(PXMLEscape, ValuesRoundTripAndHoldNoTags) {
  const char* const values[] = {"",          "plain",   "Rock & Roll", "<trackid>9</trackid>", "&lt; already",
                                "&amp;&&<<", "a</lyr>b"};
  for (const char* v : values) {
    const QString value = QString::fromUtf8(v);
    const QString escaped = PXMLmodule::Escape(value);
    EXPECT_FALSE(escaped.contains(QLatin1Char('<'))) << v;
    EXPECT_EQ(PXMLmodule::Unescape(escaped), value) << v;
    EXPECT_EQ(PXMLmodule::Unescape(
                  PXMLmodule::GetPXML(PXMLmodule::PXML(escaped, QStringLiteral("lyr")), QStringLiteral("lyr"))),
              value)
        << v;
  }
}
