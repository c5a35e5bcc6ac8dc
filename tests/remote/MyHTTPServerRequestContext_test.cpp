/*
 * Checks how a request context reads a request and builds its answer, and how sessions are made
 * and found again. The context is used without a server: LoadRequestParameters takes the raw
 * request head with its headers and cookies, LoadVariables takes the query, and Print, SetCookie
 * and Session change the answer. Session looks for the session-id cookie, so the head is loaded
 * before it is called. The session list and CurrentDate are shared by the whole process, so the
 * fixture resets both around its tests.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QTimeZone>

#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"
#include "remote/http/MyHTTPServerSession.h"

namespace {

class RequestContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace MyHTTPServerModule;
    ClearSessions();
    // Date and Expires follow this clock, so a fixed UTC time gives header text that can be
    // compared exactly.
    CurrentDate = [] { return QDateTime(QDate(2010, 1, 1), QTime(0, 30, 0), QTimeZone::utc()); };
  }
  void TearDown() override {
    using namespace MyHTTPServerModule;
    CurrentDate = nullptr;
    ClearSessions();
  }
};

TEST_F(RequestContextTest, StartsAsACompleteNotFoundAnswer) {
  using namespace MyHTTPServerModule;
  MyHTTPServerRequestContext context;
  EXPECT_EQ(context.StatusCode, 404);
  EXPECT_EQ(context.Buffer, HTTPErrorHTML(404));
  EXPECT_EQ(context.Headers.Value("Date"), "Fri, 01 Jan 2010 00:30:00 GMT");
  // Equal dates make the answer stale on arrival, so a cache has to ask again before reusing it.
  EXPECT_EQ(context.Headers.Value("Expires"), context.Headers.Value("Date"));
  EXPECT_EQ(context.Headers.Value("content-type"), "text/html");
  EXPECT_EQ(context.Headers.Value("Host"), "127.0.0.1");
}

TEST_F(RequestContextTest, PrintReplacesTheDefaultPageOnceThenAppends) {
  MyHTTPServerRequestContext empty;
  // Even an empty first Print drops the 404 page. The status is left alone, so a handler that
  // means success must set it itself.
  empty.Print("");
  EXPECT_EQ(empty.Buffer, "");
  EXPECT_EQ(empty.StatusCode, 404);

  MyHTTPServerRequestContext two;
  two.Print("ab");
  // The length is given because the bytes contain a zero, where a plain C string would end; 2 + 3
  // bytes make the 5 expected below.
  two.Print(QByteArray("\xFF\0c", 3));
  EXPECT_EQ(two.Buffer, QByteArray("ab\xFF\0c", 5));
}

TEST_F(RequestContextTest, HeaderLinesAreReadAsTheyStand) {
  MyHTTPServerRequestContext context;
  context.LoadRequestParameters(
      "GET / HTTP/1.1\r\nContent-Length: 12\r\nX-Tight:12\r\nno colon here\r\nX-Plus: a+b%21\r\n"
      "Dup: 1\r\ndup: 2\r\nX-Empty:");
  EXPECT_EQ(context.Header("content-length"), "12");
  EXPECT_EQ(context.Header("X-Tight"), "2");  // a line without the blank loses a character
  // A value starts two characters after the colon. A line with no colon is read as if one stood at
  // its first character: the name is empty and the value loses "no".
  EXPECT_EQ(context.Header(""), " colon here");
  EXPECT_EQ(context.Header("x-plus"), "a b!");
  EXPECT_EQ(context.Header("DUP"), "2");
  EXPECT_EQ(context.Header("X-Empty"), "");
  EXPECT_EQ(context.Header("Missing"), "");
  EXPECT_EQ(context.Header("GET / HTTP/1.1"), "");  // the request line is no header
}

TEST_F(RequestContextTest, CookiesSplitAtSemicolonBlankAndDecodeTwice) {
  MyHTTPServerRequestContext context;
  context.LoadRequestParameters("GET / HTTP/1.1\r\nCookie: a=1; b=x%2541; c=p;q=r; a=2; novalue");
  EXPECT_EQ(context.Cookie("A"), "2");
  EXPECT_EQ(context.Cookie("b"), "xA");  // "%25" decodes to "%" as a header, then "%41" as a cookie
  // This semicolon has no blank after it, so it stays in the value, and the name ends at the first
  // equals sign.
  EXPECT_EQ(context.Cookie("c"), "p;q=r");
  EXPECT_EQ(context.Cookie(""), "ovalue");
  EXPECT_EQ(context.Cookie("zzz"), "");
}

TEST_F(RequestContextTest, VariablesCollectRepeatsAndKeepNamesEncoded) {
  struct Case {
    QByteArray query;
    QByteArray name;
    QByteArray value;
  };
  // Repeated names join their values with a comma. Names are matched without regard to case and
  // are not decoded, but values are: in the "v" case the encoded plus ends as a blank too, as if
  // the text became "A++" first and each plus a blank after that.
  const Case cases[] = {
      {"a=1&a=2&b=3", "a", "1,2"}, {"a=1&a=2&b=3", "B", "3"},
      {"x%41=1", "x%41", "1"},     {"x%41=1", "xA", ""},
      {"abc", "", "bc"},           {"a=1&&b=2", "", ""},
      {"v=%41+%2B", "v", "A  "},   {"action=left_start", "action", "left_start"},
      {"q=1&", "q", "1"},
  };
  for (const Case& c : cases) {
    MyHTTPServerRequestContext context;
    context.LoadVariables(c.query);
    EXPECT_EQ(context.Variable(c.name), c.value) << c.query.toStdString() << " " << c.name.toStdString();
  }
  MyHTTPServerRequestContext reloaded;
  reloaded.LoadVariables("a=1");
  reloaded.LoadVariables("a=1");
  EXPECT_EQ(reloaded.Variable("a"), "1");  // each load starts afresh
}

TEST_F(RequestContextTest, SetCookieWritesAttributesInOrderAndKeepsOnlyTheLast) {
  MyHTTPServerRequestContext context;
  context.SetCookie("a", "b", std::nullopt, "/", ".", false);
  EXPECT_EQ(context.Headers.Value("Set-Cookie"), "a=b");
  // The zone is two hours ahead of UTC, and the expected text carries the clock reading 08:49:37
  // unchanged.
  const QDateTime expires(QDate(1994, 11, 6), QTime(8, 49, 37), QTimeZone(7200));
  context.SetCookie("n", "v", expires, "/p", "example.org", true);
  EXPECT_EQ(context.Headers.Value("Set-Cookie"),
            "n=v; domain=example.org; path=/p; expires=Sun, 06-Nov-1994 08:49:37 GMT; secure");
}

TEST_F(RequestContextTest, SessionIsMadeOnceAndFoundByItsCookie) {
  using namespace MyHTTPServerModule;
  MyHTTPServerRequestContext first;
  first.LoadRequestParameters("GET / HTTP/1.1\r\nHost: x");
  const SessionPtr made = first.Session();
  ASSERT_TRUE(made);
  EXPECT_EQ(first.Session(), made);
  EXPECT_EQ(Sessions().size(), 1);
  // The cookie carries Identifier, not LogNumber, which merely counts up from one session to the
  // next.
  EXPECT_EQ(first.Headers.Value("Set-Cookie"), "session-id=" + QByteArray::number(made->Identifier()));

  MyHTTPServerRequestContext again;
  again.LoadRequestParameters("GET / HTTP/1.1\r\nCookie: session-id=" + QByteArray::number(made->Identifier()));
  EXPECT_EQ(again.Session(), made);
  EXPECT_FALSE(again.Headers.Has("Set-Cookie"));

  MyHTTPServerRequestContext stranger;
  stranger.LoadRequestParameters("GET / HTTP/1.1\r\nCookie: session-id=101");
  EXPECT_NE(stranger.Session(), made);  // a guessed small number names nothing
}

TEST_F(RequestContextTest, SessionsAreRandomNumberedAndBounded) {
  using namespace MyHTTPServerModule;
  EXPECT_EQ(FindSession(0), nullptr);
  EXPECT_EQ(FindSession(101), nullptr);
  const SessionPtr first = CreateSession();
  const SessionPtr second = CreateSession();
  // Just a lower bound, so sessions made earlier in the same process do not matter; the step of
  // one is checked exactly.
  EXPECT_GE(first->LogNumber(), 101);
  EXPECT_EQ(second->LogNumber(), first->LogNumber() + 1);
  EXPECT_GT(first->Identifier(), 0);
  EXPECT_NE(first->Identifier(), second->Identifier());
  EXPECT_EQ(FindSession(second->Identifier()), second);

  first->SetValue("Name", 5);
  EXPECT_EQ(first->Value("name").toInt(), 5);
  EXPECT_EQ(first->Value("other"), QVariant(QString("")));
  EXPECT_FALSE(first->Value("other").isNull());

  // Two sessions already exist, so kMaxSessions more push both out. The set would come out smaller
  // if an identifier were repeated.
  QSet<qint64> ids;
  for (int i = 0; i < int(kMaxSessions); ++i) ids.insert(CreateSession()->Identifier());
  EXPECT_EQ(Sessions().size(), kMaxSessions);
  EXPECT_EQ(ids.size(), int(kMaxSessions));
  EXPECT_EQ(FindSession(first->Identifier()), nullptr);  // the oldest went first
  EXPECT_EQ(FindSession(Sessions().last()->Identifier()), Sessions().last());
}

TEST(LeadingNumber, ReadsTheLeadingNumberOnly) {
  EXPECT_EQ(LeadingNumber("12abc"), 12);
  EXPECT_EQ(LeadingNumber("-3"), -3);
  EXPECT_EQ(LeadingNumber("x"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  EXPECT_EQ(LeadingNumber("1.9"), 1);
  // A number too large for qint64 stops at the maximum instead of wrapping round or turning into
  // 0.
  EXPECT_EQ(LeadingNumber("99999999999999999999999"), std::numeric_limits<qint64>::max());
}

}  // namespace
