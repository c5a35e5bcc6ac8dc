#include "core/HashURLModule.h"

#include <QCryptographicHash>

namespace HashURLModule {

QString HashURL(const QString& text) {
  const QByteArray base64 = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toBase64().toUpper();
  QString name;
  name.reserve(base64.size());
  // Upper-casing first merges letters that differ in case; then "+", "/" and the "=" padding go,
  // since they are not safe in every file system or shell.
  for (const char c : base64)
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name.append(QLatin1Char(c));
  return name;
}

}  // namespace HashURLModule
