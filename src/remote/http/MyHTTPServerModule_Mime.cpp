// Content types by file extension.
#include <QHash>

#include "remote/http/HTTPMimeTable.h"
#include "remote/http/MyHTTPServerModule.h"

namespace MyHTTPServerModule {

namespace {

// Extension -> type, built once from the generated rows.
const QHash<QString, QByteArray>& TypesByExtension() {
  static const QHash<QString, QByteArray> types = [] {
    QHash<QString, QByteArray> out;
    for (const HTTPMimeTable::Row& row : HTTPMimeTable::Rows()) {
      // One row can name several extensions, separated by single blanks. An extension found in two
      // rows keeps the type of the later one.
      for (const QByteArray& extension : QByteArray(row.extensions).split(' ')) {
        out.insert(QString::fromLatin1(extension), QByteArray(row.type));
      }
    }
    return out;
  }();
  return types;
}

}  // namespace

QString FileExtension(const QFileInfo& item) {
  // A link to a folder counts as a folder too.
  if (item.isDir()) return QStringLiteral("folder");
  return FileNameExtension(item.fileName());
}

QString FileNameExtension(const QString& name) {
  const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // A dot counts only after the last slash: "v1.2/README" has its dot at 2 and its slash at 4,
  // which gives "README". With neither, both are -1 and the whole name is returned.
  return dot > slash ? name.mid(dot + 1) : name.mid(slash + 1);
}

QByteArray HTTPMimeString(const QString& extension) {
  return TypesByExtension().value(extension.toLower(), QByteArrayLiteral("application/octet-stream"));
}

}  // namespace MyHTTPServerModule
