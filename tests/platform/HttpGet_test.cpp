// The synchronous GET against the fixture server: a whole reply, an error status, a server too
// slow for the time-out and a reply cut short.
#include <gtest/gtest.h>

#include "platform/HttpGet.h"
#include "support/FixtureHttpServer.h"

namespace {

// The test framework builds a new fixture for each test, so routes and recorded requests start
// empty. Url needs the server already started, since it prefixes the path with that server's base
// address.
class HttpGetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Start()); }
  QUrl Url(const char* path) const { return QUrl(server.BaseUrl() + QString::fromLatin1(path)); }
  FixtureHttpServer server;
};

TEST_F(HttpGetTest, AWholeReplyComesBackWithTheUserAgentSent) {
  server.SetRoute(QStringLiteral("/feed.xml"), {.body = "<song>ok</song>"});
  // The user agent carries a line break on purpose. The head checked below shows it dropped and
  // the rest joined as one header value, so "Evil" never becomes a header line of its own.
  const HttpGet::Reply reply =
      HttpGet::Get(Url("/feed.xml?x=1"), QStringLiteral("Varnolite/1 (test)\r\nEvil: 1"), 2000);
  EXPECT_TRUE(reply.ok);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, QByteArray("<song>ok</song>"));
  // Checked with ASSERT because first() on an empty list must not be reached.
  ASSERT_EQ(server.Requests().size(), 1);
  const QByteArray head = server.Requests().first();
  EXPECT_TRUE(head.startsWith("GET /feed.xml?x=1 HTTP/1.0\r\n")) << head.constData();
  EXPECT_TRUE(head.contains("\r\nUser-Agent: Varnolite/1 (test)Evil: 1\r\n")) << head.constData();
}

TEST_F(HttpGetTest, FailuresGiveNoBody) {
  server.SetRoute(QStringLiteral("/missing"), {.status = 404, .body = "not here"});
  server.SetRoute(QStringLiteral("/slow"), {.body = "late", .delayMs = 1500});
  server.SetRoute(QStringLiteral("/cut"), {.body = "0123456789abcdef", .truncateAt = 5});
  server.SetRoute(QStringLiteral("/empty"), {.body = ""});
  const struct {
    const char* path;
    // The status can be known although the transfer failed. /slow answers after 1500 ms against a
    // 300 ms time-out, so none was read and it stays 0; /cut stops after 5 of 16 bytes, when 200
    // had already come.
    int status;
  } cases[] = {{"/missing", 404}, {"/slow", 0}, {"/cut", 200}};
  for (const auto& c : cases) {
    const HttpGet::Reply reply = HttpGet::Get(Url(c.path), QString(), 300);
    EXPECT_FALSE(reply.ok) << c.path;
    EXPECT_TRUE(reply.body.isEmpty()) << c.path;
    EXPECT_EQ(reply.status, c.status) << c.path;
  }
  // An empty body is also a success, so callers must judge by ok and not by the body.
  EXPECT_TRUE(HttpGet::Get(Url("/empty"), QString(), 2000).ok);
  EXPECT_FALSE(HttpGet::Get(QUrl(QStringLiteral("https://127.0.0.1/")), QString(), 300).ok);
  EXPECT_FALSE(HttpGet::Get(QUrl(QStringLiteral("http://127.0.0.1:1/")), QString(), 300).ok);  // nobody listens
}

}  // namespace
