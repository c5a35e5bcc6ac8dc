/*
 * Makes a storable path from a picture file, finds the file again from it, and works out a
 * preview's scale.
 */
#include "prefs/BlankArtReference.h"

#include <QFileInfo>
#include <algorithm>

namespace BlankArtReference {

QString Make(const QString& path) {
  if (path.isEmpty()) return {};
  const QFileInfo file(path);
  const QString canonical = file.canonicalFilePath();
  // A missing file has no canonical path, so its absolute path stands in.
  return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

QString Resolve(const QString& reference) {
  if (reference.isEmpty()) return {};
  const QFileInfo file(reference);
  return file.exists() ? file.absoluteFilePath() : QString();
}

double PreviewFactor(int canvasW, int canvasH, int sourceW, int sourceH) {
  if (sourceW <= 0 || sourceH <= 0) return 1;
  return std::min({1.0, double(canvasW) / sourceW, double(canvasH) / sourceH});
}

}  // namespace BlankArtReference
