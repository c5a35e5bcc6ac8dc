// A folder registered on a listening server, asked over real connections for what lies around it.
#include <gtest/gtest.h>

#include "FolderTestSupport.h"
#include "RemoteTestSupport.h"

using RemoteTest::FolderTree;
using RemoteTest::LogCapture;

namespace {

// Members are destroyed from the last one up, so the server goes before the folder it serves and
// the log capture outlives both.
class FolderLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace RemoteTest;
    ASSERT_TRUE(tree.base.isValid());
    server = LocalServer();
    server->AddURL("/files/", QFileInfo(tree.Root()));
    ASSERT_TRUE(server->Listen());
  }
  // The path is pasted into the request line unescaped, so %2e, %00 and backslashes are handed
  // over just as the test spells them. A new client is made for each request.
  QByteArray Send(const QByteArray& path) {
    using namespace RemoteTest;
    Client client(quint16(server->Port()));
    return client.Exchange("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  }

  LogCapture log;
  FolderTree tree;
  std::unique_ptr<MyHTTPServerSocket> server;
};

TEST_F(FolderLoopback, NoPathReachesWhatLiesOutsideTheRoot) {
  using namespace RemoteTest;
  // 7 bytes of "/files/", 1366 climbs of 3 bytes and 10 bytes of file name make 4115, past the
  // 4096 demanded below.
  const QByteArray climbs = "/files/" + QByteArray("../").repeated(1366) + "secret.txt";
  ASSERT_GE(climbs.size(), 4096);
  const QByteArray hostile[] = {
      "/files/../secret.txt",
      "/files/%2e%2e/secret.txt",
      "/files/%2E%2E%2Fsecret.txt",
      "/files/..%2fsecret.txt",
      "/files/%252e%252e/secret.txt",
      "/files/..%5csecret.txt",
      "/files/..\\secret.txt",
      "/files/a/../../secret.txt",
      "/files/../root-sibling/secret.txt",
      "/files/%2e%2e/root-sibling/secret.txt",
      "/files/%00/a.txt",
      "/files/a.txt%00.html",
      "/files/link-out/secret.txt",
      "/files/link-sibling/secret.txt",
      "/files/secret-link.txt",
      "/files/link-out/",
      "/files//%2e%2e/secret.txt",
      "/files/%2F..%2Fsecret.txt",
      climbs,
  };
  for (const QByteArray& path : hostile) {
    const QByteArray response = Send(path);
    EXPECT_EQ(StatusOf(response), 404) << path.left(80).toStdString();
    // The status alone would not reveal a 404 whose body still carried the secret. Cutting the
    // message at 80 bytes keeps the long climb readable.
    EXPECT_FALSE(response.contains(FolderTree::kSecret)) << path.left(80).toStdString();
  }
}

TEST_F(FolderLoopback, WhatLiesInsideIsServed) {
  using namespace RemoteTest;
  const QByteArray file = Send("/files/a.txt");
  EXPECT_EQ(StatusOf(file), 200);
  EXPECT_EQ(BodyOf(file), "alpha bytes\n");
  EXPECT_TRUE(file.contains("\r\nContent-Type: text/plain\r\n"));
  const QByteArray link = Send("/files/link-in.css");
  EXPECT_EQ(StatusOf(link), 200);
  EXPECT_EQ(BodyOf(link), "alpha bytes\n");
  const QByteArray listing = Send("/files/");
  EXPECT_EQ(StatusOf(listing), 200);
  // The listing names link-out although a request for /files/link-out/ answers 404 in the test
  // above: the name is shown, what lies behind it is not.
  EXPECT_TRUE(BodyOf(listing).contains("<a href=\"./link-out/\">link-out</a>"));
  EXPECT_FALSE(listing.contains(FolderTree::kSecret));
}

}  // namespace
