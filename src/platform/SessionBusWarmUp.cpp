#include "platform/SessionBusWarmUp.h"

#include <QDBusConnection>
#include <QThreadPool>

namespace SessionBusWarmUp {

void Start() {
  // The connection is shared by the whole process; asking for it here only makes it early.
  QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}

}  // namespace SessionBusWarmUp
