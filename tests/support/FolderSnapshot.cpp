#include "support/FolderSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <utility>

namespace {

QList<QFileInfo> EntriesOf(const QString& folder) {
  return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

enum class Kind { Link, Folder, File };
Kind KindOf(const QFileInfo& entry) {
  if (entry.isSymLink()) return Kind::Link;
  return entry.isDir() ? Kind::Folder : Kind::File;
}

// A link's own text: a link relative to its folder stays relative where it is put back.
std::filesystem::path LinkText(const QFileInfo& link) {
  std::error_code error;
  return std::filesystem::read_symlink(QFile::encodeName(link.filePath()).toStdString(), error);
}

bool SameBytes(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  if (fa.size() != fb.size()) return false;
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  return fa.readAll() == fb.readAll();
}

// The file's own mode. A copy is made writable, and the flags of what this user may do stand for the
// owner's when set (for root, who may write anything, a read-only file would come back writable).
QFileDevice::Permissions ModeOf(const QFileInfo& file) {
  return file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// Whether `target` already holds what `source` holds: the same bytes and mode, the same link
// text, or both folders (their content is Mirror's to compare, entry by entry).
bool AlreadyAlike(const QFileInfo& source, const QFileInfo& target) {
  if (!source.exists() && !source.isSymLink()) return false;
  if (KindOf(source) != KindOf(target)) return false;
  switch (KindOf(source)) {
    case Kind::Link:
      return LinkText(source) == LinkText(target);
    case Kind::Folder:
      return true;
    case Kind::File:
      return ModeOf(source) == ModeOf(target) && SameBytes(source.filePath(), target.filePath());
  }
  return false;
}

bool Remove(const QFileInfo& entry) {
  if (KindOf(entry) == Kind::Folder) return QDir(entry.filePath()).removeRecursively();
  return QFile::remove(entry.filePath());
}

void Mirror(const QString& from, const QString& to, const QStringList& leftAlone, QStringList& failed);

bool Copy(const QFileInfo& source, const QString& target, QStringList& failed) {
  switch (KindOf(source)) {
    case Kind::Link: {
      std::error_code error;
      std::filesystem::create_symlink(LinkText(source), QFile::encodeName(target).toStdString(), error);
      return !error;
    }
    case Kind::Folder:
      if (!QDir().mkpath(target)) return false;
      Mirror(source.filePath(), target, {}, failed);
      return true;
    case Kind::File:
      return QFile::copy(source.filePath(), target) && QFile::setPermissions(target, ModeOf(source));
  }
  return false;
}

// Makes `to` hold what `from` holds, but the entries of `from`'s own level named in `leftAlone`,
// touching only what differs; adds the paths it failed on to `failed`.
void Mirror(const QString& from, const QString& to, const QStringList& leftAlone, QStringList& failed) {
  const QDir source(from);
  for (const QFileInfo& entry : EntriesOf(to)) {
    if (leftAlone.contains(entry.fileName())) continue;
    const QFileInfo counterpart(source.filePath(entry.fileName()));
    if (AlreadyAlike(counterpart, entry)) continue;
    if (!Remove(entry)) failed << entry.filePath();
  }
  const QDir target(to);
  for (const QFileInfo& entry : EntriesOf(from)) {
    if (leftAlone.contains(entry.fileName())) continue;
    const QFileInfo counterpart(target.filePath(entry.fileName()));
    if (KindOf(entry) == Kind::Folder && counterpart.isDir() && !counterpart.isSymLink()) {
      Mirror(entry.filePath(), counterpart.filePath(), {}, failed);
    } else if (!(counterpart.exists() || counterpart.isSymLink()) && !Copy(entry, counterpart.filePath(), failed)) {
      failed << counterpart.filePath();
    }
  }
}

}  // namespace

FolderSnapshot::FolderSnapshot(QString folder, QStringList leftAlone)
    : folder_(std::move(folder)), leftAlone_(std::move(leftAlone)) {}

void FolderSnapshot::Take() {
  QStringList failed;
  Mirror(folder_, aside_.path(), leftAlone_, failed);
}

QStringList FolderSnapshot::PutBack() {
  QStringList failed;
  Mirror(aside_.path(), folder_, leftAlone_, failed);
  return failed;
}
