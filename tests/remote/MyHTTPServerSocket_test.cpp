/*
 * Checks how the server picks a handler for a path, what becomes of the answer when a handler
 * throws, and what the server logs. ForwardContext is called directly with a fresh context, so the
 * routing tests need no connection. AddURL takes plain pointers: the test owns the handlers and
 * keeps them alive while paths are dispatched.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "RemoteTestSupport.h"
#include "remote/http/MyHTTPServerModule.h"

using RemoteTest::FunctionHandler;

namespace {

// The path that answered, or "404"/"500".
QByteArray Dispatch(MyHTTPServerSocket& server, const QByteArray& path) {
  MyHTTPServerRequestContext context;
  server.ForwardContext(path, context);
  if (context.StatusCode != 200) return QByteArray::number(context.StatusCode);
  return context.Buffer;
}

std::unique_ptr<FunctionHandler> Answering(const QByteArray& name) {
  // The name is captured by value because the handler outlives the argument it was made from.
  return std::make_unique<FunctionHandler>([name](MyHTTPServerRequestContext& c) {
    c.Print(name);
    c.StatusCode = 200;
  });
}

TEST(MyHTTPServerSocket, ForwardContextMatchesExactThenIndexThenAncestors) {
  using namespace RemoteTest;
  LogCapture log;
  MyHTTPServerSocket server;
  auto index = Answering("index");
  auto image = Answering("image");
  auto input = Answering("input");
  server.AddURL("/index.html", index.get());
  server.AddURL("/apple-touch-iphone.jpg", image.get());
  server.AddURL("/input", input.get());
  // While nothing is registered for "/", a path has to match in full apart from letter case, and
  // "/" itself is answered by /index.html. The closing slash is enough to make "/input/" a 404.
  const std::pair<QByteArray, QByteArray> remote[] = {
      {"/", "index"},     {"/INDEX.HTML", "index"}, {"/input", "input"}, {"/apple-touch-iphone.jpg", "image"},
      {"/input/", "404"}, {"/other", "404"},        {"", "404"},         {"index.html", "404"},
  };
  for (const auto& [path, answer] : remote) EXPECT_EQ(Dispatch(server, path), answer) << path.toStdString();

  auto root = Answering("root");
  auto deep = Answering("deep");
  server.AddURL("/", root.get());
  server.AddURL("/a/b/", deep.get());
  // The nearest registered folder wins: /a/b/c.txt finds /a/b/, but /a/b has no closing slash and
  // falls to "/". A path without a leading slash has no folder to fall back on.
  const std::pair<QByteArray, QByteArray> prefixes[] = {
      {"/anything", "root"}, {"/a/b/c.txt", "deep"}, {"/a/b", "root"}, {"/a/x/y", "root"}, {"nothing", "404"},
  };
  for (const auto& [path, answer] : prefixes) EXPECT_EQ(Dispatch(server, path), answer) << path.toStdString();

  auto second = Answering("second");
  server.AddURL("/INPUT", second.get());
  EXPECT_EQ(Dispatch(server, "/input"), "second");
  server.RemoveURL("/not-there");
  server.RemoveURL("/Input");
  // The answer is "root", not "input": the second AddURL replaced the first handler, so removing
  // it brings nothing back.
  EXPECT_EQ(Dispatch(server, "/input"), "root");
  EXPECT_EQ(server.SocketCount(), 0);
}

TEST(MyHTTPServerSocket, AHandlerErrorBecomesTheWhole500Page) {
  using namespace RemoteTest;
  LogCapture log;
  MyHTTPServerSocket server;
  FunctionHandler failing([](MyHTTPServerRequestContext& c) {
    c.Print("partial");
    c.StatusCode = 200;
    c.Headers.Set("X-Kept", "yes");
    // Thrown after a body, a status and a header are set, to show what survives: the first two are
    // replaced, the header stays.
    throw std::runtime_error("broken");
  });
  server.AddURL("/fail", &failing);
  MyHTTPServerRequestContext context;
  server.ForwardContext("/fail", context);
  EXPECT_EQ(context.StatusCode, 500);
  EXPECT_EQ(context.Buffer, MyHTTPServerModule::HTTPErrorHTML(500));
  EXPECT_EQ(context.Headers.Value("X-Kept"), "yes");
}

TEST(MyHTTPServerSocket, LogsItsLifeAndClosesQuietlyWithoutConnections) {
  using namespace RemoteTest;
  LogCapture log;
  {
    auto server = LocalServer();
    EXPECT_TRUE(log.Contains("HTTPServSock: Constuct"));
    ASSERT_TRUE(server->Listen());
    EXPECT_TRUE(log.Contains("<Notice>  [") && log.Contains("HTTPServSock: Start Listening"));
    log.entries.clear();
    server->Close();
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_TRUE(log.entries.first().endsWith("] HTTPServSock: Stop Listening"));
    log.entries.clear();
  }
  // The inner scope has ended, so the server is gone. One entry means that destroying a closed
  // server does not log a second stop.
  ASSERT_EQ(log.entries.size(), 1);
  EXPECT_TRUE(log.entries.first().endsWith("] HTTPServSock: Destruct"));
}

}  // namespace
