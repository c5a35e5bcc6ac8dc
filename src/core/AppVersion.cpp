/*
 * Asks the application object at each call, with the build's version as fallback.
 */
#include "core/AppVersion.h"

#include <QCoreApplication>

namespace AppVersion {

QString Short() {
  const QString v = QCoreApplication::applicationVersion();
  return v.isEmpty() ? QStringLiteral(VARNOLITE_VERSION) : v;
}

}  // namespace AppVersion
