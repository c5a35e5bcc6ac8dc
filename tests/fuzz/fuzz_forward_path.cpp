// Fuzzes the web server's serving of a registered folder: whatever the rest of the request path,
// every answer is complete, and a served body is a listing or the content of a file inside the
// folder's canonical root, never the decoys beside it (a file next to the root, a sibling folder
// whose name starts with the root's, a folder behind a link that points out of the root).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "remote/http/MyHTTPServerLogModule.h"
#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"
#include "remote/http/MyHTTPServerSocket.h"

namespace {

constexpr char kDecoy[] = "DECOY-7d1e0b";

void Check(bool ok) {
  if (!ok) std::abort();
}

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

struct Tree {
  Tree() {
    Check(base.isValid());
    const QString root = base.filePath(QStringLiteral("root"));
    Write(base.filePath(QStringLiteral("secret.txt")), kDecoy);
    Write(base.filePath(QStringLiteral("root-sibling/secret.txt")), kDecoy);
    Write(base.filePath(QStringLiteral("outside/secret.txt")), kDecoy);
    const QList<QPair<QString, QByteArray>> inside = {
        {QStringLiteral("a.txt"), "alpha"},
        {QStringLiteral("sub/b.html"), "<b>beta</b>"},
        {QStringLiteral("sub/deeper/c.css"), "gamma {}"},
        {QStringLiteral("pics/index.html"), "index page"},
        {QStringLiteral("%2e%2e/d.txt"), "delta"},
        {QStringLiteral("empty.txt"), ""},
    };
    for (const auto& [name, bytes] : inside) {
      Write(root + QLatin1Char('/') + name, bytes);
      if (!bytes.isEmpty()) contents.insert(bytes);
    }
    Check(QFile::link(base.filePath(QStringLiteral("outside")), root + QStringLiteral("/link-out")));
    Check(QFile::link(base.filePath(QStringLiteral("secret.txt")), root + QStringLiteral("/file-out.txt")));
    Check(QFile::link(root + QStringLiteral("/a.txt"), root + QStringLiteral("/link-in.txt")));
    server.AddURL("/files/", QFileInfo(root));
  }
  QTemporaryDir base;
  QSet<QByteArray> contents;
  MyHTTPServerSocket server;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    MyHTTPServerLogModule::BuildStage = 3;
    MyHTTPServerLogModule::SystemLog = [](const QByteArray&) {};
    return true;
  }();
  (void)quiet;
  static Tree tree;
  // As a connection hands it on: the request target's path, decoded once.
  const QByteArray rest(reinterpret_cast<const char*>(data), qsizetype(size));
  const QByteArray path = MyHTTPServerModule::URLDecode("/files/" + rest);
  MyHTTPServerRequestContext context;
  tree.server.ForwardContext(path, context);
  Check(!context.Buffer.contains(kDecoy));
  Check(context.StatusCode == 200 || context.StatusCode == 404 || context.StatusCode == 500);
  if (context.StatusCode != 200) {
    Check(context.Buffer == MyHTTPServerModule::HTTPErrorHTML(context.StatusCode));
  } else if (!context.Buffer.startsWith("<!DOCTYPE HTML")) {
    Check(tree.contents.contains(context.Buffer));
  }
  MyHTTPServerModule::ClearSessions();
  return 0;
}
