#include "platform/Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& Override() {
  static QString folder;
  return folder;
}
}  // namespace

namespace Bundle {

QString ResourcesFolder() {
  if (!Override().isEmpty()) return Override();
  QDir dir(QCoreApplication::applicationDirPath());
  if (!dir.cdUp() || !dir.cd(QStringLiteral("Resources"))) return QString();
  return dir.absolutePath();
}

QString ResourcePath(const QString& fileName) {
  const QString folder = ResourcesFolder();
  const QString name = QFileInfo(fileName).fileName();  // no way out of the folder through the name
  if (folder.isEmpty() || name.isEmpty() || name == QLatin1String("..")) return QString();
  return QDir(folder).filePath(name);
}

void SetResourcesFolderOverride(const QString& folder) { Override() = folder; }

QString ExecutablesFolder() {
  if (!Override().isEmpty()) {
    QDir dir(Override());
    if (dir.cdUp() && dir.cd(QStringLiteral("bin"))) return dir.absolutePath();
  }
  return QCoreApplication::applicationDirPath();
}

}  // namespace Bundle
