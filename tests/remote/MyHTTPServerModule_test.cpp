/*
 * Tests the HTTP module's text helpers: searching and reversing text, decoding URLs, padding
 * numbers, and producing dates, status texts and error pages. They are called directly with fixed
 * input, without a server, mostly through tables of input and expected output. The expected texts
 * are exact, since they go to browsers as they are, and the tables also fix what happens with
 * malformed, empty or unknown input.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "remote/http/MyHTTPServerModule.h"

namespace {

// Positions count UTF-16 units, as the callers cut their texts: a character outside the basic plane
// counts two.
TEST(MyHTTPServerModule, InStrReverseFindsTheLastOccurrenceEndingAtStart) {
  using namespace MyHTTPServerModule;
  // Positions count from 1, and 0 means not found. A start of -1 searches from the end; any other
  // start is the last position a match may reach. In "abcabc" with start 4, the "bc" at 5 ends too
  // late, so the one at 2 is found. Case is ignored, and a start past the end finds nothing.
  struct Case {
    qsizetype start;
    const char* source;
    const char* find;
    qsizetype expected;
  };
  const Case cases[] = {
      {-1, "a.b.c", ".", 4},     {3, "a.b.c", ".", 2}, {1, "a.b.c", ".", 0},   {-1, "abcabc", "bc", 5},
      {0, "/", "/", 0},          {-1, "aXb", "x", 2},  {4, "abcabc", "bc", 2}, {-1, "/a/b/c.txt", "/", 5},
      {9, "/a/b/c.txt", "/", 5}, {4, "/a/b/", "/", 3}, {-1, "", "/", 0},       {-1, "abc", "", 0},
      {99, "abc", "a", 0},
  };
  // In the first text the letter is at 1, the wide character takes 2 and 3, and so the dot is at
  // 4.
  const Case wide[] = {{-1, "a\U0001F600.b", ".", 4}, {-1, "x\U0001F600y\U0001F600", "\U0001F600", 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(InStrReverse(c.start, QString::fromUtf8(c.source), QString::fromUtf8(c.find)), c.expected)
        << c.start << " " << c.source << " " << c.find;
  }
  for (const Case& c : wide) {
    EXPECT_EQ(InStrReverse(c.start, QString::fromUtf8(c.source), QString::fromUtf8(c.find)), c.expected) << c.source;
  }
}

TEST(MyHTTPServerModule, ReverseTurnsCharactersNotBytes) {
  using namespace MyHTTPServerModule;
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"x", "x"},
      {"abc", "cba"},
      {"Größe", "eßörG"},
      // Characters outside the basic plane (two UTF-16 units each) stay whole wherever they stand.
      {"\U0001F600", "\U0001F600"},
      {"a\U0001F600b", "b\U0001F600a"},
      {"\U0001F600\U0001F3B5", "\U0001F3B5\U0001F600"},
      {"\U0001F3B5x\U0001D11E.", ".\U0001D11Ex\U0001F3B5"},
  };
  for (const auto& [in, out] : cases) {
    const QString reversed = Reverse(QString::fromUtf8(in));
    EXPECT_EQ(reversed, QString::fromUtf8(out)) << in;
    // Reversing twice must give back the input, which fails if the two halves of a wide character
    // are ever swapped.
    EXPECT_EQ(Reverse(reversed), QString::fromUtf8(in)) << in;
  }
}

TEST(MyHTTPServerModule, URLDecodeUndoesEscapesThenPlusSigns) {
  using namespace MyHTTPServerModule;
  // Plus signs are replaced after the escapes are undone, so "%2B" ends as a blank as well. An
  // escape takes the hex digits it finds: "%4G" gives the byte 4, and a "%" with none after it
  // gives a zero byte. Such bytes are built by count or with a length, as a zero would end a plain
  // string.
  const std::pair<QByteArray, QByteArray> cases[] = {
      {"%41", "A"},
      {"a+b", "a b"},
      {"%2B", " "},
      {"100%", QByteArray(1, '\0').prepend("100")},
      {"%4G", QByteArray("\x04", 1)},
      {"%", QByteArray(1, '\0')},
      {"%e2%82%AC", "\xE2\x82\xAC"},
      {"/a%20b/c", "/a b/c"},
      {"%0D%0A", "\r\n"},
      {"plain", "plain"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(URLDecode(in), out) << in.toStdString();
  EXPECT_EQ(CRLF(), QByteArray("\r\n"));
}

TEST(MyHTTPServerModule, ZeroPadPadsButNeverCuts) {
  using namespace MyHTTPServerModule;
  EXPECT_EQ(ZeroPad(7, 2), "07");
  EXPECT_EQ(ZeroPad(12, 2), "12");
  // The width is a minimum: a longer number keeps all its digits.
  EXPECT_EQ(ZeroPad(2010, 2), "2010");
  EXPECT_EQ(ZeroPad(5, 0), "5");
}

TEST(MyHTTPServerModule, DatesInHeaderAndCookieForms) {
  using namespace MyHTTPServerModule;
  // One hour ahead of UTC, half an hour past midnight on New Year's Day: converting to GMT changes
  // the weekday, day, month and year along with the hour.
  const QDateTime plusOne(QDate(2010, 1, 1), QTime(0, 30, 0), QTimeZone(3600));
  const QDateTime before = plusOne;
  EXPECT_EQ(HTTPDate(plusOne), "Thu, 31 Dec 2009 23:30:00 GMT");
  EXPECT_EQ(plusOne, before);
  // Two QDateTime values are equal when they name the same instant, whatever their zones, so the
  // clock time is compared too to show that the argument was not converted in place.
  EXPECT_EQ(plusOne.time(), QTime(0, 30, 0));
  // No conversion here: the clock time is written as given.
  EXPECT_EQ(CookieDate(plusOne), "Fri, 01-Jan-2010 00:30:00 GMT");

  const QDateTime rfc(QDate(1994, 11, 6), QTime(8, 49, 37), QTimeZone::utc());
  EXPECT_EQ(HTTPDate(rfc), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(CookieDate(rfc), "Sun, 06-Nov-1994 08:49:37 GMT");

  const QDateTime early(QDate(999, 3, 4), QTime(5, 6, 7), QTimeZone::utc());
  // The year is not padded to four digits.
  EXPECT_EQ(HTTPDate(early), "Mon, 04 Mar 999 05:06:07 GMT");
}

TEST(MyHTTPServerModule, StatusStringsAndTheirGaps) {
  using namespace MyHTTPServerModule;
  // A code without a text of its own gets "N/A" after its number; this holds for codes in use too,
  // such as 431, which the server sends for a head that is too large.
  const std::pair<int, QByteArray> cases[] = {
      {200, "200 OK"},  {418, "418 I'm a teapot"},
      {306, "306 N/A"}, {0, "0 N/A"},
      {299, "299 N/A"}, {413, "413 Request Entity Too Large"},
      {431, "431 N/A"}, {509, "509 Bandwidth Limit Exceeded"},
      {507, "507 N/A"}, {203, "203 Non-Authoritative Information"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(HTTPStatusString(code), text) << code;
}

TEST(MyHTTPServerModule, ErrorPagesAreOneLineWithTheServerFoot) {
  using namespace MyHTTPServerModule;
  const QByteArray foot = "<p><em>Powered by: Varnolite HTTP Server</em></p></body></html>";
  const QByteArray page400 = HTTPErrorHTML(400);
  // The page for 400 has the bare number as its title, while 404 adds a description after it.
  EXPECT_EQ(page400,
            "<html><head><title>Error 400</title></head><body><h2>Error 400</h2><p>The server returned "
            "an error. Please check your request and try again.</p><hr />" +
                foot);
  EXPECT_TRUE(HTTPErrorHTML(404).startsWith("<html><head><title>Error 404: File Not Found</title></head><body>"));
  EXPECT_TRUE(HTTPErrorHTML(500).contains("unhandled exception can cannot continue. Please contact the site's"));
  for (int code : {400, 404, 500, 431}) {
    EXPECT_TRUE(HTTPErrorHTML(code).endsWith(foot)) << code;
    EXPECT_FALSE(HTTPErrorHTML(code).contains('\n')) << code;
  }
}

}  // namespace
