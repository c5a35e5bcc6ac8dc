/*
 * Tells an installed player's version from its file, starts programs, and asks Qt about the
 * application's windows and settings; the window functions check the kind of application object
 * first, so they also work in a program without windows.
 */
#include "platform/ProcessServices.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStyleHints>
#include <QWidget>

namespace ProcessServices {

QString InstalledPlayerVersion(const QString& executable) {
  const QFileInfo file(executable);
  if (file.fileName() != kPlayerExecutableName || !file.isFile() || !file.isExecutable()) return QString();
  return kPlayerVersion;
}

bool StartDetached(const QString& program, const QStringList& arguments) {
  if (program.isEmpty()) return false;
  return QProcess::startDetached(program, arguments);
}

qint64 CurrentProcessId() { return QCoreApplication::applicationPid(); }

bool ApplicationIsActive() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void RaiseApplicationWindows() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // A window already active keeps the activation; otherwise the first visible one in the list gets
  // it, once all are raised.
  QWidget* toActivate = QApplication::activeWindow();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    w->raise();
    if (!toActivate) toActivate = w;
  }
  if (toActivate) toActivate->activateWindow();
}

int DoubleClickIntervalMs() {
  // Without a GUI application there are no style hints to ask, so a fixed interval serves.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 500;
  return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

}  // namespace ProcessServices
