// The remote's three answers over a real connection: the page, the touch icon and the key input.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "WebRemoteTestSupport.h"
#include "core/BundlePictures.h"
#include "platform/Bundle.h"
#include "remote/MyRequesterInput.h"
#include "remote/RemoteIndexPage.h"
#include "support/TestEnvironment.h"

namespace {

// Looks through the lines before the blank line that ends the head. The name is matched without
// regard to case, the first match wins, and trimming removes the carriage return left by splitting
// at "\n". A missing header gives an empty array, the same as an empty one.
QByteArray HeaderOf(const QByteArray& response, const QByteArray& name) {
  for (const QByteArray& line : response.left(response.indexOf("\r\n\r\n")).split('\n')) {
    if (line.toLower().startsWith(name.toLower() + ':')) return line.mid(name.size() + 1).trimmed();
  }
  return {};
}

// A Resources folder of the test's own, and a page cache that has not read anything yet.
struct PageFolder {
  PageFolder() {
    // The page cache is global to the process, so without the two resets below a test would be
    // served the page an earlier test had loaded.
    Bundle::SetResourcesFolderOverride(dir.path());
    _x_remote_index::loaded = false;
    _x_remote_index::permaText.clear();
  }
  ~PageFolder() {
    // Runs while dir still exists; the member is destroyed, and its folder deleted, after this
    // body.
    Bundle::SetResourcesFolderOverride(TestEnvironment::BundleResourcesFolder());
    _x_remote_index::loaded = false;
    _x_remote_index::permaText.clear();
  }
  // Opening with WriteOnly truncates, so a second call replaces the page. The file is closed when
  // the function returns, which puts the bytes on disk before the next request.
  void Write(const QByteArray& bytes) {
    QFile file(dir.filePath(QStringLiteral("remote_index.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QTemporaryDir dir;
};

TEST(MyRequesters, ThePageIsReadOnceAndServedAtTheRootToo) {
  using namespace RemoteTest;
  PageFolder folder;
  // The 0xFF byte is not valid UTF-8 and the line ends are mixed, so passing the page through a
  // text conversion would change it and fail the comparison.
  const QByteArray page = "<!DOCTYPE html>\n<p>caf\xC3\xA9 \xFF raw bytes</p>\r\n";
  folder.Write(page);
  RemoteOnLoopback remote;
  WebRemoteManager::Start();
  const QByteArray first = remote.Exchange(Get("/index.html"));
  EXPECT_EQ(StatusOf(first), 200);
  EXPECT_EQ(BodyOf(first), page);
  EXPECT_TRUE(HeaderOf(first, "Content-Type").startsWith("text/html"));
  // The file now differs from the cached page, so the answers below can come from the cache alone.
  folder.Write("changed");
  EXPECT_EQ(BodyOf(remote.Exchange(Get("/index.html"))), page);
  EXPECT_EQ(BodyOf(remote.Exchange(Get("/"))), page);
  // The cache outlives a restart of the server.
  WebRemoteManager::Start();
  EXPECT_EQ(BodyOf(remote.Exchange(Get("/"))), page);
  EXPECT_EQ(StatusOf(remote.Exchange(Get("/other.html"))), 404);
}

TEST(MyRequesters, AMissingPageIsAnEmptyPageForTheWholeRun) {
  using namespace RemoteTest;
  PageFolder folder;
  RemoteOnLoopback remote;
  WebRemoteManager::Start();
  const QByteArray response = remote.Exchange(Get("/index.html"));
  EXPECT_EQ(StatusOf(response), 200);
  EXPECT_EQ(HeaderOf(response, "Content-Length"), "0");
  // The failed read was cached as well: a file that appears later is not picked up, and the page
  // stays empty until the cache is reset.
  folder.Write("too late");
  EXPECT_EQ(BodyOf(remote.Exchange(Get("/"))), QByteArray());
}

TEST(MyRequesters, TheIconIsAJpegOfTheLogosSize) {
  using namespace RemoteTest;
  RemoteOnLoopback remote;
  WebRemoteManager::Start();
  const QByteArray response = remote.Exchange(Get("/apple-touch-iphone.jpg"));
  EXPECT_EQ(StatusOf(response), 200);
  EXPECT_EQ(HeaderOf(response, "Content-Type"), "image/jpeg");
  const QImage icon = QImage::fromData(BodyOf(response), "JPG");
  // Checked before the size, because an image that failed to decode has no size worth comparing.
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), _x_Logo_VarnoliteLarge::Logo_VarnoliteLarge()->Image().size());
}

TEST(MyRequesters, AKeyIsAnsweredAndPerformedOnlyAfterTheRequest) {
  using namespace RemoteTest;
  RemoteOnLoopback remote;
  WebRemoteManager::Start();
  const QByteArray response = remote.Exchange(FromThePage("/input?action=left_start"));
  EXPECT_EQ(StatusOf(response), 200);
  EXPECT_TRUE(HeaderOf(response, "Content-Type").startsWith("text/html"));
  EXPECT_EQ(BodyOf(response), "<html></html>");
  // The answer can arrive before the action has run, so the test waits for the action instead of
  // reading the list at once.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !remote.actions.isEmpty(); }));
  EXPECT_EQ(remote.actions, QStringList({"left_start"}));

  remote.actions.clear();
  // The body here is 15 bytes, "action=" with 7 and "play_end" with 8, while Content-Length says
  // 16. The "&" added when it is sent makes up the last byte, and the empty pair after it leaves
  // the action unchanged.
  const QByteArray post =
      "POST /input HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://127.0.0.1\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\n"
      "Content-Length: 16\r\n\r\naction=play_end";
  EXPECT_EQ(BodyOf(remote.Exchange(post + "&")), "<html></html>");
  // A request without an action gets the same answer and still passes on an empty string, which is
  // the second entry expected below.
  EXPECT_EQ(BodyOf(remote.Exchange(FromThePage("/input"))), "<html></html>");
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return remote.actions.size() == 2; }));
  EXPECT_EQ(remote.actions, QStringList({"play_end", ""}));
}

// The action must not run inside the request: a modal window it opens would run a nested event
// loop inside this connection's read handler.
TEST(MyRequesters, TheInputHandlerQueuesTheAction) {
  QStringList performed;
  MyRequesterInput input([&](const QString& action) { performed << action; });
  MyHTTPServerRequestContext context;
  // The handler is called without a server, so the test supplies the header that marks the request
  // as coming from the remote's own page; without a sign of that kind a key is refused with 403.
  context.LoadRequestParameters("GET /input HTTP/1.1\r\nHost: 127.0.0.1\r\nSec-Fetch-Site: same-origin");
  context.LoadVariables("action=menu_start");
  input.HandleRequest(context);
  EXPECT_EQ(context.StatusCode, 200);
  EXPECT_EQ(context.Buffer, "<html></html>");
  EXPECT_TRUE(performed.isEmpty());
  // The queued action runs here, when the event loop gets its turn, and not in HandleRequest.
  QCoreApplication::processEvents();
  EXPECT_EQ(performed, QStringList({"menu_start"}));
}

TEST(MyRequesters, AKeyFromAnotherSitesPageIsRefusedAndDoesNothing) {
  using namespace RemoteTest;
  RemoteOnLoopback remote;
  WebRemoteManager::Start();
  // The port belongs to the address that is compared, so both strings are built from the port this
  // server really got.
  const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(remote.Port()) + "\r\n";
  const QByteArray own = "http://127.0.0.1:" + QByteArray::number(remote.Port());
  struct Case {
    const char* name;
    QByteArray headers;
    int status;
  };
  // A refusal needs no sign of a foreign page: a request that names no page at all is refused too.
  // "same-site" is not enough either, since another port on the same host counts as the same site.
  // With two Referer lines, a lookup that keeps the last one would see just ours, so this case
  // fails if the repeat goes unnoticed.
  const Case cases[] = {
      {"cross-site", "Sec-Fetch-Site: cross-site\r\n", 403},
      {"same-site", "Sec-Fetch-Site: same-site\r\nReferer: http://127.0.0.1:1/\r\n", 403},
      {"foreign origin", "Origin: http://evil.example\r\n", 403},
      // Compared as sent: decoded, these would name this server; as sent, a foreign host or none.
      {"encoded slash in a Referer", "Referer: " + own + "%2F@evil.example/\r\n", 403},
      {"encoded colon in an Origin", "Origin: http://127.0.0.1%3A" + QByteArray::number(remote.Port()) + "\r\n", 403},
      // This program's own web client, sent here by a redirect, says nothing of a page.
      {"a client that says nothing", "User-Agent: Qt\r\n", 403},
      {"two Referer lines, the last one ours", "Referer: http://evil.example/\r\nReferer: " + own + "/\r\n", 403},
      {"same-origin", "Sec-Fetch-Site: same-origin\r\nReferer: " + own + "/index.html\r\n", 200},
  };
  for (const Case& c : cases) {
    const QByteArray response =
        remote.Exchange("GET /input?action=play_start HTTP/1.1\r\n" + host + c.headers + "\r\n");
    EXPECT_EQ(StatusOf(response), c.status) << c.name;
  }
  // Only the same-origin request acts; wait for it and check that it was the only one.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !remote.actions.isEmpty(); }));
  // The wait ends at the first action. This extra turn of the event loop lets an action queued
  // behind it show up, so that the comparison would catch it.
  QCoreApplication::processEvents();
  EXPECT_EQ(remote.actions, QStringList({"play_start"}));
}

}  // namespace
