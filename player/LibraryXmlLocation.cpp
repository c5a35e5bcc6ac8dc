#include "player/LibraryXmlLocation.h"

#include <QByteArray>
#include <QUrl>

namespace player::LibraryXmlLocation {

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether a "file:///path" address is plain: no query or fragment, and every '%' starts an escape.
// A million of them are read with a large library, and building an address for each costs more
// than the rest of the track; any other address goes through QUrl.
bool IsPlainFilePath(QByteArrayView path, bool& escaped) {
  escaped = false;
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (c == '?' || c == '#') return false;
    if (c != '%') continue;
    if (i + 2 >= path.size() || !IsHexDigit(path[i + 1]) || !IsHexDigit(path[i + 2])) return false;
    escaped = true;
  }
  return true;
}

}  // namespace

QString FromFile(QByteArrayView utf8) {
  if (!utf8.startsWith("file:")) return QString::fromUtf8(utf8);
  static constexpr QByteArrayView kPlainPrefix("file:///");
  if (utf8.startsWith(kPlainPrefix)) {
    const QByteArrayView path = utf8.sliced(kPlainPrefix.size() - 1);  // from the path's '/'
    bool escaped = false;
    if (IsPlainFilePath(path, escaped)) {
      return QString::fromUtf8(escaped ? QByteArray::fromPercentEncoding(path.toByteArray()) : path);
    }
  }
  return QUrl(QString::fromUtf8(utf8)).toLocalFile();
}

}  // namespace player::LibraryXmlLocation
