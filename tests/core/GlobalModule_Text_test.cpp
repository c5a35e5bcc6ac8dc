/*
 * Checks the text helpers, mostly with tables that pair an input with its exact output, so that
 * one changed rule shows up as one failing row. They cover escaping, quoted titles, file sizes,
 * hashing, letter case, sort keys and JSON replies. The connection tests split the question in
 * two: a pure function judges a list of interfaces, and CanConnectTo applies it to the machine
 * unless an override answers first. The override and the product page address are globals, so the
 * tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkRequest>

#include "core/GlobalModule_Text.h"
#include "core/ServiceAddresses.h"
#include "support/QtPrinters.h"

namespace {

using GlobalModule::ExtractQuotedText;
using GlobalModule::FileSizeToString;

// The helper clears the request before it sets its own header, so both the typed content type and
// the raw headers must be gone. Headers a caller needs have to be set after this call, or they are
// lost.
TEST(GlobalModuleText, UserAgentReplacesEveryEarlierHeader) {
  using namespace GlobalModule;
  const QString savedPage = ServiceAddresses::ProductWebPage;
  ServiceAddresses::ProductWebPage = QStringLiteral("https://page.example/");
  QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1/feed.xml")));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml"));
  request.setRawHeader("Accept", "*/*");
  request.setRawHeader("User-Agent", "someone else");

  SetDefaultUserAgent(request);

  EXPECT_EQ(request.rawHeaderList(), QList<QByteArray>{"User-Agent"});
  EXPECT_FALSE(request.header(QNetworkRequest::ContentTypeHeader).isValid());
  EXPECT_EQ(QString::fromUtf8(request.rawHeader("User-Agent")),
            QStringLiteral("Varnolite " VARNOLITE_VERSION " ( https://page.example/ )"));
  ServiceAddresses::ProductWebPage = savedPage;
}

TEST(GlobalModuleText, UnixTimeIsNowInWholeSeconds) {
  using namespace GlobalModule;
  const double before = double(QDateTime::currentSecsSinceEpoch());
  const double now = GetUnixTime();
  // Both times are cut to whole seconds, so the later one cannot be smaller. The two seconds of
  // room allow for a slow machine or a second that turns over between the calls.
  EXPECT_GE(now, before);
  EXPECT_LE(now, before + 2);
  EXPECT_EQ(now, double(qint64(now)));
}

// Even the marks that URLs allow unescaped, such as the dash and the dot, are escaped here. The
// last kinds of row need care: the emoji is two UTF-16 units that must be joined before encoding,
// giving one four-byte sequence and not two of three bytes.
TEST(GlobalModuleText, EncodeForURLKeepsOnlyLettersAndDigits) {
  using namespace GlobalModule;
  struct Case {
    QString text, encoded;
  } cases[] = {
      {QString(), QString()},
      {QStringLiteral("abcXYZ0189"), QStringLiteral("abcXYZ0189")},
      {QStringLiteral(" -._~"), QStringLiteral("%20%2D%2E%5F%7E")},
      {QStringLiteral("AC/DC & Friends=1?"), QStringLiteral("AC%2FDC%20%26%20Friends%3D1%3F")},
      {QStringLiteral("\t\n"), QStringLiteral("%09%0A")},
      // Beyond ASCII every UTF-8 byte is one escape, as web servers decode query texts.
      {QStringLiteral("é"), QStringLiteral("%C3%A9")},
      {QString(QChar(0x0100)), QStringLiteral("%C4%80")},
      {QString(QChar(0x2019)), QStringLiteral("%E2%80%99")},
      {QString::fromUcs4(U"\U0001F600"), QStringLiteral("%F0%9F%98%80")},
      {QStringLiteral("Björk Jóga"), QStringLiteral("Bj%C3%B6rk%20J%C3%B3ga")},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeForURL(c.text), c.encoded) << c.text;
}

// The piece runs from the first quote to the last, so quotes inside it survive. If another quote
// stands directly before the last one, the piece ends at that one: in "ab"" the quotes are at 0, 3
// and 4, and the text between 0 and 3 is taken. A single quote gives everything after it, and text
// without the quote, or an empty quote, gives the whole text back.
TEST(GlobalModuleText, ExtractQuotedText) {
  struct Case {
    QString text, quote, piece;
  } cases[] = {
      // The one station that sends titles this way: "Title" from 'Album'.
      {QStringLiteral("\"Blue Train\" from 'Blue Train (Remastered)'"), QStringLiteral("\""),
       QStringLiteral("Blue Train")},
      {QStringLiteral(" from 'Blue Train (Remastered)'"), QStringLiteral("'"),
       QStringLiteral("Blue Train (Remastered)")},
      {QStringLiteral("no quotes here"), QStringLiteral("\""), QStringLiteral("no quotes here")},
      {QStringLiteral("\"\""), QStringLiteral("\""), QString()},
      {QStringLiteral("a\"b\"c\"d"), QStringLiteral("\""), QStringLiteral("b\"c")},  // first to last
      {QStringLiteral("\"ab\"\""), QStringLiteral("\""), QStringLiteral("ab")},      // middle one just before the last
      {QStringLiteral("say \"hello"), QStringLiteral("\""), QStringLiteral("hello")},  // no closing quote
      {QStringLiteral("x\""), QStringLiteral("\""), QString()},
      {QStringLiteral("abc"), QString(), QStringLiteral("abc")},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractQuotedText(c.text, c.quote), c.piece) << c.text;
}

TEST(GlobalModuleText, CanConnectToTakesTheOverride) {
  using namespace GlobalModule;
  QStringList asked;
  // The override holds a reference to the local list, so it must be replaced before the list goes
  // out of scope. Only EXPECT checks follow, which do not leave the test early, so the reset at
  // the end is reached.
  CanConnectToOverride = [&](const QString& host) {
    asked << host;
    return false;
  };
  EXPECT_FALSE(CanConnectTo(QStringLiteral("127.0.0.1")));
  EXPECT_EQ(asked, QStringList{QStringLiteral("127.0.0.1")});
  CanConnectToOverride = [](const QString&) { return true; };
  EXPECT_TRUE(CanConnectTo(QStringLiteral("radio.example.net")));
  CanConnectToOverride = nullptr;
}

// With networking off only loopback is left, and then no host, a loopback one included, is
// reachable; the machine's real answer is the same whatever the host.
TEST(GlobalModuleText, CanConnectWantsAUsableInterfaceAndIgnoresTheHost) {
  using namespace GlobalModule;
  using I = NetworkInterfaceState;
  // The three flags are up, running and loopback, in that order. An interface counts when it is
  // up, running and not loopback, and has at least one address that is neither loopback nor
  // unspecified. The rows below break one of these conditions at a time.
  const I lo{true, true, true, {QStringLiteral("127.0.0.1"), QStringLiteral("::1")}};
  const I eth{true, true, false, {QStringLiteral("192.168.1.20")}};
  struct Case {
    const char* what;
    QList<I> interfaces;
    bool online;
  } cases[] = {
      {"no interfaces", {}, false},
      {"networking off: loopback only", {lo}, false},
      {"cable in", {lo, eth}, true},
      {"interface down", {lo, I{false, false, false, eth.addresses}}, false},
      {"up but not running", {lo, I{true, false, false, eth.addresses}}, false},
      {"no address yet", {lo, I{true, true, false, {}}}, false},
      {"unspecified address", {lo, I{true, true, false, {QStringLiteral("0.0.0.0"), QStringLiteral("::")}}}, false},
      {"a loopback address on another interface", {I{true, true, false, {QStringLiteral("127.0.0.2")}}}, false},
      {"IPv6 only", {lo, I{true, true, false, {QStringLiteral("2001:db8::5")}}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(CanConnectWith(c.interfaces), c.online) << c.what;

  // The real answer depends on the machine, so it is not checked for true or false, only for being
  // the same with other hosts, the empty one included.
  const bool here = CanConnectTo(QStringLiteral("shop.example.com"));
  for (const char* host : {"localhost", "127.0.0.1", "::1", "", "radio.example.net"})
    EXPECT_EQ(CanConnectTo(QString::fromLatin1(host)), here) << host;
}

// Plain bytes run up to 1023, but the larger units divide by 1000. Kilobytes are rounded up, so
// 1024 is 1.024 and shows as 2 KB, while megabytes and gigabytes round to one decimal: 1'000'001
// is 1.0 MB. A unit still holds at exactly 1000, and the next begins just above it. Negative sizes
// and NaN have no size to show.
TEST(GlobalModuleText, FileSizeToString) {
  struct Case {
    double bytes;
    const char* text;
  } cases[] = {
      {-1, "(N/A)"},        {0, "0 bytes"},         {1000, "1000 bytes"},    {1023, "1023 bytes"},  {1024, "2 KB"},
      {999'999, "1000 KB"}, {1'000'000, "1000 KB"}, {1'000'001, "1.0 MB"},   {1'260'000, "1.3 MB"}, {1e9, "1000.0 MB"},
      {1e9 + 1, "1.0 GB"},  {2.5e9, "2.5 GB"},      {std::nan(""), "(N/A)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileSizeToString(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

TEST(GlobalModuleText, MD5HEXIsLowerCaseHexOfTheUtf8Bytes) {
  using namespace GlobalModule;
  EXPECT_EQ(MD5HEX(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
  EXPECT_EQ(MD5HEX(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
  // This row fixes the encoding: the letter is hashed as its two UTF-8 bytes, where Latin-1 would
  // give one byte and another digest.
  EXPECT_EQ(MD5HEX(QStringLiteral("é")), QStringLiteral("66ddcd97cfdeabb2f6fb8a999b4bc76f"));
}

// A text is upper or lower case when it has at least one such ASCII letter and none of the other
// kind, so digits alone are neither. Title case is wanted for text in a single case and for blank
// text, but not for mixed case, where the spelling is taken as meant.
TEST(GlobalModuleText, LetterCaseTests) {
  using namespace GlobalModule;
  struct Case {
    const char* text;
    bool upper, lower, titlecase;
  } cases[] = {
      {"", false, false, true},
      {"   ", false, false, true},
      {"123", false, false, false},
      {"ABC 123", true, false, true},
      {"ABc", false, false, false},
      {"abc", false, true, true},
      {"a1", false, true, true},
      {"ABBA", true, false, true},
      {"abba", false, true, true},
      {"Abba", false, false, false},
      {"iTunes", false, false, false},
      // Letters beyond ASCII do not count either way.
      {"\xC3\x89T\xC3\x89", true, false, true},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(IsUppercase(text), c.upper) << c.text;
    EXPECT_EQ(IsLowercase(text), c.lower) << c.text;
    EXPECT_EQ(NeedsTitlecase(text), c.titlecase) << c.text;
  }
}

// The key is made in a fixed order: trim, drop one leading article, then drop a leading mark. So
// 'The Band' loses its quote but keeps "The", because the quote hid the article, and "The The"
// loses only the first. A closing quote stays. The article needs a blank after it, which saves
// "Theatre".
TEST(GlobalModuleText, SortKeys) {
  using namespace GlobalModule;
  // A key that starts with a digit gets this character in front, which places it after names that
  // start with plain letters. The digit is looked for after the marks and blanks are gone, so "- 7
  // Seconds" gets it too.
  const QString ff(QChar(0x00FF));
  const QStringList names = {
      QStringLiteral("The Beatles"),
      QStringLiteral("'The Band'"),
      QStringLiteral("The 4 Seasons"),
      QStringLiteral("\"Quoted\""),
      QStringLiteral("The The"),
      QStringLiteral("Theatre"),
      QStringLiteral("-Band"),
      QStringLiteral("1999"),
      QStringLiteral("  the  Kinks "),
      QStringLiteral("\u201CSmart\u201D"),
      QStringLiteral("\u00ABGuillemets\u00BB"),
      QStringLiteral("Abba"),
      QString(),
      QStringLiteral("-"),
      QStringLiteral("- 7 Seconds"),
  };
  const QStringList keys = {
      QStringLiteral("Beatles"),
      QStringLiteral("The Band'"),
      ff + QStringLiteral("4 Seasons"),
      QStringLiteral("Quoted\""),
      QStringLiteral("The"),
      QStringLiteral("Theatre"),
      QStringLiteral("Band"),
      ff + QStringLiteral("1999"),
      QStringLiteral("Kinks"),
      QStringLiteral("Smart\u201D"),
      QStringLiteral("Guillemets\u00BB"),
      QStringLiteral("Abba"),
      QString(),
      QString(),
      ff + QStringLiteral("7 Seconds"),
  };
  EXPECT_EQ(GetSortArray(names), keys);
  EXPECT_TRUE(GetSortArray({}).isEmpty());
}

TEST(GlobalModuleText, JSONParseTakesLineFeedsForBlanks) {
  using namespace GlobalModule;
  // A raw line feed inside a JSON string is invalid, so line feeds become blanks before parsing
  // and "Two" and "Lines" end up with a space between them. The escaped one is a backslash and an
  // n at that point, so it passes through and is decoded as a real line feed.
  const QJsonValue reply =
      JSON_parse(QStringLiteral("{\n \"resultCount\": 1,\n \"results\": [{\"trackName\": \"Two\nLines\","
                                " \"note\": \"kept\\nescape\"}]\n}\n"));
  ASSERT_TRUE(reply.isObject());
  EXPECT_EQ(reply[QStringLiteral("resultCount")].toInt(), 1);
  const QJsonObject track = reply[QStringLiteral("results")].toArray().at(0).toObject();
  EXPECT_EQ(track[QStringLiteral("trackName")].toString(), QStringLiteral("Two Lines"));
  EXPECT_EQ(track[QStringLiteral("note")].toString(), QStringLiteral("kept\nescape"));

  EXPECT_TRUE(JSON_parse(QStringLiteral("[1,\r\n2]")).isArray());
  // Besides broken text, a bare number is refused: the top level has to be an object or an array,
  // so callers can index into the result.
  for (const char* bad : {"", "{\"a\": ", "not json", "42"})
    EXPECT_THROW(JSON_parse(QString::fromLatin1(bad)), JSONException) << bad;
}

}  // namespace
