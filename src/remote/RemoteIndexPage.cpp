#include "remote/RemoteIndexPage.h"

#include <QFile>

#include "platform/Bundle.h"

namespace _x_remote_index {

QByteArray remote_index() {
  if (loaded) return permaText;
  // Set before the attempt: the file is tried once per run, whatever happens.
  loaded = true;
  if (Bundle::ResourcesFolder().isEmpty()) return permaText;
  QFile file(Bundle::ResourcePath(QStringLiteral("remote_index.html")));
  if (file.open(QIODevice::ReadOnly)) permaText = file.readAll();
  return permaText;
}

}  // namespace _x_remote_index
