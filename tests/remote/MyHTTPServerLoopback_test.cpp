/*
 * Runs the HTTP server on a real loopback port and talks to it with raw bytes, checking the
 * answers, the number of connections it holds and its log. The fixture starts a new server for
 * each test with one handler that echoes its input and one that throws. The tests go from single
 * answers, through requests that must be refused, to connections that reset, stall, crowd the
 * server or are cut by its closing. Limits such as the time-outs are set on the server before the
 * test's first client connects. Since connections come and go through the event loop, the tests
 * wait for a count to be reached instead of reading it once.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <QFile>
#include <QTimer>
#include <stdexcept>

#include "RemoteTestSupport.h"
#include "remote/http/MyHTTPServerModule.h"

using RemoteTest::FunctionHandler;
using RemoteTest::LogCapture;
using TestEnvironment::WaitUntil;

namespace {

// The server is given the handlers by address, so they are declared before it and outlive it; the
// log capture comes first and outlives them all.
class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace RemoteTest;
    server = LocalServer();
    server->AddURL("/hello", &hello);
    server->AddURL("/fail", &failing);
    ASSERT_TRUE(server->Listen());
    port = quint16(server->Port());
  }
  void TearDown() override { server.reset(); }
  // Each call uses a connection of its own, which is gone when the call returns.
  QByteArray Send(const QByteArray& request) {
    using namespace RemoteTest;
    Client client(port);
    return client.Exchange(request);
  }
  // The server drops a connection some time after the client has its answer, so the count is
  // polled for up to 5 seconds.
  bool AllClosed() {
    return WaitUntil([&] { return server->SocketCount() == 0; }, 5000);
  }

  LogCapture log;
  // Prints the "name" variable and then the raw body with nothing between them, so a test can see
  // from one line how the query and the body were read.
  FunctionHandler hello{[](MyHTTPServerRequestContext& c) {
    c.Print("hello " + c.Variable("name") + c.Entity);
    c.StatusCode = 200;
  }};
  // Output is printed before the throw on purpose: the answer must be the plain 500 page, with
  // "partial" nowhere in it.
  FunctionHandler failing{[](MyHTTPServerRequestContext& c) {
    c.Print("partial");
    throw std::runtime_error("broken");
  }};
  std::unique_ptr<MyHTTPServerSocket> server;
  quint16 port = 0;
};

TEST_F(LoopbackTest, AnswersOnceWithLengthAndCloses) {
  using namespace RemoteTest;
  const QByteArray response = Send("GET /hello?name=you HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(StatusOf(response), 200);
  EXPECT_EQ(BodyOf(response), "hello you");
  // "hello you" is 9 bytes long.
  EXPECT_TRUE(response.contains("\r\nContent-Length: 9\r\n"));
  EXPECT_TRUE(response.contains("\r\nConnection: close\r\n"));
  EXPECT_TRUE(response.contains("\r\nServer: Varnolite HTTP Server\r\n"));
  EXPECT_TRUE(AllClosed());
  EXPECT_TRUE(log.Contains("): Processing URL /hello"));
}

TEST_F(LoopbackTest, HeadGetsTheHeadersOnly) {
  using namespace RemoteTest;
  const QByteArray response = Send("HEAD /hello?name=you HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(StatusOf(response), 200);
  // The length is the one a GET would get, although the answer stops at the blank line after the
  // headers.
  EXPECT_TRUE(response.contains("\r\nContent-Length: 9\r\n"));
  EXPECT_TRUE(response.endsWith("\r\n\r\n"));
}

TEST_F(LoopbackTest, PostBodyJoinsTheQueryAndPipelinedRequestsAreAnsweredInTurn) {
  using namespace RemoteTest;
  // The method is in lower case and must still be taken as POST. Content-Length 6 covers exactly
  // "name=b", so whatever follows belongs to the next request.
  const QByteArray post = "post /hello?name=a HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 6\r\n\r\nname=b";
  const QByteArray response = Send(post + Get("/hello"));
  EXPECT_EQ(response.count("HTTP/1.1 200 OK"), 2);
  // Both values of "name", a from the query and b from the body, are joined by a comma, and the
  // handler then appends the body: "a,b" and "name=b".
  EXPECT_TRUE(response.contains("hello a,bname=b"));
  // The number logged is the count of bytes left over after the first request, here the whole
  // second one.
  EXPECT_TRUE(log.Contains("): More DataAvaible - Start Over " + QByteArray::number(Get("/hello").size())));
}

TEST_F(LoopbackTest, ErrorsAreAnsweredAndTheConnectionEnds) {
  using namespace RemoteTest;
  struct Case {
    const char* name;
    QByteArray request;
    int status;
  };
  // Some cases turn on a detail. The 1 MiB head never reaches its blank line, so it is refused for
  // its size alone, and the huge length is refused although no body follows. A method HTTP defines
  // gives 405, an unknown one 501 and a malformed one 400. Two Host lines are refused even when
  // they agree. The request with a NUL in its method states its length, 41 bytes, because a plain
  // C string would end at the NUL.
  const Case cases[] = {
      {"handler throws", Get("/fail"), 500},
      {"unknown path", Get("/nothing"), 404},
      {"no header line", "GET / HTTP/1.1\r\n\r\n", 400},
      {"foreign host", "GET /hello HTTP/1.1\r\nHost: evil.example:24523\r\n\r\n", 403},
      {"a host with more after it", "GET /hello HTTP/1.1\r\nHost: 127.0.0.1:24523@evil.example\r\n\r\n", 400},
      {"an empty host", "GET /hello HTTP/1.1\r\nHost:\r\n\r\n", 400},
      {"a blank host", "GET /hello HTTP/1.1\r\nHost:  \r\n\r\n", 400},
      {"two hosts, the last good", "GET /hello HTTP/1.1\r\nHost: evil.example\r\nhost: 127.0.0.1\r\n\r\n", 400},
      {"two good hosts", "GET /hello HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: 127.0.0.1\r\n\r\n", 400},
      {"huge length", "POST /hello HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000000000\r\n\r\n", 413},
      {"chunked", "POST /hello HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501},
      {"1 MiB head", "GET /hello HTTP/1.1\r\nX: " + QByteArray(1024 * 1024, 'a'), 431},
      {"a method HTTP defines but the server does not serve", "DELETE /hello HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 405},
      {"OPTIONS", "OPTIONS /hello HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 405},
      {"an unknown method", "FOO /hello HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 501},
      {"a method that is no token", QByteArray("G\0ET /hello HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 41), 400},
      {"a NUL in a header's value", QByteArrayLiteral("GET /hello HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Name: a\0b\r\n\r\n"),
       400},
      {"a bare CR ending the request line", "GET /hello HTTP/1.1\rHost: 127.0.0.1\r\n\r\n", 400},
      {"a bare CR ending a header line", "GET /hello HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Name: a\rX-Other: b\r\n\r\n",
       400},
  };
  for (const Case& c : cases) {
    const QByteArray response = Send(c.request);
    EXPECT_EQ(StatusOf(response), c.status) << c.name;
    // The body must be the error page and nothing else, which also shows that a handler's output
    // before its exception is dropped.
    EXPECT_EQ(BodyOf(response), MyHTTPServerModule::HTTPErrorHTML(c.status)) << c.name;
    EXPECT_TRUE(response.contains("\r\nContent-Length: " + QByteArray::number(BodyOf(response).size()) + "\r\n"))
        << c.name;
    // A refused method is told which ones the server takes.
    EXPECT_EQ(response.contains("\r\nAllow: GET, HEAD, POST\r\n"), c.status == 405) << c.name;
  }
  EXPECT_TRUE(AllClosed());
}

// Only HTTP/1.0 and 1.1 are spoken, and a head is read only when every line after the request line
// is a plain header line: where readers could disagree on what a line says, nothing is guessed.
TEST_F(LoopbackTest, OtherVersionsAndLooseHeaderLinesAreRefused) {
  using namespace RemoteTest;
  struct Case {
    const char* name;
    QByteArray request;
    int status;
  };
  // A good Host line, so that the line under test is the only reason for a refusal.
  const QByteArray host = "Host: 127.0.0.1\r\n";
  // A well-formed version other than 1.0 and 1.1 gives 505, while a malformed one, such as
  // "HTTP/11" or the lower-case form, gives 400. In the control character cases the letter z
  // follows the hex escape because it is no hex digit: a letter from a to f would be read as part
  // of the escape.
  const Case cases[] = {
      {"HTTP/1.1", "GET /hello HTTP/1.1\r\n" + host + "\r\n", 200},
      {"HTTP/1.0", "GET /hello HTTP/1.0\r\n" + host + "\r\n", 200},
      {"HTTP/9.9", "GET /hello HTTP/9.9\r\n" + host + "\r\n", 505},
      {"HTTP/1.2", "GET /hello HTTP/1.2\r\n" + host + "\r\n", 505},
      {"HTTP/2.0", "GET /hello HTTP/2.0\r\n" + host + "\r\n", 505},
      {"HTTP/1.1x", "GET /hello HTTP/1.1x\r\n" + host + "\r\n", 400},
      {"HTTP/11", "GET /hello HTTP/11\r\n" + host + "\r\n", 400},
      {"http/1.1", "GET /hello http/1.1\r\n" + host + "\r\n", 400},
      {"no version", "GET /hello HTTP/\r\n" + host + "\r\n", 400},
      {"a folded line", "GET /hello HTTP/1.1\r\n" + host + "X-Name: a\r\n b\r\n\r\n", 400},
      {"a folded line by a tab", "GET /hello HTTP/1.1\r\n" + host + "X-Name: a\r\n\tb\r\n\r\n", 400},
      {"a blank before the colon", "GET /hello HTTP/1.1\r\n" + host + "X-Name : a\r\n\r\n", 400},
      {"a blank before a length's colon", "POST /hello HTTP/1.1\r\n" + host + "Content-Length : 5\r\n\r\nname=", 400},
      {"a DEL in a value", "GET /hello HTTP/1.1\r\n" + host + "X-Name: a\x7Fz\r\n\r\n", 400},
      {"an escape in a value", "GET /hello HTTP/1.1\r\n" + host + "X-Name: a\x1Bz\r\n\r\n", 400},
      {"a line without a colon", "GET /hello HTTP/1.1\r\n" + host + "X-Name a\r\n\r\n", 400},
      {"a name that is no token", "GET /hello HTTP/1.1\r\n" + host + "X/Name: a\r\n\r\n", 400},
      {"an empty name", "GET /hello HTTP/1.1\r\n" + host + ": a\r\n\r\n", 400},
      // What a sound client sends stays served.
      {"no blank after the colon, a tab and bytes past ASCII in a value",
       "GET /hello HTTP/1.1\r\nHost:127.0.0.1\r\nX-Name: a\tb \xC3\xA9\r\nX-Empty:\r\n\r\n", 200},
  };
  for (const Case& c : cases) {
    const QByteArray response = Send(c.request);
    EXPECT_EQ(StatusOf(response), c.status) << c.name;
    // The served cases carry the handler's output instead of an error page, so only their status
    // is checked.
    if (c.status != 200) {
      EXPECT_EQ(BodyOf(response), MyHTTPServerModule::HTTPErrorHTML(c.status)) << c.name;
    }
  }
  // One call for each case that expects 200: HTTP/1.1, HTTP/1.0 and the last one. A further case
  // with 200 raises this number.
  EXPECT_EQ(hello.calls, 3);  // the refused requests reached no handler
  EXPECT_TRUE(AllClosed());
}

TEST_F(LoopbackTest, AResetMidHeadOrMidBodyLeavesNoConnection) {
  using namespace RemoteTest;
  // The first piece stops inside the request line; the second has a whole head but only 3 of the
  // 10 body bytes it announced.
  for (const QByteArray& partial : {QByteArray("GET /hel"), QByteArray("POST /hello HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                                       "Content-Length: 10\r\n\r\nabc")}) {
    Client client(port);
    ASSERT_TRUE(client.Connected());
    client.socket.write(partial);
    // The server must have taken the connection in before the reset. Otherwise its count could
    // still be 0 and the check below would pass without testing anything.
    ASSERT_TRUE(WaitUntil([&] { return client.socket.bytesToWrite() == 0 && server->SocketCount() == 1; }));
    // Closing with a zero linger sends a reset rather than an orderly close.
    const linger reset{1, 0};
    ::setsockopt(int(client.socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    client.socket.abort();
    EXPECT_TRUE(AllClosed());
  }
}

// The peer is never silent for long, yet never finishes: one byte every 300 ms. If each byte
// renewed the server's patience, the connection would outlast the 4 seconds allowed below.
TEST_F(LoopbackTest, ASlowPeerMeetsTheTimeOut) {
  using namespace RemoteTest;
  server->ClientTimeOut = 1;
  Client client(port);
  ASSERT_TRUE(client.Connected());
  const QByteArray request = Get("/hello");
  int sent = 0;
  QTimer drip;
  QObject::connect(&drip, &QTimer::timeout, [&] {
    // Sending stops once the connection is lost, so the counter holds the bytes written while it
    // was open.
    if (sent < request.size() && client.socket.state() == QAbstractSocket::ConnectedState)
      client.socket.write(request.mid(sent++, 1));
  });
  drip.start(300);
  EXPECT_TRUE(client.Closed(4000));
  // The eighth byte would be due at 2,400 ms, so the connection has to end before that.
  EXPECT_LT(sent, 8);
  // A connection that runs out of time is closed without an error page.
  EXPECT_EQ(client.received, "");
  EXPECT_TRUE(AllClosed());
}

// Every place taken, by hosts that each hold their most: one more connection of theirs is closed.
TEST_F(LoopbackTest, ConnectionsBeyondTheLimitAreClosedWhileTheOthersAreAnswered) {
  using namespace RemoteTest;
  constexpr int kPerHost = MyHTTPServerSocket::kMaxConnectionsPerPeer;
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < MyHTTPServerSocket::kMaxConnections; ++i) {
    // The second argument picks the loopback address the client connects from. Integer division
    // gives the first kPerHost clients address 1, the next ones address 2, and so on, so each host
    // is filled to its own limit before the next begins.
    clients.push_back(std::make_unique<Client>(port, 1 + i / kPerHost));
    ASSERT_TRUE(clients.back()->Connected());
  }
  // A client can count as connected before the server has accepted it, so the extra client waits
  // until all places are really taken.
  ASSERT_TRUE(WaitUntil([&] { return server->SocketCount() == MyHTTPServerSocket::kMaxConnections; }));
  // Comes from host 1, which already holds its full share; it is closed without a byte, and no
  // older connection gives way to it.
  Client extra(port, 1);
  EXPECT_TRUE(extra.Closed());
  EXPECT_EQ(extra.received, "");
  // The requests are all written before the first answer is awaited, so the connections are busy
  // side by side.
  for (auto& client : clients) client->socket.write(Get("/hello"));
  for (auto& client : clients) {
    ASSERT_TRUE(client->Closed());
    EXPECT_EQ(StatusOf(client->received), 200);
  }
  EXPECT_TRUE(AllClosed());
}

// A phone sends its request as it connects: a connection still short of a whole head after the
// head's deadline is closed, long before the time a whole request may take; one whose head is whole
// may take longer over its body.
TEST_F(LoopbackTest, AHeadMustArriveWithinItsDeadline) {
  using namespace RemoteTest;
  // The limit for a whole request is far beyond the waits of this test, so only the head's
  // deadline of 200 ms can end the slow connection.
  server->ClientTimeOut = 600;
  server->HeadTimeOutMs = 200;
  Client slow(port);
  ASSERT_TRUE(slow.Connected());
  // The blank line that ends a head is missing, so this head stays incomplete.
  slow.socket.write("GET /hello HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  EXPECT_TRUE(slow.Closed(5000));
  EXPECT_EQ(slow.received, "");

  Client posting(port);
  ASSERT_TRUE(posting.Connected());
  // The head is whole here, with 2 of the 6 body bytes; the other 4 follow after 600 ms, three
  // times the head's deadline.
  posting.socket.write("POST /hello HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 6\r\n\r\nna");
  // The rest comes well after the head's deadline has passed.
  QTimer::singleShot(3 * server->HeadTimeOutMs, &posting.socket, [&] { posting.socket.write("me=b"); });
  EXPECT_TRUE(posting.Closed(5000));
  EXPECT_EQ(StatusOf(posting.received), 200);
  EXPECT_EQ(BodyOf(posting.received), "hello bname=b");
}

// Many hosts, each holding one connection that never finishes its head, fill every place: a phone
// on another host is still answered every time, each of its connections taking the place of the
// slow one that has waited longest. (The deadlines are long here: only the choice is tested.)
TEST_F(LoopbackTest, SlowConnectionsFromManyHostsNeverLockOutAPhone) {
  using namespace RemoteTest;
  server->ClientTimeOut = 600;
  server->HeadTimeOutMs = 600'000;
  // Twice as many as there are places, so each connection of the second half has to push out one
  // of the first.
  constexpr int kSlowHosts = 2 * MyHTTPServerSocket::kMaxConnections;
  constexpr int kPhoneRequests = 20;
  std::vector<std::unique_ptr<Client>> slow;
  for (int h = 0; h < kSlowHosts; ++h) {
    slow.push_back(std::make_unique<Client>(port, 10 + h));  // 127.0.0.10 and on
    ASSERT_TRUE(slow.back()->Connected());
    // No blank line follows, so the server goes on waiting for the rest of the head.
    slow.back()->socket.write("GET /hello HTTP/1.1\r\nX-Slow: " + QByteArray::number(h) + "\r\n");
    // Each is taken in before the next connects, so the order of arrival is the order here.
    ASSERT_TRUE(
        WaitUntil([&] { return server->SocketCount() == std::min(h + 1, MyHTTPServerSocket::kMaxConnections); }));
  }
  int answered = 0;
  for (int i = 0; i < kPhoneRequests; ++i) {
    // Address 2 is used by no slow host, as those start at 10. The client lives for one round
    // only, so each request needs a place anew.
    Client phone(port, 2);
    answered += StatusOf(phone.Exchange(Get("/hello"))) == 200 ? 1 : 0;
  }
  EXPECT_EQ(answered, kPhoneRequests);
  // The places went from the longest waiting on: the second half of the slow connections took the
  // first half's, and the phone's first connection the oldest of the second half (an answered
  // connection holds no place, so the phone's later ones found one free).
  const int kept = MyHTTPServerSocket::kMaxConnections - 1;
  // Were the limit 4, there would be 8 slow connections: 4 to 7 push out 0 to 3, and the phone
  // pushes out 4. That leaves 5, 6 and 7 open, which is h >= 8 - 3.
  for (int h = 0; h < kSlowHosts; ++h) {
    const bool open = h >= kSlowHosts - kept;
    // A connection expected to be open is asked with a wait of 0, so the test does not sit out a
    // time-out for each of them; one expected to be closed gets the default wait.
    EXPECT_EQ(open ? !slow[h]->Closed(0) : slow[h]->Closed(), true) << "slow connection " << h;
  }
  EXPECT_TRUE(log.Contains("HTTPServSock: Full, dropping the connection waiting longest for its request"));
}

TEST_F(LoopbackTest, CloseEndsIdleConnectionsAndCountsWhatIsLeft) {
  using namespace RemoteTest;
  std::vector<std::unique_ptr<Client>> clients;
  // The clients alternate between two hosts, five each, so this needs a limit per host of at least
  // five.
  for (int i = 0; i < 10; ++i) clients.push_back(std::make_unique<Client>(port, 1 + i % 2));
  ASSERT_TRUE(WaitUntil([&] { return server->SocketCount() == 10; }));
  // Earlier entries are dropped, so the last one checked below must come from closing.
  log.entries.clear();
  server->Close();
  // Read without waiting: Close has to let go of its connections before it returns. The clients
  // notice their end later, so they are polled further down.
  EXPECT_EQ(server->SocketCount(), 0);
  EXPECT_FALSE(server->isListening());
  EXPECT_TRUE(log.entries.last().endsWith("] HTTPServSock: Server Stopped (0)"));
  for (auto& client : clients) EXPECT_TRUE(client->Closed());
}

TEST_F(LoopbackTest, ATakenPortIsLoggedAsAnError) {
  // Asks for the port the fixture's server is already listening on; Listen must report this by
  // returning false.
  MyHTTPServerSocket second(port);
  second.SetListenAddress(QHostAddress::LocalHost);
  EXPECT_FALSE(second.Listen());
  EXPECT_TRUE(log.Contains("<Error>   [") && log.Contains("HTTPServSock: Error Num "));
}

// Stands outside the fixture because it needs the real log file on disk, read back after the
// server has gone.
TEST(LoopbackLogFile, ALineEndInAPathAddsNoLogLine) {
  using namespace RemoteTest;
  const int savedStage = MyHTTPServerLogModule::BuildStage;
  // Closing comes first so that InitDebugLog opens the file under the new stage; at stage 0 the
  // notices about processed paths are written too.
  MyHTTPServerLogModule::CloseDebugLog();
  MyHTTPServerLogModule::BuildStage = 0;
  MyHTTPServerLogModule::InitDebugLog();
  {
    auto server = LocalServer();
    ASSERT_TRUE(server->Listen());
    Client client(quint16(server->Port()));
    // No address is registered on this server, hence 404; the path is logged all the same.
    EXPECT_EQ(StatusOf(client.Exchange(Get("/a%0D%0AHTTP%20Server%20<Error>"))), 404);
  }
  QFile file(MyHTTPServerLogModule::DebugLogPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  MyHTTPServerLogModule::CloseDebugLog();
  MyHTTPServerLogModule::BuildStage = savedStage;
  // The path is logged decoded, so %20 shows as a blank, but its line end is escaped again. A raw
  // line end would break this text in two.
  EXPECT_TRUE(bytes.contains("Processing URL /a%0D%0AHTTP Server <Error>"));
  // The file begins with a line end, which would give an empty first piece; mid(1) removes it.
  for (const QByteArray& line : bytes.mid(1).split('\n')) {
    EXPECT_TRUE(line.startsWith("HTTP Server <")) << line.toStdString();
  }
}

}  // namespace
