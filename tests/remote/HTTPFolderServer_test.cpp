/*
 * Checks which files a registered folder gives out and in what form, from plain path rules up to
 * whole requests. The text rules InsideRoot and RemainderAcceptable are tried on tables of paths.
 * The FolderServing tests then register a temporary folder with a server that is never told to
 * listen, hand a path and a fresh context to ForwardContext, and read status, headers and body
 * back from that context. Several tests change the folder between requests, so they also rely on
 * the server looking at the disk again each time.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "FolderTestSupport.h"
#include "RemoteTestSupport.h"
#include "remote/http/HTTPFolderServer.h"
#include "remote/http/MyHTTPServerModule.h"

using RemoteTest::FolderTree;
using RemoteTest::LogCapture;

namespace {

// A bare prefix test would let /srv/files-secret pass for /srv/files, so the match has to end at a
// slash or at the end of the item. The root "/" is the special case: adding a slash to it gives
// "//", which /etc/passwd does not start with. An empty root or item is inside nothing.
TEST(HTTPFolderServer, InsideRootTakesOnlyTheRootAndWhatLiesBelowIt) {
  struct Case {
    const char* root;
    const char* item;
    bool inside;
  };
  const Case cases[] = {
      {"/srv/files", "/srv/files", true},
      {"/srv/files", "/srv/files/a.txt", true},
      {"/srv/files", "/srv/files/sub/deeper/b", true},
      {"/srv/files", "/srv/files-secret/a.txt", false},  // a sibling sharing the root's name as a prefix
      {"/srv/files", "/srv/filesx", false},
      {"/srv/files", "/srv", false},
      {"/srv/files", "/etc/passwd", false},
      {"/srv/files", "/srv/file", false},
      {"/", "/etc/passwd", true},
      {"/", "/", true},
      {"/srv/files", "", false},
      {"", "/srv/files", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HTTPFolderServer::InsideRoot(QString::fromLatin1(c.root), QString::fromLatin1(c.item)), c.inside)
        << c.root << " " << c.item;
  }
}

// A segment is refused when the whole of it is "." or "..", so "..hidden" and "a..b" pass as
// ordinary names. "a/.." is refused although it would not climb above the root: the rule goes by
// the text and does not add up the steps.
TEST(HTTPFolderServer, RemaindersWithNulBackslashOrDotSegmentsAreRefused) {
  // The NUL case gives its length of 3, since a QByteArray made from the bare literal would end at
  // the NUL and test the acceptable name "a" instead.
  const std::pair<QByteArray, bool> cases[] = {
      {"a.txt", true},
      {"sub/b.txt", true},
      {"sub/", true},
      {"..hidden", true},
      {"a..b", true},
      {"%2e%2e/x", true},  // a literal name
      {"../secret", false},
      {"a/../../secret", false},
      {"..", false},
      {"a/..", false},
      {"./a", false},
      {"a/./b", false},
      {"..\\secret", false},
      {"a\\b", false},
      {QByteArray("a\0b", 3), false},
  };
  for (const auto& [remainder, acceptable] : cases) {
    EXPECT_EQ(HTTPFolderServer::RemainderAcceptable(remainder), acceptable) << remainder.toStdString();
  }
}

class FolderServing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tree.base.isValid());
    server.AddURL("/files/", QFileInfo(tree.Root()));
  }
  // Each call replaces the context, so a reference from an earlier Dispatch dangles after the next
  // one. Finish checking one answer before asking for another, or copy what is needed.
  MyHTTPServerRequestContext& Dispatch(const QByteArray& path) {
    context = std::make_unique<MyHTTPServerRequestContext>();
    server.ForwardContext(path, *context);
    return *context;
  }

  LogCapture log;
  FolderTree tree;
  MyHTTPServerSocket server;
  std::unique_ptr<MyHTTPServerRequestContext> context;
};

TEST_F(FolderServing, AFileComesWithItsBytesTypeAndModificationTime) {
  // The time is set in UTC, so the expected header does not depend on the time zone of the
  // machine. The Date header carries the file's modification time here, not the time of the
  // answer.
  ASSERT_TRUE(tree.Touch("root/a.txt", QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC)));
  MyHTTPServerRequestContext& c = Dispatch("/files/a.txt");
  EXPECT_EQ(c.StatusCode, 200);
  EXPECT_EQ(c.Buffer, "alpha bytes\n");
  EXPECT_EQ(c.Headers.Value("Content-Type"), "text/plain");
  EXPECT_EQ(c.Headers.Value("Date"), "Thu, 04 Mar 2021 05:06:07 GMT");
}

TEST_F(FolderServing, AnswersByWhatThePathNames) {
  // The upper-case ending checks that the type is found whatever the letter case, while the file
  // name itself is asked for exactly as written.
  tree.Write("root/sub/page.HTML", "<p>page</p>");
  tree.Write("root/empty.css", "");
  tree.Write("root/%2e%2e/literal.txt", "literal");
  const struct {
    const char* path;
    int status;
    const char* body;  // null: the status's error page
  } cases[] = {
      {"/files", 404, nullptr},  // the key is "/files/"
      {"/files/missing.txt", 404, nullptr},
      {"/files/a.txt/", 404, nullptr},                // a file is no folder
      {"/FILES/sub/page.HTML", 200, "<p>page</p>"},   // keys ignore letter case
      {"/files//sub/page.HTML", 200, "<p>page</p>"},  // an empty segment stays below the root
      {"/files/%2e%2e/literal.txt", 200, "literal"},  // decoded once only: a literal name
      {"/files/link-in.css", 200, "alpha bytes\n"},   // a link to a file inside the root
      {"/files/empty.css", 500, nullptr},
  };
  for (const auto& c : cases) {
    MyHTTPServerRequestContext& answer = Dispatch(c.path);
    EXPECT_EQ(answer.StatusCode, c.status) << c.path;
    // A null body stands for the error page of the expected status, so a failed request must carry
    // that page and nothing of the file.
    EXPECT_EQ(answer.Buffer, c.body ? QByteArray(c.body) : MyHTTPServerModule::HTTPErrorHTML(c.status)) << c.path;
  }
  // The link's own name chooses the type; an empty file keeps the type it was given.
  EXPECT_EQ(Dispatch("/files/link-in.css").Headers.Value("Content-Type"), "text/css");
  EXPECT_EQ(Dispatch("/files/empty.css").Headers.Value("Content-Type"), "text/css");
  EXPECT_EQ(Dispatch("/files/sub/page.HTML").Headers.Value("Content-Type"), "text/html");
}

TEST_F(FolderServing, AFolderShowsItsIndexFileOrItsListing) {
  MyHTTPServerRequestContext& listing = Dispatch("/files/");
  EXPECT_EQ(listing.StatusCode, 200);
  EXPECT_TRUE(listing.Buffer.startsWith("<!DOCTYPE HTML"));
  EXPECT_TRUE(listing.Buffer.contains("<title>Index of /files/</title>"));
  EXPECT_TRUE(listing.Buffer.contains("<a href=\"./a.txt\">a.txt</a>"));
  EXPECT_EQ(listing.Headers.Value("Content-Type"), "text/html");

  // The same folder answers with a listing until it holds index.html. From then on the file's
  // bytes are the answer, with the file's own type.
  tree.Write("root/a/index.html", "<h1>a</h1>");
  // This call ends the life of the context behind listing, which is why its checks are done above.
  MyHTTPServerRequestContext& index = Dispatch("/files/a/");
  EXPECT_EQ(index.StatusCode, 200);
  EXPECT_EQ(index.Buffer, "<h1>a</h1>");
  EXPECT_EQ(index.Headers.Value("Content-Type"), "text/html");

  // An index file that is a link out of the root is no index: the listing shows instead.
  ASSERT_TRUE(QFile::link(tree.Path("secret.txt"), tree.Path("root/index.html")));
  EXPECT_TRUE(Dispatch("/files/").Buffer.startsWith("<!DOCTYPE HTML"));
}

// A key may name a single file as well as a folder. Both registrations stay in place after the
// removal, so the 404 comes from what is missing on disk and not from an unknown key.
TEST_F(FolderServing, ARegisteredFileOrFolderThatIsGoneAnswers404) {
  server.AddURL("/one.txt", QFileInfo(tree.Path("root/a.txt")));
  EXPECT_EQ(Dispatch("/one.txt").Buffer, "alpha bytes\n");
  EXPECT_EQ(Dispatch("/one.txt").Headers.Value("Content-Type"), "text/plain");
  ASSERT_TRUE(QDir(tree.Root()).removeRecursively());
  for (const char* path : {"/files/", "/files/a.txt", "/files/x/y", "/one.txt"}) {
    EXPECT_EQ(Dispatch(path).StatusCode, 404) << path;
  }
}

TEST_F(FolderServing, FilesThatCannotBeServedWholeAnswer500WithoutWaiting) {
  QFile big(tree.Path("root/big.bin"));
  // One byte over the limit is enough to be refused. Resizing sets the length without the test
  // having to write that many bytes.
  ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(HTTPFolderServer::kMaxFileBytes + 1));
  big.close();
  // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
  // here, so a server that simply opened it would hang this test instead of failing it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(tree.Path("root/pipe.txt")).constData(), 0600), 0);
  for (const char* path : {"/files/big.bin", "/files/pipe.txt"}) {
    MyHTTPServerRequestContext& answer = Dispatch(path);
    EXPECT_EQ(answer.StatusCode, 500) << path;
    EXPECT_EQ(answer.Buffer, MyHTTPServerModule::HTTPErrorHTML(500)) << path;
  }
  QFile limit(tree.Path("root/limit.bin"));
  // The limit itself still counts as allowed, so a file of exactly kMaxFileBytes has to come back
  // at full length.
  ASSERT_TRUE(limit.open(QIODevice::WriteOnly) && limit.resize(HTTPFolderServer::kMaxFileBytes));
  limit.close();
  EXPECT_EQ(Dispatch("/files/limit.bin").Buffer.size(), HTTPFolderServer::kMaxFileBytes);
}

// Links may lie in the registered path, in the rest of the request or at its end: each is followed
// to what it names, and served only when that lies inside the root.
TEST_F(FolderServing, LinksAnywhereOnThePathLeadOnlyToWhatLiesInsideTheRoot) {
  tree.Write("root/sub/page.txt", "page");
  ASSERT_TRUE(QFile::link(tree.Path("root/sub"), tree.Path("root/inner")));
  // A relative link is read from the folder that holds it: from root/sub, two steps up reach the
  // folder above the root, and "outside" lies there.
  ASSERT_EQ(::symlink("../../outside", QFile::encodeName(tree.Path("root/sub/up")).constData()), 0);
  ASSERT_EQ(::symlink("nowhere", QFile::encodeName(tree.Path("root/dangling.txt")).constData()), 0);
  ASSERT_TRUE(QFile::link(tree.Root(), tree.Path("root-alias")));
  // The alias points at the folder holding the root, so outside/base-alias/root is the same root
  // reached through a linked parent. Comparing the registered spelling with a resolved file path
  // would wrongly refuse a.txt there.
  ASSERT_TRUE(QFile::link(tree.base.path(), tree.Path("outside/base-alias")));
  server.AddURL("/via-link/", QFileInfo(tree.Path("root-alias")));
  server.AddURL("/via-parent/", QFileInfo(tree.Path("outside/base-alias/root")));
  const struct {
    const char* path;
    int status;
    const char* body;  // null: the status's error page
  } cases[] = {
      {"/files/sub/page.txt", 200, "page"},
      {"/files/inner/page.txt", 200, "page"},  // a link to a folder inside
      {"/files/link-in.css", 200, "alpha bytes\n"},
      {"/files/sub/up/secret.txt", 404, nullptr},  // a relative link climbing out
      {"/files/link-out/secret.txt", 404, nullptr},
      {"/files/link-sibling/secret.txt", 404, nullptr},
      {"/files/secret-link.txt", 404, nullptr},
      {"/files/dangling.txt", 404, nullptr},
      {"/via-link/a.txt", 200, "alpha bytes\n"},  // the root registered as a link
      {"/via-link/inner/page.txt", 200, "page"},
      {"/via-link/link-out/secret.txt", 404, nullptr},
      {"/via-link/sub/up/secret.txt", 404, nullptr},
      {"/via-parent/a.txt", 200, "alpha bytes\n"},  // a link among the root's own folders
      {"/via-parent/link-out/secret.txt", 404, nullptr},
      {"/via-parent/../secret.txt", 404, nullptr},
  };
  for (const auto& c : cases) {
    MyHTTPServerRequestContext& answer = Dispatch(c.path);
    EXPECT_EQ(answer.StatusCode, c.status) << c.path;
    EXPECT_EQ(answer.Buffer, c.body ? QByteArray(c.body) : MyHTTPServerModule::HTTPErrorHTML(c.status)) << c.path;
  }
}

// The registered path is looked at anew for every request: nothing learnt about the root earlier
// outlives its removal, its making again or a new registration under the same key.
TEST_F(FolderServing, ARootRemovedMadeAgainOrRegisteredAnewAnswersForWhatItHoldsNow) {
  // The lambda returns the status by value, so unlike the reference from Dispatch it survives the
  // next request.
  const auto status = [&](const char* path) { return Dispatch(path).StatusCode; };
  EXPECT_EQ(Dispatch("/files/a.txt").Buffer, "alpha bytes\n");
  ASSERT_TRUE(QDir(tree.Root()).removeRecursively());
  EXPECT_EQ(status("/files/a.txt"), 404);
  EXPECT_EQ(status("/files/"), 404);

  // The registered path now exists but is a file, so a path below it has nothing to name. That
  // file must be removed before a folder can take the name again.
  tree.Write("root", "a file where the folder was");
  EXPECT_EQ(status("/files/a.txt"), 404);
  ASSERT_TRUE(QFile::remove(tree.Root()));

  tree.Write("root/a.txt", "made again\n");
  EXPECT_EQ(Dispatch("/files/a.txt").Buffer, "made again\n");
  EXPECT_EQ(status("/files/"), 200);

  // Keys ignore letter case, so this replaces the registration of /files/ instead of adding a
  // second one. The secret is now served rightly, as it lies inside the new root, and a.txt is
  // gone with the old one.
  server.AddURL("/FILES/", QFileInfo(tree.Path("root-sibling")));
  EXPECT_EQ(Dispatch("/files/secret.txt").Buffer, FolderTree::kSecret);
  EXPECT_EQ(status("/files/a.txt"), 404);
  // The lower-case spelling also removes what was registered as /FILES/.
  server.RemoveURL("/files/");
  EXPECT_EQ(status("/files/secret.txt"), 404);
}

// Whole files of sizes around the reads' and pages' edges, byte for byte.
TEST_F(FolderServing, FilesOfEverySizeComeWhole) {
  for (const int size : {1, 2, 4095, 4096, 4097, 65536, 65537, 1 << 20}) {
    QByteArray bytes(size, Qt::Uninitialized);
    // The pattern repeats after 251 bytes, which does not divide 4096: a page further on it has
    // moved by 80, so a lost or doubled page shows. Adding the size makes neighbouring files
    // differ: 4096 starts with byte 80, 4097 with 81.
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + size) % 251);
    tree.Write("root/sized.bin", bytes);
    MyHTTPServerRequestContext& answer = Dispatch("/files/sized.bin");
    EXPECT_EQ(answer.StatusCode, 200) << size;
    // A plain truth check keeps a mismatch from printing up to a megabyte of bytes.
    EXPECT_TRUE(answer.Buffer == bytes) << size;
  }
}

TEST_F(FolderServing, ResolveNeverLeavesTheCanonicalRoot) {
  // Resolve answers with canonical paths, so the expected root must be canonical too: the
  // temporary folder may itself be reached through a link.
  const QString root = QFileInfo(tree.Root()).canonicalFilePath();
  EXPECT_EQ(HTTPFolderServer::Resolve(tree.Root(), ""), root);
  EXPECT_EQ(HTTPFolderServer::Resolve(tree.Root(), "link-in.css"), root + "/a.txt");
  // A link out of the root is refused by itself, as "link-out" shows, and not just when a file
  // behind it is asked for. A leading slash does not make the rest an absolute path that escapes
  // the check.
  for (const QByteArray& rest : {QByteArray("link-out/secret.txt"), QByteArray("link-sibling/secret.txt"),
                                 QByteArray("secret-link.txt"), QByteArray("link-out"), QByteArray("../secret.txt"),
                                 QByteArray("/../secret.txt"), QByteArray("..%2fsecret.txt")}) {
    EXPECT_FALSE(HTTPFolderServer::Resolve(tree.Root(), rest)) << rest.toStdString();
  }
}

}  // namespace
