#include "player/ArtworkExport.h"

#include <QFileInfo>
#include <QSaveFile>

#include "player/Player.h"
#include "player/SampleArtwork.h"

namespace player {

bool InsideExportFolder(const QString& path) {
  const QFileInfo target(path);
  if (!target.isAbsolute() || target.fileName().isEmpty() || target.isSymLink() || target.isDir()) return false;
  const QString folder = QFileInfo(Player::AllowedExportFolder()).canonicalFilePath();
  const QString parent = QFileInfo(target.absolutePath()).canonicalFilePath();
  if (folder.isEmpty() || parent.isEmpty()) return false;
  return parent == folder || parent.startsWith(folder + QLatin1Char('/'));
}

bool ExportTrackArtwork(const Track& track, const QString& path) {
  if (!track.hasArtwork || !InsideExportFolder(path)) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return SampleArtwork(track.artworkSeed).save(&file, "JPG", 90) && file.commit();
}

}  // namespace player
