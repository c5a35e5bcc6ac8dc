#pragma once
#include <QString>
#include <QWidget>
#include <cstdlib>

// Writes a picture of the widget, for a person to look at, to the folder VARNOLITE_SCREENSHOT_DIR
// names; does nothing when that is not set. `name` is the file's name there ("kiosk-mode.png").
inline void Screenshot(QWidget* w, const char* name) {
  if (const char* out = std::getenv("VARNOLITE_SCREENSHOT_DIR")) {
    w->grab().save(QString::fromLocal8Bit(out) + u'/' + QString::fromLatin1(name));
  }
}
