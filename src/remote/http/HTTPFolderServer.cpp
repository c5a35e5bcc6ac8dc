#include "remote/http/HTTPFolderServer.h"

#include <QDateTime>
#include <QFileInfo>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"

namespace HTTPFolderServer {

namespace {

void Answer(MyHTTPServerRequestContext& context, int status) {
  context.StatusCode = status;
  context.Buffer = MyHTTPServerModule::HTTPErrorHTML(status);
}

// Closes the descriptor however the reading ends.
struct Descriptor {
  explicit Descriptor(int value) : fd(value) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

// The whole content of a regular file of `size` bytes; throws when it cannot be read or changed
// size meanwhile.
QByteArray ReadWhole(int fd, qint64 size) {
  QByteArray content(size + 1, Qt::Uninitialized);  // one byte more shows a file that grew
  qint64 got = 0;
  while (got < content.size()) {
    const ssize_t n = ::read(fd, content.data() + got, size_t(content.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error("file cannot be read");
    if (n == 0) break;
    got += n;
  }
  if (got != size) throw std::runtime_error("file changed while read");
  content.truncate(got);
  return content;
}

void ServeFile(const QString& canonical, const QString& named, MyHTTPServerRequestContext& context) {
  context.Headers.Set("Content-Type",
                      MyHTTPServerModule::HTTPMimeString(MyHTTPServerModule::FileExtension(QFileInfo(named))));
  // Only regular files: opening a FIFO or a device could block the server or act on hardware.
  if (!QFileInfo(canonical).isFile()) throw std::runtime_error("not a regular file");
  // Not blocking and not following a link: the item may have been swapped since it was resolved.
  const Descriptor file(::open(QFile::encodeName(canonical).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    throw std::runtime_error("file cannot be opened");
  }
  if (status.st_size < 1 || status.st_size > kMaxFileBytes) {
    Answer(context, 500);
    return;
  }
  const qint64 modified = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
  context.Headers.Set("Date", MyHTTPServerModule::HTTPDate(QDateTime::fromMSecsSinceEpoch(modified, Qt::UTC)));
  context.Buffer = ReadWhole(file.fd, status.st_size);
  context.StatusCode = 200;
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
  for (const QByteArray& segment : remainder.split('/')) {
    if (segment == "." || segment == "..") return false;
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
  const std::optional<QString> found = Resolve(registered, remainder);
  if (!found) {
    Answer(context, 404);
    return;
  }
  QString item = *found;
  // The item as the request names it: its name, not the target of a link, chooses the type.
  QString named = remainder.isEmpty() ? registered : registered + QLatin1Char('/') + QString::fromUtf8(remainder);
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
