#include "remote/http/HTTPFolderServer.h"

#include <QDateTime>
#include <QFileInfo>
#include <stdexcept>

#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"
#include "remote/http/ServedFile.h"

namespace HTTPFolderServer {

namespace {

void Answer(MyHTTPServerRequestContext& context, int status) {
  context.StatusCode = status;
  context.Buffer = MyHTTPServerModule::HTTPErrorHTML(status);
}

// The type by the name the request used: a link's own name, not its target's, chooses it.
QByteArray TypeOfFileNamed(const QString& named) {
  return MyHTTPServerModule::HTTPMimeString(MyHTTPServerModule::FileNameExtension(named));
}

void ServeOpened(const ServedFile& file, MyHTTPServerRequestContext& context) {
  if (file.Size() < 1 || file.Size() > kMaxFileBytes) {
    Answer(context, 500);
    return;
  }
  context.Headers.Set("Date", MyHTTPServerModule::HTTPDate(file.Modified()));
  context.Buffer = file.ReadWhole();
  context.StatusCode = 200;
}

void ServeFile(const QString& canonical, const QString& named, MyHTTPServerRequestContext& context) {
  context.Headers.Set("Content-Type", TypeOfFileNamed(named));
  // Only regular files: opening a FIFO or a device could block the server or act on hardware.
  if (!QFileInfo(canonical).isFile()) throw std::runtime_error("not a regular file");
  // Not following a link: the item may have been swapped since it was resolved.
  const std::optional<ServedFile> file = ServedFile::Open(QFile::encodeName(canonical));
  if (!file) throw std::runtime_error("file cannot be opened");
  ServeOpened(*file, context);
}

// The common request, a regular file reached without any link, served without resolving the root
// and the item: a path with no link in it is its own canonical path, so what it names lies below
// the registered item. False, with nothing set, for everything else (links, folders, anything
// missing or refused), which the full look-up answers.
bool ServeLinkFreeFile(const QString& named, const QByteArray& remainder, MyHTTPServerRequestContext& context) {
  if (!RemainderAcceptable(remainder)) return false;
  const std::optional<ServedFile> file = ServedFile::OpenLinkFree(QFile::encodeName(named));
  if (!file) return false;
  context.Headers.Set("Content-Type", TypeOfFileNamed(named));
  ServeOpened(*file, context);
  return true;
}

}  // namespace

bool InsideRoot(const QString& root, const QString& item) {
  if (root.isEmpty() || item.isEmpty()) return false;
  if (item == root) return true;
  const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
  return item.startsWith(prefix);
}

bool RemainderAcceptable(const QByteArray& remainder) {
  if (remainder.contains('\0') || remainder.contains('\\')) return false;
  for (qsizetype start = 0; start <= remainder.size();) {
    qsizetype end = remainder.indexOf('/', start);
    if (end < 0) end = remainder.size();
    const QByteArrayView segment(remainder.constData() + start, end - start);
    if (segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<QString> Resolve(const QString& registered, const QByteArray& remainder) {
  const QString root = QFileInfo(registered).canonicalFilePath();
  if (root.isEmpty()) return std::nullopt;  // gone, or a link to nothing
  if (remainder.isEmpty()) return root;
  if (!RemainderAcceptable(remainder)) return std::nullopt;
  // Joined as text: a remainder starting with "/" stays below the root instead of replacing it.
  const QString item = QFileInfo(root + QLatin1Char('/') + QString::fromUtf8(remainder)).canonicalFilePath();
  if (!InsideRoot(root, item)) return std::nullopt;
  return item;
}

void Serve(const QString& registered, const QByteArray& path, const QByteArray& remainder,
           const QStringList& indexFiles, MyHTTPServerRequestContext& context) {
  // The item as the request names it: its name, not the target of a link, chooses the type.
  QString named = remainder.isEmpty() ? registered : registered + QLatin1Char('/') + QString::fromUtf8(remainder);
  if (ServeLinkFreeFile(named, remainder, context)) return;
  const std::optional<QString> found = Resolve(registered, remainder);
  if (!found) {
    Answer(context, 404);
    return;
  }
  QString item = *found;
  if (QFileInfo(item).isDir()) {
    // A folder that happens to carry an index file's name is no index page.
    for (const QString& index : indexFiles) {
      const std::optional<QString> child = Resolve(item, index.toUtf8());
      if (child && !QFileInfo(*child).isDir()) {
        item = *child;
        named = named + QLatin1Char('/') + index;
        break;
      }
    }
  }
  if (QFileInfo(item).isDir()) {
    context.Print(MyHTTPServerModule::HTTPDirectoryHTML(QString::fromUtf8(path), QFileInfo(item)));
    context.StatusCode = 200;
    return;
  }
  ServeFile(item, named, context);
}

}  // namespace HTTPFolderServer
