#include "player/ArtworkExport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include "platform/HeldFolder.h"
#include "player/Player.h"
#include "player/SampleArtwork.h"

namespace player {

namespace {

// `path` without the leading `folder/`, or a null string when it does not start there.
QString RelativeTo(const QString& folder, const QString& path) {
  if (folder.isEmpty()) return QString();
  const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  return path.startsWith(prefix) ? path.mid(prefix.size()) : QString();
}

}  // namespace

QStringList StepsBelowExportFolder(const QString& path) {
  if (!QDir::isAbsolutePath(path)) return {};
  const QString folder = Player::AllowedExportFolder();
  // The application may name the folder as it is written or as it resolves.
  QString relative = RelativeTo(folder, path);
  if (relative.isNull()) relative = RelativeTo(QFileInfo(folder).canonicalFilePath(), path);
  const QStringList steps = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (steps.isEmpty()) return {};
  for (const QString& step : steps) {
    if (!HeldFolder::IsPlainName(step)) return {};
  }
  return steps;
}

bool ExportTrackArtwork(const Track& track, const QString& path) {
  if (!track.hasArtwork) return false;
  QStringList steps = StepsBelowExportFolder(path);
  if (steps.isEmpty()) return false;
  const QString fileName = steps.takeLast();
  const HeldFolder target = HeldFolder(Player::AllowedExportFolder()).Below(steps);
  if (!target.IsOpen()) return false;
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!SampleArtwork(track.artworkSeed).save(&buffer, "JPG", 90)) return false;
  return target.WriteFile(fileName, jpeg);
}

}  // namespace player
