/*
 * Maps a key to its art cache path, the key's hash plus ".jpg", without checking that the file
 * exists.
 */
#include <QDir>

#include "artwork/AlbumArt.h"
#include "core/GlobalModule_System.h"
#include "core/HashURLModule.h"

namespace AlbumArt {

QFileInfo LookupFile(const QString& name, bool) {
  const QString folder = GlobalModule::GetCacheFolder();
  if (folder.isEmpty()) return QFileInfo();
  return QFileInfo(QDir(folder).filePath(HashURLModule::HashURL(name) + QStringLiteral(".jpg")));
}

}  // namespace AlbumArt
