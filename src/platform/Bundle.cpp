#include "platform/Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace {
QString& Override() {
  static QString folder;
  return folder;
}
}  // namespace

namespace Bundle {

QString ResourcesFolder() {
  if (!Override().isEmpty()) return Override();
  // The bundle does not move while the program runs: once found, the folder is not looked for again
  // (every player operation asks for it).
  static QMutex lock;
  static QString found;
  const QMutexLocker locked(&lock);
  if (!found.isEmpty()) return found;
  QDir dir(QCoreApplication::applicationDirPath());
  if (!dir.cdUp() || !dir.cd(QStringLiteral("Resources"))) return QString();
  found = dir.absolutePath();
  return found;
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
