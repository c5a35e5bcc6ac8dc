#include "prefs/VoiceSettings.h"

#include <QStandardPaths>

namespace VoiceSettings {

namespace {

struct DesktopSettings {
  const char* executable;
  const char* arguments;
};

// GNOME, KDE Plasma, Xfce and MATE, each opened at the page that holds the screen reader.
constexpr DesktopSettings kDesktops[] = {
    {"gnome-control-center", "universal-access"},
    {"systemsettings", "kcm_access"},
    {"xfce4-accessibility-settings", ""},
    {"mate-at-properties", ""},
};

}  // namespace

QString FindDesktopProgram() {
  for (const DesktopSettings& desktop : kDesktops) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(desktop.executable));
    if (path.isEmpty()) continue;
    const QString arguments = QString::fromLatin1(desktop.arguments);
    return arguments.isEmpty() ? path : path + QLatin1Char(' ') + arguments;
  }
  return QString();
}

}  // namespace VoiceSettings
