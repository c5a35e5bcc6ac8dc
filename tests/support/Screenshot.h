#pragma once
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

// Pictures for a person to look at go to the folder VARNOLITE_SCREENSHOT_DIR names; none is written
// when that is not set. `name` is the file's name there ("kiosk-mode.png").

// The folder, or an empty string when no pictures are wanted.
inline QString ScreenshotFolder() { return qEnvironmentVariable("VARNOLITE_SCREENSHOT_DIR"); }

// Where the picture `name` goes, or an empty string when no pictures are wanted: for a test that
// writes a picture of its own making (one that costs something to draw only when it is wanted).
inline QString ScreenshotPath(const QString& name) {
  const QString folder = ScreenshotFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

inline void Screenshot(const QImage& picture, const QString& name) {
  const QString path = ScreenshotPath(name);
  if (!path.isEmpty()) picture.save(path);
}

inline void Screenshot(const QPixmap& picture, const QString& name) {
  const QString path = ScreenshotPath(name);
  if (!path.isEmpty()) picture.save(path);
}

inline void Screenshot(QWidget* w, const QString& name) {
  const QString path = ScreenshotPath(name);
  if (!path.isEmpty()) w->grab().save(path);
}
