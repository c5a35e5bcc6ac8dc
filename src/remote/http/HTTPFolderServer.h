#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class MyHTTPServerRequestContext;

// Serves a file or folder registered in the web server's URL table: the item named by the rest of
// the request path below it, a folder through its index file or as a listing page.
//
// Nothing outside the registered item is ever served. The path arrives decoded once and is not
// decoded again; a rest holding NUL, a backslash or a "." or ".." segment names nothing, and what it
// names is served only when its canonical path (every link resolved) is the registered item's own or
// lies below it, so neither a sibling folder sharing the root's name as a prefix nor a link that
// points out of the root can be reached. Files are read by that canonical path; a regular file whose
// path as named holds no link at all is opened by that path directly, which is then its own
// canonical path (the common request, answered without resolving anything).
namespace HTTPFolderServer {

// Files larger than this are not served (they would be read whole into memory): the 500 answer.
inline constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

// Whether `item` is `root` or lies below it; both canonical, absolute and without a trailing "/".
bool InsideRoot(const QString& root, const QString& item);
// Whether the rest of a request path below a registered folder may be looked up at all.
bool RemainderAcceptable(const QByteArray& remainder);
// The canonical path of what `remainder` names below the registered item `registered`; none when
// that does not exist, the remainder is refused or it lies outside the item.
std::optional<QString> Resolve(const QString& registered, const QByteArray& remainder);

// Fills the context's answer for the request `path`, whose rest below the registered item is
// `remainder`. Throws when a file cannot be read; the caller answers that with 500.
void Serve(const QString& registered, const QByteArray& path, const QByteArray& remainder,
           const QStringList& indexFiles, MyHTTPServerRequestContext& context);

}  // namespace HTTPFolderServer
