// The music store search: the request address, the search with a callback and the one started on a
// socket against a local server, and the choice of the result that is the wanted song.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QKeyEvent>
#include <QSignalSpy>
#include <optional>

#include "artwork/iTMSsearch.h"
#include "core/ServiceAddresses.h"
#include "platform/HttpClient.h"
#include "support/FixtureHttpServer.h"
#include "support/TestEnvironment.h"

namespace {

// The store search is checked in two halves. The network half points the shared service address at
// a local server, runs the callback search through SearchBody and the socket search through an
// HttpClient, and compares the request lines and replies. The matching half needs no server: it
// parses JSON literals with Reply and names the result FindTrack picks by its id through Chosen.
const QString kPath = QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch");

// The service address is shared by the whole test process, so it is saved before each test and put
// back after it.
class StoreAddress : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = ServiceAddresses::MusicStoreSearchService; }
  void TearDown() override { ServiceAddresses::MusicStoreSearchService = saved_; }
  QString saved_;
};

// A negative limit becomes 3, zero leaves the parameter out, and a positive one is passed on as it
// is. The term is percent-encoded in full: in a&b=c?d/e a bare & would end the term after the a.
TEST_F(StoreAddress, TheLimitRuleAndTheEncodedTerm) {
  ServiceAddresses::MusicStoreSearchService = QStringLiteral("http://store.test");
  const QString base = QStringLiteral("http://store.test") + kPath + QStringLiteral("?term=");
  struct Case {
    QString term;
    int limit;
    QString expected;
  } cases[] = {
      {QStringLiteral("Night Drive"), -1, base + QStringLiteral("Night%20Drive&limit=3")},
      {QStringLiteral("Night Drive"), -7, base + QStringLiteral("Night%20Drive&limit=3")},
      {QStringLiteral("Night Drive"), 0, base + QStringLiteral("Night%20Drive")},
      {QStringLiteral("Night Drive"), 10, base + QStringLiteral("Night%20Drive&limit=10")},
      {QStringLiteral("a&b=c?d/e"), 10, base + QStringLiteral("a%26b%3Dc%3Fd%2Fe&limit=10")},
      {QString(), -1, base + QStringLiteral("&limit=3")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(iTMSsearch::BuildSearchURL(c.term, c.limit), c.expected) << c.term.toStdString();
}

// The body a search with a callback hands over, waited for here; "[none]" when none came.
QString SearchBody(const QString& term) {
  // The optional keeps a callback that delivered empty text, which means a failed search, apart
  // from one that never ran.
  std::optional<QString> body;
  QObject context;
  iTMSsearch::Search(term, &context, [&](const QString& reply) { body = reply; });
  // The wait is three seconds longer than the search's own timeout, so a timed-out search still
  // reports its empty text here and does not show up as [none].
  TestEnvironment::WaitUntil([&] { return body.has_value(); }, iTMSsearch::kSearchTimeoutMs + 3000);
  return body.value_or(QStringLiteral("[none]"));
}

TEST_F(StoreAddress, TheCommandsSearchAsksForThreeEvenWithAnEmptyTermAndTheStartedOneForTen) {
  FixtureHttpServer server;
  ASSERT_TRUE(server.Start());
  ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
  server.SetRoute(kPath, {.body = R"({"resultCount":0,"results":[]})", .contentType = "application/json"});

  EXPECT_EQ(SearchBody(QString()), QStringLiteral(R"({"resultCount":0,"results":[]})"));
  ASSERT_EQ(server.Requests().size(), 1);
  // The blank at the end closes the address in the request line; without it limit=30 would pass as
  // well.
  EXPECT_TRUE(server.Requests()[0].startsWith("GET " + kPath.toUtf8() + "?term=&limit=3 "))
      << server.Requests()[0].toStdString();

  HttpClient socket;
  iTMSsearch::Search(QString(), &socket);  // an empty term sends nothing
  // A null socket is accepted and nothing is sent. The count of two requests further down confirms
  // it: one from SearchBody, one for Night Drive.
  iTMSsearch::Search(QStringLiteral("x"), nullptr);
  EXPECT_FALSE(socket.Busy());
  bool done = false;
  QObject::connect(&socket, &HttpClient::Finished, [&](const HttpReply&) { done = true; });
  iTMSsearch::Search(QStringLiteral("Night Drive"), &socket);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return done; }, 5000));
  ASSERT_EQ(server.Requests().size(), 2);
  EXPECT_TRUE(server.Requests()[1].startsWith("GET " + kPath.toUtf8() + "?term=Night%20Drive&limit=10 "));
}

TEST_F(StoreAddress, TheCommandsSearchGivesEmptyTextForAFailureOrNoAnswerInTime) {
  FixtureHttpServer server;
  ASSERT_TRUE(server.Start());
  ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
  // The error reply has a body on purpose: it must not reach the callback.
  server.SetRoute(kPath, {.status = 500, .body = "{}"});
  EXPECT_EQ(SearchBody(QStringLiteral("x")), QString());
  // The reply is due two seconds after the search's timeout but within SearchBody's wait, so the
  // empty text has to come from the timeout.
  server.SetRoute(kPath, {.body = "{}", .delayMs = iTMSsearch::kSearchTimeoutMs + 2000});
  EXPECT_EQ(SearchBody(QStringLiteral("x")), QString());
}

// The search returns at once and the program's events, user input included, flow while the store
// takes its time.
TEST_F(StoreAddress, TheCommandsSearchLeavesTheEventLoopRunning) {
  FixtureHttpServer server;
  ASSERT_TRUE(server.Start());
  ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
  server.SetRoute(kPath, {.body = R"({"results":[]})", .delayMs = 1500});
  // A counter and not a flag, so that the test can tell that the callback has not run inside
  // Search and has run exactly once at the end.
  int calls = 0;
  QString body = QStringLiteral("[none]");
  QObject context;
  iTMSsearch::Search(QStringLiteral("slow"), &context, [&](const QString& reply) {
    ++calls;
    body = reply;
  });
  EXPECT_EQ(calls, 0);
  struct KeyCounter : QObject {
    int keys = 0;
    bool event(QEvent* e) override {
      if (e->type() == QEvent::KeyPress) ++keys;
      return QObject::event(e);
    }
  } receiver;
  // A posted event is delivered only when the event loop runs, and Qt deletes it afterwards, hence
  // the new. The wait of 1000 ms is shorter than the store's delay of 1500 ms, so the key has to
  // arrive while the search is still open.
  QCoreApplication::postEvent(&receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return receiver.keys == 1; }, 1000));
  EXPECT_EQ(calls, 0);  // the key came while the store was still quiet
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return calls == 1; }, 5000));
  EXPECT_EQ(body, QStringLiteral(R"({"results":[]})"));
}

// A store sending its reply a byte now and then, or without end, holds neither the started search
// nor the command's: each ends as a failure.
TEST_F(StoreAddress, AStoreThatDripsOrFloodsEndsTheSearchAsAFailure) {
  FixtureHttpServer server;
  ASSERT_TRUE(server.Start());
  ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
  // The default deadline is a static shared by clients, lowered here to keep the test short and
  // put back at the end.
  const int savedDeadline = HttpClient::DefaultDeadlineMs;
  HttpClient::DefaultDeadlineMs = 1500;
  // The blanks keep the JSON valid, so only the way it is sent can make the search fail. The body
  // is 2014 bytes; at one byte every 20 ms it would take about 40 seconds, far past the deadline
  // of 1.5 seconds.
  const QByteArray results = R"({"results":[)" + QByteArray(2000, ' ') + "]}";
  for (const FixtureHttpServer::Route& route :
       {FixtureHttpServer::Route{.body = results, .dripMs = 20},
        FixtureHttpServer::Route{.body = results, .noContentLength = true, .floodBytes = qint64(64) << 20}}) {
    server.SetRoute(kPath, route);
    HttpClient socket;
    // The spy is attached before the search starts so that no Finished signal can be missed.
    QSignalSpy finished(&socket, &HttpClient::Finished);
    iTMSsearch::Search(QStringLiteral("x"), &socket);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(finished.first().first().value<HttpReply>().Ok());
    EXPECT_EQ(SearchBody(QStringLiteral("x")), QString());
  }
  HttpClient::DefaultDeadlineMs = savedDeadline;
}

// Text that does not parse gives an empty object, so a typo in a literal looks like a reply
// without a results member.
QJsonValue Reply(const char* json) { return QJsonDocument::fromJson(json).object(); }

// The id is a marker of these tests, not something the matching looks at. A ReplyError passes
// through to the caller.
QString Chosen(const QJsonValue& reply, const char* title, const char* artist, const char* album) {
  const auto found =
      iTMSsearch::FindTrack(reply, QString::fromUtf8(title), QString::fromUtf8(artist), QString::fromUtf8(album));
  return found ? found->value(QStringLiteral("id")).toString() : QStringLiteral("none");
}

TEST(StoreMatch, ExactBeatsContainmentWhichBeatsTheFirstResult) {
  // The raw string needs its own delimiter j because (Live) is followed by a quote, which would
  // end a plain one.
  const QJsonValue reply = Reply(R"j({"results":[
    {"id":"contains","trackName":"Night Drive (Live)","artistName":"Blue Sky Trio","collectionName":"Coast Roads Deluxe"},
    {"id":"exact","trackName":"NIGHT DRIVE","artistName":"blue sky trio","collectionName":"Coast Roads"},
    {"id":"exact2","trackName":"Night Drive","artistName":"Blue Sky Trio","collectionName":"Coast Roads"},
    {"id":"other","trackName":"Slow Tide","artistName":"Amber Coast","collectionName":"Tides"}]})j");
  // In the first row the exact match wins although a containing one stands before it, and the
  // first of two exact ones is taken. In the second, Blue Sky equals no artist, but the first
  // result contains all three texts. An empty title, like an empty album, rules out a match and
  // leaves the first result.
  struct Case {
    const char *title, *artist, *album, *expected;
  } cases[] = {
      {"night drive", "Blue Sky Trio", "Coast Roads", "exact"},  // a later exact match, case ignored
      {"Night Drive", "Blue Sky", "Coast Roads Deluxe", "contains"},
      {"Night Drive (Remastered)", "Blue Sky Trio", "Coast Roads",
       "contains"},                                      // the wanted text carries more: no match
      {"Night Drive", "Blue Sky Trio", "", "contains"},  // an empty album matches nothing: the first result
      {"", "Blue Sky Trio", "Coast Roads", "contains"},
      {"Slow Tide", "Amber Coast", "Tides", "other"},
  };
  for (const Case& c : cases) EXPECT_EQ(Chosen(reply, c.title, c.artist, c.album), c.expected) << c.title;
}

// Finding nothing is a normal outcome, while a malformed reply throws: no results member, results
// that are an object, a list entry that is no object, or no reply at all.
TEST(StoreMatch, AnEmptyListFindsNothingAndAReplyThatIsNoListIsAnError) {
  EXPECT_EQ(Chosen(Reply(R"({"results":[]})"), "a", "b", "c"), QStringLiteral("none"));
  for (const char* bad : {R"({"resultCount":1})", R"({"results":{"a":1}})", R"({"results":[3]})"})
    EXPECT_THROW(Chosen(Reply(bad), "a", "b", "c"), iTMSsearch::ReplyError) << bad;
  EXPECT_THROW(Chosen(QJsonValue(), "a", "b", "c"), iTMSsearch::ReplyError);
}

TEST(StoreMatch, OnlyTheThreeNamedMembersMatchAndOnlyAgainstTheirOwnWantedText) {
  // The arguments are member name, its value, then the wanted title, artist and album, and last
  // whether the match must be exact. Exact still ignores case: X matches x.
  EXPECT_TRUE(iTMSsearch::MatchKeyValue(QStringLiteral("artistName"), QStringLiteral("X"), QStringLiteral("t"),
                                        QStringLiteral("x"), QStringLiteral("a"), true));
  // The value equals the wanted title, but under artistName it is compared with the artist x only.
  EXPECT_FALSE(iTMSsearch::MatchKeyValue(QStringLiteral("artistName"), QStringLiteral("t"), QStringLiteral("t"),
                                         QStringLiteral("x"), QStringLiteral("a"), true));
  EXPECT_FALSE(iTMSsearch::MatchKeyValue(QStringLiteral("genreName"), QStringLiteral("t"), QStringLiteral("t"),
                                         QStringLiteral("t"), QStringLiteral("t"), false));
  // Containment works one way: the store's text, given first, must contain the wanted one. Night
  // does not contain Night Drive, while The Night Drive contains night.
  EXPECT_FALSE(iTMSsearch::DoStringsMatch(QStringLiteral("Night"), QStringLiteral("Night Drive"), false));
  EXPECT_TRUE(iTMSsearch::DoStringsMatch(QStringLiteral("The Night Drive"), QStringLiteral("night"), false));
}

}  // namespace
