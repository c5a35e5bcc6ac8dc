#include "core/DamagedFileBackup.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DamagedFileBackup {

namespace {

// A free name in `folder`: the backup name itself, or with a number when an earlier backup of the
// same second has it.
QString FreePath(const QDir& folder, const QString& name) {
  QString path = folder.filePath(name);
  for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n) {
    path = folder.filePath(name + QStringLiteral("-%1").arg(n));
  }
  return path;
}

}  // namespace

QString BackupName(const QString& file, const QDateTime& when) {
  return QFileInfo(file).fileName() + QStringLiteral(".damaged-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString Keep(const QString& file, const QString& folder, const QDateTime& when) {
  const QDir dir(folder);
  if (!dir.exists() && !QDir().mkpath(folder)) {
    qWarning().noquote() << "cannot make the folder for a copy of" << file;
    return {};
  }
  const QString backup = FreePath(dir, BackupName(file, when));
  if (!QFile::copy(file, backup) && !QFile::rename(file, backup)) {
    qWarning().noquote() << "cannot keep a copy of the damaged file" << file;
    return {};
  }
  // The settings hold the kiosk password; a copy of them is as private as the file.
  QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return backup;
}

}  // namespace DamagedFileBackup
