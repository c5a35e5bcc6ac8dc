#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <optional>
#include <string>

#include "player/PlistPullParser.h"

using player::PlistPullParser;

namespace {

constexpr qsizetype kNoLimit = qsizetype(1) << 30;

// The elements whose content is text; any other is read as a container of elements.
bool HoldsText(std::string_view name) {
  return name == "key" || name == "string" || name == "integer" || name == "date" || name == "real" || name == "true" ||
         name == "false" || name == "data";
}

// The document as one line: "name{...}" for a container, "name=text" for a text, "!" plus the
// error with its place when reading stops on one.
class Trace {
 public:
  explicit Trace(const QByteArray& xml, qsizetype limit = kNoLimit) {
    buffer_.setData(xml);
    buffer_.open(QIODevice::ReadOnly);
    parser_.emplace(buffer_, limit);
  }

  std::string Run() {
    std::string out;
    Children(out);
    // Piece by piece: a literal added to a temporary string ("!" + std::to_string(…)) draws a false
    // warning of an overflowing copy from g++ 12 at -O3.
    if (parser_->HasError()) {
      out += '!';
      out += std::to_string(parser_->LineNumber());
      out += ':';
      out += std::to_string(parser_->ColumnNumber());
      out += ' ';
      out += parser_->ErrorString().toStdString();
    }
    return out;
  }
  PlistPullParser& Parser() { return *parser_; }

 private:
  void Children(std::string& out) {
    bool first = true;
    while (parser_->NextStartElement()) {
      if (!first) out += ' ';
      first = false;
      out += std::string(parser_->Name());
      if (HoldsText(parser_->Name())) {
        out += '=';
        out += std::string(parser_->ReadText());
      } else {
        out += '{';
        Children(out);
        out += '}';
      }
    }
  }

  QBuffer buffer_;
  std::optional<PlistPullParser> parser_;
};

std::string Read(const QByteArray& xml) { return Trace(xml).Run(); }

// Bytes with a NUL inside, which a plain string would end at.
template <size_t N>
QByteArray Bytes(const char (&text)[N]) {
  return QByteArray(text, qsizetype(N - 1));
}

struct SequenceCase {
  const char* what;
  QByteArray xml;
  std::string trace;
};

TEST(PlistPullParser, ReadsElementsAndTextsInOrder) {
  const SequenceCase cases[] = {
      {"nested containers", "<plist><dict><key>a</key><string>b</string><array/></dict></plist>",
       "plist{dict{key=a string=b array{}}}"},
      {"declaration, document type and byte order mark",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist [ <!ENTITY x \"]>\"> <!ENTITY y '[>'> "
       "]>\n"
       "<plist><string>x</string></plist>",
       "plist{string=x}"},
      {"predefined entities", "<plist><string>&lt;&gt;&amp;&quot;&apos;</string></plist>", "plist{string=<>&\"'}"},
      {"character references in every width", "<plist><string>&#65;&#xE9;&#x20AC;&#128512;</string></plist>",
       "plist{string=A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80}"},
      {"CDATA kept as it stands", "<plist><string>a<![CDATA[<b>&amp;]]]]>c</string></plist>",
       "plist{string=a<b>&amp;]]c}"},
      {"comments and instructions inside a text and between elements",
       "<plist><!-- <x> --><string>a<!--b-->c<?pi d?>e</string><?pi?></plist>", "plist{string=ace}"},
      {"line ends read as line feeds", "<plist><string>a\r\nb\rc\nd</string></plist>", "plist{string=a\nb\nc\nd}"},
      {"empty elements", "<plist><string/><true /><dict/></plist>", "plist{string= true= dict{}}"},
      {"attributes holding > and /", "<plist a=\"x > y\" b='/>'><string c=\"<\">t</string></plist>", "plist{string=t}"},
      {"white space inside an end tag", "<plist><string>t</string\n ></plist >", "plist{string=t}"},
      {"UTF-8 passes through", "<plist><key>Caf\xC3\xA9 \xF0\x9F\x8E\xB8</key></plist>",
       "plist{key=Caf\xC3\xA9 \xF0\x9F\x8E\xB8}"},
  };
  for (const SequenceCase& c : cases) EXPECT_EQ(Read(c.xml), c.trace) << c.what;
}

struct FaultCase {
  const char* what;
  QByteArray xml;
  std::string trace;  // up to the fault, then "!line:column message"
};

TEST(PlistPullParser, TellsEachFaultWithItsLineAndColumn) {
  const FaultCase cases[] = {
      {"a tag closed by another", "<plist>\n<dict>\n</array>", "plist{dict{}}!3:3 Opening and ending tag mismatch."},
      {"an unknown entity", "<plist>\n  <string>a &nbsp; b</string>",
       "plist{string=a }!2:13 Entity 'nbsp' not declared."},
      {"a reference to a character XML refuses", "<plist><string>&#0;</string>",
       "plist{string=}!1:16 Entity '#0' not declared."},
      {"the file ends inside a text", "<plist>\n<string>abc", "plist{string=abc}!2:12 Premature end of document."},
      {"the file ends inside a comment", "<plist><!-- no end", "plist{}!1:19 Premature end of document."},
      {"the file ends with an element open", "<plist><dict>\n", "plist{dict{}}!2:1 Premature end of document."},
      {"an empty file", "", "!1:1 Premature end of document."},
      {"text before the first element", "\n  hello <plist/>", "!2:3 Start tag expected."},
      {"UTF-16", QByteArray("\xFF\xFE<\0p\0", 6), "!1:1 the file is written in UTF-16; only UTF-8 is read"},
      {"an encoding other than UTF-8", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist/>",
       "!1:1 the file is written in ISO-8859-1; only UTF-8 is read"},
      {"a tag without a name", "<plist>\n<>", "plist{}!2:2 A tag holds no element name."},
      {"a slash not ending the tag", "<plist><dict/x>", "plist{}!1:13 Expected '>' after '/' in the tag <dict>."},
      {"an element inside a text", "<plist><string>a<b>c</b></string>",
       "plist{string=a}!1:17 Expected character data."},
  };
  for (const FaultCase& c : cases) EXPECT_EQ(Read(c.xml), c.trace) << c.what;
}

// Texts longer than a block of reading (a megabyte), with line ends, references and characters of
// several bytes standing across every place a block can end: each is decoded as if read at once.
TEST(PlistPullParser, TextsAcrossBlocksReadWhole) {
  const QByteArray unit = "ab&amp;c\r\n\xE2\x82\xAC&#x1F3B8;<![CDATA[<]]>\r";
  const QByteArray decoded = "ab&c\n\xE2\x82\xAC\xF0\x9F\x8E\xB8<\n";
  const int kBlocks = int((qsizetype(5) << 18) / unit.size());  // a block and a quarter
  const QByteArray text = unit.repeated(kBlocks);
  const std::string expected = "plist{string=" + decoded.repeated(kBlocks).toStdString() + " key=next}";
  for (int shift = 0; shift < unit.size(); ++shift) {
    QByteArray xml;
    xml.reserve(text.size() + 100);
    xml.append("<plist>").append(QByteArray(shift, ' ')).append("<string>").append(text);
    xml.append("</string><key>next</key></plist>");
    // Told by where they part: a difference report of two megabyte texts would take gigabytes.
    const std::string got = Read(xml);
    const auto [left, right] = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    ASSERT_TRUE(left == got.end() && right == expected.end())
        << "shifted by " << shift << ", parting at " << (left - got.begin()) << ": got \""
        << got.substr(size_t(left - got.begin()), 80) << "\"";
  }
}

struct LimitCase {
  const char* what;
  qsizetype limit;
  QByteArray text;
  QByteArray kept;
  qint64 bytes;  // the whole text's length
};

// A text past the limit is cut there and the file read on, as if it had ended at the cut.
TEST(PlistPullParser, CutsTextPastTheLimitAndReadsOn) {
  const QByteArray longText = QByteArray("0123456789").repeated(300000);  // some three blocks
  const LimitCase cases[] = {
      {"within the limit", 10, "0123456789", "0123456789", 10},
      {"one past it", 10, "0123456789A", "0123456789", 11},
      {"a character of several bytes is not split", 5, "abcd\xE2\x82\xAC", "abcd", 7},
      {"references count as what they stand for", 3, "&amp;&amp;&amp;&amp;", "&&&", 4},
      {"CDATA counts too", 4, "ab<![CDATA[cdef]]>gh", "abcd", 8},
      {"a text of many blocks", 100, longText, longText.left(100), longText.size()},
  };
  for (const LimitCase& c : cases) {
    Trace trace("<plist>\n<dict><string>" + c.text + "</string><key>z</key></dict></plist>", c.limit);
    PlistPullParser& xml = trace.Parser();
    ASSERT_TRUE(xml.NextStartElement() && xml.NextStartElement() && xml.NextStartElement()) << c.what;
    const std::string_view kept = xml.ReadText();
    EXPECT_EQ(QByteArray(kept.data(), qsizetype(kept.size())), c.kept) << c.what;
    EXPECT_EQ(xml.TextCut(), c.kept.size() < c.text.size()) << c.what;
    EXPECT_EQ(xml.TextBytes(), c.bytes) << c.what;
    if (xml.TextCut()) {
      EXPECT_EQ(xml.TextStart().line, 2) << c.what;
      EXPECT_EQ(xml.TextStart().column, 15) << c.what;
    }
    ASSERT_TRUE(xml.NextStartElement()) << c.what;
    EXPECT_EQ(xml.ReadText(), "z") << c.what;
    EXPECT_FALSE(xml.TextCut()) << c.what;
    EXPECT_FALSE(xml.HasError()) << c.what << ": " << xml.ErrorString().toStdString();
  }
}

// A text that ends in a fault is handed out within the limit all the same, with the fault told.
TEST(PlistPullParser, ATextEndingInAFaultStaysWithinTheLimit) {
  for (const QByteArray& text : {QByteArray("0123456789&nbsp;"), QByteArray("0123456789&amp;01&bogus;")}) {
    Trace trace("<plist><dict><string>" + text + "</string></dict></plist>", 4);
    PlistPullParser& xml = trace.Parser();
    ASSERT_TRUE(xml.NextStartElement() && xml.NextStartElement() && xml.NextStartElement());
    EXPECT_EQ(xml.ReadText(), "0123") << text.toStdString();
    EXPECT_TRUE(xml.HasError()) << text.toStdString();
  }
}

struct OddityCase {
  const char* what;
  QByteArray body;      // inside <plist><dict>, which start on line 1
  qint64 line, column;  // 0: none
  const char* told;
};

// Bytes XML does not allow are read as they stand; the first place of them is kept.
TEST(PlistPullParser, KeepsTheFirstPlaceOfWhatXmlDoesNotAllow) {
  const OddityCase cases[] = {
      {"a clean file", "\n<key>Caf\xC3\xA9\t\xF0\x9F\x8E\xB8</key>\n<string>a\r\nb</string>", 0, 0, ""},
      {"a byte that is not UTF-8", "\n<key>Name</key><string>ab\xFF</string>", 2, 26, "0xFF"},
      {"a sequence cut short", "<key>a\xC3(</key>", 1, 20, "0xC3"},
      {"an over-long spelling", "<key>\xC0\xAF</key>", 1, 19, "0xC0"},
      {"a surrogate", "<key>\xED\xA0\x80</key>", 1, 19, "0xED"},
      {"a NUL inside a name", Bytes("<key>Name</key>\n<string>Tit\0le</string>"), 2, 12, "U+0000"},
      {"binary junk between two tracks", "<key>1</key><dict/>\n \x01\x02junk<key>2</key><dict/>", 2, 2,
       "between two elements"},
      {"the first of two is kept", "<key>\xFF</key>\n<string>\x01</string>", 1, 19, "0xFF"},
      {"a passed-over value's text is no fault", "<key>x</key><dict><string>a\xFF</string></dict>", 0, 0, ""},
  };
  for (const OddityCase& c : cases) {
    Trace trace("<plist><dict>" + c.body + "</dict></plist>");
    PlistPullParser& xml = trace.Parser();
    ASSERT_TRUE(xml.NextStartElement() && xml.NextStartElement()) << c.what;
    while (xml.NextStartElement()) {
      if (xml.Name() == "dict") {
        xml.SkipElement();  // a track the caller does not read
      } else {
        xml.ReadText();
      }
    }
    EXPECT_FALSE(xml.HasError()) << c.what << ": " << xml.ErrorString().toStdString();
    const auto& odd = xml.FirstOddity();
    if (c.line == 0) {
      EXPECT_FALSE(odd.has_value()) << c.what << ": " << (odd ? odd->what.toStdString() : "");
      continue;
    }
    ASSERT_TRUE(odd.has_value()) << c.what;
    EXPECT_EQ(odd->place.line, c.line) << c.what;
    EXPECT_EQ(odd->place.column, c.column) << c.what;
    EXPECT_TRUE(odd->what.contains(QLatin1String(c.told))) << c.what << ": " << odd->what.toStdString();
  }
}

}  // namespace
