// The URL shortener's client: its request, its reply, and the account it needs.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUrlQuery>

#include "core/ServiceAddresses.h"
#include "platform/HttpClient.h"
#include "support/FixtureHttpServer.h"
#include "tunemarks/BitlySupport.h"

namespace {

// Checks the shortening client at three levels: the text of the request, the parsing of a reply,
// and whole exchanges through HttpClient against a FixtureHttpServer. The fixture puts known
// values in the three global ServiceAddresses settings before each test and restores them
// afterwards, so a test that goes over the wire only has to point ShortenerService at the server's
// BaseUrl. Such a test reads the outcome from the Finished signal, which a QSignalSpy catches with
// its HttpReply.
class Shortener : public ::testing::Test {
 protected:
  void SetUp() override {
    // TearDown reads these back by index, so the order service, login, key must stay the same in
    // both places.
    saved = {ServiceAddresses::ShortenerService, ServiceAddresses::ShortenerLogin, ServiceAddresses::ShortenerKey};
    ServiceAddresses::ShortenerService = QStringLiteral("http://short.example.com");
    ServiceAddresses::ShortenerLogin = QStringLiteral("login");
    ServiceAddresses::ShortenerKey = QStringLiteral("K_0123456789abcdef0123456789abcdef");
  }
  void TearDown() override {
    ServiceAddresses::ShortenerService = saved[0];
    ServiceAddresses::ShortenerLogin = saved[1];
    ServiceAddresses::ShortenerKey = saved[2];
  }
  QStringList saved;
};

TEST_F(Shortener, TheLongAddressIsEncodedSoTheRequestKeepsItsFiveKeys) {
  const QString longAddress = QStringLiteral("https://store.example.com/a?i=1&at=tok&app=itunes");
  const QString request = BitlySupport::BuildRequestURL(longAddress);
  // Unencoded, the address's own "&at=tok" and "&app=itunes" would count as parameters of the
  // request, giving seven keys instead of five.
  EXPECT_EQ(request,
            "http://short.example.com/"
            "shorten?version=2.0.1&longUrl=https%3A%2F%2Fstore.example.com%2Fa%3Fi%3D1%26at%3Dtok%26app%3Ditunes"
            "&format=xml&login=login&apiKey=K_0123456789abcdef0123456789abcdef");
  const QUrlQuery query(QUrl(request).query());
  QStringList keys;
  for (const auto& item : query.queryItems()) keys << item.first;
  EXPECT_EQ(keys, (QStringList{"version", "longUrl", "format", "login", "apiKey"}));
  // Decoding turns %26 back into "&" and so on, which shows that the service gets the very address
  // that was passed in.
  EXPECT_EQ(query.queryItemValue(QStringLiteral("longUrl"), QUrl::FullyDecoded), longAddress);
  // The key never reaches the log.
  const QString logged = BitlySupport::LoggedRequestURL(longAddress);
  EXPECT_FALSE(logged.contains(ServiceAddresses::ShortenerKey));
  // The mask must be the last thing in the logged text, since the key is the last parameter of the
  // request.
  EXPECT_TRUE(logged.endsWith(QStringLiteral("&apiKey=**********************************")));
}

TEST(ShortenerReply, TheFirstShortUrlElementTakenAsItStands) {
  struct Case {
    QString reply;
    QString shortAddress;
  };
  // Blanks around the address are kept, and the first of two elements wins. A missing end tag, or
  // an end tag that only comes before the start tag, gives an empty string rather than a piece of
  // the reply.
  for (const Case& c :
       {Case{"<bitly><results><shortUrl>http://sh.rt/1</shortUrl></results></bitly>", "http://sh.rt/1"},
        Case{"<shortUrl> http://sh.rt/2 </shortUrl>", " http://sh.rt/2 "},
        Case{"<shortUrl>http://sh.rt/a</shortUrl><shortUrl>http://sh.rt/b</shortUrl>", "http://sh.rt/a"},
        Case{"<shortUrl>http://sh.rt/cut", ""}, Case{"</shortUrl>x<shortUrl>", ""},
        Case{"<errorCode>203</errorCode>", ""}, Case{"", ""}}) {
    EXPECT_EQ(BitlySupport::ExtractShortURLFromResponse(c.reply), c.shortAddress) << c.reply.toStdString();
  }
}

TEST_F(Shortener, ARequestGoesOutOnlyWithAnAddressAndAWholeAccount) {
  FixtureHttpServer server;
  ASSERT_TRUE(server.Start());
  ServiceAddresses::ShortenerService = server.BaseUrl();
  server.SetRoute(QStringLiteral("/shorten"), {.body = "<shortUrl>http://sh.rt/x</shortUrl>"});
  // The delay keeps this request in flight while the two calls that must not disturb it are made.
  server.SetRoute(QStringLiteral("/slow"), {.body = "slow", .delayMs = 200});
  HttpClient socket;
  QSignalSpy finished(&socket, &HttpClient::Finished);

  // An empty address or no socket leaves a running request alone.
  socket.Get(QUrl(server.BaseUrl() + QStringLiteral("/slow")));
  BitlySupport::ShortURL(QString(), &socket);
  BitlySupport::ShortURL(QStringLiteral("http://long.example/x"), nullptr);
  ASSERT_TRUE(finished.wait(3000));
  // The body "slow" shows that the first request finished undisturbed. Taking the entry out also
  // empties the spy, so the later takeFirst gets the reply of the real exchange.
  EXPECT_EQ(finished.takeFirst().at(0).value<HttpReply>().body, QByteArray("slow"));

  // Without a login or a key nothing is sent.
  for (QString* part : {&ServiceAddresses::ShortenerLogin, &ServiceAddresses::ShortenerKey}) {
    const QString kept = *part;
    part->clear();
    BitlySupport::ShortURL(QStringLiteral("http://long.example/x"), &socket);
    EXPECT_FALSE(socket.Busy());
    *part = kept;
  }
  EXPECT_EQ(server.Hits(QStringLiteral("/shorten")), 0);

  BitlySupport::ShortURL(QStringLiteral("http://long.example/x"), &socket);
  ASSERT_TRUE(finished.wait(3000));
  const HttpReply reply = finished.takeFirst().at(0).value<HttpReply>();
  EXPECT_EQ(BitlySupport::ExtractShortURLFromResponse(QString::fromUtf8(reply.body)), QStringLiteral("http://sh.rt/x"));
  EXPECT_EQ(server.Hits(QStringLiteral("/shorten")), 1);
}

// A shortener that sends its answer a byte now and then, or without end, ends as a failure (the
// share window then says the link could not be shortened) instead of holding the request.
TEST_F(Shortener, AShortenerThatDripsOrFloodsEndsAsAFailure) {
  FixtureHttpServer server;
  ASSERT_TRUE(server.Start());
  ServiceAddresses::ShortenerService = server.BaseUrl();
  const int savedDeadline = HttpClient::DefaultDeadlineMs;
  HttpClient::DefaultDeadlineMs = 1500;
  // The address takes 35 bytes and the blanks bring the answer to 1035. At a byte every 20 ms that
  // lasts about 21 seconds, far beyond the 1.5 second deadline.
  const QByteArray answer = "<shortUrl>http://sh.rt/x</shortUrl>" + QByteArray(1000, ' ');
  for (const FixtureHttpServer::Route& route :
       {FixtureHttpServer::Route{.body = answer, .dripMs = 20},
        FixtureHttpServer::Route{.body = answer, .noContentLength = true, .floodBytes = qint64(64) << 20}}) {
    server.SetRoute(QStringLiteral("/shorten"), route);
    HttpClient socket;
    QSignalSpy finished(&socket, &HttpClient::Finished);
    BitlySupport::ShortURL(QStringLiteral("http://long.example/x"), &socket);
    // Ten seconds is longer than the deadline but shorter than the full drip, so a signal in this
    // time means the client gave up by itself.
    ASSERT_TRUE(finished.wait(10000));
    // The dripped address is complete after about 0.7 seconds, yet a reply cut off by the deadline
    // must still count as failed.
    EXPECT_FALSE(finished.first().first().value<HttpReply>().Ok());
  }
  HttpClient::DefaultDeadlineMs = savedDeadline;
}

}  // namespace
